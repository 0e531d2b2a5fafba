// The velmoric tool when the plug-in runs out of memory: it must say so, with the rule behind
// it, and never exit 0. The plug-in's boundary swallows the failure, so only the tool can tell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/TempDirectory.h"
#include "tests/failure/FailingAllocator.h"
#include "tests/support/EditorFixture.h"
#include "tools/velmoric/commands/Commands.h"

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

constexpr size_t kLargest = 8 << 20;  // no block beyond 8 MiB

class ToolFailureTest : public testing::Test {
 protected:
  std::string Path(const char* name, const std::string& content) const {
    const fs::path path = home_.path() / name;
    WriteBytes(path, content);
    return path.string();
  }
  // A rule whose compiled pattern needs more than the largest block: one long literal.
  std::string LongPatternRules() const {
    return Path("rules.xml", RuleDocument(Token("[a-z]+", 1, 2) +
                                          "<Token name=\"Long\" "
                                          "type=\"NORMAL\" regex=\"" +
                                          std::string(4 << 20, 'q') +
                                          "\" lightStyle=\"3\" darkStyle=\"4\" />\n"));
  }

  TempDirectory home_;
};

// A command run in this process while every allocation of kLargest bytes or more fails, as
// the large ones of a pass do when memory runs out.
struct FailedRun {
  int status = 0;
  CommandIo io;
};
FailedRun RunFailing(const Command& command, const std::vector<std::string>& args) {
  FailedRun run;
  const FailingLargeAllocations failing(kLargest);
  run.status = command.run(args, run.io);
  EXPECT_TRUE(AnAllocationFailed());
  return run;
}

TEST_F(ToolFailureTest, ColourSaysThatThePassStoppedAndWhereTheMemoryRanOut) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string cause;
  };
  const std::string script = Path("script.velmoric", "x = 1\n");
  std::string large;
  while (large.size() < kLargest / 4 + 1) large += "word = other(1, 2) // note\n";
  const Case cases[] = {
      {"a compile",
       {"--rules", LongPatternRules(), script},
       "it ran out of memory while compiling the pattern of Token \"Long\" ("},
      {"the style map of a large script",
       {"--format", "styled", Path("large.velmoric", large)},
       "it ran out of memory before any rule ran"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FailedRun run = RunFailing(kColourCommand, c.args);
    const int status = run.status;
    const std::string& out = run.io.out;
    const std::string& error = run.io.error;
    EXPECT_EQ(status, kExitStopped);
    EXPECT_EQ(out, "");
    EXPECT_NE(error.find("the plug-in stopped before the end of the document (styled 0 of "),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
  }
}

// velmoric test takes a pass that stopped for a failing result, says why, writes no result for
// it and goes on with the next pass.
TEST_F(ToolFailureTest, TestTellsEachStoppedPassAndGoesOn) {
  const std::string folder = home_.path().string();
  Path("one.velmoric", "x = 1\n");
  Path("two.velmoric", "y = 22\n");
  const std::string rules = LongPatternRules();
  const FailedRun run = RunFailing(kTestCommand, {"--rules", rules, folder});
  const int status = run.status;
  const CommandIo& io = run.io;
  EXPECT_EQ(status, kExitFindings) << io.error;
  for (const std::string script : {"/one.velmoric: ", "/two.velmoric: "}) {
    for (const char* theme : {"light", "dark"}) {
      const std::string told = folder + script + theme +
                               ": the plug-in stopped before the end of the document (styled 0 "
                               "of ";
      EXPECT_NE(io.out.find(told), std::string::npos) << io.out;
    }
  }
  EXPECT_NE(io.out.find("it ran out of memory while compiling the pattern of Token \"Long\" ("),
            std::string::npos)
      << io.out;
  EXPECT_NE(io.out.find("summary: 2 scripts, 4 results: 0 match, 0 differ, 0 missing, 0 updated, "
                        "4 stopped before the end\n"),
            std::string::npos)
      << io.out;
  EXPECT_FALSE(fs::exists(folder + "/one.velmoric.light.styled.new"));
}

// check reads the rules as a pass does and, with --script, says when the pass cannot colour
// the script at all: in the 32-bit Notepad++, a script of some 200 MiB leaves no room for the
// style map. The rules' own lines stay (with --verbose, which shows every rule), and no scan is
// tried.
TEST_F(ToolFailureTest, CheckNamesWhatRanOutOfMemory) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string finding;
  };
  std::string large;
  while (large.size() < kLargest / 4 + 1) large += "word = other(1, 2) // note\n";
  const std::string simpleRules = Path("simple.xml", RuleDocument(Token("[a-z]+", 1, 2)));
  const Case cases[] = {
      {"a compile",
       {"--verbose", LongPatternRules()},
       ":4: fault: Token \"Long\": compiling the pattern ran out of memory\n"},
      {"the style map of a large script",
       {"--verbose", "--script", Path("large.velmoric", large), simpleRules},
       "large.velmoric: fault: the lex pass cannot colour it: it runs out of memory before any "
       "rule "
       "runs (the style map takes 4 bytes for every byte of the script, the map of its writers "
       "1 to 4 more); no rule's scan of it is tried\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FailedRun run = RunFailing(kCheckCommand, c.args);
    const int status = run.status;
    const std::string& out = run.io.out;
    const std::string& error = run.io.error;
    EXPECT_EQ(status, kExitFindings) << error;
    EXPECT_NE(out.find(c.finding), std::string::npos) << out.substr(0, 2000);
    EXPECT_NE(out.find("Token \"rule 1\": pattern compiled in"), std::string::npos);
    EXPECT_EQ(out.find("scanning"), std::string::npos) << out.substr(0, 2000);
  }
}

}  // namespace
}  // namespace Velmoric
