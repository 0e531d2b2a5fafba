// The search loop against Boost's own iterator: wherever every match moves forward, the two
// must find the same matches and groups.
#include "tests/support/MatchList.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmoric {
namespace {

using namespace std::string_literals;

// Shapes that look at the bytes before a search's start. The "^.|" alternatives take the first
// byte, so that the next search starts at 1 and its look-behind steps back to the start of the
// text.
const char* const kPatterns[] = {
    // look-behinds that test an assertion at the start of the text, after an earlier match
    "#|(?<=^#)\\w+",
    "^.|(?<=^.).",
    "a|(?<=\\Aa)b",
    "a|(?<=\\`a)b",
    "^.|(?<=\\b.).",
    "^.|(?<=\\B.).",
    "^.|(?<=\\<.).",
    "^.|(?<=\\>.).",
    "^\\n|(?<=$\\n).",
    "(?<=(\\w))\\(",
    // line anchors, with and without the multi-line option
    "^\\w",
    "\\w$",
    "(?m)^\\w",
    "(?m)\\w$",
    "(?-m)^\\w",
    "(?-m)\\w$",
    "$",
    // empty matches
    "x*",
    "\\b",
    "(?=a)",
    "|a",
    "a??",
    // where the last match ended
    "\\Ga",
    "\\G\\w",
    "\\G|a",
    // groups, bytes from 0x80 upward
    "(a)|(b)",
    "(\\w)(?=(\\w))",
    ".",
    "\\w+",
    "[\\x80-\\xFF]+",
    "(?<=\\xE2)\\x82",
    "\\x82(?=\\xA0)",
};

const std::string kTexts[] = {
    "",
    "#define x\n#define y\n",
    "ab\nab",
    "\nx\n",
    "a\n\nb\r\nc\rd\fe",
    "aa bb a-b (c( ",
    "abab",
    "\xE2\x82\xAC\xE2\x82\xAC"
    "a\xC3\xA9 \xE2\x82",             // UTF-8, a sequence cut short
    "\x82\xA0\x82\xA2x\x81\x40\x82",  // Shift-JIS, a lead byte at the end
    "a\0b\0\0"s,
};

TEST(MatchSearchTest, FindsWhatBoostsIteratorFindsWhenMatchesMoveForward) {
  for (const char* source : kPatterns) {
    SCOPED_TRACE(source);
    ASSERT_TRUE(MatchesMoveForward(source));
    const boost::regex pattern(source);
    for (const std::string& text : kTexts) {
      // On the heap, past the short-string buffer: a read before the text shows in a
      // sanitizer run.
      std::string onHeap;
      onHeap.reserve(64);
      onHeap = text;
      const MatchList expected = IteratorMatches(pattern, onHeap);
      const MatchList actual = MatchSearchMatches(pattern, onHeap);
      EXPECT_EQ(actual, expected) << "text " << testing::PrintToString(text) << "\nexpected:\n"
                                  << Describe(expected) << "actual:\n"
                                  << Describe(actual);
    }
  }
}

}  // namespace
}  // namespace Velmoric
