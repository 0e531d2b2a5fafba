// velmoric check: reads a rule file as the plug-in does and says what in it will not work as
// its author expects: faults, which the plug-in drops or which show nothing, and warnings.
#include <tinyxml2.h>

#include <boost/regex.hpp>

#include <cctype>
#include <chrono>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/DefaultRuleDocument.h"
#include "rules/RuleDocument.h"
#include "rules/RulePattern.h"
#include "rules/TextTheRulesSee.h"
#include "rules/TokenRule.h"
#include "tools/velmoric/check/CheckFreeze.h"
#include "tools/velmoric/check/CheckReport.h"
#include "tools/velmoric/check/CheckScriptPass.h"
#include "tools/velmoric/check/CheckStyles.h"
#include "tools/velmoric/commands/Commands.h"
#include "tools/velmoric/run/CommandOptions.h"
#include "tools/velmoric/run/RuleTable.h"
#include "tools/velmoric/run/RuleWatch.h"
#include "tools/velmoric/run/StoppedPass.h"
#include "tools/velmoric/run/Watchdog.h"
#include "tools/velmoric/system/FileText.h"
#include "tools/velmoric/text/DisplayText.h"
#include "tools/velmoric/text/ReportText.h"

namespace Velmoric {

namespace {

// Every lex pass compiles every pattern again: a compile this slow is felt at every keystroke.
constexpr std::chrono::milliseconds kSlowCompile(100);

// Compiles the pattern as every lex pass does, timed and watched; false when it is refused.
bool CheckPattern(CheckReport& report, Watchdog& watchdog, int line, const std::string& rule,
                  const std::string& regex, boost::regex& pattern) {
  // The watch starts before the clock and is told the rule's place, the file name, line and label,
  // so that a compile that never comes back can still be laid at this rule's door. Once started,
  // it has to be ended on each way out of this function: the two refusals and the success below.
  WatchCompile(watchdog, RulePlace(report.name, line, rule));
  const auto start = report.Now();
  try {
    // The pattern is the caller's, and it is fit for use only when this function returns true;
    // after either exception CheckToken leaves it alone and goes on to the style checks.
    CompileRulePattern(regex, pattern);
  } catch (const boost::regex_error& e) {
    watchdog.End();
    report.Fault(line, rule + ": the pattern is refused: " + DisplayLine(e.what()));
    return false;
  } catch (const std::bad_alloc&) {
    // Running out of memory is caught here, for this one pattern, so that it becomes a finding
    // like a refusal and the tokens after it are still checked.
    watchdog.End();
    report.Fault(line, rule + ": compiling the pattern ran out of memory");
    return false;
  }
  // The time is taken before the watch is ended, so that it covers the compile and not the
  // watchdog's own work.
  const auto took = report.Now() - start;
  watchdog.End();
  // The comparison is strict: a compile of exactly 100 ms is still a detail. A slower one is a
  // fault, yet the function returns true, because the pattern did compile and the freeze search
  // can still run on it.
  if (took > kSlowCompile) {
    report.Fault(line, rule + ": compiling the pattern took " + FormatDuration(took) +
                           ", over 100 ms, and every lex pass compiles it again");
  } else {
    report.Detail(line, rule + ": pattern compiled in " + FormatDuration(took));
  }
  return true;
}

// A type that the plug-in would take, but for its case.
bool IsNormalInOtherCase(const char* type) {
  const std::string_view normal(kNormalType);
  const std::string_view text(type ? type : "");
  // Equal lengths are what let the loop index normal by text's positions. A missing type has
  // become the empty text and falls out here, and so does the exact spelling, which needs no hint.
  if (text.size() != normal.size() || text == normal) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the text is raised, so this holds as long as the constant itself is in capitals: Normal
    // and normal both match, while NORMA1 differs at its last character. The cast is needed
    // because toupper is undefined for a negative char, which a byte above 127 can be.
    if (std::toupper(static_cast<unsigned char>(text[i])) != normal[i]) return false;
  }
  return true;
}

// Called only when neither theme took the token. One reason is given alone when both themes share
// it, else each is put beside its theme.
std::string WhyRejected(const tinyxml2::XMLElement& token, TokenRuleStatus light,
                        TokenRuleStatus dark) {
  std::string why = light == dark ? TokenRuleStatusName(light)
                                  : std::string("light: ") + TokenRuleStatusName(light) +
                                        "; dark: " + TokenRuleStatusName(dark);
  const bool unknownType =
      light == TokenRuleStatus::unknownType || dark == TokenRuleStatus::unknownType;
  // Either theme's unknown type is enough, since both read the same type attribute. The attribute
  // cannot be null inside this block: the test returns false for a missing one, so DisplayLine
  // gets a real text.
  if (unknownType && IsNormalInOtherCase(token.Attribute("type"))) {
    why += " \"" + DisplayLine(token.Attribute("type")) + "\": the type is NORMAL, in capitals";
  }
  return why;
}

// The findings of one Token element; true when it is a rule in at least one theme.
bool CheckToken(CheckReport& report, const tinyxml2::XMLElement& token, const StyleEntries& styles,
                Watchdog& watchdog, std::vector<FreezeInput>& inputs) {
  const int line = token.GetLineNum();
  const char* nameAttribute = token.Attribute("name");
  const std::string rule = nameAttribute ? TokenLabel(nameAttribute) : "Token without a name";
  TokenRule light;
  TokenRule dark;
  // The same element is read twice, and the two calls differ only in the style attribute they
  // name. A token may therefore be a rule in one theme and rejected in the other, and each status
  // is kept for the messages below.
  const TokenRuleStatus lightStatus = ReadTokenRule(token, kLightStyleAttribute, light);
  const TokenRuleStatus darkStatus = ReadTokenRule(token, kDarkStyleAttribute, dark);
  const bool inLight = lightStatus == TokenRuleStatus::accepted;
  const bool inDark = darkStatus == TokenRuleStatus::accepted;
  // Without a rule in any theme there is no pattern or style worth checking, so the token ends
  // here with one fault and is not counted as accepted.
  if (!inLight && !inDark) {
    report.Fault(line, rule + ": rejected: " + WhyRejected(token, lightStatus, darkStatus));
    return false;
  }
  if (inLight && inDark) {
    report.Detail(line, rule + ": light style " + std::to_string(light.style) + ", dark style " +
                            std::to_string(dark.style));
  } else if (inLight) {
    report.Detail(line, rule + ": light style " + std::to_string(light.style));
    report.Warning(
        line, rule + ": a rule in light mode only (dark: " + TokenRuleStatusName(darkStatus) + ")");
  } else {
    report.Detail(line, rule + ": dark style " + std::to_string(dark.style));
    report.Warning(line, rule + ": a rule in dark mode only (light: " +
                             TokenRuleStatusName(lightStatus) + ")");
  }
  // One of the two is accepted at this point. The light rule is preferred, but either will do for
  // the type and the pattern, which come from the same element, so the pattern is compiled and
  // searched once and not once for each theme.
  const TokenRule& read = inLight ? light : dark;
  // A delimiter's pattern is neither compiled nor searched, as no lex pass would run it; its
  // styles are still checked below.
  if (read.type == kDelimiterType) {
    report.Warning(line, rule + ": a DELIMETER rule is read but never applied");
  } else if (boost::regex pattern;
             CheckPattern(report, watchdog, line, rule, read.regex, pattern)) {
    // Reached only with a pattern that compiled. The inputs gather over all tokens and are written
    // by RunCheck at the end, if a folder was named.
    CheckFreeze(report, line, rule, pattern, inputs);
  }
  // Styles depend on the theme, so each accepted one gets its own check, even after a pattern that
  // was refused.
  if (inLight) CheckRuleStyle(report, line, rule, false, light.style, styles);
  if (inDark) CheckRuleStyle(report, line, rule, true, dark.style, styles);
  // True says that the attributes made a rule, not that it is free of faults: a token whose
  // pattern is refused still counts as accepted in the summary.
  return true;
}

// The findings of the rule document in text, a script's when one is given; the exit status.
int CheckDocument(CheckReport& report, const std::string& text, std::optional<CheckScript>& script,
                  Watchdog::Clock::duration timeLimit, std::vector<FreezeInput>& inputs) {
  // The document owns its elements, so the rules pointer and each child taken from it are good
  // only while it lives, which is to the end of this function.
  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    report.Fault(document.ErrorLineNum(),
                 "not well-formed XML: " + DisplayLine(document.ErrorStr()));
    // Each way out of this function prints a summary, so the report's last line is there even when
    // no token could be looked at.
    report.Summary(0, 0);
    return kExitFindings;
  }
  const tinyxml2::XMLElement* rules = FindRulesElement(document);
  if (!rules) {
    if (const tinyxml2::XMLElement* root = document.FirstChildElement()) {
      report.Fault(root->GetLineNum(), "no Velmoric element under <" + DisplayLine(root->Name()) +
                                           ">: the plug-in would colour everything with style 0");
    } else {
      report.Fault(1, "no root element: the plug-in would colour everything with style 0");
    }
    report.Summary(0, 0);
    return kExitFindings;
  }
  const RuleTable light = ReadTable(rules, false, report.name);
  const RuleTable dark = ReadTable(rules, true, report.name);

  if (script) {
    // The larger of the two tables: the pass for it needs the wider map of writers.
    const RuleTable& larger = dark.size() > light.size() ? dark : light;
    // Both are needed: length is the size of the script file in bytes, while text is what the
    // rules see of it, and the two need not be equal.
    const std::string cause = WhyThePassCannotStart(larger.rules, script->length, script->text);
    if (!cause.empty()) {
      report.ScriptFault(script->name, "the lex pass cannot colour it: " + cause +
                                           "; no rule's scan of it is tried");
      // Emptying the caller's script is what makes the script pass below be skipped; the checks of
      // the rules themselves go on, and the fault already makes the exit status 1.
      script.reset();
    }
  }

  // After the script, which its messages read.
  CommandIo& io = report.io;
  // When the caller gave no stop function there is nothing to call once the time is up, so the
  // limit becomes zero. The callback holds io by reference, which outlives the watchdog here.
  Watchdog watchdog(io.stop ? timeLimit : Watchdog::Clock::duration::zero(),
                    [&io](const std::string& message) { io.stop(message, kExitTimeLimit); });
  const StyleEntries styles = ReadStyleEntries(document);
  int tokens = 0;
  int accepted = 0;
  // Only elements are walked, so comments and text between the tokens are passed over without a
  // warning.
  for (auto* child = rules->FirstChildElement(); child; child = child->NextSiblingElement()) {
    // XML names are case-sensitive, so an element called token is skipped with the warning like
    // any other stranger, and is in neither count.
    if (std::string_view(child->Name()) != "Token") {
      report.Warning(child->GetLineNum(),
                     "<" + DisplayLine(child->Name()) + "> is not a Token: skipped");
      continue;
    }
    // Counted before the check, so that rejected tokens are included: four Token elements, one of
    // them rejected, and one other child give 4 and 3 in the summary.
    ++tokens;
    if (CheckToken(report, *child, styles, watchdog, inputs)) ++accepted;
  }
  // The script pass comes after the loop, so the findings of single rules are out before the
  // longer work begins, and before the summary, so its faults are in the count.
  if (script) CheckScriptPass(report, *rules, light, dark, *script, watchdog);
  report.Summary(tokens, accepted);
  return report.faults > 0 ? kExitFindings : kExitOk;
}

int RunCheck(const std::vector<std::string>& args, CommandIo& io) {
  std::string file;
  std::string scriptName;
  std::string inputsFolder;
  bool verbose = false;
  // Left empty when the option is absent, which keeps a limit of 0 given by the user apart from no
  // option at all; only the latter falls back to kRuleTimeLimit.
  std::optional<Watchdog::Clock::duration> timeLimit;
  const bool read = ReadArguments(
      args,
      {TextOption("--script", scriptName), TextOption("--write-inputs", inputsFolder),
       Flag("--verbose", verbose), TimeLimitOption(timeLimit)},
      [&file](const std::string& rules, std::string& tooMany) {
        // The handler runs for each argument that is no option. The first fills file; a second
        // finds it filled and is refused, which ends the command with status 2.
        if (!file.empty()) {
          tooMany = "check takes at most one rule file (see velmoric --help)";
          return false;
        }
        file = rules;
        return true;
      },
      io.error);
  if (!read) return kExitBadInput;
  CheckReport report{"(default rules)", io, verbose};
  // The built-in rules are the starting text and are replaced only when a file is named, so both
  // go through the same checks.
  std::string text(defaultRuleDocument);
  if (!file.empty()) {
    report.name = file;
    if (!ReadFileText(file, text, io.error)) return kExitBadInput;
  }
  std::optional<CheckScript> script;
  if (!scriptName.empty()) {
    std::string bytes;
    if (!ReadFileText(scriptName, bytes, io.error)) return kExitBadInput;
    // The text is copied into a string of its own, because bytes ends with this block while the
    // script is used until the checks are done.
    script = CheckScript{scriptName, std::string(TextTheRulesSee(bytes)), bytes.size()};
  }
  std::vector<FreezeInput> inputs;
  const int status =
      CheckDocument(report, text, script, timeLimit.value_or(kRuleTimeLimit), inputs);
  // The inputs are written whatever the check found, since faults are the usual reason to want
  // them. A failed write replaces the check's status, 0 or 1, with 2, although the findings have
  // been reported by then.
  if (!inputsFolder.empty() && !WriteFreezeInputs(inputsFolder, inputs, io.error)) {
    return kExitBadInput;
  }
  return status;
}

}  // namespace

// The help repeats values that the code holds elsewhere, such as the 100 ms of kSlowCompile and
// the exit statuses, so a change to one has to be made in both places.
const Command kCheckCommand = {
    "check", RunCheck, true,
    "velmoric check [--script SCRIPT] [--write-inputs DIR] [--verbose]\n"
    "               [--time-limit SECONDS] [RULES]\n",
    "check      reads RULES (default: the built-in rules) as the plug-in does and prints only\n"
    "           what will not work as written: each finding as FILE:LINE: fault: ... or\n"
    "           FILE:LINE: warning: ..., on the line of the rule it is about and as soon as it\n"
    "           is known, then one summary line (Token elements, rules, faults, warnings).\n"
    "           Faults: a Token the plug-in drops, and why (a type that is NORMAL but for its\n"
    "           case gets a hint); a pattern the regex library refuses; a compile over 100 ms,\n"
    "           which every lex pass spends again, or one that runs out of memory; text whose\n"
    "           fgColor is the background the plug-in sets for its style (FFFFFF in light\n"
    "           mode, 3F3F3F in dark mode): invisible; XML that is not well-formed. Warnings:\n"
    "           a rule in one theme only; a DELIMETER rule, never applied; a style number\n"
    "           outside 0 to 255 or without a WordsStyle entry; a bgColor other than that\n"
    "           background, which never shows; styles 32 to 39, Scintilla's predefined styles,\n"
    "           with what Scintilla draws in each; a child that is not a Token.\n"
    "           Every rule is also searched, with no script, for a text on which its work in\n"
    "           the plug-in's loop of searches grows faster than the text, counted in the\n"
    "           regex library's own steps, so that every machine finds the same: a fault\n"
    "           \"can freeze Notepad++\" when it grows exponentially or 1 MiB of such text\n"
    "           takes longer than a few seconds, a warning when it grows more slowly, and a\n"
    "           warning \"not proven safe\" when the search's fixed work runs out first. Each\n"
    "           gives the text as PREFIX + PART x N + SUFFIX, its growth, and the time a lex\n"
    "           pass of 1 KiB, 64 KiB and 1 MiB of such text would take\n"
    "           Exit status 0: no fault (warnings leave it 0); 1: a fault; 2: RULES or SCRIPT\n"
    "           cannot be read, a bad option, or DIR cannot be written; 5: --time-limit ran\n"
    "           out\n"
    "  --script SCRIPT  also run the rules over SCRIPT as a lex pass does, once for each theme\n"
    "                when their rules differ. Faults: a scan that stops at the regex library's\n"
    "                limit or runs out of memory; a script the pass cannot colour at all (a\n"
    "                length beyond 2 GiB, no memory for its style map), with the cause. A\n"
    "                warning: a rule that decides no byte of SCRIPT (its colour is the last\n"
    "                written on none, as profile's decided counts): it matches nothing there,\n"
    "                or the later rules it names overwrite every byte it colours\n"
    "  --write-inputs DIR  write the text of each such finding to DIR/line-N.velmoric, N the\n"
    "                Token's line, for profile, colour or Notepad++ to show; DIR is made if\n"
    "                it is not there\n"
    "  --verbose     also every rule's styles in light and dark mode and its compile time,\n"
    "                and with --script the bytes of SCRIPT it decides\n"
    "  --time-limit SECONDS  as for profile\n"};

}  // namespace Velmoric
