// The styled-text format: a marker before the first byte and wherever the style changes.
#include "styled/StyledText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace Velmoric {
namespace {

// Renders short texts with hand-written styles and compares the whole result, zero bytes included.
// One table serves both forms of RenderStyled: each case runs with 32-bit styles, and again with
// the styles as raw bytes if all of them fit. A separate test covers style bytes above 127.
struct StyledCase {
  const char* what;
  std::string text;
  std::vector<int32_t> styles;
  std::string expected;
};

TEST(StyledTextTest, MarksTheFirstByteAndEveryChangeOfStyle) {
  const StyledCase cases[] = {
      {"empty text", "", {}, ""},
      {"one run", "abc", {4, 4, 4}, "{4}abc"},
      {"a change at every byte", "abc", {1, 2, 1}, "{1}a{2}b{1}c"},
      {"bytes beyond the styles are style 0", "abcd", {3, 0}, "{3}a{0}bcd"},
      {"bytes beyond the styles after another style", "abc", {3}, "{3}a{0}bc"},
      {"styles beyond the text are not shown", "ab", {1, 1, 2}, "{1}ab"},
      {"the extremes of a style number",
       "ab",
       {INT32_MIN, INT32_MAX},
       "{-2147483648}a{2147483647}b"},
      {"zero bytes and line ends are text",
       std::string("a\0\n", 3),
       {0, 0, 7},
       std::string("{0}a\0{7}\n", 9)},
  };
  for (const StyledCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RenderStyled(c.text, c.styles), c.expected);
    // A document's style bytes give the same text wherever they can hold the styles.
    bool bytes = true;
    std::string styleBytes;
    for (const int32_t style : c.styles) {
      // One style outside 0 to 255 rules out the byte form for the whole case: the cast would turn
      // INT32_MIN into 0.
      bytes = bytes && style >= 0 && style <= 255;
      styleBytes += static_cast<char>(style);
    }
    if (bytes) {
      EXPECT_EQ(RenderStyled(c.text, std::string_view(styleBytes)), c.expected);
    }
  }
}

TEST(StyledTextTest, StyleBytesCountFrom0To255) {
  // Read as signed characters, these bytes would give -1 and -128 instead.
  EXPECT_EQ(RenderStyled("ab", std::string_view("\xFF\x80", 2)), "{255}a{128}b");
}

}  // namespace
}  // namespace Velmoric
