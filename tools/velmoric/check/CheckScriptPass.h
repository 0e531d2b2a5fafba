// velmoric check --script: the rules run over the script as a lex pass runs them, in each
// theme whose rule table differs, and what that says about each rule: a scan that stops at the
// regex library's limit or runs out of memory, and a rule that decides no byte of the script.
#ifndef VELMORIC_TOOLS_CHECK_CHECKSCRIPTPASS_H
#define VELMORIC_TOOLS_CHECK_CHECKSCRIPTPASS_H

#include <cstddef>
#include <string>

#include "tools/velmoric/check/CheckReport.h"
#include "tools/velmoric/run/RuleTable.h"
#include "tools/velmoric/run/Watchdog.h"

namespace tinyxml2 {
class XMLElement;
}

namespace Velmoric {

// The script that check runs the rules over.
struct CheckScript {
  std::string name;
  std::string text;   // the bytes the rules see
  size_t length = 0;  // the script's, as the editor reports it
};

// Runs light and dark, the rule tables of the rules element in each theme, over script, each
// rule's compile and scan watched, and reports what the passes found, rule by rule in the order
// of the element's Token children. The rules' own findings come before: this runs once every
// Token has been read.
void CheckScriptPass(CheckReport& report, const tinyxml2::XMLElement& rules, const RuleTable& light,
                     const RuleTable& dark, const CheckScript& script, Watchdog& watchdog);

}  // namespace Velmoric

#endif
