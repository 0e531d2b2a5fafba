// velmoric check: reads a rule file as the plug-in does and says what each rule will do.
#include <tinyxml2.h>

#include <boost/regex.hpp>

#include <chrono>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "rules/DefaultRuleDocument.h"
#include "rules/MatchSearch.h"
#include "rules/RuleDocument.h"
#include "rules/RulePattern.h"
#include "rules/TokenRule.h"
#include "tools/velmoric/Commands.h"
#include "tools/velmoric/DisplayText.h"
#include "tools/velmoric/FileText.h"
#include "tools/velmoric/Palette.h"
#include "tools/velmoric/PluginRun.h"
#include "tools/velmoric/ReportText.h"
#include "tools/velmoric/RuleWatch.h"
#include "tools/velmoric/StoppedPass.h"
#include "tools/velmoric/Watchdog.h"

namespace Velmoric {

namespace {

// Every lex pass compiles every pattern again: a compile this slow is felt at every keystroke.
constexpr std::chrono::milliseconds kSlowCompile(100);
// One rule's compile or scan that takes this long is taken for a rule that runs away.
constexpr std::chrono::seconds kDefaultTimeLimit(30);

// What check found, written line by line as it is found, and whether any of it makes the file
// fail.
struct Report {
  // The rule file as the user named it, or "(default rules)"; it heads each line about a rule and
  // becomes part of the watchdog's messages.
  std::string name;
  CommandIo& io;
  // Set by the first failing finding and never cleared; RunCheck turns it into the exit status at
  // its end.
  bool failed = false;
  // Counts findings that do not fail the file as well, but not the lines that only Say writes.
  int problems = 0;

  // Lines count from 1; the XML reader gives 0 for a document without any.
  void Say(int line, const std::string& message) {
    io.out += name + ":" + std::to_string(line < 1 ? 1 : line) + ": " + message + "\n";
    io.Flush();
  }
  // With fails false the finding is counted but the exit status stays as it was: a file whose only
  // finding is a missing WordsStyle entry ends with "1 finding" and kExitOk.
  void Problem(int line, const std::string& message, bool fails) {
    Say(line, message);
    Count(fails);
  }
  // By the caller's clock, if it gave one.
  std::chrono::steady_clock::time_point Now() const {
    return io.now ? io.now() : std::chrono::steady_clock::now();
  }
  // A finding about the script rather than a line of the rule file.
  void ScriptProblem(const std::string& script, const std::string& message) {
    io.out += script + ": " + message + "\n";
    io.Flush();
    Count(true);
  }

 private:
  void Count(bool fails) {
    ++problems;
    failed = failed || fails;
  }
};

// The style bytes that have a WordsStyle entry, as the host reads them.
std::set<int> DeclaredStyles(const tinyxml2::XMLDocument& document) {
  // The index into the palette's foreground colours is the style byte itself, and an entry without
  // a foreground does not count as declared.
  std::set<int> declared;
  const Palette palette = ReadPalette(document, false);
  for (size_t style = 0; style < palette.foreground.size(); ++style) {
    if (palette.foreground[style]) declared.insert(static_cast<int>(style));
  }
  return declared;
}

// Neither finding here fails the file. One style can give both, since the second check looks up
// the byte that is left after the first.
void CheckStyle(Report& report, int line, const std::string& rule, const char* theme, int32_t style,
                const std::set<int>& declared) {
  // Keeps the low eight bits, so 300 becomes 44 and -1 becomes 255; for 0 to 255 nothing changes
  // and the comparison below finds no difference.
  const int shown = style & 0xFF;
  if (shown != style) {
    report.Problem(line,
                   rule + ": " + theme + " style " + std::to_string(style) +
                       " is outside 0 to 255: the editor sees it as " + std::to_string(shown) +
                       ", and its background is not set",
                   false);
  }
  if (declared.count(shown) == 0) {
    report.Problem(line,
                   rule + ": " + theme + " style " + std::to_string(shown) +
                       " has no WordsStyle entry: it shows in the default colour",
                   false);
  }
}

// The script that check scans each pattern over, as a lex pass would, and the watchdog over
// each pattern's compile and scan.
struct Scan {
  std::string name;
  // What TextTheRulesSee makes of the script, not the script as read: the offsets told to the
  // watchdog count in this text.
  std::string text;
};

// A rule at work, for the watchdog's message.
struct Watched {
  // The references are borrowed for a single CheckPattern call, so a Watched must not be kept
  // beyond it.
  Watchdog& watchdog;
  const std::string& rulesName;
  int line;
  const std::string& rule;
};

// Where the rule stands, for the watchdog's messages.
std::string Place(const Watched& watched) {
  return RulePlace(watched.rulesName, watched.line, watched.rule);
}

// Compiles the pattern as every lex pass does, timed, and scans the script with it.
void CheckPattern(Report& report, const Watched& watched, const std::string& regex,
                  const std::optional<Scan>& scan) {
  const int line = watched.line;
  const std::string& rule = watched.rule;
  boost::regex pattern;
  // The watch begins before the clock is read, so that building its message is not part of the
  // time measured. Each way out of the compile ends the watch before it reports anything.
  WatchCompile(watched.watchdog, Place(watched));
  const auto start = report.Now();
  // A pattern that does not compile fails the file and is not scanned, but CheckToken still goes
  // on to check the rule's styles.
  try {
    CompileRulePattern(regex, pattern);
  } catch (const boost::regex_error& e) {
    watched.watchdog.End();
    report.Problem(line, rule + ": the pattern is refused: " + DisplayLine(e.what()), true);
    return;
  } catch (const std::bad_alloc&) {
    watched.watchdog.End();
    report.Problem(line, rule + ": compiling the pattern ran out of memory", true);
    return;
  }
  const auto took = report.Now() - start;
  watched.watchdog.End();
  // Exactly 100 ms still passes; 120 ms is a finding that fails the file. A slow pattern is
  // scanned all the same, as it did compile.
  if (took > kSlowCompile) {
    report.Problem(line,
                   rule + ": compiling the pattern took " + FormatTime(took) +
                       ", over 100 ms, and every lex pass compiles it again",
                   true);
  } else {
    report.Say(line, rule + ": pattern compiled in " + FormatTime(took));
  }
  // Empty when no script was given, and also when RunCheck found that the lex pass could not start
  // on it.
  if (!scan) return;
  // A second watch, begun after the compile's has ended, so a slow compile does not use up the
  // time of the scan.
  WatchScan(watched.watchdog, Place(watched), scan->name, scan->text);
  // Boost.Regex can throw while matching too, when a search grows too complex, so a pattern that
  // compiled may still fail here. Both handlers fail the file, but their messages differ in what
  // is lost: the colours after the point reached, or all of them.
  try {
    MatchSearch search(pattern, scan->text.begin(), scan->text.end());
    // The matches themselves are not used; the walk is made for its time and its exceptions. The
    // offset is told before each search, so that the watchdog knows where a search that does not
    // return began. Even a text without a match needs one search, hence the test at the end.
    do {
      watched.watchdog.At(static_cast<size_t>(search.NextStart() - scan->text.begin()));
    } while (search.Next());
  } catch (const boost::regex_error& e) {
    watched.watchdog.End();
    report.Problem(line,
                   rule + ": scanning " + scan->name +
                       " stopped at the regex library's limit, and the rule colours nothing "
                       "after that point: " +
                       DisplayLine(e.what()),
                   true);
    return;
  } catch (const std::bad_alloc&) {
    watched.watchdog.End();
    report.Problem(line,
                   rule + ": scanning " + scan->name +
                       " ran out of memory: the lex pass stops there and colours none of it",
                   true);
    return;
  }
  watched.watchdog.End();
}

// Reads the element once for each theme, as the two differ in their style attribute. It is
// rejected only if neither reading is accepted; otherwise the pattern is checked once and the
// styles for each theme that has the rule.
void CheckToken(Report& report, const tinyxml2::XMLElement& token, const std::set<int>& declared,
                const std::optional<Scan>& scan, Watchdog& watchdog, int& accepted) {
  const int line = token.GetLineNum();
  // Attribute gives null when the element has no name, and a std::string may not be built from
  // that.
  const char* nameAttribute = token.Attribute("name");
  const std::string rule = nameAttribute ? TokenLabel(nameAttribute) : "Token without a name";
  TokenRule light;
  TokenRule dark;
  const TokenRuleStatus lightStatus = ReadTokenRule(token, kLightStyleAttribute, light);
  const TokenRuleStatus darkStatus = ReadTokenRule(token, kDarkStyleAttribute, dark);
  const bool inLight = lightStatus == TokenRuleStatus::accepted;
  const bool inDark = darkStatus == TokenRuleStatus::accepted;
  if (!inLight && !inDark) {
    // One reason is enough when both themes reject the element alike; otherwise each theme's
    // reason is named.
    const std::string why = lightStatus == darkStatus
                                ? TokenRuleStatusName(lightStatus)
                                : std::string("light: ") + TokenRuleStatusName(lightStatus) +
                                      "; dark: " + TokenRuleStatusName(darkStatus);
    report.Problem(line, rule + ": rejected: " + why, true);
    return;
  }
  // Counted once per element, whether one theme or both accept it, so the total cannot exceed the
  // number of Token elements.
  ++accepted;
  if (inLight && inDark) {
    report.Say(line, rule + ": light style " + std::to_string(light.style) + ", dark style " +
                         std::to_string(dark.style));
  } else if (inLight) {
    report.Problem(
        line, rule + ": a rule in light mode only (dark: " + TokenRuleStatusName(darkStatus) + ")",
        false);
  } else {
    report.Problem(
        line, rule + ": a rule in dark mode only (light: " + TokenRuleStatusName(lightStatus) + ")",
        false);
  }
  // Taken from a reading that was accepted; the light one is preferred when both were.
  const TokenRule& read = inLight ? light : dark;
  if (read.type == kDelimiterType) {
    report.Problem(line, rule + ": a DELIMETER rule is read but never applied", false);
  } else {
    CheckPattern(report, Watched{watchdog, report.name, line, rule}, read.regex, scan);
  }
  // A theme that rejected the rule has no style to check. A rule in both themes can give up to
  // four findings here, two for each style.
  if (inLight) CheckStyle(report, line, rule, "light", light.style, declared);
  if (inDark) CheckStyle(report, line, rule, "dark", dark.style, declared);
}

// The larger of the two themes' rule tables: the pass for it needs the wider map of writers.
bool DarkTableIsLarger(const tinyxml2::XMLDocument& document) {
  const tinyxml2::XMLElement* rules = FindRulesElement(document);
  // On equal sizes the light table is used; with 10 light rules and 12 dark ones the result is
  // true.
  return ReadRuleTable(rules, true).size() > ReadRuleTable(rules, false).size();
}

}  // namespace

// Wrong arguments and files that cannot be read end with kExitBadInput and a message in io.error.
// Anything wrong inside the rule file is a finding in io.out instead. A document without a rules
// element stops the check at once, while a bad rule does not keep the next ones from being
// checked.
int RunCheck(const std::vector<std::string>& args, CommandIo& io) {
  std::string file;
  std::string scriptName;
  Watchdog::Clock::duration timeLimit = kDefaultTimeLimit;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--script" || args[i] == "--time-limit") {
      const bool isScript = args[i] == "--script";
      const std::string* value = OptionValue(args, i, io.error);
      if (!value) return kExitBadInput;
      if (isScript) {
        scriptName = *value;
      } else {
        std::optional<Watchdog::Clock::duration> limit;
        if (!ParseTimeLimitOption(*value, limit, io.error)) return kExitBadInput;
        timeLimit = *limit;
      }
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      io.error = "unknown option " + args[i] + " (see velmoric --help)";
      return kExitBadInput;
    } else if (!file.empty()) {
      io.error = "check takes at most one rule file (see velmoric --help)";
      return kExitBadInput;
    } else {
      file = args[i];
    }
  }
  Report report{"(default rules)", io};
  // Stays in use when no file is named; otherwise ReadFileText puts the file's text in its place.
  std::string text(defaultRuleDocument);
  if (!file.empty()) {
    report.name = file;
    if (!ReadFileText(file, text, io.error)) return kExitBadInput;
  }
  std::optional<Scan> scan;
  size_t scriptLength = 0;
  if (!scriptName.empty()) {
    scan.emplace();
    scan->name = scriptName;
    std::string script;
    if (!ReadFileText(scriptName, script, io.error)) return kExitBadInput;
    // Taken before TextTheRulesSee, because WhyThePassCannotStart is given both the script's own
    // length and the text made from it.
    scriptLength = script.size();
    scan->text = TextTheRulesSee(script);
  }

  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    report.Problem(document.ErrorLineNum(),
                   "not well-formed XML: " + DisplayLine(document.ErrorStr()), true);
    return kExitFindings;
  }
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  // A document can parse and still have no root element, for example when it holds nothing but a
  // comment.
  if (!root) {
    report.Problem(1, "no root element: the plug-in would colour everything with style 0", true);
    return kExitFindings;
  }
  const tinyxml2::XMLElement* rules = root->FirstChildElement("Velmoric");
  if (!rules) {
    report.Problem(root->GetLineNum(),
                   "no Velmoric element under <" + DisplayLine(root->Name()) +
                       ">: the plug-in would colour everything with style 0",
                   true);
    return kExitFindings;
  }

  // Asked once for the whole script, before any rule. If the pass cannot start, the file fails and
  // the scan is dropped, but the patterns are still compiled and the styles checked.
  if (scan) {
    const std::string cause =
        WhyThePassCannotStart(document, DarkTableIsLarger(document), scriptLength, scan->text);
    if (!cause.empty()) {
      report.ScriptProblem(scan->name, "the lex pass cannot colour it: " + cause +
                                           "; no rule's scan of it is tried");
      scan.reset();
    }
  }

  // After the script, which its messages read.
  Watchdog watchdog(io.stop ? timeLimit : Watchdog::Clock::duration::zero(),
                    [&io](const std::string& message) { io.stop(message, kExitTimeLimit); });
  const std::set<int> declared = DeclaredStyles(document);
  int tokens = 0;
  int accepted = 0;
  // Steps over comments and text between the elements. Other elements are reported but not counted
  // as tokens, and they do not fail the file.
  for (auto* child = rules->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (std::string_view(child->Name()) != "Token") {
      report.Problem(child->GetLineNum(),
                     "<" + DisplayLine(child->Name()) + "> is not a Token: skipped", false);
      continue;
    }
    ++tokens;
    CheckToken(report, *child, declared, scan, watchdog, accepted);
  }
  // Four Token elements, one of them rejected and nothing else found, give "4 Token elements, 3 of
  // them rules; 1 finding".
  io.out += report.name + ": " + std::to_string(tokens) + " Token elements, " +
            std::to_string(accepted) + " of them rules; " + std::to_string(report.problems) +
            (report.problems == 1 ? " finding" : " findings") + "\n";
  io.Flush();
  return report.failed ? kExitFindings : kExitOk;
}

// Hands back the output and the error whatever the status is, so the findings of a failing file
// reach the caller as well.
int RunCheck(const std::vector<std::string>& args, std::string& out, std::string& error) {
  CommandIo io;
  const int status = RunCheck(args, io);
  out = std::move(io.out);
  error = std::move(io.error);
  return status;
}

// Writes the same document that check reads when it is given no file.
int RunDefaultRules(const std::vector<std::string>& args, CommandIo& io) {
  if (!args.empty()) {
    io.error = "default-rules takes no arguments";
    return kExitBadInput;
  }
  io.out = std::string(defaultRuleDocument);
  return kExitOk;
}

}  // namespace Velmoric
