// The walk of StyleContext over a LexAccessor: positions visited, runs coloured, writes batched.
#include "platform/StyleContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Document.h"

namespace Velmoric {
namespace {

using Lexilla::LexAccessor;
using Lexilla::StyleContext;

constexpr char kUntouched = 'z';

// What a walk did besides its styles, to compare two walks.
struct WalkTrace {
  const EventLog* log = nullptr;         // the document's record
  std::vector<size_t> callsBeforeVisit;  // document calls received before each visit
  std::string cursor;                    // the walk's fields where it ended
};

// Walks from 0 over length bytes as the lex pass does: at each visited position p the state
// becomes p (so a styled byte shows the position whose visit coloured it), then SetState
// colours the run. Written out step by step, or as one ColourEachCharacter. Returns the
// positions visited.
std::vector<Sci_PositionU> Walk(Document& document, Sci_PositionU length, int initStyle, bool whole,
                                WalkTrace* trace = nullptr) {
  LexAccessor styler(&document);
  StyleContext context(0, length, initStyle, styler);
  std::vector<Sci_PositionU> visited;
  auto visit = [&](Sci_PositionU p) {
    visited.push_back(p);
    if (trace && trace->log) trace->callsBeforeVisit.push_back(trace->log->events().size());
  };
  if (whole) {
    context.ColourEachCharacter([&](Sci_PositionU p, int& state) {
      visit(p);
      state = static_cast<int>(p);
    });
  } else {
    for (;;) {
      visit(context.currentPos);
      context.ChangeState(static_cast<int>(context.currentPos));
      context.SetState(0);
      if (!context.More()) break;
      context.Forward();
    }
  }
  if (trace) {
    const Lexilla::StyleCursor& at = context;
    for (const Sci_Position field :
         {static_cast<Sci_Position>(at.currentPos), at.currentLine, at.lineEnd, at.lineStartNext,
          Sci_Position{at.atLineStart}, Sci_Position{at.atLineEnd}, Sci_Position{at.state},
          Sci_Position{at.chPrev}, Sci_Position{at.ch}, at.width, Sci_Position{at.chNext},
          at.widthNext}) {
      trace->cursor += std::to_string(field) + " ";
    }
  }
  context.Complete();
  return visited;
}

// Every call the document received, as text, to compare two walks.
std::vector<std::string> CallsAsText(const EventLog& log) {
  std::vector<std::string> calls;
  for (const DocumentCall& call : log.Calls()) {
    calls.push_back(std::string(DocumentMethodName(call.method)) + " " +
                    std::to_string(call.first) + " " + std::to_string(call.second));
  }
  return calls;
}

struct WalkCase {
  const char* what;
  std::string text;
  int codePage;
  Sci_PositionU length;
  std::vector<Sci_PositionU> visited;
  std::string styles;  // the document's styles afterwards; 'z' where nothing was written
};

TEST(StyleContextTest, VisitsCharacterStartsAndColoursEachCharacterWithItsEnd) {
  const WalkCase cases[] = {
      {"single-byte: past the end the run stops one byte earlier",
       "abc",
       1252,
       3,
       {0, 1, 2, 3, 4},
       "\1\2\3"},
      {"UTF-8: a three-byte character is one step and one run",
       "a\xE2\x82\xAC"
       "b",
       65001,
       5,
       {0, 1, 4, 5, 6},
       "\1\4\4\4\5"},
      {"UTF-8: an invalid byte is a character of its own",
       "a\xFF"
       "b",
       65001,
       3,
       {0, 1, 2, 3, 4},
       "\1\2\3"},
      {"UTF-8: a sequence cut by the end is single bytes",
       "a\xE2\x82",
       65001,
       3,
       {0, 1, 2, 3, 4},
       "\1\2\3"},
      {"Shift-JIS", "\x88\x40x", 932, 3, {0, 2, 3, 4}, "\2\2\3"},
      {"GBK", "\x88\x40x", 936, 3, {0, 2, 3, 4}, "\2\2\3"},
      {"Unified Hangul", "\x88\x40x", 949, 3, {0, 2, 3, 4}, "\2\2\3"},
      {"Big5", "\x88\x40x", 950, 3, {0, 2, 3, 4}, "\2\2\3"},
      {"Johab", "\x88\x40x", 1361, 3, {0, 2, 3, 4}, "\2\2\3"},
      {"the same bytes in a single-byte code page",
       "\x88\x40x",
       1252,
       3,
       {0, 1, 2, 3, 4},
       "\1\2\3"},
      {"a lead byte as the last byte is one byte wide", "a\x82", 932, 2, {0, 1, 2, 3}, "\1\2"},
      {"line ends change nothing",
       "a\r\nb\rc\n",
       1252,
       7,
       {0, 1, 2, 3, 4, 5, 6, 7, 8},
       "\1\2\3\4\5\6\7"},
      {"a shorter length ends the walk there", "abcde", 1252, 2, {0, 1, 2}, "\1\2zzz"},
      {"a longer length ends just past the document", "ab", 1252, 10, {0, 1, 2, 3}, "\1\2"},
      {"length 0: only position 0, nothing coloured", "abc", 1252, 0, {0}, "zzz"},
      {"an empty document", "", 65001, 0, {0, 1}, ""},
  };
  for (const WalkCase& c : cases) {
    for (const int initStyle : {0, 77}) {
      SCOPED_TRACE(std::string(c.what) + ", initial style " + std::to_string(initStyle));
      std::vector<std::string> calls[2];
      for (const bool whole : {false, true}) {
        Document document(c.text, c.codePage);
        document.SetStylesForTest(std::string(c.text.size(), kUntouched));
        EventLog log;
        document.RecordInto(&log);
        EXPECT_EQ(Walk(document, c.length, initStyle, whole), c.visited);
        EXPECT_EQ(document.styles(), c.styles);
        EXPECT_EQ(document.overflowingWrites(), 0u);
        calls[whole] = CallsAsText(log);
      }
      // The walk in one call asks the document exactly what the loop written out asks.
      EXPECT_EQ(calls[1], calls[0]);
    }
  }
}

TEST(StyleContextTest, TheWholeWalkInOneCallMatchesTheLoopOverWindowsLinesAndFlushes) {
  // Long enough for several read windows and style flushes, with CR, LF and CR LF line ends,
  // multi-byte characters, and lines longer than the window and than the style buffer.
  std::string text;
  for (int i = 0; text.size() < 23000; ++i) {
    text += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    if (i % 7 == 0) text += "caf\xC3\xA9 \xE2\x82\xAC ";
    if (i % 500 == 0) text += std::string(9000 + i, 'x') + "\n";
  }
  const Sci_PositionU size = text.size();
  for (const int codePage : {1252, 65001}) {
    // Ending before the document's end, at it, and past it.
    for (const Sci_PositionU length : {size - 4321, size, size + 3}) {
      SCOPED_TRACE("code page " + std::to_string(codePage) + ", length " + std::to_string(length));
      std::vector<std::string> calls[2];
      std::string styles[2];
      WalkTrace traces[2];
      for (const bool whole : {false, true}) {
        Document document(text, codePage);
        EventLog log;
        document.RecordInto(&log);
        traces[whole].log = &log;
        Walk(document, length, 5, whole, &traces[whole]);
        styles[whole] = document.styles();
        calls[whole] = CallsAsText(log);
      }
      EXPECT_EQ(styles[1], styles[0]);
      EXPECT_EQ(calls[1], calls[0]);
      // Each visit comes between the same document calls: it may send messages of its own.
      EXPECT_EQ(traces[1].callsBeforeVisit, traces[0].callsBeforeVisit);
      EXPECT_EQ(traces[1].cursor, traces[0].cursor);
      EXPECT_GT(calls[0].size(), 100u);
    }
  }
}

using StylingCall = std::pair<DocumentMethod, Sci_Position>;  // the method, its position or length

// The styling calls that reached the document.
std::vector<StylingCall> StylingCalls(const EventLog& log) {
  std::vector<StylingCall> calls;
  for (const DocumentCall& call : log.Calls()) {
    if (call.method == DocumentMethod::StartStyling || call.method == DocumentMethod::SetStyles ||
        call.method == DocumentMethod::SetStyleFor) {
      calls.emplace_back(call.method, call.first);
    }
  }
  return calls;
}

struct BatchCase {
  const char* what;
  std::vector<Sci_PositionU> runEnds;  // ColourTo positions, one style per run
  std::vector<StylingCall> calls;
};

TEST(StyleContextTest, BatchesStylesAndSendsLongRunsAtOnce) {
  using M = DocumentMethod;
  const BatchCase cases[] = {
      {"a run that would fill the buffer flushes it first; a long run goes alone",
       {3998, 3999, 8999, 9999},
       {{M::StartStyling, 0},
        {M::SetStyles, 3999},
        {M::SetStyles, 1},
        {M::SetStyleFor, 5000},
        {M::SetStyles, 1000}}},
      {"a run of exactly 4000 bytes goes alone; an empty buffer is not sent",
       {3999, 7998, 9999},
       {{M::StartStyling, 0}, {M::SetStyleFor, 4000}, {M::SetStyles, 3999}, {M::SetStyles, 2001}}},
      {"runs that stay below 4000 bytes in all reach the document in one call",
       {0, 10, 3998},
       {{M::StartStyling, 0}, {M::SetStyles, 3999}}},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    Document document(std::string(10000, 'x'), 1252);
    EventLog log;
    document.RecordInto(&log);
    LexAccessor styler(&document);
    styler.StartAt(0);
    std::string expected;
    int style = 1;
    for (const Sci_PositionU end : c.runEnds) {
      styler.ColourTo(end, style);
      expected.append(end + 1 - expected.size(), static_cast<char>(style));
      ++style;
    }
    styler.Flush();
    EXPECT_EQ(StylingCalls(log), c.calls);
    EXPECT_EQ(document.styles().substr(0, expected.size()), expected);
  }
}

TEST(StyleContextTest, OnlyTheLowEightBitsOfAStateReachTheDocument) {
  Document document("ab", 1252);
  LexAccessor styler(&document);
  StyleContext context(0, 2, 0, styler);
  context.Forward();
  context.ChangeState(300);
  context.SetState(0);
  context.Forward();
  context.ChangeState(-1);
  context.Complete();
  EXPECT_EQ(document.styles(), "\x2C\xFF");
}

TEST(StyleContextTest, ReadsSingleByteDocumentsThroughAWindow) {
  Document document(std::string(10000, 'x'), 1252);
  EventLog log;
  document.RecordInto(&log);
  Walk(document, 10000, 0, true);
  std::vector<std::pair<Sci_Position, Sci_Position>> reads;
  for (const DocumentCall& call : log.Calls()) {
    if (call.method == DocumentMethod::GetCharRange) reads.emplace_back(call.first, call.second);
    EXPECT_NE(call.method, DocumentMethod::GetCharacterAndWidth);
  }
  // The window starts 500 bytes before the position asked for, kept within the document.
  ASSERT_GE(reads.size(), 3u);
  EXPECT_EQ(reads[0], std::make_pair(Sci_Position{0}, Sci_Position{4000}));
  EXPECT_EQ(reads[1], std::make_pair(Sci_Position{3500}, Sci_Position{4000}));
  EXPECT_EQ(reads[2], std::make_pair(Sci_Position{6000}, Sci_Position{4000}));
}

}  // namespace
}  // namespace Velmoric
