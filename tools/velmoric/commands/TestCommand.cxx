// velmoric test: the golden tests of a rule file. Each script is coloured by the plug-in in light
// and in dark mode, as colour --format styled shows it, and compared with the results accepted
// beside it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "rules/ComputeStyleMap.h"
#include "rules/TextTheRulesSee.h"
#include "styled/StyledReading.h"
#include "tools/velmoric/commands/Commands.h"
#include "tools/velmoric/commands/ScriptSearch.h"
#include "tools/velmoric/run/CommandOptions.h"
#include "tools/velmoric/run/LastWriters.h"
#include "tools/velmoric/run/PluginRun.h"
#include "tools/velmoric/run/WatchedPass.h"
#include "tools/velmoric/system/FileText.h"
#include "tools/velmoric/system/Process.h"
#include "tools/velmoric/system/ResultFile.h"
#include "tools/velmoric/text/DisplayText.h"
#include "tools/velmoric/text/Formats.h"
#include "tools/velmoric/text/ReportText.h"
#include "tools/velmoric/text/TextPlaces.h"

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

// Differences shown for one result; enough to see the pattern, and the .new file has the rest.
constexpr size_t kShownDifferences = 10;

// Filled once by ParseTestOptions and then read by reference in each ResultCheck, so it must
// outlive the whole loop in RunTest.
struct TestOptions {
  std::string rules;
  int codePage = 65001;
  // Keeps a page the user gave apart from the default, so that UpdateCommand repeats --code-page
  // only in the first case.
  bool codePageGiven = false;
  bool update = false;
  std::string library = DefaultLibrary();
  // Empty unless --time-limit was given.
  std::optional<Watchdog::Clock::duration> timeLimit;
  std::vector<std::string> paths;
};

// Fills options in place, over the defaults of TestOptions. Arguments that are not options are
// taken as paths without a look at the disk; FindTestScripts judges them later.
bool ParseTestOptions(const std::vector<std::string>& args, TestOptions& options,
                      std::string& error) {
  const bool read = ReadArguments(
      args,
      {Flag("--update", options.update), TextOption("--rules", options.rules),
       CodePageOption(options.codePage, &options.codePageGiven),
       TextOption("--library", options.library), TimeLimitOption(options.timeLimit)},
      [&options](const std::string& path, std::string&) {
        options.paths.push_back(path);
        return true;
      },
      error);
  if (!read) return false;
  // Without this check an empty list would pass FindTestScripts, run nothing and end with kExitOk,
  // as if every result had matched.
  if (options.paths.empty()) {
    error = "test needs a script or a folder of scripts (see velmoric --help)";
    return false;
  }
  return true;
}

// A path as a shell takes it back: in double quotes unless it is plain.
std::string ForShell(const std::string& path) {
  // One byte outside the plain set is enough to quote the whole path: "a b.velmoric" is quoted for
  // its space, and a name with an accented letter for its UTF-8 bytes.
  for (const char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("_-./:+,=@%\\").find(c) != std::string_view::npos;
    if (!plain) return "\"" + path + "\"";
  }
  return path;
}

// The command that accepts the result of script: the options that made it, but --update.
std::string UpdateCommand(const TestOptions& options, const std::string& script) {
  std::string command = "velmoric test --update";
  // Only the --rules option is repeated. A rule file found in the script's folder is found again
  // when the command runs. With --rules "my rules.xml" and the script a.velmoric the line reads:
  // velmoric test --update --rules "my rules.xml" a.velmoric
  if (!options.rules.empty()) command += " --rules " + ForShell(options.rules);
  if (options.codePageGiven) command += " --code-page " + std::to_string(options.codePage);
  return DisplayLine(command + " " + ForShell(script));
}

// The words may be nouns or verbs: 1 with "differs" and "differ" gives "1 differs", while 0 and 2
// take the second form.
std::string Counted(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// One object is shared by all the checks of a command. The kinds below do not have to add up to
// results: a result that differs and whose .new file cannot be written counts in both differing
// and unwritten.
struct ResultCounts {
  size_t scripts = 0;
  size_t results = 0;
  size_t matching = 0;
  size_t differing = 0;
  size_t missing = 0;
  size_t updated = 0;
  size_t stopped = 0;
  size_t unwritten = 0;

  // updated is left out on purpose of the sum: a run with --update that could write everything
  // succeeds, though its results did not match before.
  bool failed() const { return differing + missing + stopped + unwritten > 0; }
  // The last two counts appear only when they are not zero. Two scripts with one differing result
  // give "summary: 2 scripts, 4 results: 3 match, 1 differs, 0 missing, 0 updated".
  std::string Summary() const {
    std::string line = "summary: " + Counted(scripts, "script", "scripts") + ", " +
                       Counted(results, "result", "results") + ": " +
                       Counted(matching, "matches", "match") + ", " +
                       Counted(differing, "differs", "differ") + ", " + std::to_string(missing) +
                       " missing, " + std::to_string(updated) + " updated";
    if (stopped > 0) line += ", " + std::to_string(stopped) + " stopped before the end";
    if (unwritten > 0) line += ", " + std::to_string(unwritten) + " not written";
    return line + "\n";
  }
};

// One theme's run of one script.
class ResultCheck {
 public:
  ResultCheck(const TestOptions& options, const TestScript& script, bool dark, CommandIo& io,
              ResultCounts& counts)
      : options_(options),
        script_(script),
        dark_(dark),
        io_(io),
        counts_(counts),
        shown_(DisplayLine(script.path)),
        theme_(dark ? "dark" : "light"),
        expectedName_(script.path + "." + theme_ + ".styled"),
        freshName_(expectedName_ + ".new") {}

  // kExitOk, whatever the result: its failure is told and counted. Any other status ends the
  // command, with io.error set.
  int Run() {
    PluginOptions plugin;
    plugin.dark = dark_;
    plugin.rules = script_.rules;
    plugin.codePage = options_.codePage;
    plugin.library = options_.library;
    plugin.script = script_.path;
    plugin.timeLimit = options_.timeLimit;
    // A plug-in that does not start ends the command here, before the result is counted.
    const int started = StartPlugin(plugin, run_, io_.error);
    if (started != kExitOk) return started;
    std::string reason;
    const int coloured = ColourWatched(plugin, run_, io_, limitStops_, reason);
    ++counts_.results;
    // A stopped pass returns before Compare, so its partial styles are never compared, written to
    // a .new file or accepted by --update.
    if (coloured == kExitStopped) {
      // The reason names the script first.
      const std::string prefix = script_.path + ": ";
      // The line below already starts with the script's name, which would otherwise stand there
      // twice. The prefix is compared in its raw form, before DisplayLine changes the text.
      if (reason.compare(0, prefix.size(), prefix) == 0) reason.erase(0, prefix.size());
      WriteLine(shown_ + ": " + theme_ + ": " + DisplayLine(reason));
      ++counts_.stopped;
      return kExitOk;
    }
    if (coloured != kExitOk) {
      io_.error = reason;
      return coloured;
    }
    // Kept in a member because Compare and Update both need the same text: it is what is compared,
    // and what goes into the .new or .styled file.
    result_ = FormatStyled(run_.script, run_.styles);
    return Compare();
  }

 private:
  int Compare() {
    const fs::path expected = fs::u8path(expectedName_);
    std::error_code failed;
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // present.
    const bool present = fs::exists(fs::symlink_status(expected, failed));
    std::string accepted;
    // An expectation that is there but cannot be read ends the command; it is not counted as
    // missing or differing.
    if (present && !ReadFileText(expectedName_, accepted, io_.error)) return kExitBadInput;
    // Filled only when the expectation is present and not byte for byte the result. The branches
    // that use it further down are reached in that case alone.
    StyledReading reading;
    if (present && accepted != result_) {
      std::vector<int32_t> got;
      got.reserve(run_.styles.size());
      // Through unsigned char, because char may be signed: style 200 would otherwise arrive as -56
      // and equal no expected style.
      for (const char style : run_.styles) got.push_back(static_cast<unsigned char>(style));
      reading = ReadStyled(accepted, run_.script, got);
      // Hand-written markers that change nothing give the same result.
      if (reading.sameText && SameStyles(reading.styles)) accepted = result_;
    }
    // Covers equal bytes and, through the assignment above, equal styles written with other
    // markers. It comes before the --update branch, so such a hand-written file is kept as it is.
    // The .new file of an earlier failure is removed.
    if (present && accepted == result_) {
      RemoveResultFile(fs::u8path(freshName_));
      ++counts_.matching;
      return kExitOk;
    }
    // Must come before the .new file is written, since an update replaces the expectation itself.
    // Update does its own counting, and a failed write there does not end the command.
    if (options_.update) {
      Update(present);
      return kExitOk;
    }
    // A failed write does not stop the report: the difference is still told, and the message says
    // that no file holds the result.
    const bool written = ReplaceResultFile(fs::u8path(freshName_), result_);
    if (!written) ++counts_.unwritten;
    const std::string where = written
                                  ? "the result is in " + DisplayLine(freshName_)
                                  : "the result could not be written to " + DisplayLine(freshName_);
    const std::string accept = UpdateCommand(options_, script_.path);
    const std::string expectedShown = DisplayLine(expectedName_);
    // The order of the cases matters. A missing expectation has no reading at all, and undecided
    // is asked before sameText so that a text which could not be read back is not reported as a
    // changed script.
    if (!present) {
      WriteLine(shown_ + ": " + theme_ + ": no expected result " + expectedShown + "; " + where +
                "; to create it from this result: " + accept);
      ++counts_.missing;
    } else if (reading.undecided) {
      WriteLine(shown_ + ": " + theme_ + ": " + expectedShown +
                " cannot be read back against the script: its text holds too many stretches that "
                "read as style markers too ({N}) to try every reading; " +
                where);
      ++counts_.differing;
    } else if (!reading.sameText) {
      const TextPlaces places(*run_.document);
      WriteLine(shown_ + ":" + places.LineColumn(reading.parted) + ": " + theme_ +
                ": the script's text and " + expectedShown +
                "'s part here: the script has changed since its result was accepted; " + where +
                "; " + accept + " accepts it");
      ++counts_.differing;
    } else {
      // Here the texts agree and the styles do not, so the list holds at least one difference.
      const std::vector<Difference> differences = Differences(reading.styles);
      TellDifferences(differences);
      WriteLine(shown_ + ": " + theme_ + ": differs from " + expectedShown + " in " +
                Counted(differences.size(), "place", "places") + "; " + where);
      ++counts_.differing;
    }
    // Reached only by results that fail without --update; a matching or updated result says
    // nothing of its limit stops.
    for (const std::string& stop : limitStops_) WriteLine(shown_ + ": " + theme_ + ": " + stop);
    return kExitOk;
  }

  // Called only when the result does not match; present merely picks the verb. The .new file is
  // removed after the expectation is written, so a failed write leaves it alone. If only the
  // removal fails, the result is still counted as unwritten.
  void Update(bool present) {
    const std::string expectedShown = DisplayLine(expectedName_);
    // The new expectation goes in through the .new file's name, which so goes too.
    if (ReplaceResultFile(fs::u8path(expectedName_), result_) &&
        RemoveResultFile(fs::u8path(freshName_))) {
      WriteLine(shown_ + ": " + theme_ + ": " + (present ? "updated " : "created ") +
                expectedShown);
      ++counts_.updated;
    } else {
      WriteLine(shown_ + ": " + theme_ + ": " + expectedShown + " could not be written");
      ++counts_.unwritten;
    }
  }

  // A stretch of bytes with one expected style, one style got and one rule that wrote it last.
  struct Difference {
    // A byte offset into the script; the length of the stretch is not kept.
    size_t start;
    int32_t expected;
    int32_t got;
    // An index into run_.table.rules, or LastWriters::kNoRule.
    size_t writer;
  };

  // Walks by the length of expected, so run_.styles must be at least as long.
  bool SameStyles(const std::vector<int32_t>& expected) const {
    for (size_t i = 0; i < expected.size(); ++i) {
      if (static_cast<unsigned char>(run_.styles[i]) != expected[i]) return false;
    }
    return true;
  }

  // With one writer throughout, expected styles 3 3 3 0 3 and got styles 1 1 1 0 1 give two
  // differences, starting at 0 and at 4: the matching byte at 3 parts them.
  std::vector<Difference> Differences(const std::vector<int32_t>& expected) {
    std::vector<Difference> differences;
    for (size_t i = 0; i < expected.size(); ++i) {
      const int32_t got = static_cast<unsigned char>(run_.styles[i]);
      if (got == expected[i]) continue;
      const size_t writer = LastWriter(i);
      // The last entry does not say where its stretch ended, so the byte before is checked again.
      // Without that, equal differences on both sides of a matching byte would merge into one.
      const bool continues = !differences.empty() && i > 0 &&
                             static_cast<unsigned char>(run_.styles[i - 1]) != expected[i - 1] &&
                             differences.back().expected == expected[i] &&
                             differences.back().got == got && differences.back().writer == writer;
      if (!continues) differences.push_back({i, expected[i], got, writer});
    }
    return differences;
  }

  // The rule whose style the byte at position shows, from the rules' own computation, made
  // once and only for a result that differs.
  size_t LastWriter(size_t position) {
    if (!lastWriters_) {
      // The object has to exist before the painting, which gets its address; it then serves every
      // later position of this result.
      lastWriters_.emplace(run_.table.size(), run_.script.size());
      PaintRuleTable(run_.table.rules, static_cast<int32_t>(run_.script.size()),
                     std::string(TextTheRulesSee(run_.script)), &*lastWriters_);
    }
    return lastWriters_->WriterOf(position);
  }

  std::string Writer(size_t rule) const {
    // Has to come first, since kNoRule is no index into the rules.
    if (rule == LastWriters::kNoRule) return "by no rule";
    std::string rules = run_.rulesName;
    // "(default rules)" reads as "(default rules:12)".
    if (rules.size() > 2 && rules.front() == '(' && rules.back() == ')') {
      rules = rules.substr(1, rules.size() - 2);
    }
    return "by " +
           TokenLabelInFile(run_.table.rules[rule].name, DisplayLine(rules), run_.table.Line(rule));
  }

  void TellDifferences(const std::vector<Difference>& differences) {
    const TextPlaces places(*run_.document);
    // Of 13 differences 10 are listed and the line below tells of 3 more. The closing line in
    // Compare still gives the full 13.
    for (size_t d = 0; d < differences.size() && d < kShownDifferences; ++d) {
      const Difference& difference = differences[d];
      WriteLine(shown_ + ":" + places.LineColumn(difference.start) + ": " + theme_ +
                ": expected style " + std::to_string(difference.expected) + ", got style " +
                std::to_string(difference.got) + ", coloured last " + Writer(difference.writer));
    }
    if (differences.size() > kShownDifferences) {
      WriteLine(
          shown_ + ": " + theme_ + ": and " +
          Counted(differences.size() - kShownDifferences, "more difference", "more differences"));
    }
  }

  // Only appends to the output; RunTest flushes it after each result.
  void WriteLine(const std::string& line) { io_.out += line + "\n"; }

  const TestOptions& options_;
  const TestScript& script_;
  const bool dark_;
  CommandIo& io_;
  ResultCounts& counts_;
  const std::string shown_;
  // The order of these members matters: they are initialised as declared, and expectedName_ is
  // built from theme_, and freshName_ from expectedName_.
  const std::string theme_;
  const std::string expectedName_;
  const std::string freshName_;
  // Filled by StartPlugin and ColourWatched in Run; everything after that reads the script, styles
  // and rule table from it.
  PluginRun run_;
  std::vector<std::string> limitStops_;
  std::string result_;
  std::optional<LastWriters> lastWriters_;
};

// An expectation that test would read or write through a link, or that is not a file: told
// before anything is written.
bool ExpectationsCanBeUsed(const std::vector<TestScript>& scripts, std::string& error) {
  for (const TestScript& script : scripts) {
    // These endings must stay the same as those the ResultCheck constructor builds, or the check
    // would look at other files than the run uses.
    for (const char* theme : {".light.styled", ".dark.styled"}) {
      const std::string name = script.path + theme;
      const fs::path path = fs::u8path(name);
      std::error_code failed;
      const fs::file_status status = fs::symlink_status(path, failed);
      if (IsLink(path)) {
        error = name +
                ": is a link, which test neither reads nor writes through; put the file "
                "itself there";
        return false;
      }
      // A missing expectation passes, as Compare reports or creates it.
      if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = name + ": is not a regular file";
        return false;
      }
    }
  }
  return true;
}

int RunTest(const std::vector<std::string>& args, CommandIo& io) {
  TestOptions options;
  if (!ParseTestOptions(args, options, io.error)) return kExitBadInput;
  std::vector<TestScript> scripts;
  // The search must come first, as it fills the list that the second check walks. A failure in
  // either returns before any script is coloured.
  if (!FindTestScripts(options.paths, options.rules, scripts, io.error) ||
      !ExpectationsCanBeUsed(scripts, io.error)) {
    return kExitBadInput;
  }
  ResultCounts counts;
  // The list may hold a script twice, for example when it is named itself and also found through
  // its folder; it is then run and counted twice.
  for (const TestScript& script : scripts) {
    ++counts.scripts;
    for (const bool dark : {false, true}) {
      // A new check for each theme, so no styles, limit stops or rule writers carry over from one
      // run to the next.
      const int status = ResultCheck(options, script, dark, io, counts).Run();
      // Ends the command without a summary; the lines of earlier results have already been
      // flushed.
      if (status != kExitOk) return status;
      io.Flush();
    }
  }
  io.out += counts.Summary();
  io.Flush();
  // Failed results change only the exit status, after every script has had its turn.
  return counts.failed() ? kExitFindings : kExitOk;
}

}  // namespace

// The help text repeats facts of the code by hand, such as the limit of 10 from kShownDifferences,
// the file endings and the form of the messages. A change to one needs a change to the other.
const Command kTestCommand = {
    "test", RunTest, true,
    "velmoric test [--rules FILE] [--code-page N] [--update] [--library FILE]\n"
    "              [--time-limit SECONDS] PATH...\n",
    "test       the golden tests of a rule file. Colours every script under the PATHs, in\n"
    "           light and in dark mode, as colour --format styled does, and compares each\n"
    "           result with SCRIPT.light.styled and SCRIPT.dark.styled beside the script. A\n"
    "           PATH is a script or a folder, searched through (no link is followed) for the\n"
    "           files whose extension the rules' Velmoric language lists in its ext (default:\n"
    "           velmoric). The rules of a script: --rules FILE, else the Velmoric.xml in its\n"
    "           folder, else the built-in rules. Prints only what fails, then one summary line:\n"
    "           each differing stretch as SCRIPT:LINE:COLUMN: light: expected style 3, got\n"
    "           style 1, coloured last by Token \"name\" (RULES:LINE), at most 10 for a result;\n"
    "           an expectation whose text is not the script's, where they part; a missing\n"
    "           expectation, with the command that creates it. A result that fails is written\n"
    "           beside the script as SCRIPT.light.styled.new (or dark), which goes again once\n"
    "           the result matches. Exit status 0: every result matches (or was updated); 1:\n"
    "           one differs, is missing, or the pass stopped before the end; 2: a PATH that\n"
    "           does not exist, a folder without any script, or a rule file that cannot be\n"
    "           read, and nothing is written; 5: --time-limit ran out\n"
    "  --update      accept the results: write each one that differs or is missing over its\n"
    "                .styled file, and say so\n"
    "  --code-page N, --library FILE, --time-limit SECONDS  as for colour, for each pass\n"};

}  // namespace Velmoric
