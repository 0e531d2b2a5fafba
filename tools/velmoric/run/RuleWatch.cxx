// The messages of a rule that runs past the time limit, alike in every command.
#include "tools/velmoric/run/RuleWatch.h"

#include "tools/velmoric/run/CommandOptions.h"
#include "tools/velmoric/text/ReportText.h"

namespace Velmoric {

const char* const kFreezeInTheEditor =
    "in Notepad++ the lex pass freezes the editor here, and nothing stops it (the way out: "
    "\"When a rule freezes Notepad++\" in rules.md, the rule guide)";

// The messages run on the watchdog's thread: they copy what they say and read only the script,
// which outlives the watchdog.

void WatchCompile(Watchdog& watchdog, const std::string& place) {
  const std::string limit = TimeLimitText(watchdog.limit());
  watchdog.Begin([place, limit](Watchdog::Clock::duration ran, size_t) {
    return place + " is still compiling its pattern after " + FormatDuration(ran) + ": " +
           kFreezeInTheEditor + "; stopped at " + limit;
  });
}

void WatchScan(Watchdog& watchdog, const std::string& place, const std::string& scriptName,
               const std::string& text) {
  const std::string limit = TimeLimitText(watchdog.limit());
  watchdog.Begin(
      [place, limit, &scriptName, &text](Watchdog::Clock::duration ran, size_t position) {
        return place + " is still scanning " + scriptName + " after " + FormatDuration(ran) +
               ", in the search from line " + std::to_string(LineOf(text, position)) + ": " +
               kFreezeInTheEditor + "; stopped at " + limit;
      });
}

void PassStage::Started(size_t rule, RuleStage stage, const std::string& place) {
  rule_ = rule;
  stage_ = stage;
  if (!watchdog_) return;
  if (stage == RuleStage::compile) {
    WatchCompile(*watchdog_, place);
  } else {
    WatchScan(*watchdog_, place, *scriptName_, *text_);
  }
}

std::string PassStage::Where(const std::string& label) const {
  if (!rule_) return "";
  return (stage_ == RuleStage::compile ? "while compiling the pattern of "
                                       : "while scanning the script with ") +
         label;
}

}  // namespace Velmoric
