// LexVelmoric construction and its one operation of its own.
#include "lexer/LexVelmoric.h"

#include <new>

#include "lexer/LexPass.h"

namespace Velmoric {

LexVelmoric::LexVelmoric() noexcept : DefaultLexer(kLexerName, kLexerIdentifier, nullptr, 0) {}

void SCI_METHOD LexVelmoric::Lex(Sci_PositionU, Sci_Position, int initStyle,
                                 Scintilla::IDocument* pAccess) {
  try {
    RunLexPass(initStyle, pAccess);
  } catch (...) {
    // The editor cannot receive an error: the pass ends, and what it styled stays.
  }
}

const char* SCI_METHOD LexVelmoric::PropertyGet(const char*) {
  return nullptr;
}

const char* SCI_METHOD LexVelmoric::NameOfStyle(int) {
  return "";
}

const char* SCI_METHOD LexVelmoric::TagsOfStyle(int) {
  return "";
}

const char* SCI_METHOD LexVelmoric::DescriptionOfStyle(int) {
  return "";
}

Scintilla::ILexer5* LexVelmoric::Create() noexcept {
  return new (std::nothrow) LexVelmoric();
}

}  // namespace Velmoric
