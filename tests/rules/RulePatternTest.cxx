// Which patterns a rule may have: what the regex library compiles, less what it cannot run
// safely. Each spelling is also compiled by the library itself, so that a verb the scan saw
// or missed is one the library made, or did not make, of the pattern.
#include "rules/RulePattern.h"

#include <gtest/gtest.h>

#include <string>

namespace Velmoric {
namespace {

// Backtracking verbs inside look-behinds, at any depth: the library compiles each of them.
const char* const kRefused[] = {
    "|(?<=(*SKIP).)",
    "x|(?<!(*SKIP).)",
    "(?<=(*SKIP)\\w)(\\w)",
    "(?<!(*PRUNE).)",
    "(?<=(*COMMIT)a)",
    "(?<=a(*THEN)|b)",
    "(?<=(*ACCEPT)a)",
    "(?<=a(*FAIL))",
    "(?<=a(*F))",
    "(?=(?<=(?:a(*SKIP))))",  // a look-behind inside a look-ahead
    "(?<=(?=(*SKIP)a)a)",     // a look-ahead inside a look-behind
    "(?<=a)(?<=b(*SKIP))",    // the second of two look-behinds
    "(?<=(?1))((*SKIP)a)",    // reached through a recursion
    "^.|(?<=\\b.)x|(?<=\\B.)?|(?<=\\<.)z|(?<=\\>(*SKIP).)w|(?<=$\\n)v",
};

TEST(RulePatternTest, RefusesABacktrackingVerbInsideALookBehind) {
  for (const char* source : kRefused) {
    SCOPED_TRACE(source);
    ASSERT_NO_THROW(boost::regex{source});
    boost::regex pattern;
    try {
      CompileRulePattern(source, pattern);
      ADD_FAILURE() << "accepted";
    } catch (const boost::regex_error& e) {
      EXPECT_NE(std::string(e.what()).find("inside a look-behind"), std::string::npos) << e.what();
    }
  }
}

// What the library does not take for a verb inside a look-behind, or does not mind: each
// compiles and matches as the library alone would have it.
struct Accepted {
  const char* pattern;
  const char* text;
  const char* match;  // the first match
};

const Accepted kAccepted[] = {
    {"(?<=[(*SKIP)])x", "Sx", "x"},            // a character set
    {"(?<=\\(\\*SKIP\\))x", "(*SKIP)x", "x"},  // escaped
    {"(?<=\\Q(*SKIP)\\E)x", "(*SKIP)x", "x"},  // quoted
    {"(?<=(?#(*SKIP)a)x", "ax", "x"},          // a comment
    {"(?x)(?<=a#(*SKIP)\n)x", "ax", "x"},      // a comment to the line's end
    {"a(*SKIP)b|c", "ac", "c"},                // verbs outside look-behinds: (*SKIP) skips the a
    {"(?=a(*PRUNE))ab", "ab", "ab"},
    {"(?<=a)b(*COMMIT)c", "abc", "bc"},
    {"(?<name>a(*SKIP))b", "ab", "ab"},
    {"(?<=(?1))(a)", "aa", "a"},  // a recursion, but no verb
};

TEST(RulePatternTest, AcceptsWhatTheLibraryRunsSafely) {
  for (const Accepted& accepted : kAccepted) {
    SCOPED_TRACE(accepted.pattern);
    boost::regex pattern;
    ASSERT_NO_THROW(CompileRulePattern(accepted.pattern, pattern));
    const std::string text = accepted.text;
    boost::smatch match;
    ASSERT_TRUE(boost::regex_search(text, match, pattern));
    EXPECT_EQ(match.str(0), accepted.match);
  }
}

TEST(RulePatternTest, PassesOnTheLibrarysOwnRefusal) {
  boost::regex pattern;
  EXPECT_THROW(CompileRulePattern("(?<=(*SKIP:N)a)", pattern), boost::regex_error);
  EXPECT_THROW(CompileRulePattern("(", pattern), boost::regex_error);
}

}  // namespace
}  // namespace Velmoric
