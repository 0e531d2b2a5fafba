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
  WatchCompile(watchdog, RulePlace(report.name, line, rule));
  const auto start = report.Now();
  try {
    CompileRulePattern(regex, pattern);
  } catch (const boost::regex_error& e) {
    watchdog.End();
    report.Fault(line, rule + ": the pattern is refused: " + DisplayLine(e.what()));
    return false;
  } catch (const std::bad_alloc&) {
    watchdog.End();
    report.Fault(line, rule + ": compiling the pattern ran out of memory");
    return false;
  }
  const auto took = report.Now() - start;
  watchdog.End();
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
  if (text.size() != normal.size() || text == normal) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != normal[i]) return false;
  }
  return true;
}

std::string WhyRejected(const tinyxml2::XMLElement& token, TokenRuleStatus light,
                        TokenRuleStatus dark) {
  std::string why = light == dark ? TokenRuleStatusName(light)
                                  : std::string("light: ") + TokenRuleStatusName(light) +
                                        "; dark: " + TokenRuleStatusName(dark);
  const bool unknownType =
      light == TokenRuleStatus::unknownType || dark == TokenRuleStatus::unknownType;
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
  const TokenRuleStatus lightStatus = ReadTokenRule(token, kLightStyleAttribute, light);
  const TokenRuleStatus darkStatus = ReadTokenRule(token, kDarkStyleAttribute, dark);
  const bool inLight = lightStatus == TokenRuleStatus::accepted;
  const bool inDark = darkStatus == TokenRuleStatus::accepted;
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
  const TokenRule& read = inLight ? light : dark;
  if (read.type == kDelimiterType) {
    report.Warning(line, rule + ": a DELIMETER rule is read but never applied");
  } else if (boost::regex pattern;
             CheckPattern(report, watchdog, line, rule, read.regex, pattern)) {
    CheckFreeze(report, line, rule, pattern, inputs);
  }
  if (inLight) CheckRuleStyle(report, line, rule, false, light.style, styles);
  if (inDark) CheckRuleStyle(report, line, rule, true, dark.style, styles);
  return true;
}

// The findings of the rule document in text, a script's when one is given; the exit status.
int CheckDocument(CheckReport& report, const std::string& text, std::optional<CheckScript>& script,
                  Watchdog::Clock::duration timeLimit, std::vector<FreezeInput>& inputs) {
  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    report.Fault(document.ErrorLineNum(),
                 "not well-formed XML: " + DisplayLine(document.ErrorStr()));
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
  const RuleTable light = ReadTable(rules, false);
  const RuleTable dark = ReadTable(rules, true);

  if (script) {
    // The larger of the two tables: the pass for it needs the wider map of writers.
    const RuleTable& larger = dark.size() > light.size() ? dark : light;
    const std::string cause = WhyThePassCannotStart(larger.rules, script->length, script->text);
    if (!cause.empty()) {
      report.ScriptFault(script->name, "the lex pass cannot colour it: " + cause +
                                           "; no rule's scan of it is tried");
      script.reset();
    }
  }

  // After the script, which its messages read.
  CommandIo& io = report.io;
  Watchdog watchdog(io.stop ? timeLimit : Watchdog::Clock::duration::zero(),
                    [&io](const std::string& message) { io.stop(message, kExitTimeLimit); });
  const StyleEntries styles = ReadStyleEntries(document);
  int tokens = 0;
  int accepted = 0;
  for (auto* child = rules->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (std::string_view(child->Name()) != "Token") {
      report.Warning(child->GetLineNum(),
                     "<" + DisplayLine(child->Name()) + "> is not a Token: skipped");
      continue;
    }
    ++tokens;
    if (CheckToken(report, *child, styles, watchdog, inputs)) ++accepted;
  }
  if (script) CheckScriptPass(report, *rules, light, dark, *script, watchdog);
  report.Summary(tokens, accepted);
  return report.faults > 0 ? kExitFindings : kExitOk;
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, CommandIo& io) {
  std::string file;
  std::string scriptName;
  std::string inputsFolder;
  bool verbose = false;
  std::optional<Watchdog::Clock::duration> timeLimit;
  const bool read = ReadArguments(
      args,
      {TextOption("--script", scriptName), TextOption("--write-inputs", inputsFolder),
       Flag("--verbose", verbose), TimeLimitOption(timeLimit)},
      [&file](const std::string& rules, std::string& tooMany) {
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
  std::string text(defaultRuleDocument);
  if (!file.empty()) {
    report.name = file;
    if (!ReadFileText(file, text, io.error)) return kExitBadInput;
  }
  std::optional<CheckScript> script;
  if (!scriptName.empty()) {
    std::string bytes;
    if (!ReadFileText(scriptName, bytes, io.error)) return kExitBadInput;
    script = CheckScript{scriptName, std::string(TextTheRulesSee(bytes)), bytes.size()};
  }
  std::vector<FreezeInput> inputs;
  const int status =
      CheckDocument(report, text, script, timeLimit.value_or(kRuleTimeLimit), inputs);
  if (!inputsFolder.empty() && !WriteFreezeInputs(inputsFolder, inputs, io.error)) {
    return kExitBadInput;
  }
  return status;
}

int RunCheck(const std::vector<std::string>& args, std::string& out, std::string& error) {
  CommandIo io;
  const int status = RunCheck(args, io);
  out = std::move(io.out);
  error = std::move(io.error);
  return status;
}

}  // namespace Velmoric
