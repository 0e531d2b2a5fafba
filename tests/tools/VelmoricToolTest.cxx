// The velmoric tool as a user runs it: a process, its output, its exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/TempDirectory.h"
#include "tests/support/ExampleCases.h"

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the tool in directory with args; environment is put before the command as it stands.
ToolRun RunTool(const fs::path& directory, const std::vector<std::string>& args,
                const std::string& environment = "") {
  const TempDirectory scratch;
  std::string command =
      "cd " + Quoted(directory.string()) + " && " + environment + " " + Quoted(VELMORIC_TOOL_PATH);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " >" + Quoted((scratch.path() / "out").string()) + " 2>" +
             Quoted((scratch.path() / "err").string());
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadBytes(scratch.path() / "out");
  run.err = ReadBytes(scratch.path() / "err");
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Each case in tests/tools/cases is NAME.args (one argument per line, run in that directory),
// NAME.expected (the exact output), NAME.status (the exit status) and, when the tool is to
// complain, NAME.stderr (the exact message).
TEST(VelmoricToolTest, CasesGiveTheirOutputStatusAndMessage) {
  const fs::path cases = VELMORIC_TOOL_CASES_DIR;
  std::vector<fs::path> argFiles;
  for (const auto& entry : fs::directory_iterator(cases)) {
    if (entry.path().extension() == ".args") argFiles.push_back(entry.path());
  }
  ASSERT_FALSE(argFiles.empty());
  std::sort(argFiles.begin(), argFiles.end());
  for (const fs::path& argFile : argFiles) {
    fs::path base = argFile;
    base.replace_extension();
    SCOPED_TRACE(argFile.string());
    const ToolRun run = RunTool(cases, Lines(ReadBytes(argFile)));
    EXPECT_EQ(std::to_string(run.status) + "\n", ReadBytes(base.string() + ".status"));
    fs::path expected = base;
    expected += ".expected";
    const ExampleCase asCase{argFile, {}, expected, false};
    EXPECT_TRUE(MatchesExpected(asCase, run.out));
    const fs::path stderrFile = base.string() + ".stderr";
    EXPECT_EQ(run.err, fs::exists(stderrFile) ? ReadBytes(stderrFile) : std::string());
    if (run.status == 2) {
      EXPECT_EQ(run.out, "") << "bad input writes nothing";
    }
  }
}

TEST(VelmoricToolTest, StyledOutputOfEveryExampleCase) {
  const std::vector<ExampleCase> cases = FindExampleCases(
      std::vector<std::filesystem::path>{VELMORIC_EXAMPLES_DIR, VELMORIC_SAMPLES_DIR});
  ASSERT_FALSE(cases.empty());
  for (const ExampleCase& example : cases) {
    SCOPED_TRACE(example.Name());
    std::vector<std::string> args = {"colour", "--format", "styled", "--code-page",
                                     std::to_string(example.codePage)};
    if (example.dark) args.push_back("--dark");
    if (!example.rules.empty()) {
      args.push_back("--rules");
      args.push_back(example.rules.string());
    }
    args.push_back(example.script.string());
    const ToolRun run = RunTool(fs::current_path(), args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(MatchesExpected(example, run.out));
  }
}

TEST(VelmoricToolTest, NoColorLeavesPlainTextThatIsSafeToShow) {
  const ToolRun run = RunTool(VELMORIC_TOOL_CASES_DIR, {"colour", "escape.velmoric"}, "NO_COLOR=1");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "if (a < b && c > \"d's\") x\xE2\x90\x9B[31m\n");  // ESC as its picture
}

}  // namespace
}  // namespace Velmoric
