// StyleContext: walks a document character by character and colours it in runs of one state.
#ifndef VELMORIC_PLATFORM_STYLECONTEXT_H
#define VELMORIC_PLATFORM_STYLECONTEXT_H

#include "platform/LexAccessor.h"

namespace Lexilla {

// The walk starts at startPos and steps by whole characters of the document's encoding. A run
// of one state is coloured when the state is set: up to the byte before the current position,
// or, once the walk has passed the document's end, up to the byte before that, so that the
// last byte of the document is never coloured twice.
class StyleContext {
 public:
  // Starts styling at startPos; the walk ends at startPos + length, or just past the
  // document's end when that comes first.
  StyleContext(Sci_PositionU startPos, Sci_PositionU length, int initStyle, LexAccessor& styler_,
               char chMask = '\377');
  // Refers to the accessor and to the walk's position in it.
  StyleContext(const StyleContext&) = delete;
  StyleContext& operator=(const StyleContext&) = delete;

  // Colours the last run and hands every buffered style to the document.
  void Complete();
  bool More() const noexcept { return currentPos < endPos; }
  // Moves to the start of the next character.
  void Forward();
  // Changes the state without colouring.
  void ChangeState(int state_) noexcept { state = state_; }
  // Colours the current run with the state, then takes the new state.
  void SetState(int state_);
  void ForwardSetState(int state_);
  // The character n characters away from the current one (n = 0: the current one).
  int GetRelativeCharacter(Sci_Position n);

  Sci_PositionU currentPos;
  Sci_Position currentLine;
  Sci_Position lineDocEnd;
  Sci_Position lineEnd;
  Sci_Position lineStartNext;
  bool atLineStart;
  bool atLineEnd;
  int state;
  int chPrev;
  int ch;
  Sci_Position width;
  int chNext;
  Sci_Position widthNext;

 private:
  void GetNextChar();
  // The last position of the run that SetState and Complete colour.
  Sci_PositionU RunEnd() const noexcept {
    return currentPos - ((currentPos > lengthDocument) ? 2 : 1);
  }

  LexAccessor& styler;
  Scintilla::IDocument* multiByteAccess;  // null in single-byte documents
  Sci_PositionU lengthDocument;
  Sci_PositionU endPos;
};

}  // namespace Lexilla

#endif
