// The walk of the lex pass as Lexilla's StyleContext does it: the reference that the lexer's
// own walk must equal.
#ifndef VELMORIC_TESTS_SUPPORT_LEXILLAWALK_H
#define VELMORIC_TESTS_SUPPORT_LEXILLAWALK_H

#include <cstdint>
#include <vector>

#include <ILexer.h>

#include "rules/StyleMap.h"

namespace Velmoric {

// Styles document with map (n + 1 entries, n the view's length) through a StyleContext started
// at 0 with length n and initStyle: at every visited position p, while n != 0 and p <= n,
// ChangeState to entry p, then SetState(0); then Complete. Returns the styles used, 0 to 255,
// in the order of first use: the backgrounds a pass sets.
std::vector<int32_t> LexillaWalk(Scintilla::IDocument* document, const StyleMap& map, int32_t n,
                                 int initStyle);

}  // namespace Velmoric

#endif
