// The StyleContext walk.
#include "platform/StyleContext.h"

namespace Lexilla {

StyleContext::StyleContext(Sci_PositionU startPos, Sci_PositionU length, int initStyle,
                           LexAccessor& styler_, char chMask)
    : currentPos(startPos),
      currentLine(0),
      lineDocEnd(0),
      lineEnd(0),
      lineStartNext(0),
      atLineStart(false),
      atLineEnd(false),
      state(initStyle & static_cast<unsigned char>(chMask)),
      chPrev(0),
      ch(0),
      width(0),
      chNext(0),
      widthNext(1),
      styler(styler_),
      multiByteAccess(styler.Encoding() == EncodingType::eightBit ? nullptr
                                                                  : styler.MultiByteAccess()),
      lengthDocument(static_cast<Sci_PositionU>(styler.Length())),
      endPos(startPos + length < lengthDocument ? startPos + length : lengthDocument + 1) {
  lineDocEnd = styler.GetLine(static_cast<Sci_Position>(lengthDocument));
  currentLine = styler.GetLine(static_cast<Sci_Position>(startPos));
  lineEnd = styler.LineEnd(currentLine);
  lineStartNext = styler.LineStart(currentLine + 1);
  atLineStart = static_cast<Sci_PositionU>(styler.LineStart(currentLine)) == startPos;
  styler.StartAt(startPos);
  styler.StartSegment(startPos);
  chPrev = GetRelativeCharacter(-1);
  // width is 0 here, so the first step loads the character at currentPos.
  GetNextChar();
  ch = chNext;
  width = widthNext;
  GetNextChar();
}

void StyleContext::GetNextChar() {
  const Sci_Position next = static_cast<Sci_Position>(currentPos) + width;
  if (multiByteAccess) {
    chNext = multiByteAccess->GetCharacterAndWidth(next, &widthNext);
    // A character is at least one byte wide, whatever a document answers: the walk must end.
    if (widthNext < 1) widthNext = 1;
  } else {
    chNext = static_cast<unsigned char>(styler.SafeGetCharAt(next, 0));
    widthNext = 1;
  }
  // The line end is known from the next line's start, so CR, LF and CR LF all end a line.
  const Sci_Position position = static_cast<Sci_Position>(currentPos);
  atLineEnd = currentLine < lineDocEnd ? position >= lineStartNext - 1 : position >= lineStartNext;
}

void StyleContext::Forward() {
  if (More()) {
    atLineStart = atLineEnd;
    if (atLineStart) {
      ++currentLine;
      lineEnd = styler.LineEnd(currentLine);
      lineStartNext = styler.LineStart(currentLine + 1);
    }
    chPrev = ch;
    currentPos += static_cast<Sci_PositionU>(width);
    ch = chNext;
    width = widthNext;
    GetNextChar();
  } else {
    atLineStart = false;
    chPrev = ' ';
    ch = ' ';
    chNext = ' ';
    atLineEnd = true;
  }
}

void StyleContext::SetState(int state_) {
  styler.ColourTo(RunEnd(), state);
  state = state_;
}

void StyleContext::ForwardSetState(int state_) {
  Forward();
  SetState(state_);
}

void StyleContext::Complete() {
  styler.ColourTo(RunEnd(), state);
  styler.Flush();
}

int StyleContext::GetRelativeCharacter(Sci_Position n) {
  if (n == 0) return ch;
  const Sci_Position position = static_cast<Sci_Position>(currentPos);
  if (multiByteAccess) {
    const Sci_Position target = multiByteAccess->GetRelativePosition(position, n);
    return multiByteAccess->GetCharacterAndWidth(target, nullptr);
  }
  return static_cast<unsigned char>(styler.SafeGetCharAt(position + n, 0));
}

}  // namespace Lexilla
