// Document: the substitute editor's document, an IDocument over a byte buffer.
#ifndef VELMORIC_HOST_DOCUMENT_H
#define VELMORIC_HOST_DOCUMENT_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/EventLog.h"
#include "platform/ILexer.h"

namespace Velmoric {

// Answers as the editor's document does: line ends are CR, LF and CR LF; reads outside the
// document give 0; in UTF-8 an invalid byte is one character 0xDC80 + byte; in a double-byte
// code page a lead byte and the byte after it are one character (lead << 8 | trail); styles
// are written from the styling position on, and never past the document's end.
class Document final : public Scintilla::IDocument {
 public:
  explicit Document(std::string text = {}, int codePage = 65001);
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document() = default;

  const std::string& text() const noexcept { return text_; }
  // One style byte per text byte, 0 at first.
  const std::string& styles() const noexcept { return styles_; }
  void SetStylesForTest(std::string styles) { styles_ = std::move(styles); }

  // Every call goes into log from now on; null stops recording. The log is not owned.
  void RecordInto(EventLog* log) noexcept { log_ = log; }
  // Writes that would have gone past the document's end: they are cut, and counted here.
  size_t overflowingWrites() const noexcept { return overflowingWrites_; }
  Sci_Position endStyled() const noexcept { return endStyled_; }

  int SCI_METHOD Version() const override;
  void SCI_METHOD SetErrorStatus(int status) override;
  Sci_Position SCI_METHOD Length() const override;
  void SCI_METHOD GetCharRange(char* buffer, Sci_Position position,
                               Sci_Position lengthRetrieve) const override;
  char SCI_METHOD StyleAt(Sci_Position position) const override;
  Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override;
  Sci_Position SCI_METHOD LineStart(Sci_Position line) const override;
  int SCI_METHOD GetLevel(Sci_Position line) const override;
  int SCI_METHOD SetLevel(Sci_Position line, int level) override;
  int SCI_METHOD GetLineState(Sci_Position line) const override;
  int SCI_METHOD SetLineState(Sci_Position line, int state) override;
  void SCI_METHOD StartStyling(Sci_Position position) override;
  bool SCI_METHOD SetStyleFor(Sci_Position length, char style) override;
  bool SCI_METHOD SetStyles(Sci_Position length, const char* styles) override;
  void SCI_METHOD DecorationSetCurrentIndicator(int indicator) override;
  void SCI_METHOD DecorationFillRange(Sci_Position position, int value,
                                      Sci_Position fillLength) override;
  void SCI_METHOD ChangeLexerState(Sci_Position start, Sci_Position end) override;
  int SCI_METHOD CodePage() const override;
  bool SCI_METHOD IsDBCSLeadByte(char ch) const override;
  const char* SCI_METHOD BufferPointer() override;
  int SCI_METHOD GetLineIndentation(Sci_Position line) override;
  Sci_Position SCI_METHOD LineEnd(Sci_Position line) const override;
  Sci_Position SCI_METHOD GetRelativePosition(Sci_Position positionStart,
                                              Sci_Position characterOffset) const override;
  int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position* pWidth) const override;

 private:
  // Records a call when a log is attached; costs one test otherwise.
  void Note(DocumentMethod method, Sci_Position first = 0, Sci_Position second = 0,
            std::string_view styles = {}) const {
    if (log_) Record(method, first, second, styles);
  }
  // Out of line, so that the calls a lexer makes per character stay small.
  void Record(DocumentMethod method, Sci_Position first, Sci_Position second,
              std::string_view styles) const;
  Sci_Position Lines() const noexcept { return static_cast<Sci_Position>(lineStarts_.size()); }
  unsigned char ByteAt(Sci_Position position) const noexcept;
  // GetCharacterAndWidth beyond its quick answer for ASCII.
  int MeasureCharacter(Sci_Position position, Sci_Position* pWidth) const;
  // The character at position and its width in bytes, without recording the call.
  int CharacterAt(Sci_Position position, Sci_Position& width) const noexcept;
  // Writes count style bytes from the styling position on, cut at the document's end.
  void WriteStyles(Sci_Position count, const char* styles, char style);

  std::string text_;
  std::string styles_;
  int codePage_;
  std::vector<Sci_Position> lineStarts_;  // position of the first byte of every line
  std::vector<int> levels_;
  std::vector<int> lineStates_;
  Sci_Position endStyled_ = 0;
  EventLog* log_ = nullptr;
  size_t overflowingWrites_ = 0;
};

}  // namespace Velmoric

#endif
