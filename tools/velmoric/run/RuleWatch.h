// The watchdog told of one rule's work, its compile or its scan of a script, and what it says of a
// rule that runs away.
#ifndef VELMORIC_TOOLS_RUN_RULEWATCH_H
#define VELMORIC_TOOLS_RUN_RULEWATCH_H

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "rules/ComputeStyleMap.h"

#include "tools/velmoric/run/Watchdog.h"

namespace Velmoric {

// One rule's compile or scan that takes this long, by default, is taken for a rule that runs
// away.
inline constexpr std::chrono::seconds kRuleTimeLimit(30);

// What a runaway stage means in the editor and the way out of it, for the watchdog's messages.
extern const char* const kFreezeInTheEditor;

// The rule at place ("FILE:N: Token "name"") begins to compile its pattern: past the
// watchdog's limit, the message names it, says how long it ran and what that means in the
// editor.
void WatchCompile(Watchdog& watchdog, const std::string& place);

// The same for its scan of text, the script named scriptName, with the line the current
// search started from (the position the scan gives the watchdog). Both texts outlive the scan.
void WatchScan(Watchdog& watchdog, const std::string& place, const std::string& scriptName,
               const std::string& text);

// The stage a lex pass is in, as each of the tool's observers of a pass follows it: the rule,
// and whether it compiles its pattern or scans the script. With a watchdog, each stage is
// watched as it starts, under the rule's place.
class PassStage {
 public:
  PassStage() = default;  // follows the stages and watches none
  // scriptName and text outlive the pass.
  PassStage(Watchdog& watchdog, const std::string& scriptName, const std::string& text)
      : watchdog_(&watchdog), scriptName_(&scriptName), text_(&text) {}

  void Started(size_t rule, RuleStage stage, const std::string& place);

  std::optional<size_t> rule() const { return rule_; }
  RuleStage stage() const { return stage_; }
  // Where the pass is, as a stopped pass is told: "while compiling the pattern of LABEL" or
  // "while scanning the script with LABEL", label the rule's; empty before any rule began.
  std::string Where(const std::string& label) const;

 private:
  Watchdog* watchdog_ = nullptr;
  const std::string* scriptName_ = nullptr;
  const std::string* text_ = nullptr;
  std::optional<size_t> rule_;
  RuleStage stage_ = RuleStage::compile;
};

}  // namespace Velmoric

#endif
