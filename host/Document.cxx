// The substitute editor's document.
#include "host/Document.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/Utf8.h"

namespace Velmoric {

namespace {

// Keeps a text and a style byte for each text byte, with levels and states in vectors indexed by
// line, and answers a lexer's calls from them. The constructor finds the line starts once, and
// they stay valid because the text does not change afterwards. Calls from a lexer pass through
// Note, which records them when a log is attached, while CharacterAt does the decoding for several
// of them unrecorded. Styling takes two steps: StartStyling sets endStyled_, then SetStyleFor or
// SetStyles writes from there through WriteStyles, which moves it on.
constexpr int kUtf8 = 65001;
constexpr int kTabWidth = 8;

// The ranges have gaps: in 932 the bytes 0xA0 to 0xDF stand alone. UTF-8 and code pages not listed
// here have no lead bytes at all.
bool IsLeadByteOf(int codePage, unsigned char b) noexcept {
  switch (codePage) {
    case 932:  // Shift-JIS
      return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:  // GBK
    case 949:  // Unified Hangul Code
    case 950:  // Big5
      return b >= 0x81 && b <= 0xFE;
    case 1361:  // Johab
      return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
    default:
      return false;
  }
}

}  // namespace

// styles_ takes its size from text_, not from the moved-from parameter; this relies on text_ being
// declared first in the class.
Document::Document(std::string text, int codePage)
    : text_(std::move(text)), styles_(text_.size(), '\0'), codePage_(codePage) {
  lineStarts_.push_back(0);
  for (size_t i = 0; i < text_.size(); ++i) {
    // Most bytes come after CR and LF in the code: one test passes them.
    if (static_cast<unsigned char>(text_[i]) > '\r') continue;
    // On CR LF the index moves to the LF, so the pair starts one line, not two: "a\r\nb" gives the
    // starts 0 and 3. A line end at the very end of the text adds an empty last line.
    if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
    if (text_[i] == '\r' || text_[i] == '\n') {
      lineStarts_.push_back(static_cast<Sci_Position>(i + 1));
    }
  }
  levels_.assign(lineStarts_.size(), 0);
  lineStates_.assign(lineStarts_.size(), 0);
}

// Reached through Note, which has already tested log_. The styles are copied because the view
// points into memory of the caller.
void Document::Record(DocumentMethod method, Sci_Position first, Sci_Position second,
                      std::string_view styles) const {
  log_->AddCall({method, first, second, std::string(styles)});
}

unsigned char Document::ByteAt(Sci_Position position) const noexcept {
  if (position < 0 || position >= Length()) return 0;
  return static_cast<unsigned char>(text_[static_cast<size_t>(position)]);
}

// Outside the text the result is 0 with width 1. The width is at least 1 in each case, so a loop
// that adds it to a position moves forward.
int Document::CharacterAt(Sci_Position position, Sci_Position& width) const noexcept {
  width = 1;
  const Sci_Position length = static_cast<Sci_Position>(text_.size());
  if (position < 0 || position >= length) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data()) + position;
  if (bytes[0] < 0x80) return bytes[0];
  if (codePage_ == kUtf8) {
    const int sequence = Utf8SequenceLength(bytes, static_cast<size_t>(length - position));
    if (sequence == 0) return 0xDC80 + bytes[0];
    width = sequence;
    return DecodeUtf8(bytes, sequence);
  }
  // A lead byte that is the last byte of the text has no partner and counts as a single character.
  // In 932 the bytes 0x82 0xA0 give 0x82A0 with width 2.
  if (IsLeadByteOf(codePage_, bytes[0]) && position + 1 < length) {
    width = 2;
    return (bytes[0] << 8) | bytes[1];
  }
  return bytes[0];
}

int SCI_METHOD Document::Version() const {
  Note(DocumentMethod::Version);
  return Scintilla::dvRelease4;
}

void SCI_METHOD Document::SetErrorStatus(int status) {
  Note(DocumentMethod::SetErrorStatus, status);
}

Sci_Position SCI_METHOD Document::Length() const {
  Note(DocumentMethod::Length);
  return static_cast<Sci_Position>(text_.size());
}

void SCI_METHOD Document::GetCharRange(char* buffer, Sci_Position position,
                                       Sci_Position lengthRetrieve) const {
  Note(DocumentMethod::GetCharRange, position, lengthRetrieve);
  const Sci_Position length = static_cast<Sci_Position>(text_.size());
  for (Sci_Position i = 0; i < lengthRetrieve; ++i) {
    const Sci_Position p = position + i;
    if (p >= 0 && p < length) {
      // The part inside the document in one copy; bytes outside read as 0.
      const Sci_Position inside = std::min(lengthRetrieve - i, length - p);
      std::memcpy(buffer + i, text_.data() + p, static_cast<size_t>(inside));
      // The loop's own increment adds the last 1, so i lands just behind the copied bytes.
      i += inside - 1;
    } else {
      buffer[i] = '\0';
    }
  }
}

char SCI_METHOD Document::StyleAt(Sci_Position position) const {
  Note(DocumentMethod::StyleAt, position);
  if (position < 0 || position >= static_cast<Sci_Position>(styles_.size())) return 0;
  return styles_[static_cast<size_t>(position)];
}

Sci_Position SCI_METHOD Document::LineFromPosition(Sci_Position position) const {
  Note(DocumentMethod::LineFromPosition, position);
  if (position <= 0) return 0;
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
  return static_cast<Sci_Position>(after - lineStarts_.begin()) - 1;
}

Sci_Position SCI_METHOD Document::LineStart(Sci_Position line) const {
  Note(DocumentMethod::LineStart, line);
  if (line <= 0) return 0;
  // A line past the last one starts at the end of the text, so the start of line + 1 closes the
  // last line too.
  if (line >= Lines()) return static_cast<Sci_Position>(text_.size());
  return lineStarts_[static_cast<size_t>(line)];
}

Sci_Position SCI_METHOD Document::LineEnd(Sci_Position line) const {
  Note(DocumentMethod::LineEnd, line);
  const Sci_Position length = static_cast<Sci_Position>(text_.size());
  if (line < 0) line = 0;
  if (line >= Lines() - 1) return length;
  Sci_Position end = lineStarts_[static_cast<size_t>(line) + 1];
  // Step back over the line's CR, LF or CR LF.
  if (end > 0 && text_[static_cast<size_t>(end) - 1] == '\n') --end;
  if (end > lineStarts_[static_cast<size_t>(line)] && text_[static_cast<size_t>(end) - 1] == '\r') {
    --end;
  }
  return end;
}

int SCI_METHOD Document::GetLevel(Sci_Position line) const {
  Note(DocumentMethod::GetLevel, line);
  return (line >= 0 && line < Lines()) ? levels_[static_cast<size_t>(line)] : 0;
}

// Returns the level the line had before, or 0 without storing anything when the line does not
// exist. SetLineState works the same way.
int SCI_METHOD Document::SetLevel(Sci_Position line, int level) {
  Note(DocumentMethod::SetLevel, line, level);
  if (line < 0 || line >= Lines()) return 0;
  return std::exchange(levels_[static_cast<size_t>(line)], level);
}

int SCI_METHOD Document::GetLineState(Sci_Position line) const {
  Note(DocumentMethod::GetLineState, line);
  return (line >= 0 && line < Lines()) ? lineStates_[static_cast<size_t>(line)] : 0;
}

int SCI_METHOD Document::SetLineState(Sci_Position line, int state) {
  Note(DocumentMethod::SetLineState, line, state);
  if (line < 0 || line >= Lines()) return 0;
  return std::exchange(lineStates_[static_cast<size_t>(line)], state);
}

void SCI_METHOD Document::StartStyling(Sci_Position position) {
  Note(DocumentMethod::StartStyling, position);
  // Stored as given, even outside the document; WriteStyles does the clamping.
  endStyled_ = position;
}

// Copies from styles, or fills with style when styles is null. With 10 style bytes, position 8 and
// count 5, two bytes are written, one overflow is counted and the position becomes 13.
void Document::WriteStyles(Sci_Position count, const char* styles, char style) {
  if (count <= 0) return;
  const Sci_Position length = static_cast<Sci_Position>(styles_.size());
  const Sci_Position first = std::clamp<Sci_Position>(endStyled_, 0, length);
  const Sci_Position last = std::clamp<Sci_Position>(endStyled_ + count, 0, length);
  if (endStyled_ < 0 || endStyled_ + count > length) ++overflowingWrites_;
  if (last > first) {
    char* target = styles_.data() + first;
    const size_t n = static_cast<size_t>(last - first);
    if (styles) {
      // When the styling position is negative, the source skips as many bytes as were cut at the
      // front: position -2 with count 5 writes source bytes 2 to 4 to positions 0 to 2.
      std::memcpy(target, styles + (first - endStyled_), n);
    } else {
      std::memset(target, style, n);
    }
  }
  // Advances by the full count, even past the end, so a following write is also counted as
  // overflowing.
  endStyled_ += count;
}

bool SCI_METHOD Document::SetStyleFor(Sci_Position length, char style) {
  // The string is built just for the log; without one, a call allocates nothing.
  if (log_) {
    const std::string written(static_cast<size_t>(std::max<Sci_Position>(length, 0)), style);
    Note(DocumentMethod::SetStyleFor, length, static_cast<unsigned char>(style), written);
  }
  WriteStyles(length, nullptr, style);
  return true;
}

bool SCI_METHOD Document::SetStyles(Sci_Position length, const char* styles) {
  Note(DocumentMethod::SetStyles, length, 0,
       std::string_view(styles, static_cast<size_t>(std::max<Sci_Position>(length, 0))));
  WriteStyles(length, styles, 0);
  return true;
}

void SCI_METHOD Document::DecorationSetCurrentIndicator(int indicator) {
  Note(DocumentMethod::DecorationSetCurrentIndicator, indicator);
}

void SCI_METHOD Document::DecorationFillRange(Sci_Position position, int value, Sci_Position) {
  Note(DocumentMethod::DecorationFillRange, position, value);
}

void SCI_METHOD Document::ChangeLexerState(Sci_Position start, Sci_Position end) {
  Note(DocumentMethod::ChangeLexerState, start, end);
}

int SCI_METHOD Document::CodePage() const {
  Note(DocumentMethod::CodePage);
  return codePage_;
}

bool SCI_METHOD Document::IsDBCSLeadByte(char ch) const {
  Note(DocumentMethod::IsDBCSLeadByte, static_cast<unsigned char>(ch));
  return IsLeadByteOf(codePage_, static_cast<unsigned char>(ch));
}

const char* SCI_METHOD Document::BufferPointer() {
  Note(DocumentMethod::BufferPointer);
  return text_.c_str();
}

int SCI_METHOD Document::GetLineIndentation(Sci_Position line) {
  Note(DocumentMethod::GetLineIndentation, line);
  if (line < 0 || line >= Lines()) return 0;
  int indentation = 0;
  for (size_t p = static_cast<size_t>(lineStarts_[static_cast<size_t>(line)]); p < text_.size();
       ++p) {
    if (text_[p] == ' ') {
      ++indentation;
    } else if (text_[p] == '\t') {
      // A tab goes to the next multiple of 8: from 3 to 8, and from 8 to 16.
      indentation = (indentation / kTabWidth + 1) * kTabWidth;
    } else {
      break;
    }
  }
  return indentation;
}

// Counts characters, not bytes, and CR LF counts as two. Landing exactly on the end of the text is
// valid; a step beyond either end gives -1.
Sci_Position SCI_METHOD Document::GetRelativePosition(Sci_Position positionStart,
                                                      Sci_Position characterOffset) const {
  Note(DocumentMethod::GetRelativePosition, positionStart, characterOffset);
  const Sci_Position length = static_cast<Sci_Position>(text_.size());
  if (positionStart < 0 || positionStart > length) return -1;
  Sci_Position position = positionStart;
  for (; characterOffset > 0; --characterOffset) {
    if (position >= length) return -1;
    Sci_Position width = 1;
    CharacterAt(position, width);
    position += width;
  }
  for (; characterOffset < 0; ++characterOffset) {
    if (position <= 0) return -1;
    // Lines start on character boundaries: find the last character start before position.
    const Sci_Position lineStart =
        *(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position - 1) - 1);
    Sci_Position previous = lineStart;
    // Walks forward because a double-byte trail byte can look like a lead byte or ASCII when read
    // backwards. If position lies inside a character, the result is the start of that character.
    for (Sci_Position p = lineStart; p < position;) {
      previous = p;
      Sci_Position width = 1;
      CharacterAt(p, width);
      p += width;
    }
    position = previous;
  }
  return position;
}

int SCI_METHOD Document::GetCharacterAndWidth(Sci_Position position, Sci_Position* pWidth) const {
  // Most text is ASCII, one byte to a character in every code page: answered at once when
  // there is no call to record.
  if (!log_ && position >= 0 && static_cast<size_t>(position) < text_.size()) {
    const auto byte = static_cast<unsigned char>(text_[static_cast<size_t>(position)]);
    if (byte < 0x80) {
      if (pWidth) *pWidth = 1;
      return byte;
    }
  }
  return MeasureCharacter(position, pWidth);
}

// Kept out of line: the quick answer then needs no registers saved.
[[gnu::noinline]] int Document::MeasureCharacter(Sci_Position position,
                                                 Sci_Position* pWidth) const {
  // The quick answer is given just when no log is attached, so with a log each
  // GetCharacterAndWidth call comes through here and is recorded.
  Note(DocumentMethod::GetCharacterAndWidth, position);
  Sci_Position width = 1;
  const int character = CharacterAt(position, width);
  if (pWidth) *pWidth = width;
  return character;
}

}  // namespace Velmoric
