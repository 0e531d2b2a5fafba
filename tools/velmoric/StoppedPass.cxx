// The style map computed again, with the stage of every rule traced.
#include "tools/velmoric/StoppedPass.h"

#include <tinyxml2.h>

#include <boost/regex.hpp>

#include <cstdint>
#include <new>
#include <optional>
#include <vector>

#include "rules/ComputeStyleMap.h"
#include "rules/RuleDocument.h"
#include "tools/velmoric/PluginRun.h"

namespace Velmoric {

namespace {

// Where the computation was when it stopped.
class StageTrace final : public StyleMapObserver {
 public:
  void SpanWritten(size_t, size_t, size_t) override {}
  void RuleFailed(size_t, RuleFailure, const char*) override {}
  void StageStarted(size_t rule, RuleStage stage) override {
    rule_ = rule;
    stage_ = stage;
  }

  // Empty until a stage starts, which is how Where tells a failure ahead of the rules from one
  // inside a rule; until then stage() holds only its initial value.
  std::optional<size_t> rule() const { return rule_; }
  RuleStage stage() const { return stage_; }

 private:
  std::optional<size_t> rule_;
  RuleStage stage_ = RuleStage::compile;
};

std::string Where(const StageTrace& trace, const tinyxml2::XMLDocument& rules, bool dark,
                  const std::string& rulesName) {
  if (!trace.rule()) {
    return "before any rule ran (the style map takes 4 bytes for every byte of the script, "
           "the map of its writers 1 to 4 more)";
  }
  std::vector<const tinyxml2::XMLElement*> elements;
  const std::vector<TokenRule> table = ReadRuleTable(FindRulesElement(rules), dark, &elements);
  const size_t index = *trace.rule();
  const std::string rule = "Token \"" + table[index].name + "\" (" + rulesName + ":" +
                           std::to_string(elements[index]->GetLineNum()) + ")";
  return (trace.stage() == RuleStage::compile ? "while compiling the pattern of "
                                              : "while scanning the script with ") +
         rule;
}

}  // namespace

std::string ExplainStoppedPass(const tinyxml2::XMLDocument& rules, bool dark,
                               const std::string& script, const std::string& rulesName) {
  // The pass's view of the script: N counts every byte, the rules see fewer.
  const std::string text = TextTheRulesSee(script);
  const auto length = static_cast<int32_t>(script.size());
  StageTrace trace;
  try {
    ComputeStyleMap(FindRulesElement(rules), dark, length, text, &trace);
  } catch (const std::bad_alloc&) {
    return "it ran out of memory " + Where(trace, rules, dark, rulesName);
  } catch (const boost::regex_error& e) {
    return std::string("the regex library failed (") + e.what() + ") " +
           Where(trace, rules, dark, rulesName);
  } catch (const std::exception& e) {
    return std::string("it failed (") + e.what() + ") " + Where(trace, rules, dark, rulesName);
  }
  return "computed again here the rules ran through, so the pass itself must have run out of "
         "memory: it also holds the view's text twice";
}

}  // namespace Velmoric
