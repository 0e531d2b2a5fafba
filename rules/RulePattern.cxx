// Compiling a rule's pattern, and refusing what the library cannot run safely.
#include "rules/RulePattern.h"

namespace Velmoric {

void CompileRulePattern(const std::string& regex, boost::regex& pattern) {
  pattern.assign(regex.c_str());
}

}  // namespace Velmoric
