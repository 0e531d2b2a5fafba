// LexVelmoric: the lexer object that the editor asks to style Velmoric documents.
#ifndef VELMORIC_LEXER_LEXVELMORIC_H
#define VELMORIC_LEXER_LEXVELMORIC_H

#include "lexer/Lexlib.h"
#include "plugin/HostMessages.h"

namespace Velmoric {

// The editor's number for lexers that are not in its own catalogue.
inline constexpr int kLexerIdentifier = 1000;

// Every operation but Lex gives DefaultLexer's answer: no properties, word lists or folding;
// all colouring comes from the rule file. Owned by the editor, which ends it with Release.
// Lexilla 5.2.2's DefaultLexer leaves PropertyGet to its lexers, so it is answered here; and
// its style descriptions index the lexer's (here empty) table for any style below the count,
// a negative one included, so they are answered here too.
class LexVelmoric final : public Lexilla::DefaultLexer {
 public:
  LexVelmoric() noexcept;

  void SCI_METHOD Lex(Sci_PositionU startPos, Sci_Position lengthDoc, int initStyle,
                      Scintilla::IDocument* pAccess) override;
  // null: the lexer stores no property.
  const char* SCI_METHOD PropertyGet(const char* key) override;
  // "" for every style: the lexer names no styles.
  const char* SCI_METHOD NameOfStyle(int style) override;
  const char* SCI_METHOD TagsOfStyle(int style) override;
  const char* SCI_METHOD DescriptionOfStyle(int style) override;

  // A new object, or null when it cannot be allocated.
  static Scintilla::ILexer5* Create() noexcept;
};

}  // namespace Velmoric

#endif
