// The lex pass that velmoric check runs over a script, and its findings.
#include "tools/velmoric/check/CheckScriptPass.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "rules/ComputeStyleMap.h"
#include "tools/velmoric/run/LastWriters.h"
#include "tools/velmoric/run/RuleWatch.h"
#include "tools/velmoric/text/DisplayText.h"
#include "tools/velmoric/text/ReportText.h"

namespace Velmoric {

namespace {

// One rule of a theme's table as the pass ran it.
struct RuleRun {
  bool scanned = false;  // its pattern compiled and its scan began
  size_t matches = 0;
  // What it wrote, from position to end; each span joined to the one before when they touch.
  std::vector<std::pair<size_t, size_t>> spans;
};

// The pass's rules as check names them.
struct PassRule {
  const tinyxml2::XMLElement* element;
  int line;
  std::string label;        // Token "name"
  std::string labelOnLine;  // Token "name" (line N)
  std::string place;        // FILE:N: Token "name", for the watchdog
};

// Watches every stage, keeps every span's writer, and reports a scan that stops at the limit
// as it happens: once for a rule, whichever theme's pass meets it first.
class PassRecorder final : public StyleMapObserver {
 public:
  PassRecorder(const std::vector<PassRule>& rules, const CheckScript& script, Watchdog& watchdog,
               CheckReport& report, std::set<const tinyxml2::XMLElement*>& reported)
      : rules_(rules),
        runs_(rules.size()),
        writers_(rules.size(), script.text.size()),
        script_(script),
        watchdog_(watchdog),
        stage_(watchdog, script.name, script.text),
        report_(report),
        reported_(reported) {}

  void SpanWritten(size_t rule, size_t position, size_t length) override {
    writers_.Paint(rule, position, length);
    auto& spans = runs_[rule].spans;
    const size_t end = position + length;
    if (!spans.empty() && position <= spans.back().second && end >= spans.back().first) {
      spans.back() = {std::min(spans.back().first, position), std::max(spans.back().second, end)};
    } else {
      spans.emplace_back(position, end);
    }
  }
  void RuleFailed(size_t rule, RuleFailure failure, const char* message) override {
    watchdog_.End();
    // A refused pattern is the rule's own finding already.
    if (failure != RuleFailure::matchingLimit) return;
    if (!reported_.insert(rules_[rule].element).second) return;
    report_.Fault(rules_[rule].line,
                  rules_[rule].label + ": scanning " + script_.name +
                      " stopped at the regex library's limit, and the rule colours nothing "
                      "after that point: " +
                      DisplayLine(message));
  }
  void StageStarted(size_t rule, RuleStage stage) override {
    if (stage == RuleStage::scan) runs_[rule].scanned = true;
    stage_.Started(rule, stage, rules_[rule].place);
  }
  void SearchStarted(size_t, size_t position) override { watchdog_.SetPosition(position); }
  void SearchEnded(size_t rule, bool found, size_t) override {
    if (found) {
      ++runs_[rule].matches;
    } else {
      watchdog_.End();
    }
  }

  // The rule and the stage the pass was in, when memory ran out.
  const PassStage& stage() const { return stage_; }
  const std::vector<RuleRun>& runs() const { return runs_; }
  const WriterMap& writers() const { return writers_; }

 private:
  const std::vector<PassRule>& rules_;
  std::vector<RuleRun> runs_;
  WriterMap writers_;
  const CheckScript& script_;
  Watchdog& watchdog_;
  PassStage stage_;
  CheckReport& report_;
  std::set<const tinyxml2::XMLElement*>& reported_;
};

// What one theme's pass says of each of its rules, by element: how many bytes it decides, or
// why it decides none.
struct RuleDecision {
  size_t decided = 0;
  std::string none;  // when it decides no byte: why
};

std::string Bytes(size_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

// Why rule decides no byte: it matched nothing, its matches painted nothing, or the later
// rules that decide every byte it painted.
std::string WhyNone(const RuleRun& run, const WriterMap& writers,
                    const std::vector<PassRule>& rules) {
  if (run.matches == 0) return "it matches nothing there";
  std::vector<std::pair<size_t, size_t>> spans = run.spans;
  if (spans.empty()) {
    return "its " + std::to_string(run.matches) +
           (run.matches == 1 ? " match there colours" : " matches there colour") + " no byte";
  }
  std::sort(spans.begin(), spans.end());
  std::set<size_t> deciders;
  size_t painted = 0;
  size_t done = 0;  // bytes before this are counted
  for (const auto& [from, to] : spans) {
    for (size_t position = std::max(from, done); position < to; ++position) {
      deciders.insert(writers.WriterOf(position));
      ++painted;
    }
    done = std::max(done, to);
  }
  std::string named;
  for (const size_t writer : deciders) {
    named += (named.empty() ? "" : ", ") + rules[writer].labelOnLine;
  }
  return "later rules overwrite all " + Bytes(painted) + " it colours: " + named;
}

// Runs one theme's pass; false when it could not run to its end.
bool RunPass(CheckReport& report, const RuleTable& table, const CheckScript& script,
             Watchdog& watchdog, std::set<const tinyxml2::XMLElement*>& reported,
             std::map<const tinyxml2::XMLElement*, RuleDecision>& decisions) {
  std::vector<PassRule> passRules;
  for (size_t i = 0; i < table.size(); ++i) {
    passRules.push_back(
        {table.elements[i], table.Line(i), table.Label(i), table.LabelOnLine(i), table.Place(i)});
  }
  std::optional<PassRecorder> recorder;
  try {
    recorder.emplace(passRules, script, watchdog, report, reported);
    PaintRuleTable(table.rules, static_cast<int32_t>(script.length), script.text, &*recorder);
  } catch (const std::bad_alloc&) {
    watchdog.End();
    if (!recorder) {
      report.io.notes.push_back(script.name +
                                ": no memory to follow which rule decides each byte; check "
                                "says nothing about it");
      return false;
    }
    if (const std::optional<size_t> rule = recorder->stage().rule()) {
      const PassRule& at = passRules[*rule];
      if (reported.insert(at.element).second) {
        report.Fault(at.line,
                     at.label + (recorder->stage().stage() == RuleStage::compile
                                     ? ": compiling the pattern ran out of memory"
                                     : ": scanning " + script.name +
                                           " ran out of memory: the lex pass stops there and "
                                           "colours none of it"));
      }
    } else {
      report.ScriptFault(script.name, "the lex pass runs out of memory before any rule runs");
    }
    return false;
  }
  watchdog.End();

  std::vector<size_t> decided(table.size(), 0);
  const WriterMap& writers = recorder->writers();
  for (size_t position = 0; position < writers.size(); ++position) {
    const size_t writer = writers.WriterOf(position);
    if (writer != WriterMap::kNoRule) ++decided[writer];
  }
  for (size_t i = 0; i < table.size(); ++i) {
    const RuleRun& run = recorder->runs()[i];
    // A DELIMETER rule or a refused pattern has its own finding.
    if (table.rules[i].type != kNormalType || !run.scanned) continue;
    RuleDecision& decision = decisions[table.elements[i]];
    decision.decided = decided[i];
    if (decided[i] == 0) decision.none = WhyNone(run, writers, passRules);
  }
  return true;
}

}  // namespace

void CheckScriptPass(CheckReport& report, const tinyxml2::XMLElement& rules,
                     const RuleTable& lightTable, const RuleTable& darkTable,
                     const CheckScript& script, Watchdog& watchdog) {
  // Which rule writes a byte last does not depend on the style numbers: one pass serves both
  // themes when they have the same rules.
  const bool both = lightTable.elements != darkTable.elements;
  std::set<const tinyxml2::XMLElement*> reported;
  std::map<const tinyxml2::XMLElement*, RuleDecision> light;
  std::map<const tinyxml2::XMLElement*, RuleDecision> dark;
  if (!RunPass(report, lightTable, script, watchdog, reported, light)) return;
  if (both && !RunPass(report, darkTable, script, watchdog, reported, dark)) return;

  for (auto* child = rules.FirstChildElement("Token"); child;
       child = child->NextSiblingElement("Token")) {
    const auto inLight = light.find(child);
    const auto inDark = dark.find(child);
    if (inLight == light.end() && inDark == dark.end()) continue;
    const int line = child->GetLineNum();
    const char* name = child->Attribute("name");
    const std::string label = TokenLabel(name ? name : "");
    // The themes are named only where they differ.
    struct ThemeDecision {
      const char* theme;
      const RuleDecision* decision;
    };
    std::vector<ThemeDecision> told;
    if (inLight != light.end()) told.push_back({both ? " in light mode" : "", &inLight->second});
    if (inDark != dark.end()) told.push_back({" in dark mode", &inDark->second});
    if (told.size() == 2 && told[0].decision->decided == told[1].decision->decided &&
        told[0].decision->none == told[1].decision->none) {
      told = {{"", told[0].decision}};
    }
    for (const ThemeDecision& one : told) {
      if (one.decision->decided > 0) {
        report.Detail(line, label + ": decides " + Bytes(one.decision->decided) + " of " +
                                script.name + one.theme);
      } else {
        report.Warning(line, label + ": decides no byte of " + script.name + one.theme + ": " +
                                 one.decision->none);
      }
    }
  }
}

}  // namespace Velmoric
