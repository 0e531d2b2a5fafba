// Recording the calls a document receives.
#include "tests/support/RecordingDocument.h"

#include <algorithm>
#include <string>

namespace Velmoric {

namespace {

// A negative length gives an empty view; cast to size_t as it is, it would become a huge one.
std::string_view Written(const char* styles, Sci_Position length) {
  return std::string_view(styles, static_cast<size_t>(std::max<Sci_Position>(length, 0)));
}

}  // namespace

// The styles are copied into the entry, because the caller may reuse its buffer as soon as the
// call returns. The method is const so that the const half of the interface can log too.
void RecordingDocument::Note(DocumentMethod method, Sci_Position first, Sci_Position second,
                             std::string_view styles) const {
  log_.AddCall({method, first, second, std::string(styles)});
}

// As in every method here, the note comes before the call is passed on, so the log has the calls
// in the order they arrive, and a call is in it even if the wrapped document throws. Answers are
// not logged.
int SCI_METHOD RecordingDocument::Version() const {
  Note(DocumentMethod::Version);
  return document_->Version();
}

void SCI_METHOD RecordingDocument::SetErrorStatus(int status) {
  Note(DocumentMethod::SetErrorStatus, status);
  document_->SetErrorStatus(status);
}

Sci_Position SCI_METHOD RecordingDocument::Length() const {
  Note(DocumentMethod::Length);
  return document_->Length();
}

// Only the range asked for is noted: the buffer has no content yet at this point, as the wrapped
// document fills it afterwards.
void SCI_METHOD RecordingDocument::GetCharRange(char* buffer, Sci_Position position,
                                                Sci_Position lengthRetrieve) const {
  Note(DocumentMethod::GetCharRange, position, lengthRetrieve);
  document_->GetCharRange(buffer, position, lengthRetrieve);
}

char SCI_METHOD RecordingDocument::StyleAt(Sci_Position position) const {
  Note(DocumentMethod::StyleAt, position);
  return document_->StyleAt(position);
}

Sci_Position SCI_METHOD RecordingDocument::LineFromPosition(Sci_Position position) const {
  Note(DocumentMethod::LineFromPosition, position);
  return document_->LineFromPosition(position);
}

Sci_Position SCI_METHOD RecordingDocument::LineStart(Sci_Position line) const {
  Note(DocumentMethod::LineStart, line);
  return document_->LineStart(line);
}

int SCI_METHOD RecordingDocument::GetLevel(Sci_Position line) const {
  Note(DocumentMethod::GetLevel, line);
  return document_->GetLevel(line);
}

// The line goes into the first value and the new level into the second; SetLineState below keeps
// the same order.
int SCI_METHOD RecordingDocument::SetLevel(Sci_Position line, int level) {
  Note(DocumentMethod::SetLevel, line, level);
  return document_->SetLevel(line, level);
}

int SCI_METHOD RecordingDocument::GetLineState(Sci_Position line) const {
  Note(DocumentMethod::GetLineState, line);
  return document_->GetLineState(line);
}

int SCI_METHOD RecordingDocument::SetLineState(Sci_Position line, int state) {
  Note(DocumentMethod::SetLineState, line, state);
  return document_->SetLineState(line, state);
}

// The styling calls that follow carry a length but no position, so their entries in the log can be
// placed only by counting on from this one.
void SCI_METHOD RecordingDocument::StartStyling(Sci_Position position) {
  Note(DocumentMethod::StartStyling, position);
  document_->StartStyling(position);
}

// The single style is written out length times, so the entry shows the styled bytes in the same
// form as one from SetStyles: length 3 with style 5 gives three bytes of 5. The cast to unsigned
// char notes style 200 as 200 even where char is signed and would give -56.
bool SCI_METHOD RecordingDocument::SetStyleFor(Sci_Position length, char style) {
  Note(DocumentMethod::SetStyleFor, length, static_cast<unsigned char>(style),
       std::string(static_cast<size_t>(std::max<Sci_Position>(length, 0)), style));
  return document_->SetStyleFor(length, style);
}

// The length is noted as received, even a negative one, for which the styles are empty. The second
// value is unused and stays 0.
bool SCI_METHOD RecordingDocument::SetStyles(Sci_Position length, const char* styles) {
  Note(DocumentMethod::SetStyles, length, 0, Written(styles, length));
  return document_->SetStyles(length, styles);
}

void SCI_METHOD RecordingDocument::DecorationSetCurrentIndicator(int indicator) {
  Note(DocumentMethod::DecorationSetCurrentIndicator, indicator);
  document_->DecorationSetCurrentIndicator(indicator);
}

void SCI_METHOD RecordingDocument::DecorationFillRange(Sci_Position position, int value,
                                                       Sci_Position fillLength) {
  Note(DocumentMethod::DecorationFillRange, position, value);
  document_->DecorationFillRange(position, value, fillLength);
}

void SCI_METHOD RecordingDocument::ChangeLexerState(Sci_Position start, Sci_Position end) {
  Note(DocumentMethod::ChangeLexerState, start, end);
  document_->ChangeLexerState(start, end);
}

int SCI_METHOD RecordingDocument::CodePage() const {
  Note(DocumentMethod::CodePage);
  return document_->CodePage();
}

// The cast keeps the noted value within 0 to 255: byte 0x81 appears as 129 on every platform, not
// as -127 where char is signed.
bool SCI_METHOD RecordingDocument::IsDBCSLeadByte(char ch) const {
  Note(DocumentMethod::IsDBCSLeadByte, static_cast<unsigned char>(ch));
  return document_->IsDBCSLeadByte(ch);
}

// The pointer is the wrapped document's own, so what a caller reads through it leaves no trace in
// the log; only the request for it does.
const char* SCI_METHOD RecordingDocument::BufferPointer() {
  Note(DocumentMethod::BufferPointer);
  return document_->BufferPointer();
}

int SCI_METHOD RecordingDocument::GetLineIndentation(Sci_Position line) {
  Note(DocumentMethod::GetLineIndentation, line);
  return document_->GetLineIndentation(line);
}

Sci_Position SCI_METHOD RecordingDocument::LineEnd(Sci_Position line) const {
  Note(DocumentMethod::LineEnd, line);
  return document_->LineEnd(line);
}

// The offset is noted with its sign, since it may be negative to step backwards from
// positionStart.
Sci_Position SCI_METHOD RecordingDocument::GetRelativePosition(Sci_Position positionStart,
                                                               Sci_Position characterOffset) const {
  Note(DocumentMethod::GetRelativePosition, positionStart, characterOffset);
  return document_->GetRelativePosition(positionStart, characterOffset);
}

// The width is an output, so it is not noted; pWidth goes on unchanged for the wrapped document to
// fill.
int SCI_METHOD RecordingDocument::GetCharacterAndWidth(Sci_Position position,
                                                       Sci_Position* pWidth) const {
  Note(DocumentMethod::GetCharacterAndWidth, position);
  return document_->GetCharacterAndWidth(position, pWidth);
}

}  // namespace Velmoric
