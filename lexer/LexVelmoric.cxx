// LexVelmoric construction and its one operation of its own.
#include "lexer/LexVelmoric.h"

#include <new>

namespace Velmoric {

LexVelmoric::LexVelmoric() noexcept : DefaultLexer(kLexerName, kLexerIdentifier, nullptr, 0) {}

void SCI_METHOD LexVelmoric::Lex(Sci_PositionU, Sci_Position, int, Scintilla::IDocument*) {}

Scintilla::ILexer5* LexVelmoric::Create() noexcept {
  return new (std::nothrow) LexVelmoric();
}

}  // namespace Velmoric
