// Why a lex pass stopped before the end of the document, or cannot start on it.
#ifndef VELMORIC_TOOLS_RUN_STOPPEDPASS_H
#define VELMORIC_TOOLS_RUN_STOPPEDPASS_H

#include <cstddef>
#include <string>
#include <vector>

#include "rules/TokenRule.h"
#include "tools/velmoric/run/RuleTable.h"

namespace Velmoric {

// The plug-in's boundary swallows whatever stopped a pass, so the style map of script is
// painted again in this process with table, the rules in force in the pass's theme, and the
// failure is caught here. Says what failed: running out of memory, or an error of the regex
// library, with the rule, its place in its file and the stage (compiling its pattern or
// scanning the script) it came from; or that the painting ran through here.
std::string ExplainStoppedPass(const RuleTable& table, const std::string& script);

// Why a lex pass with table cannot colour a script of length bytes, whose rules see text, at
// all; empty when it can start: the editor reports a length the plug-in colours, and the style
// map and the map of its writers, which the pass holds while every rule runs, can be had in
// this process. They are allocated by the pass's own painting, which is stopped before its
// first rule.
std::string WhyThePassCannotStart(const std::vector<TokenRule>& table, size_t length,
                                  const std::string& text);

}  // namespace Velmoric

#endif
