// velmoric check: reads a rule file as the plug-in does and says what each rule will do.
#include <tinyxml2.h>

#include <boost/regex.hpp>

#include <chrono>
#include <cstdio>
#include <new>
#include <optional>
#include <set>
#include <string_view>

#include "rules/DefaultRuleDocument.h"
#include "rules/MatchSearch.h"
#include "rules/RulePattern.h"
#include "rules/TokenRule.h"
#include "tools/velmoric/Commands.h"
#include "tools/velmoric/FileText.h"
#include "tools/velmoric/Palette.h"
#include "tools/velmoric/PluginRun.h"

namespace Velmoric {

namespace {

// Every lex pass compiles every pattern again: a compile this slow is felt at every keystroke.
constexpr std::chrono::milliseconds kSlowCompile(100);

// What check found, line by line, and whether any of it makes the file fail.
struct Report {
  std::string name;
  std::string text;
  bool failed = false;
  int problems = 0;

  // Lines count from 1; the XML reader gives 0 for a document without any.
  void Say(int line, const std::string& message) {
    text += name + ":" + std::to_string(line < 1 ? 1 : line) + ": " + message + "\n";
  }
  void Problem(int line, const std::string& message, bool fails) {
    Say(line, message);
    ++problems;
    failed = failed || fails;
  }
};

// The style bytes that have a WordsStyle entry, as the host reads them.
std::set<int> DeclaredStyles(const tinyxml2::XMLDocument& document) {
  std::set<int> declared;
  const Palette palette = ReadPalette(document, false);
  for (size_t style = 0; style < palette.foreground.size(); ++style) {
    if (palette.foreground[style]) declared.insert(static_cast<int>(style));
  }
  return declared;
}

void CheckStyle(Report& report, int line, const std::string& rule, const char* theme, int32_t style,
                const std::set<int>& declared) {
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

// The script that check scans each pattern over, as a lex pass would.
struct Scan {
  std::string name;
  std::string text;
};

std::string Milliseconds(std::chrono::steady_clock::duration duration) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f ms",
                std::chrono::duration<double, std::milli>(duration).count());
  return text;
}

// Compiles the pattern as every lex pass does, timed, and scans the script with it.
void CheckPattern(Report& report, int line, const std::string& rule, const std::string& regex,
                  const std::optional<Scan>& scan) {
  boost::regex pattern;
  const auto start = std::chrono::steady_clock::now();
  try {
    CompileRulePattern(regex, pattern);
  } catch (const boost::regex_error& e) {
    report.Problem(line, rule + ": the pattern is refused: " + e.what(), true);
    return;
  } catch (const std::bad_alloc&) {
    report.Problem(line, rule + ": compiling the pattern ran out of memory", true);
    return;
  }
  const auto took = std::chrono::steady_clock::now() - start;
  if (took > kSlowCompile) {
    report.Problem(line,
                   rule + ": compiling the pattern took " + Milliseconds(took) +
                       ", over 100 ms, and every lex pass compiles it again",
                   true);
  } else {
    report.Say(line, rule + ": pattern compiled in " + Milliseconds(took));
  }
  if (!scan) return;
  try {
    for (MatchSearch search(pattern, scan->text.begin(), scan->text.end()); search.Next();) {
    }
  } catch (const boost::regex_error& e) {
    report.Problem(line,
                   rule + ": scanning " + scan->name +
                       " stopped at the regex library's limit, and the rule colours nothing "
                       "after that point: " +
                       e.what(),
                   true);
  } catch (const std::bad_alloc&) {
    report.Problem(line, rule + ": scanning " + scan->name + " ran out of memory", true);
  }
}

void CheckToken(Report& report, const tinyxml2::XMLElement& token, const std::set<int>& declared,
                const std::optional<Scan>& scan, int& accepted) {
  const int line = token.GetLineNum();
  const char* nameAttribute = token.Attribute("name");
  const std::string rule =
      nameAttribute ? "Token \"" + std::string(nameAttribute) + "\"" : "Token without a name";
  TokenRule light;
  TokenRule dark;
  const TokenRuleStatus lightStatus = ReadTokenRule(token, kLightStyleAttribute, light);
  const TokenRuleStatus darkStatus = ReadTokenRule(token, kDarkStyleAttribute, dark);
  const bool inLight = lightStatus == TokenRuleStatus::accepted;
  const bool inDark = darkStatus == TokenRuleStatus::accepted;
  if (!inLight && !inDark) {
    const std::string why = lightStatus == darkStatus
                                ? TokenRuleStatusName(lightStatus)
                                : std::string("light: ") + TokenRuleStatusName(lightStatus) +
                                      "; dark: " + TokenRuleStatusName(darkStatus);
    report.Problem(line, rule + ": rejected: " + why, true);
    return;
  }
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
  const TokenRule& read = inLight ? light : dark;
  if (read.type == kDelimiterType) {
    report.Problem(line, rule + ": a DELIMETER rule is read but never applied", false);
  } else {
    CheckPattern(report, line, rule, read.regex, scan);
  }
  if (inLight) CheckStyle(report, line, rule, "light", light.style, declared);
  if (inDark) CheckStyle(report, line, rule, "dark", dark.style, declared);
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, std::string& out, std::string& error) {
  std::string file;
  std::string scriptName;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--script") {
      if (i + 1 == args.size()) {
        error = "--script needs a value";
        return kExitBadInput;
      }
      scriptName = args[++i];
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      error = "unknown option " + args[i] + " (see velmoric --help)";
      return kExitBadInput;
    } else if (!file.empty()) {
      error = "check takes at most one rule file (see velmoric --help)";
      return kExitBadInput;
    } else {
      file = args[i];
    }
  }
  Report report;
  std::string text(defaultRuleDocument);
  report.name = "(default rules)";
  if (!file.empty()) {
    report.name = file;
    if (!ReadFileText(file, text, error)) return kExitBadInput;
  }
  std::optional<Scan> scan;
  if (!scriptName.empty()) {
    scan.emplace();
    scan->name = scriptName;
    std::string script;
    if (!ReadFileText(scriptName, script, error)) return kExitBadInput;
    scan->text = TextTheRulesSee(script);
  }

  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    report.Problem(document.ErrorLineNum(),
                   std::string("not well-formed XML: ") + document.ErrorStr(), true);
    out = report.text;
    return kExitFindings;
  }
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  if (!root) {
    report.Problem(1, "no root element: the plug-in would colour everything with style 0", true);
    out = report.text;
    return kExitFindings;
  }
  const tinyxml2::XMLElement* rules = root->FirstChildElement("Velmoric");
  if (!rules) {
    report.Problem(root->GetLineNum(),
                   std::string("no Velmoric element under <") + root->Name() +
                       ">: the plug-in would colour everything with style 0",
                   true);
    out = report.text;
    return kExitFindings;
  }

  const std::set<int> declared = DeclaredStyles(document);
  int tokens = 0;
  int accepted = 0;
  for (auto* child = rules->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (std::string_view(child->Name()) != "Token") {
      report.Problem(child->GetLineNum(),
                     std::string("<") + child->Name() + "> is not a Token: skipped", false);
      continue;
    }
    ++tokens;
    CheckToken(report, *child, declared, scan, accepted);
  }
  report.text += report.name + ": " + std::to_string(tokens) + " Token elements, " +
                 std::to_string(accepted) + " of them rules; " + std::to_string(report.problems) +
                 (report.problems == 1 ? " finding" : " findings") + "\n";
  out = report.text;
  return report.failed ? kExitFindings : kExitOk;
}

int RunDefaultRules(const std::vector<std::string>& args, std::string& out, std::string& error) {
  if (!args.empty()) {
    error = "default-rules takes no arguments";
    return kExitBadInput;
  }
  out = std::string(defaultRuleDocument);
  return kExitOk;
}

}  // namespace Velmoric
