// The lexer-library entry points.
#include "lexer/LexerExports.h"

#include <cstring>

#include "lexer/LexVelmoric.h"

namespace {

// The status text: the desc of the rule document's LexerType.
constexpr Velmoric::WideChar kStatusText[] = u"Velmoric file";

// Copies text into a buffer of length elements, truncated to length - 1 and zero-terminated, then
// zeroes the last element whatever was copied.
template <typename Char>
void CopyTruncated(const Char* text, Char* buffer, int length) noexcept {
  if (!buffer || length < 1) return;
  const size_t capacity = static_cast<size_t>(length) - 1;
  size_t n = 0;
  while (n < capacity && text[n] != 0) {
    buffer[n] = text[n];
    ++n;
  }
  buffer[n] = 0;
  buffer[capacity] = 0;
}

}  // namespace

extern "C" {

int LEXILLA_CALL GetLexerCount() {
  return 1;
}

void LEXILLA_CALL GetLexerName(unsigned int index, char* name, int buflength) {
  if (index == 0) CopyTruncated(Velmoric::kLexerName, name, buflength);
}

void LEXILLA_CALL GetLexerStatusText(unsigned int index, Velmoric::WideChar* desc, int buflength) {
  if (index == 0) CopyTruncated(kStatusText, desc, buflength);
}

LexerFactoryFunction LEXILLA_CALL GetLexerFactory(unsigned int index) {
  return index == 0 ? &Velmoric::LexVelmoric::Create : nullptr;
}

Scintilla::ILexer5* LEXILLA_CALL CreateLexer(const char* name) {
  if (!name || std::strcmp(name, Velmoric::kLexerName) != 0) return nullptr;
  return Velmoric::LexVelmoric::Create();
}

}  // extern "C"
