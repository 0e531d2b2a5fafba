// LexAccessor's read window and style buffer.
#include "platform/LexAccessor.h"

#include <algorithm>
#include <cstring>

namespace Lexilla {

namespace {

// Slides a read window over the document and gathers styles until they are worth a call.
// SafeGetCharAt comes to Fill on a miss, and ColourTo hands over the runs it does not store
// itself. The styles carry no positions, so StartAt and StartSegment must agree before the first
// run, and a closing Flush must send what is still buffered.
bool IsDbcsCodePage(int codePage) noexcept {
  switch (codePage) {
    case 932:   // Japanese Shift-JIS
    case 936:   // Simplified Chinese GBK
    case 949:   // Korean Unified Hangul Code
    case 950:   // Traditional Chinese Big5
    case 1361:  // Korean Johab
      return true;
    default:
      return false;
  }
}

constexpr int kUtf8CodePage = 65001;

}  // namespace

// Equal startPos and endPos make the window empty, so the first read fills it.
LexAccessor::LexAccessor(Scintilla::IDocument* pAccess_)
    : pAccess(pAccess_),
      buf{},
      startPos(0),
      endPos(0),
      codePage(pAccess->CodePage()),
      encodingType(codePage == kUtf8CodePage  ? EncodingType::unicode
                   : IsDbcsCodePage(codePage) ? EncodingType::dbcs
                                              : EncodingType::eightBit),
      lenDoc(pAccess->Length()),
      styleBuf{},
      validLen(0),
      startSeg(0),
      documentVersion(pAccess->Version()) {}

// With 10000 bytes, position 6000 loads 5500 to 9500, while 9000 is pulled back to load 6000 to
// 10000. A shorter document loads whole from 0.
void LexAccessor::Fill(Sci_Position position) {
  startPos = position - slopSize;
  if (startPos + bufferSize > lenDoc) startPos = lenDoc - bufferSize;
  if (startPos < 0) startPos = 0;
  endPos = std::min(startPos + bufferSize, lenDoc);
  pAccess->GetCharRange(buf, startPos, endPos - startPos);
  buf[endPos - startPos] = '\0';
}

bool LexAccessor::IsLeadByte(char ch) const {
  return encodingType == EncodingType::dbcs && static_cast<unsigned char>(ch) >= 0x80 &&
         pAccess->IsDBCSLeadByte(ch);
}

Sci_Position LexAccessor::GetLine(Sci_Position position) const {
  return pAccess->LineFromPosition(position);
}

Sci_Position LexAccessor::LineStart(Sci_Position line) const {
  return pAccess->LineStart(line);
}

Sci_Position LexAccessor::LineEnd(Sci_Position line) const {
  return pAccess->LineEnd(line);
}

void LexAccessor::StartAt(Sci_PositionU start) {
  pAccess->StartStyling(static_cast<Sci_Position>(start));
}

// Needs end beyond startSeg, which ColourTo checks. With 3990 styles waiting, a run of 20 flushes
// them and is then buffered; a run of 4000 is sent directly, after the flush so that order holds.
void LexAccessor::ColourRun(Sci_PositionU end, int style) {
  const Sci_Position length = static_cast<Sci_Position>(end - startSeg);
  startSeg = end;
  if (validLen + length >= bufferSize) Flush();
  // Only the low 8 bits of a style reach the document.
  const char attribute = static_cast<char>(style & 0xFF);
  if (validLen + length >= bufferSize) {
    // Too long for the buffer: sent on its own.
    pAccess->SetStyleFor(length, attribute);
  } else {
    std::memset(styleBuf + validLen, attribute, static_cast<size_t>(length));
    validLen += length;
  }
}

void LexAccessor::Flush() {
  if (validLen > 0) {
    pAccess->SetStyles(validLen, styleBuf);
    validLen = 0;
  }
}

}  // namespace Lexilla
