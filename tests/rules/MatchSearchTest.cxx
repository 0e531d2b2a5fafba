// The search loop against Boost's own iterator: wherever every match moves forward, the two
// must find the same matches and groups; where the library hands back a match that does not,
// the loop still ends, and agrees with the iterator up to there.
#include "tests/support/MatchList.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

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
    "ab w\nxy zz\n",
    "aaxx",
};

// Text in a string of its own on the heap, past the short-string buffer: a read before the
// text shows in a sanitizer run.
std::string OnHeap(const std::string& text) {
  std::string onHeap;
  onHeap.reserve(64);
  onHeap = text;
  return onHeap;
}

TEST(MatchSearchTest, FindsWhatBoostsIteratorFindsWhenMatchesMoveForward) {
  for (const char* source : kPatterns) {
    SCOPED_TRACE(source);
    ASSERT_TRUE(MatchesMoveForward(source));
    const boost::regex pattern(source);
    for (const std::string& text : kTexts) {
      const std::string onHeap = OnHeap(text);
      const MatchList expected = IteratorMatches(pattern, onHeap);
      const MatchList actual = MatchSearchMatches(pattern, onHeap);
      EXPECT_EQ(actual, expected) << "text " << testing::PrintToString(text) << "\nexpected:\n"
                                  << Describe(expected) << "actual:\n"
                                  << Describe(actual);
    }
  }
}

// Matches that do not move past their search's start. \K moves a match's start back, or
// leaves it past its end; a backtracking verb inside a look-behind (which rules may not have,
// but the library compiles) makes a search return a match wholly behind it.
const char* const kMovingBack[] = {
    "\\K",
    "a\\K",
    "(?=ab\\K)",
    "(?<=\\K.)",
    "(?<=\\K..)x",
    "(?<=\\K\\w)\\w?",
    "|(?<=(*SKIP).)",
    "(?<=(*SKIP)\\w)(\\w)",
    "(?<=(*SKIP).)\\w|x",
};

TEST(MatchSearchTest, EverySearchMovesOnAndAgreesWithBoostsIteratorUpToAMatchBehind) {
  std::vector<const char*> patterns(std::begin(kPatterns), std::end(kPatterns));
  patterns.insert(patterns.end(), std::begin(kMovingBack), std::end(kMovingBack));
  for (const char* source : patterns) {
    SCOPED_TRACE(source);
    const boost::regex pattern(source);
    for (const std::string& text : kTexts) {
      const std::string onHeap = OnHeap(text);
      const MatchList actual = MatchSearchMatches(pattern, onHeap);
      EXPECT_TRUE(SearchesMoveOn(actual, text.size()))
          << "text " << testing::PrintToString(text) << ", " << actual.searchStarts.size()
          << " searches:\n"
          << Describe(actual);
      const MatchList expected = IteratorMatches(pattern, onHeap);
      EXPECT_EQ(UpToFirstMatchBehind(actual), expected)
          << "text " << testing::PrintToString(text) << "\nexpected:\n"
          << Describe(expected) << "actual:\n"
          << Describe(actual);
    }
  }
}

// A match behind its search is visited, and the next search starts one byte on.
TEST(MatchSearchTest, VisitsAMatchBehindItsSearchAndGoesOnOneByteFurther) {
  const struct {
    const char* pattern;
    const char* text;
    const char* matches;  // Describe's lines
  } kCases[] = {
      // [1,4) is found by the search from 3: \K in the look-behind moved its start back
      {"(?<=\\K..)x", "aaxx", "[0,3) \n[1,4) \n"},
      // the searches from 1, 2 and 3 each return a match that ends at their start or before
      {"(?<=(*SKIP)\\w)(\\w)", "ab w", "[1,2) [1,2) \n[1,2) [1,2) \n[1,2) [1,2) \n"},
      {"|(?<=(*SKIP).)", "ab w",
       "[0,0) \n[1,1) \n[0,0) \n[2,2) \n[1,1) \n[3,3) \n[2,2) \n[4,4) \n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pattern);
    const MatchList found = MatchSearchMatches(boost::regex(c.pattern), OnHeap(c.text));
    EXPECT_EQ(Describe(found), c.matches);
  }
}

}  // namespace
}  // namespace Velmoric
