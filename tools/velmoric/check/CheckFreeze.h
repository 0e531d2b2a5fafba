// velmoric check's findings about a rule that can freeze Notepad++: the text on which its work
// grows faster than the text, and how long a lex pass of such a document would take.
#ifndef VELMORIC_TOOLS_CHECK_CHECKFREEZE_H
#define VELMORIC_TOOLS_CHECK_CHECKFREEZE_H

#include <string>
#include <vector>

#include <boost/regex.hpp>

#include "tools/velmoric/check/CheckReport.h"

namespace Velmoric {

// A finding's text, for --write-inputs.
struct FreezeInput {
  int line = 0;  // the Token's
  std::string text;
};

// Searches pattern's rule for a text that freezes Notepad++, and reports what it finds on the
// rule's line; the finding's text goes to inputs.
void CheckFreeze(CheckReport& report, int line, const std::string& rule,
                 const boost::regex& pattern, std::vector<FreezeInput>& inputs);

// Writes each input as DIR/line-N.velmoric, each whole or not at all, a link at its name
// replaced rather than written through; DIR is made if it is not there. False with a message in
// error when one cannot be written.
bool WriteFreezeInputs(const std::string& dir, const std::vector<FreezeInput>& inputs,
                       std::string& error);

}  // namespace Velmoric

#endif
