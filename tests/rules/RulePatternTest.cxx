// Which patterns a rule may have: what the regex library compiles, less what it cannot run
// safely. Each spelling is also compiled by the library itself, so that a verb the scan saw
// or missed is one the library made, or did not make, of the pattern.
#include "rules/RulePattern.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/MatchSearch.h"
#include "rules/CountedSteps.h"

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

// Searches that never return. A pattern is refused where a search of it can reach a state that
// this library never leaves; each case says whether the library alone, without the refusal,
// never ends a scan of its text, and for a pattern taken, what the scan finds first.
const char kSkipFirst[] = "(*SKIP) can be reached before the pattern has matched any character";
const char kAcceptNested[] = "(*ACCEPT) stands inside an atomic group";

struct VerbCase {
  const char* pattern;
  const char* text;
  const char* refusal;  // part of the reason, or null for a pattern taken
  bool endlessAlone;
  const char* firstMatch = nullptr;  // of a pattern taken
};

const VerbCase kVerbCases[] = {
    // (*SKIP) where its try started: the next try starts there again, and a failing
    // assertion fails it without a step counted against the library's limit.
    {"(?!(*SKIP))", "ab", kSkipFirst, true},
    {"(*SKIP)(?!)", "ab", kSkipFirst, true},
    {"(*SKIP)(?<!a|b)", "ab", kSkipFirst, true},
    {"(?!(*SKIP)a)", "aa", kSkipFirst, true},
    {"(?=(*SKIP)(*PRUNE))", "ab", kSkipFirst, true},
    {"(?:a|)*(*SKIP)(?!)", "ab", kSkipFirst, true},   // after a repeat that matched nothing
    {"(?1)(*SKIP)(?!)(a?)", "ab", kSkipFirst, true},  // after a call that matched nothing
    // The same retrying, ended by the library's limit, since each try fails a state's test:
    // the rule never gets past it. And a (*SKIP) that leaves the search where it is.
    {"(*SKIP)(*F)", "ab", kSkipFirst, false},
    {"(?:\"[^\"]*\")?(*SKIP)(*F)|\\d+", "x 1", kSkipFirst, false},
    {"(*SKIP)", "ab", kSkipFirst, false},
    // (*ACCEPT) inside what the library runs by a nested call of its loop: the repeat around
    // it loses its count and starts again, even on an empty text.
    {"(?>(*ACCEPT))?", "", kAcceptNested, true},
    {"(?>(*ACCEPT))+", "", kAcceptNested, true},
    {"(?>(*ACCEPT)){1}", "", kAcceptNested, true},
    {"((*ACCEPT)?+)?", "ab", kAcceptNested, true},       // a possessive repeat
    {"(?(?=(*ACCEPT))|b)*", "ab", kAcceptNested, true},  // a conditional's assertion
    {"(?>(*ACCEPT))", "ab", kAcceptNested, false},       // with nothing around it to repeat
    // Taken: a verb after a look-behind that holds \K stands outside it.
    {"(?<=\\K..)x|a(*PRUNE)b", "abx", nullptr, false, "ab"},
    {"(?<=\\Ka)b|c(*COMMIT)d", "cdab", nullptr, false, "cd"},
    {"(?<=a\\K)b(*ACCEPT)", "ab", nullptr, false, "b"},
    // Taken: (*SKIP) after something matched, numbers outside strings and words, inside
    // strings with escaped quotes; (*ACCEPT) outside atomic groups.
    {"\"(?:[^\"\\\\]|\\\\.)*\"(*SKIP)(*F)|\\d+", "\"a1\" 2", nullptr, false, "2"},
    {"[a-z]+(*SKIP)(*F)|\\d+", "ab12 x3", nullptr, false, "12"},
    {"(?:\\G(?!^)|\")(?:[^\"\\\\\\n0-9]|\\\\.)*+(?:\\K[0-9]+|\"(*SKIP)(*FAIL))", "p \"q\\\"r 7\" 8",
     nullptr, false, "7"},
    {"a(*SKIP)b|c", "ac", nullptr, false, "c"},
    {"(?=a(*PRUNE))ab", "ab", nullptr, false, "ab"},
    {"a(*ACCEPT)b|c", "ac", nullptr, false, "a"},
    {"(?:a(*ACCEPT))*", "aa", nullptr, false, "a"},
    // Taken: a recursion behind (*THEN) in a look-ahead. It trips one of the library's own
    // checks in a build without NDEBUG; every build of ours defines NDEBUG, and the sanitizers'
    // run of this case holds that its path is sound without the check.
    {"((?!(?1)*(*THEN))|)*?", "ab", nullptr, false, ""},
};

// A budget far above what any search that returns takes on texts this short.
constexpr uint64_t kSearchBudget = 10'000'000;

// Scans text as the lex pass does; false when a search spends the whole budget. first gets the
// first match, if there is one.
bool ScanEnds(const boost::regex& pattern, const std::string& text, std::string& first) {
  StepBudget budget;
  const CountedStep start(text.data(), &budget);
  const CountedStep end(text.data() + text.size(), &budget);
  BasicMatchSearch<CountedStep> search(pattern, start, end);
  try {
    for (bool firstOne = true;; firstOne = false) {
      budget.left = kSearchBudget;
      if (!search.Next()) break;
      if (firstOne) first.assign(search.Match()[0].first.At(), search.Match()[0].second.At());
    }
  } catch (const StepsSpent&) {
    return false;
  } catch (const boost::regex_error&) {
    // the library's own limit: the scan ends there
  }
  return true;
}

TEST(RulePatternTest, RefusesWhatCanSearchForEverAndKeepsTheIdioms) {
  for (const VerbCase& c : kVerbCases) {
    SCOPED_TRACE(c.pattern);
    const std::string text = c.text;
    const boost::regex alone(c.pattern);
    std::string first;
    EXPECT_EQ(ScanEnds(alone, text, first), !c.endlessAlone);
    boost::regex pattern;
    if (c.refusal) {
      try {
        CompileRulePattern(c.pattern, pattern);
        ADD_FAILURE() << "accepted";
      } catch (const boost::regex_error& e) {
        EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
      }
      continue;
    }
    ASSERT_NO_THROW(CompileRulePattern(c.pattern, pattern));
    first.clear();
    ASSERT_TRUE(ScanEnds(pattern, text, first));
    EXPECT_EQ(first, c.firstMatch);
  }
}

TEST(RulePatternTest, PassesOnTheLibrarysOwnRefusal) {
  boost::regex pattern;
  EXPECT_THROW(CompileRulePattern("(?<=(*SKIP:N)a)", pattern), boost::regex_error);
  EXPECT_THROW(CompileRulePattern("(", pattern), boost::regex_error);
}

}  // namespace
}  // namespace Velmoric
