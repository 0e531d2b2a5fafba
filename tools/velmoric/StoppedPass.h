// Why a lex pass stopped before the end of the document, or cannot start on it.
#ifndef VELMORIC_TOOLS_STOPPEDPASS_H
#define VELMORIC_TOOLS_STOPPEDPASS_H

#include <cstddef>
#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace Velmoric {

// The plug-in's boundary swallows whatever stopped a pass, so the style map of script is
// computed again in this process, as the pass computes it, and the failure is caught here.
// Says what failed: running out of memory, or an error of the regex library, with the rule,
// its line in rulesName and the stage (compiling its pattern or scanning the script) it came
// from; or that the computation ran through here.
std::string ExplainStoppedPass(const tinyxml2::XMLDocument& rules, bool dark,
                               const std::string& script, const std::string& rulesName);

// Why a lex pass cannot colour a script of length bytes, whose rules see text, at all; empty
// when it can start: the editor reports a length the plug-in colours, and the style map and
// the map of its writers, which the pass holds while every rule runs, can be had in this
// process. They are allocated by the pass's own computation, which is stopped before its
// first rule.
std::string WhyThePassCannotStart(const tinyxml2::XMLDocument& rules, bool dark, size_t length,
                                  const std::string& text);

}  // namespace Velmoric

#endif
