// The StyleContext walk.
#include "platform/StyleContext.h"

namespace Lexilla {

// Prepares a walk over a stretch of a document and closes it again; the stepping itself is inline
// in the class. The constructor sets the bounds and line bookkeeping first, because loading a
// character also decides whether the walk is at a line end. It then primes the previous, current
// and next characters. After the walk, Complete must run, or the last run stays uncoloured.
StyleContext::StyleContext(Sci_PositionU startPos, Sci_PositionU length, int initStyle,
                           LexAccessor& styler_, char chMask)
    : fixed{&styler_,
            styler_.Encoding() == EncodingType::eightBit ? nullptr : styler_.MultiByteAccess(),
            static_cast<Sci_PositionU>(styler_.Length()), 0, 0} {
  LexAccessor& styler = styler_;
  const Sci_PositionU lengthDocument = fixed.lengthDocument;
  // With 10 bytes, start 0 and length 10, the end is 11, so position 10 is visited too; length 4
  // ends at 4.
  fixed.endPos = startPos + length < lengthDocument ? startPos + length : lengthDocument + 1;
  currentPos = startPos;
  // The cast keeps the default mask at 0xFF; a signed char would widen to -1 and mask nothing.
  state = initStyle & static_cast<unsigned char>(chMask);
  fixed.lineDocEnd = styler.GetLine(static_cast<Sci_Position>(lengthDocument));
  currentLine = styler.GetLine(static_cast<Sci_Position>(startPos));
  lineEnd = styler.LineEnd(currentLine);
  lineStartNext = styler.LineStart(currentLine + 1);
  atLineStart = static_cast<Sci_PositionU>(styler.LineStart(currentLine)) == startPos;
  styler.StartAt(startPos);
  styler.StartSegment(startPos);
  chPrev = GetRelativeCharacter(-1);
  // width is 0 here, so the first step loads the character at currentPos.
  width = 0;
  GetNextChar(*this, fixed);
  ch = chNext;
  width = widthNext;
  GetNextChar(*this, fixed);
}

void StyleContext::ForwardSetState(int state_) {
  // Moving first leaves the character just passed in the old state's run.
  Forward();
  SetState(state_);
}

void StyleContext::Complete() {
  SetState(*this, fixed, state);
  fixed.styler->Flush();
}

int StyleContext::GetRelativeCharacter(Sci_Position n) {
  if (n == 0) return ch;
  const Sci_Position position = static_cast<Sci_Position>(currentPos);
  if (fixed.multiByteAccess) {
    const Sci_Position target = fixed.multiByteAccess->GetRelativePosition(position, n);
    return fixed.multiByteAccess->GetCharacterAndWidth(target, nullptr);
  }
  return static_cast<unsigned char>(fixed.styler->SafeGetCharAt(position + n, 0));
}

}  // namespace Lexilla
