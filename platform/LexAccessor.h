// LexAccessor: buffered reading of a document's bytes and batched writing of its styles.
#ifndef VELMORIC_PLATFORM_LEXACCESSOR_H
#define VELMORIC_PLATFORM_LEXACCESSOR_H

#include "platform/ILexer.h"

namespace Lexilla {

enum class EncodingType { eightBit, unicode, dbcs };

// Borrows the document for its own lifetime. Reading goes through a window of bufferSize bytes
// so that a lexer asking byte by byte makes one document call per window; styles collect in a
// buffer of bufferSize bytes and reach the document in one SetStyles call.
class LexAccessor {
 public:
  // Reads the document's code page, length and interface version, once.
  explicit LexAccessor(Scintilla::IDocument* pAccess_);
  // Holds a borrowed document and buffers that refer to it.
  LexAccessor(const LexAccessor&) = delete;
  LexAccessor& operator=(const LexAccessor&) = delete;

  // The byte at position, or chDefault outside the document.
  char SafeGetCharAt(Sci_Position position, char chDefault = ' ') {
    if (position < startPos || position >= endPos) {
      Fill(position);
      if (position < startPos || position >= endPos) return chDefault;
    }
    return buf[position - startPos];
  }
  bool IsLeadByte(char ch) const;
  EncodingType Encoding() const noexcept { return encodingType; }
  // The document, for character access in multi-byte encodings.
  Scintilla::IDocument* MultiByteAccess() const noexcept { return pAccess; }
  Sci_Position Length() const noexcept { return lenDoc; }
  int DocumentVersion() const noexcept { return documentVersion; }

  Sci_Position GetLine(Sci_Position position) const;
  Sci_Position LineStart(Sci_Position line) const;
  Sci_Position LineEnd(Sci_Position line) const;

  // Tells the document that styling starts at start.
  void StartAt(Sci_PositionU start);
  void StartSegment(Sci_PositionU position) noexcept { startSeg = position; }
  Sci_PositionU GetStartSegment() const noexcept { return startSeg; }
  // Styles the positions from the segment start up to and including position with the low
  // 8 bits of style; nothing when position lies before the segment start.
  void ColourTo(Sci_PositionU position, int style) {
    const Sci_PositionU end = position + 1;  // wraps to 0 for the position before 0
    if (end <= startSeg) return;
    // A walk colours one character at a time: a short run that fits goes straight in.
    if (end - startSeg == 1 && RunRoom() > 0) {
      *NextRun() = static_cast<char>(style & 0xFF);
      AddRuns(1);
      return;
    }
    ColourRun(end, style);
  }
  // Hands the buffered styles to the document.
  void Flush();

  // For a walk that colours many one-position runs in a row without a document call: how many
  // positions from position on the window holds (0 when it does not hold position), ...
  Sci_Position WindowFrom(Sci_Position position) const noexcept {
    return (position >= startPos && position < endPos) ? endPos - position : 0;
  }
  // ... how many one-position runs ColourTo would still take into the buffer before handing it
  // over, and where the next of them goes. AddRuns(count) then counts count runs written there:
  // the same as count calls ColourTo(GetStartSegment(), style) with those styles.
  Sci_Position RunRoom() const noexcept { return bufferSize - 1 - validLen; }
  char* NextRun() noexcept { return styleBuf + validLen; }
  void AddRuns(Sci_Position count) noexcept {
    validLen += count;
    startSeg += static_cast<Sci_PositionU>(count);
  }

  static constexpr Sci_Position bufferSize = 4000;
  // A refill starts this far before the position asked for, so that looking back is cheap.
  static constexpr Sci_Position slopSize = bufferSize / 8;

 private:
  void Fill(Sci_Position position);
  // ColourTo for a run that ends before end and does not simply fit the buffer.
  void ColourRun(Sci_PositionU end, int style);

  Scintilla::IDocument* pAccess;
  char buf[bufferSize + 1];
  Sci_Position startPos;  // document position of buf[0]
  Sci_Position endPos;    // document position after the last byte in buf
  int codePage;
  EncodingType encodingType;
  Sci_Position lenDoc;
  char styleBuf[bufferSize];
  Sci_Position validLen;  // styles waiting in styleBuf
  Sci_PositionU startSeg;
  int documentVersion;
};

}  // namespace Lexilla

#endif
