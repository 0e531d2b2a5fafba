// The substitute document answers as the editor's document does.
#include "host/Document.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmoric {
namespace {

// Builds small documents from literal bytes and checks how they are read as characters, walked by
// character, split into lines and styled. The character cases run from a table, each on a fresh
// document that sees one call; the styling test instead depends on the order of its calls, because
// every write moves the position at which the next one starts.
struct CharacterCase {
  const char* what;
  std::string text;
  int codePage;
  Sci_Position position;
  int character;
  Sci_Position width;
};

TEST(DocumentTest, GivesCharactersAndWidthsByCodePage) {
  // A byte that starts no valid UTF-8 sequence is expected as 0xDC80 plus its value with width 1,
  // so 0xFF gives 0xDD7F. Positions outside the text give character 0, also with width 1.
  const CharacterCase cases[] = {
      {"ASCII", "a", 65001, 0, 'a', 1},
      {"two-byte UTF-8", "\xC3\xA9", 65001, 0, 0xE9, 2},
      {"three-byte UTF-8", "\xE2\x82\xAC", 65001, 0, 0x20AC, 3},
      {"four-byte UTF-8", "\xF0\x9F\x98\x80", 65001, 0, 0x1F600, 4},
      {"invalid lead byte", "\xFF", 65001, 0, 0xDC80 + 0xFF, 1},
      {"lone continuation byte", "\x80", 65001, 0, 0xDC80 + 0x80, 1},
      {"overlong form", "\xC0\x80", 65001, 0, 0xDC80 + 0xC0, 1},
      {"surrogate", "\xED\xA0\x80", 65001, 0, 0xDC80 + 0xED, 1},
      {"sequence cut by the end", "\xE2\x82", 65001, 0, 0xDC80 + 0xE2, 1},
      {"double-byte pair", "\x82\xA0", 932, 0, 0x82A0, 2},
      {"lead byte as the last byte", "\x82", 932, 0, 0x82, 1},
      {"single-byte code page", "\xE2\x82", 1252, 0, 0xE2, 1},
      {"past the end", "a", 65001, 1, 0, 1},
      {"before the start", "a", 932, -1, 0, 1},
  };
  for (const CharacterCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Document document(c.text, c.codePage);
    // No case expects -7, so a call that leaves the width unset fails the test.
    Sci_Position width = -7;
    EXPECT_EQ(document.GetCharacterAndWidth(c.position, &width), c.character);
    EXPECT_EQ(width, c.width);
  }
}

TEST(DocumentTest, MovesByCharactersWithinTheDocumentOnly) {
  const Document document(
      "a\xE2\x82\xAC"
      "b\n\xC3\xA9",
      65001);  // a € b LF é: 8 bytes
  EXPECT_EQ(document.GetRelativePosition(0, 1), 1);
  // Two characters from 0 pass one byte and then three, which ends at 4.
  EXPECT_EQ(document.GetRelativePosition(0, 2), 4);
  EXPECT_EQ(document.GetRelativePosition(4, -1), 1);
  EXPECT_EQ(document.GetRelativePosition(8, -1), 6);
  EXPECT_EQ(document.GetRelativePosition(6, -2), 4);
  // A move that would leave the document gives -1 and is not clamped to its edge; a start past the
  // end gives -1 even for a move of zero.
  EXPECT_EQ(document.GetRelativePosition(0, -1), -1);
  EXPECT_EQ(document.GetRelativePosition(8, 1), -1);
  EXPECT_EQ(document.GetRelativePosition(9, 0), -1);
}

TEST(DocumentTest, KnowsLinesEndedByCrLfAndCrLf) {
  const Document document("ab\r\ncd\ref\ng", 65001);  // lines start at 0, 4, 7, 10
  EXPECT_EQ(document.LineFromPosition(0), 0);
  EXPECT_EQ(document.LineFromPosition(3), 0);
  EXPECT_EQ(document.LineFromPosition(4), 1);
  EXPECT_EQ(document.LineFromPosition(10), 3);
  EXPECT_EQ(document.LineFromPosition(11), 3);  // the document's end
  EXPECT_EQ(document.LineFromPosition(99), 3);
  EXPECT_EQ(document.LineStart(2), 7);
  EXPECT_EQ(document.LineStart(4), 11);  // past the last line: the document's end
  EXPECT_EQ(document.LineEnd(0), 2);
  EXPECT_EQ(document.LineEnd(1), 6);
  EXPECT_EQ(document.LineEnd(2), 9);
  EXPECT_EQ(document.LineEnd(3), 11);
}

TEST(DocumentTest, WritesStylesFromTheStylingPositionAndNeverPastTheEnd) {
  Document document("abcd", 65001);
  document.StartStyling(1);
  EXPECT_TRUE(document.SetStyles(2, "\5\6"));
  EXPECT_TRUE(document.SetStyleFor(1, '\7'));
  // The explicit length 4 is needed because the expected styles begin with a zero byte.
  EXPECT_EQ(document.styles(), std::string("\0\5\6\7", 4));
  EXPECT_EQ(document.overflowingWrites(), 0u);
  // The position is now 4, the document's length. The write still returns true, but it changes no
  // style and is only counted as overflowing.
  EXPECT_TRUE(document.SetStyleFor(3, '\x9'));
  EXPECT_EQ(document.styles(), std::string("\0\5\6\7", 4));
  EXPECT_EQ(document.overflowingWrites(), 1u);
}

}  // namespace
}  // namespace Velmoric
