// EditorDocument: a document of the substitute editor, held in Scintilla's own Document.
#ifndef VELMORIC_HOST_EDITORDOCUMENT_H
#define VELMORIC_HOST_EDITORDOCUMENT_H

#include <string>
#include <string_view>

#include <ILexer.h>

namespace Scintilla::Internal {
class Document;
}

namespace Velmoric {

// Owns one Scintilla Document with the text in the code page, as the editor holds a file it
// opened: no undo history, every style 0. A lexer is handed Access(); it then answers every
// question, widths and line ends included, as Scintilla answers them.
class EditorDocument {
 public:
  explicit EditorDocument(std::string_view text = {}, int codePage = 65001);
  ~EditorDocument();
  // Owns its Document.
  EditorDocument(const EditorDocument&) = delete;
  EditorDocument& operator=(const EditorDocument&) = delete;

  Scintilla::IDocument* Access() const noexcept;

  Sci_Position Length() const;
  int CodePage() const;
  std::string Text() const;
  // length bytes of text from position on, into buffer.
  void CopyText(char* buffer, Sci_Position position, Sci_Position length) const;
  // One style byte per text byte.
  std::string Styles() const;
  unsigned char StyleAt(Sci_Position position) const;
  // The position up to which a lexer has styled the document: its length when a pass went
  // through to the end.
  Sci_Position EndStyled() const;
  // Styles the document from its start, as a lexer before the one under test would have.
  void SetStyles(std::string_view styles);

 private:
  Scintilla::Internal::Document* document_;
};

}  // namespace Velmoric

#endif
