// RecordingDocument: a document access that notes every call into an EventLog and passes it on.
#ifndef VELMORIC_TESTS_SUPPORT_RECORDINGDOCUMENT_H
#define VELMORIC_TESTS_SUPPORT_RECORDINGDOCUMENT_H

#include <string_view>

#include <ILexer.h>

#include "tests/support/EventLog.h"

namespace Velmoric {

// Wraps the document that answers (Scintilla's, in the editor): every answer is the wrapped
// document's, so a test sees the calls of a pass without changing them.
class RecordingDocument final : public Scintilla::IDocument {
 public:
  // Neither the document nor the log is owned or copied; both must outlive this object, as each
  // call uses both.
  RecordingDocument(Scintilla::IDocument* document, EventLog& log) noexcept
      : document_(document), log_(log) {}
  RecordingDocument(const RecordingDocument&) = delete;
  RecordingDocument& operator=(const RecordingDocument&) = delete;
  // Leaves the wrapped document and the log as they are. IDocument has no virtual destructor, so
  // an object of this class must not be deleted through an IDocument pointer.
  ~RecordingDocument() = default;

  // Each pure virtual method of IDocument needs an override here, or the class stays abstract and
  // no test can create one. A method added to the interface needs its own note and its own
  // DocumentMethod value. SCI_METHOD sets the calling convention and has to match the base.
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
  // Adds one entry to the log. Arguments left out are stored as 0 and as empty styles, so a 0 in
  // an entry can mean that the method has no such argument: Length() is noted with 0 and 0.
  void Note(DocumentMethod method, Sci_Position first = 0, Sci_Position second = 0,
            std::string_view styles = {}) const;

  Scintilla::IDocument* document_;
  // Being a reference, it lets the const methods append to the log without a mutable member.
  EventLog& log_;
};

}  // namespace Velmoric

#endif
