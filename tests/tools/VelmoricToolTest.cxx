// The velmoric tool as a user runs it: a process, its output, its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "host/TempDirectory.h"
#include "tests/support/ExampleCases.h"
#include "tests/support/ToolProcess.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <optional>

#include "tests/support/TerminalProcess.h"
#endif

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

// Runs the tool in directory with args, with the environment variables of environment added.
ToolRun RunTool(const fs::path& directory, const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  return RunProcess(fs::u8path(VELMORIC_TOOL_PATH), directory, args, environment);
}

// text with every time measured ("compiled in 0.05 ms", "after 1.00 s") as "T", and every share
// of one (profile's "45.0%") as "S", with the spaces before it as one: they vary from run to
// run, and so do their widths and their unit (a compile of 900 ms on one machine takes 1.20 s
// on a slower one).
std::string WithoutTimes(const std::string& text) {
  static const std::regex time(" *[0-9]+\\.[0-9]{2} (ms|s)\\b");
  static const std::regex share(" *[0-9]+\\.[0-9]%");
  return std::regex_replace(std::regex_replace(text, time, " T"), share, " S");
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

// The cases' own files, and the rule files and scripts they and the tests below run on.
const fs::path kCases = VELMORIC_TOOL_CASES_DIR;
const fs::path kInputs = kCases / "inputs";

// Each case in a folder of tests/tools/cases named for its command is NAME.args (one argument
// per line), NAME.expected (the exact output, its times as "T" and its shares as "S"),
// NAME.status (the exit status) and, when the tool is to complain, NAME.stderr (the exact
// message, its times as in the output); NAME.environment, when there is one, holds NAME=VALUE
// lines of variables set for the run. The output goes to a file, as on every platform. Every
// case runs in a copy of inputs/, beside a copy of the example cases that some of them name
// (../../examples), so that what a run writes there (a failing golden test's .styled.new, an
// update) stays out of the source tree.
TEST(VelmoricToolTest, CasesGiveTheirOutputStatusAndMessage) {
  std::vector<fs::path> argFiles;
  for (const auto& entry : fs::recursive_directory_iterator(kCases)) {
    const fs::path relative = entry.path().lexically_relative(kCases);
    if (*relative.begin() == "inputs") continue;
    if (entry.path().extension() == ".args") argFiles.push_back(entry.path());
  }
  ASSERT_FALSE(argFiles.empty());
  std::sort(argFiles.begin(), argFiles.end());
  const TempDirectory copy;
  const fs::path running = copy.path() / "tools" / "cases";
  fs::create_directories(running.parent_path());
  fs::copy(kInputs, running, fs::copy_options::recursive);
  fs::copy(fs::u8path(VELMORIC_EXAMPLES_DIR), copy.path() / "examples",
           fs::copy_options::recursive);
  for (const fs::path& argFile : argFiles) {
    fs::path base = argFile;
    base.replace_extension();
    SCOPED_TRACE(argFile.string());
    const std::vector<std::string> args = Lines(ReadBytes(argFile));
    std::vector<std::pair<std::string, std::string>> environment;
    const fs::path environmentFile = base.string() + ".environment";
    if (fs::exists(environmentFile)) {
      for (const std::string& line : Lines(ReadBytes(environmentFile))) {
        const size_t equals = line.find('=');
        ASSERT_NE(equals, std::string::npos) << line;
        environment.emplace_back(line.substr(0, equals), line.substr(equals + 1));
      }
    }
    const ToolRun run = RunTool(running, args, environment);
    EXPECT_EQ(std::to_string(run.status) + "\n", ReadBytes(base.string() + ".status"));
    fs::path expected = base;
    expected += ".expected";
    const ExampleCase asCase{argFile, {}, expected, false};
    EXPECT_TRUE(MatchesExpected(asCase, WithoutTimes(run.out)));
    const fs::path stderrFile = base.string() + ".stderr";
    EXPECT_EQ(WithoutTimes(run.err),
              fs::exists(stderrFile) ? ReadBytes(stderrFile) : std::string());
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

// A rule author's round with velmoric test: a folder whose results were accepted passes; a
// changed rule makes it fail and leaves each new result beside its script; --update accepts
// them, and the folder passes again with nothing left beside it.
TEST(VelmoricToolTest, GoldenTestsFailOnAChangedRuleAndPassAfterUpdate) {
  const TempDirectory home;
  const fs::path folder = home.path() / "scripts";
  fs::create_directories(folder);
  const auto rules = [](const std::string& lightStyle) {
    return "<NotepadPlus>\n  <Velmoric>\n"
           "    <Token name=\"Words\" type=\"NORMAL\" regex=\"[a-z]+\" lightStyle=\"" +
           lightStyle + "\" darkStyle=\"2\" />\n  </Velmoric>\n</NotepadPlus>\n";
  };
  WriteBytes(folder / "Velmoric.xml", rules("1"));
  WriteBytes(folder / "one.velmoric", "abc = 12\n");
  WriteBytes(folder / "two.velmoric", "x\ny z\n");
  const std::vector<std::string> test = {"test", "scripts"};
  const std::vector<std::string> update = {"test", "--update", "scripts"};
  const std::string allMatch =
      "summary: 2 scripts, 4 results: 4 match, 0 differ, 0 missing, 0 updated\n";
  const auto file = [&](const char* name) { return folder / name; };
  const auto exists = [&](const char* name) { return fs::exists(file(name)); };

  ToolRun run = RunTool(home.path(), update);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("scripts/one.velmoric: dark: created scripts/one.velmoric.dark.styled\n"),
            std::string::npos)
      << run.out;
  run = RunTool(home.path(), test);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, allMatch);
  const std::string accepted = ReadBytes(file("two.velmoric.light.styled"));

  WriteBytes(folder / "Velmoric.xml", rules("3"));
  run = RunTool(home.path(), test);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out,
            "scripts/one.velmoric:1:1: light: expected style 1, got style 3, coloured last by "
            "Token \"Words\" (scripts/Velmoric.xml:3)\n"
            "scripts/one.velmoric: light: differs from scripts/one.velmoric.light.styled in 1 "
            "place; the result is in scripts/one.velmoric.light.styled.new\n"
            "scripts/two.velmoric:1:1: light: expected style 1, got style 3, coloured last by "
            "Token \"Words\" (scripts/Velmoric.xml:3)\n"
            "scripts/two.velmoric:2:1: light: expected style 1, got style 3, coloured last by "
            "Token \"Words\" (scripts/Velmoric.xml:3)\n"
            "scripts/two.velmoric:2:3: light: expected style 1, got style 3, coloured last by "
            "Token \"Words\" (scripts/Velmoric.xml:3)\n"
            "scripts/two.velmoric: light: differs from scripts/two.velmoric.light.styled in 3 "
            "places; the result is in scripts/two.velmoric.light.styled.new\n"
            "summary: 2 scripts, 4 results: 2 match, 2 differ, 0 missing, 0 updated\n");
  EXPECT_EQ(ReadBytes(file("two.velmoric.light.styled")), accepted);
  EXPECT_EQ(ReadBytes(file("two.velmoric.light.styled.new")), "{3}x{0}\n{3}y{0} {3}z{0}\n");
  EXPECT_FALSE(exists("one.velmoric.dark.styled.new"));

  run = RunTool(home.path(), update);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "scripts/one.velmoric: light: updated scripts/one.velmoric.light.styled\n"
            "scripts/two.velmoric: light: updated scripts/two.velmoric.light.styled\n"
            "summary: 2 scripts, 4 results: 2 match, 0 differ, 0 missing, 2 updated\n");
  EXPECT_EQ(ReadBytes(file("two.velmoric.light.styled")), "{3}x{0}\n{3}y{0} {3}z{0}\n");
  EXPECT_FALSE(exists("one.velmoric.light.styled.new"));
  EXPECT_FALSE(exists("two.velmoric.light.styled.new"));
  run = RunTool(home.path(), test);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, allMatch);
}

#if !defined(_WIN32)
// A folder's links are none of test's business: a linked folder or script is not tested, a
// result is never written through a link that stands where it goes, and an expectation that is
// a link stops the run before anything is written. (Wine makes no symbolic links.)
TEST(VelmoricToolTest, GoldenTestsFollowNoLinkInAFolder) {
  const TempDirectory home;
  const fs::path folder = home.path() / "scripts";
  const fs::path elsewhere = home.path() / "elsewhere";
  fs::create_directories(folder);
  fs::create_directories(elsewhere);
  WriteBytes(elsewhere / "other.velmoric", "x = 1\n");
  WriteBytes(elsewhere / "target", "kept\n");
  WriteBytes(folder / "real.velmoric", "y = 2\n");
  WriteBytes(folder / "real.velmoric.light.styled", "{0}y = 2\n");  // differs
  fs::create_directory_symlink(elsewhere, folder / "linked-folder");
  fs::create_symlink(elsewhere / "other.velmoric", folder / "linked.velmoric");
  fs::create_symlink(elsewhere / "target", folder / "real.velmoric.light.styled.new");

  ToolRun run = RunTool(home.path(), {"test", "scripts"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find("summary: 1 script, 2 results: 0 match, 1 differs, 1 missing"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ReadBytes(elsewhere / "target"), "kept\n");
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(folder / "real.velmoric.light.styled.new")));
  EXPECT_FALSE(fs::exists(elsewhere / "other.velmoric.light.styled.new"));

  fs::remove(folder / "real.velmoric.dark.styled.new");
  fs::create_symlink(elsewhere / "target", folder / "real.velmoric.dark.styled");
  run = RunTool(home.path(), {"test", "--update", "scripts"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("scripts/real.velmoric.dark.styled: is a link"), std::string::npos)
      << run.err;
  EXPECT_EQ(ReadBytes(elsewhere / "target"), "kept\n");
  EXPECT_EQ(ReadBytes(folder / "real.velmoric.light.styled"), "{0}y = 2\n");
}
#endif

TEST(VelmoricToolTest, RefusesWhatIsNotARegularFile) {
  // Reading one would never end (/dev/zero) or never begin (a FIFO without a writer).
#if defined(_WIN32)
  const std::vector<std::string> paths = {"NUL"};
#else
  const TempDirectory home;
  const fs::path fifo = home.path() / "rules.xml";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::string> paths = {"/dev/zero", fifo.string()};
#endif
  for (const std::string& path : paths) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"check", path},
                                               {"check", "--script", path},
                                               {"colour", "--rules", path, "escape.velmoric"},
                                               {"colour", path}}) {
      SCOPED_TRACE(testing::PrintToString(args));
      const ToolRun run = RunTool(kInputs, args);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find(path + ": "), std::string::npos) << run.err;
    }
  }
}

// Text of count letters and digits, never a match of the default rules' Function Calls but
// tried by it from every position: its cost grows with the square of count.
std::string LongWord(size_t count) {
  std::string word;
  for (size_t i = 0; i < count; ++i) word += "abcdefghij0123456789"[(i * 7 + i / 3) % 20];
  return word;
}

// The line of profile's table headed by header that holds what, and the line after it.
std::pair<std::string, std::string> RowOf(const std::string& out, const std::string& header,
                                          const std::string& what) {
  const std::vector<std::string> lines = Lines(out);
  const auto table = std::find(lines.begin(), lines.end(), header);
  for (auto line = table; line != lines.end(); ++line) {
    if (line->find(what) != std::string::npos)
      return {*line, line + 1 != lines.end() ? line[1] : std::string()};
  }
  return {};
}

// profile's two tables: each rule's scan, written as it ends; and whether it is costly, its share
// of all scans and the bytes whose colour it decided, once every rule has run.
const std::string kScans = "      scan  matches  rule";
const std::string kShares = "costly  share  decided  rule";

// Generated scripts whose slow rule, costly line and limit hit are known. What is asserted is
// that knowledge, never a time or an order of times.
TEST(VelmoricToolTest, ProfileNamesTheCostlyRuleItsLineAndTheLimit) {
  const TempDirectory home;
  std::string slow;
  for (int line = 1; line <= 40; ++line) {
    slow += line == 3 ? "y = " + LongWord(12000) + " + 1\n"
                      : "x = call(" + std::to_string(line) + ", \"s\") // note\n";
  }
  WriteBytes(home.path() / "slow.velmoric", slow);
  // One search of 20,000 letters from line 1 on: past the limit in a short text on every
  // system; followed by 2 MB, within a 64-bit budget, which grows with the text after the
  // search, but not within the 32-bit one, which is 10^8 steps outright.
  const std::string wide = "x = call(1)\ny = " + LongWord(20000) + "\n";
  WriteBytes(home.path() / "limit.velmoric", wide);
  std::string padded = wide;
  while (padded.size() < (2u << 20)) padded += "z = other(2) // padding\n";
  WriteBytes(home.path() / "limit-padded.velmoric", padded);

  {
    const ToolRun run = RunTool(home.path(), {"profile", "slow.velmoric"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string scan = RowOf(run.out, kScans, "Token \"Function Calls\"").first;
    EXPECT_NE(scan.find(" 39 "), std::string::npos) << scan;  // every call but on line 3
    const auto [share, next] = RowOf(run.out, kShares, "Token \"Function Calls\"");
    EXPECT_EQ(share.substr(0, 6), "     *") << run.out;
    EXPECT_NE(next.find("costliest line alone: line 3,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("the costliest: Token \"Function Calls\""), std::string::npos);
    EXPECT_NE(run.out.find("; 0 rules stopped at the limit\n"), std::string::npos);
  }
  {
    const ToolRun run = RunTool(home.path(), {"profile", "limit.velmoric"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto [row, next] = RowOf(run.out, kScans, "Token \"Function Calls\"");
    EXPECT_NE(row.find(" 1 "), std::string::npos) << row;  // call( on line 1, then the limit
    EXPECT_NE(next.find("stopped at the regex library's limit in the search from line 1,"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("; 1 rule stopped at the limit\n"), std::string::npos);
  }
  {
    const ToolRun run = RunTool(home.path(), {"profile", "limit-padded.velmoric"});
    ASSERT_EQ(run.status, 0) << run.err;
    const bool bits32 = sizeof(void*) == 4;  // the tool is built as this test is
    EXPECT_EQ(run.out.find("stopped at the regex library's limit in the search from line 1,") !=
                  std::string::npos,
              bits32)
        << run.out;
  }
}

// check --write-inputs writes each freeze finding's text as a script, and profile on it shows
// what the finding said: here the regex library's limit, which stops the rule in its first
// search.
TEST(VelmoricToolTest, CheckWritesTheTextOfEachFreezeFindingAndProfileShowsIt) {
  const TempDirectory home;
  WriteBytes(home.path() / "rules.xml", ReadBytes(kInputs / "runaway.xml"));
  const ToolRun check = RunTool(home.path(), {"check", "--write-inputs", "inputs", "rules.xml"});
  ASSERT_EQ(check.status, 1) << check.out << check.err;
  EXPECT_EQ(check.err, "");
  const std::vector<fs::path> written = {home.path() / "inputs" / "line-9.velmoric"};
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(home.path() / "inputs"),
                                  fs::directory_iterator()),
            written);
  const ToolRun profile = RunTool(
      home.path(), {"profile", "--rules", "rules.xml", "--time-limit", "10", written[0].string()});
  EXPECT_EQ(profile.status, 0) << profile.err;
  EXPECT_NE(profile.out.find("stopped at the regex library's limit"), std::string::npos)
      << profile.out;

#if !defined(_WIN32)
  // A link at a text's name is replaced; what it points to stays as it was.
  WriteBytes(home.path() / "target", "kept\n");
  fs::remove(written[0]);
  fs::create_symlink(home.path() / "target", written[0]);
  ASSERT_EQ(RunTool(home.path(), {"check", "--write-inputs", "inputs", "rules.xml"}).status, 1);
  EXPECT_EQ(ReadBytes(home.path() / "target"), "kept\n");
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(written[0])));
#endif
  WriteBytes(home.path() / "file", "");
  const ToolRun refused = RunTool(home.path(), {"check", "--write-inputs", "file", "rules.xml"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("file: not a folder: nothing written"), std::string::npos)
      << refused.err;
}

#if !defined(_WIN32)
// A file or a pipe gets colours only when asked for them (the cases show it); a terminal gets
// them unless NO_COLOR is set to something or --color says never. The expected outputs are
// those of the cases.
TEST(VelmoricToolTest, ATerminalGetsColoursUnlessNoColorOrNeverSaysOtherwise) {
  const std::string coloured = ReadBytes(kCases / "colour" / "ansi-colours.expected");
  const std::string plain = ReadBytes(kCases / "colour" / "auto-into-a-file.expected");
  ASSERT_NE(coloured, plain);
  const std::vector<std::string> dark = {"colour", "--dark", "escape.velmoric"};
  const std::vector<std::string> never = {"colour", "--color", "never", "--dark",
                                          "escape.velmoric"};
  const std::vector<std::string> always = {"colour", "--colour", "always", "--dark",
                                           "escape.velmoric"};
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> environment;
    const std::string& expected;
  } runs[] = {
      {"auto", dark, {}, coloured},
      {"auto, NO_COLOR set", dark, {{"NO_COLOR", "1"}}, plain},
      {"auto, NO_COLOR empty", dark, {{"NO_COLOR", ""}}, coloured},
      {"never", never, {}, plain},
      {"always, NO_COLOR set", always, {{"NO_COLOR", "1"}}, coloured},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    const std::optional<ToolRun> ran =
        RunInTerminal(fs::u8path(VELMORIC_TOOL_PATH), kInputs, run.args, run.environment);
    if (!ran) GTEST_SKIP() << "no pseudo-terminal to be had";
    EXPECT_EQ(ran->status, 0) << ran->err;
    EXPECT_EQ(ran->out, run.expected);
  }
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the tool in directory with args, its standard output a pipe, as `velmoric ... | less`
// has it; its standard error is dropped.
ToolRun RunIntoAPipe(const fs::path& directory, const std::vector<std::string>& args) {
  std::string command = "cd " + ShellQuoted(directory.string()) + " && " +
                        ShellQuoted(fs::u8path(VELMORIC_TOOL_PATH).string());
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  command += " 2>/dev/null";
  ToolRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.out.append(buffer, count);
  }
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// The styled format is read back byte for byte, so a pipe gets the script's bytes as they are,
// ESC, BEL, a lone CR and a zero byte among them, as the case styled-control-characters shows
// for a file. A terminal would act on them: it gets them escaped as the terminal format shows a
// script (styled-control-characters.terminal), its line ends still breaking lines, and that
// whatever the choice of colours says.
TEST(VelmoricToolTest, StyledOutputIsExactIntoAPipeAndEscapedOnATerminal) {
  const std::vector<std::string> styled = {"colour", "--format", "styled", "controls.velmoric"};
  const std::string exact = ReadBytes(kCases / "colour" / "styled-control-characters.expected");
  for (const char control : {'\x1b', '\a', '\r', '\0'}) {
    ASSERT_NE(exact.find(control), std::string::npos) << int{control};
  }
  const ToolRun piped = RunIntoAPipe(kInputs, styled);
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out, exact);

  const std::string escaped = ReadBytes(kCases / "colour" / "styled-control-characters.terminal");
  const std::vector<std::string> never = {"colour",  "--format", "styled",
                                          "--color", "never",    "controls.velmoric"};
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> environment;
  } runs[] = {
      {"auto", styled, {}},
      {"never, NO_COLOR set", never, {{"NO_COLOR", "1"}}},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    const std::optional<ToolRun> ran =
        RunInTerminal(fs::u8path(VELMORIC_TOOL_PATH), kInputs, run.args, run.environment);
    if (!ran) GTEST_SKIP() << "no pseudo-terminal to be had";
    EXPECT_EQ(ran->status, 0) << ran->err;
    EXPECT_EQ(ran->out, escaped);
  }
}
#endif

}  // namespace
}  // namespace Velmoric
