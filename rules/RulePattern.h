// A rule's pattern compiled as every lex pass compiles it.
#ifndef VELMORIC_RULES_RULEPATTERN_H
#define VELMORIC_RULES_RULEPATTERN_H

#include <string>

#include <boost/regex.hpp>

namespace Velmoric {

// Compiles regex with the library's default options into pattern. Throws boost::regex_error
// for a pattern the library refuses, and also for one that this version of the library cannot
// run safely, whose searches could run for ever or move back before their start: a
// backtracking verb ((*SKIP), (*PRUNE), (*COMMIT), (*THEN), (*ACCEPT), (*FAIL)) inside a
// look-behind, an (*ACCEPT) inside an atomic group, a possessive repeat or a conditional's
// assertion, and a (*SKIP) that can be reached before any character is matched. The error's
// message says why.
void CompileRulePattern(const std::string& regex, boost::regex& pattern);

}  // namespace Velmoric

#endif
