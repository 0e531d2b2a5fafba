// The styled-text format read back against its text: the styles it was written from, whatever
// the text holds, or where the two texts part.
#include "styled/StyledReading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "styled/StyledText.h"

namespace Velmoric {
namespace {

TEST(StyledReadingTest, GivesBackTheStylesOfEveryTextOfAFewBytes) {
  // Every text of up to five bytes from the characters that make markers, each byte of style 0
  // or 1: a text such as "{1}", "{0}{" or "1}{1}" reads back as a styling that gives the same
  // styled text, and as the very one it was written from when that one is the likely one,
  // whichever of its characters a marker could take.
  const std::string alphabet = "{}01a";
  for (size_t length = 0; length <= 5; ++length) {
    std::vector<size_t> letters(length, 0);
    for (bool more = true; more;) {
      std::string text;
      for (const size_t letter : letters) text += alphabet[letter];
      for (unsigned pattern = 0; pattern < (1u << length); ++pattern) {
        std::vector<int32_t> styles;
        for (size_t i = 0; i < length; ++i)
          styles.push_back(static_cast<int32_t>((pattern >> i) & 1));
        const std::string styled = RenderStyled(text, styles);
        const StyledReading reading = ReadStyled(styled, text);
        ASSERT_TRUE(reading.sameText) << styled;
        ASSERT_EQ(RenderStyled(text, reading.styles), styled);
        ASSERT_EQ(ReadStyled(styled, text, styles).styles, styles) << styled;
      }
      more = false;
      for (size_t i = 0; i < length && !more; ++i) {
        more = ++letters[i] < alphabet.size();
        if (!more) letters[i] = 0;
      }
    }
  }
}

TEST(StyledReadingTest, SaysWhereTheTextsPart) {
  const struct {
    const char* what;
    std::string styled;
    std::string text;
    bool sameText;
    std::vector<int32_t> styles;
    size_t parted;
  } cases[] = {
      {"the same text", "{1}ab{2}c", "abc", true, {1, 1, 2}, 0},
      {"an empty text", "", "", true, {}, 0},
      {"a byte changed", "{1}ab{2}c", "abd", false, {}, 2},
      {"a byte added", "{1}ab{2}c", "abcd", false, {}, 3},
      {"a byte taken away", "{1}ab{2}c", "ab", false, {}, 2},
      {"a byte added in front", "{1}ab", "xab", false, {}, 0},
      {"no result for a text", "", "a", false, {}, 0},
      {"a marker that changes nothing, as a hand may write it", "{1}a{1}b", "ab", true, {1, 1}, 0},
      {"bytes before the first marker are style 0", "a{3}b", "ab", true, {0, 3}, 0},
      {"the extremes of a style number",
       "{-2147483648}a{2147483647}b",
       "ab",
       true,
       {INT32_MIN, INT32_MAX},
       0},
      {"past 32 bits it is text", "{0}{2147483648}", "{2147483648}", true,
       std::vector<int32_t>(12, 0), 0},
      {"a sign or a space is text", "{0}{+1}{ 1}", "{+1}{ 1}", true, std::vector<int32_t>(8, 0), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const StyledReading reading = ReadStyled(c.styled, c.text);
    EXPECT_EQ(reading.sameText, c.sameText);
    if (c.sameText) {
      EXPECT_EQ(reading.styles, c.styles);
    } else {
      EXPECT_EQ(reading.parted, c.parted);
    }
  }
}

TEST(StyledReadingTest, ReadsATextOfManyMarkersCharactersOnceEach) {
  // Every "{1}" could be a marker, and the styles change between them: tried one reading after
  // another, the readings of a text that parts at its end would double with every piece. Each
  // way on from a choice is tried once: 200 pieces are read to the end; 3,000 would take
  // time that grows with the square of the text, and are left undecided.
  for (const std::string piece : {"{1}", "{0}{1}", "{1}{"}) {
    for (const int32_t pieces : {200, 3000}) {
      SCOPED_TRACE(piece + " " + std::to_string(pieces));
      std::string text;
      std::vector<int32_t> styles;
      for (int32_t k = 0; k < pieces; ++k) {
        text += piece;
        styles.insert(styles.end(), piece.size(), k % 2);
      }
      const std::string styled = RenderStyled(text, styles);
      const StyledReading same = ReadStyled(styled, text);
      ASSERT_TRUE(same.sameText);
      EXPECT_EQ(RenderStyled(text, same.styles), styled);
      std::string changed = text;
      changed.back() = 'x';
      const StyledReading parted = ReadStyled(styled, changed);
      EXPECT_FALSE(parted.sameText);
      if (pieces == 200) {
        EXPECT_FALSE(parted.undecided);
        EXPECT_EQ(parted.parted, text.size() - 1);
      }
    }
  }
}

}  // namespace
}  // namespace Velmoric
