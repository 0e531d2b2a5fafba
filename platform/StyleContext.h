// StyleContext: walks a document character by character and colours it in runs of one state.
#ifndef VELMORIC_PLATFORM_STYLECONTEXT_H
#define VELMORIC_PLATFORM_STYLECONTEXT_H

#include <algorithm>
#include <cstring>

#include "platform/LexAccessor.h"

namespace Lexilla {

// Where a walk stands: the parts of a StyleContext that change at every step.
struct StyleCursor {
  Sci_PositionU currentPos = 0;
  Sci_Position currentLine = 0;
  Sci_Position lineEnd = 0;
  Sci_Position lineStartNext = 0;
  bool atLineStart = false;
  bool atLineEnd = false;
  int state = 0;
  int chPrev = 0;
  int ch = 0;
  Sci_Position width = 0;
  int chNext = 0;
  Sci_Position widthNext = 1;
};

// The walk starts at startPos and steps by whole characters of the document's encoding. A run
// of one state is coloured when the state is set: up to the byte before the current position,
// or, once the walk has passed the document's end, up to the byte before that, so that the
// last byte of the document is never coloured twice.
class StyleContext : public StyleCursor {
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
  bool More() const noexcept { return currentPos < fixed.endPos; }
  // Moves to the start of the next character.
  void Forward() { Step(*this, fixed); }
  // Changes the state without colouring.
  void ChangeState(int state_) noexcept { state = state_; }
  // Colours the current run with the state, then takes the new state.
  void SetState(int state_) { SetState(*this, fixed, state_); }
  void ForwardSetState(int state_);
  // The character n characters away from the current one (n = 0: the current one).
  int GetRelativeCharacter(Sci_Position n);

  // The whole walk of a lexer that colours character by character: at each position p that
  // the walk visits, visit(p, state) may change the state, then SetState(0) colours the run,
  // then Forward() moves on, until More() is false. The same positions, runs and document
  // calls as that loop written out, with the walk's position and bounds held in locals; visit
  // must leave this context and its accessor alone.
  template <typename Visit>
  void ColourEachCharacter(Visit visit) {
    // One loop for each way of stepping, so that the single-byte one makes no call per step.
    if (fixed.multiByteAccess) {
      ColourEachMultiByte(visit);
    } else {
      ColourEachSingleByte(visit);
    }
  }

 private:
  // What stays the same for the whole walk.
  struct Fixed {
    LexAccessor* styler;
    Scintilla::IDocument* multiByteAccess;  // null in single-byte documents
    Sci_PositionU lengthDocument;
    Sci_PositionU endPos;
    Sci_Position lineDocEnd;
  };

  // ColourEachCharacter for documents whose characters the document measures, with the hot
  // part of the cursor in locals. Between the steps that call the document for more than the
  // next character (a line end, a full style buffer), the styles go straight into the buffer.
  template <typename Visit>
  void ColourEachMultiByte(Visit visit) {
    const Fixed f = fixed;
    LexAccessor& styler = *f.styler;
    Scintilla::IDocument* const document = f.multiByteAccess;
    Sci_PositionU position = currentPos;
    int current = state;
    int before = chPrev;
    int here = ch;
    int after = chNext;
    Sci_Position step = width;
    Sci_Position stepNext = widthNext;
    bool lineStarts = atLineStart;
    bool lineEnds = atLineEnd;
    Sci_Position lineEndsFrom = LineEndsFrom(currentLine, lineStartNext, f);
    // Moves to the next character and asks the document for the one after it.
    auto forward = [&] {
      before = here;
      position += static_cast<Sci_PositionU>(step);
      here = after;
      step = stepNext;
      Sci_Position measured = 1;
      after = document->GetCharacterAndWidth(static_cast<Sci_Position>(position) + step, &measured);
      // A character is at least one byte wide, whatever a document answers: the walk must end.
      stepNext = measured < 1 ? 1 : measured;
      lineEnds = static_cast<Sci_Position>(position) >= lineEndsFrom;
    };
    for (;;) {
      // Each quiet step colours the character before it (from the segment start to the byte
      // before position) while that fits the buffer without handing it over, and stays before
      // the line's end, the walk's end and the document's end.
      const Sci_PositionU from = styler.GetStartSegment();
      if (!lineEnds && position > from) {
        const Sci_PositionU limit = QuietLimit(static_cast<Sci_PositionU>(lineEndsFrom), f);
        char* const first = styler.NextRun();
        char* run = first;
        Sci_PositionU room = static_cast<Sci_PositionU>(styler.RunRoom());
        Sci_PositionU length = position - from;
        if (position < limit && length <= room) {
          for (;;) {
            visit(position, current);
            const char style = static_cast<char>(current & 0xFF);
            if (length == 1) {
              *run = style;
            } else {
              std::memset(run, style, length);
            }
            run += length;
            room -= length;
            current = 0;
            length = static_cast<Sci_PositionU>(step);
            forward();
            if (position >= limit || length > room) break;
          }
          styler.AddRuns(run - first);
          lineStarts = false;
        }
      }
      if (!VisitAndColour(visit, position, current, lineEnds, lineStarts, lineEndsFrom, f)) break;
      forward();
    }
    currentPos = position;
    state = current;
    chPrev = before;
    ch = here;
    chNext = after;
    width = step;
    widthNext = stepNext;
    atLineStart = lineStarts;
    atLineEnd = lineEnds;
  }

  // The part of a step that may call the document: visits position, colours the run before
  // it, and where the line ends, moves the line bookkeeping on to the next line. False when
  // the walk ends at position.
  template <typename Visit>
  bool VisitAndColour(Visit& visit, Sci_PositionU position, int& current, bool lineEnds,
                      bool& lineStarts, Sci_Position& lineEndsFrom, const Fixed& f) {
    visit(position, current);
    f.styler->ColourTo(RunEnd(position, f), current);
    current = 0;
    if (position >= f.endPos) return false;
    lineStarts = lineEnds;
    if (lineStarts) {
      ++currentLine;
      lineEnd = f.styler->LineEnd(currentLine);
      lineStartNext = f.styler->LineStart(currentLine + 1);
      lineEndsFrom = LineEndsFrom(currentLine, lineStartNext, f);
    }
    return true;
  }

  // Where quiet steps end: at the line's end, the walk's end or past the document's end.
  static Sci_PositionU QuietLimit(Sci_PositionU lineEndsFrom, const Fixed& f) noexcept {
    return std::min({lineEndsFrom, f.endPos, f.lengthDocument + 1});
  }

  // ColourEachCharacter for single-byte documents, where every character is one byte: the same
  // steps with the hot part of the cursor in locals and the line bookkeeping left in place.
  // Between the steps that call the document (a line end, a window refill, a full style
  // buffer) the positions go through a loop that only visits and stores one style each.
  template <typename Visit>
  void ColourEachSingleByte(Visit visit) {
    const Fixed f = fixed;
    LexAccessor& styler = *f.styler;
    Sci_PositionU position = currentPos;
    int current = state;
    int before = chPrev;
    int here = ch;
    int after = chNext;
    bool lineStarts = atLineStart;
    bool lineEnds = atLineEnd;
    Sci_Position lineEndsFrom = LineEndsFrom(currentLine, lineStartNext, f);
    for (;;) {
      const Sci_PositionU quiet =
          lineEnds ? 0 : QuietSteps(position, static_cast<Sci_PositionU>(lineEndsFrom), f);
      if (quiet > 0) {
        char* run = styler.NextRun();
        for (Sci_PositionU i = 0; i < quiet; ++i) {
          visit(position, current);
          run[i] = static_cast<char>(current & 0xFF);
          current = 0;
          ++position;
        }
        styler.AddRuns(static_cast<Sci_Position>(quiet));
        // The loop read up to position + 1; every byte from position - 1 on is in the window.
        const Sci_Position at = static_cast<Sci_Position>(position);
        before = static_cast<unsigned char>(styler.SafeGetCharAt(at - 1, 0));
        here = static_cast<unsigned char>(styler.SafeGetCharAt(at, 0));
        after = static_cast<unsigned char>(styler.SafeGetCharAt(at + 1, 0));
        lineStarts = false;
        lineEnds = at >= lineEndsFrom;
      }
      if (!VisitAndColour(visit, position, current, lineEnds, lineStarts, lineEndsFrom, f)) break;
      before = here;
      ++position;
      here = after;
      after = static_cast<unsigned char>(
          styler.SafeGetCharAt(static_cast<Sci_Position>(position) + 1, 0));
      lineEnds = static_cast<Sci_Position>(position) >= lineEndsFrom;
    }
    currentPos = position;
    state = current;
    chPrev = before;
    ch = here;
    chNext = after;
    atLineStart = lineStarts;
    atLineEnd = lineEnds;
    width = 1;
    widthNext = 1;
  }

  // How many steps from position, which is not at a line end, make no document call: each
  // colours the one byte before it straight into the buffer, stays before the walk's end and
  // the line's end, and reads its next byte from the window. 0 when fewer than 3, so that the
  // bytes around the position after them are all known to be in the window.
  static Sci_PositionU QuietSteps(Sci_PositionU position, Sci_PositionU lineEndsFrom,
                                  const Fixed& f) {
    LexAccessor& styler = *f.styler;
    if (position == 0 || position >= f.endPos || position > f.lengthDocument) return 0;
    if (styler.GetStartSegment() != position - 1) return 0;
    Sci_PositionU steps = f.endPos - position;
    steps = std::min(steps, lineEndsFrom - position);
    steps = std::min(steps, static_cast<Sci_PositionU>(styler.RunRoom()));
    // Step k (from 1) reads position + k + 1.
    steps = std::min(steps, static_cast<Sci_PositionU>(
                                styler.WindowFrom(static_cast<Sci_Position>(position) + 2)));
    return steps >= 3 ? steps : 0;
  }

  // The first position at which the walk is at the end of line: the position of the line end
  // before the next line's start, or on the last line, its end.
  static Sci_Position LineEndsFrom(Sci_Position line, Sci_Position nextLineStart, const Fixed& f) {
    return line < f.lineDocEnd ? nextLineStart - 1 : nextLineStart;
  }

  // The last position a run coloured at position covers: the byte before it, or past the
  // document's end the byte before that, so that the last byte is never coloured twice.
  static Sci_PositionU RunEnd(Sci_PositionU position, const Fixed& f) noexcept {
    return position - ((position > f.lengthDocument) ? 2 : 1);
  }

  static void SetState(StyleCursor& at, const Fixed& f, int state_) {
    f.styler->ColourTo(RunEnd(at.currentPos, f), at.state);
    at.state = state_;
  }

  static void Step(StyleCursor& at, const Fixed& f) {
    if (at.currentPos < f.endPos) {
      at.atLineStart = at.atLineEnd;
      if (at.atLineStart) {
        ++at.currentLine;
        at.lineEnd = f.styler->LineEnd(at.currentLine);
        at.lineStartNext = f.styler->LineStart(at.currentLine + 1);
      }
      at.chPrev = at.ch;
      at.currentPos += static_cast<Sci_PositionU>(at.width);
      at.ch = at.chNext;
      at.width = at.widthNext;
      GetNextChar(at, f);
    } else {
      at.atLineStart = false;
      at.chPrev = ' ';
      at.ch = ' ';
      at.chNext = ' ';
      at.atLineEnd = true;
    }
  }

  static void GetNextChar(StyleCursor& at, const Fixed& f) {
    const Sci_Position next = static_cast<Sci_Position>(at.currentPos) + at.width;
    if (f.multiByteAccess) {
      Sci_Position width = 1;
      at.chNext = f.multiByteAccess->GetCharacterAndWidth(next, &width);
      // A character is at least one byte wide, whatever a document answers: the walk must end.
      at.widthNext = width < 1 ? 1 : width;
    } else {
      at.chNext = static_cast<unsigned char>(f.styler->SafeGetCharAt(next, 0));
      at.widthNext = 1;
    }
    // The line end is known from the next line's start, so CR, LF and CR LF all end a line.
    at.atLineEnd = static_cast<Sci_Position>(at.currentPos) >=
                   LineEndsFrom(at.currentLine, at.lineStartNext, f);
  }

  Fixed fixed;
};

}  // namespace Lexilla

#endif
