// The search for texts that freeze Notepad++, held to what the regex library itself does with
// the text a finding gives: where the finding says the library's limit stops the rule, the lex
// pass's own loop of searches stops there; where it says the work outgrows any document, the
// counted work of that text outgrows a tenth of a second.
#include "tools/velmoric/check/FreezeSearch.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/MatchSearch.h"
#include "rules/RulePattern.h"

namespace Velmoric {
namespace {

struct Shape {
  const char* pattern;
  FreezeVerdict verdict;
};

constexpr FreezeVerdict kLinear = FreezeVerdict::linear;
constexpr FreezeVerdict kSlow = FreezeVerdict::slow;
constexpr FreezeVerdict kFreezes = FreezeVerdict::freezes;

const Shape kShapes[] = {
    // Nested and overlapping repeats, the limit stopping some of them and not others: an
    // assertion that fails as it unwinds never lets the library test its limit.
    {"(a?|a)*(?!)", kFreezes},
    {"(x|x?)+(?!)", kFreezes},
    {"a|(?:x+x+)+y", kFreezes},
    {"^(a+)+b", kFreezes},
    {"(\\w+\\s?)+$", kFreezes},
    // Searches that each fail late, run from every line start over the rest of the text.
    {"(?i)^(?:\\s*(&))?", kFreezes},
    {"(^|\\G)(?!\\s*`{3,}\\s*)", kFreezes},
    // Quadratic within one search, until the library's limit stops it.
    {"([a-zA-Z_][\\w]*)\\(", kSlow},
    {"\\w*\\w*x", kSlow},
    // What looks nested or costly and is not: the library starts again past a leading run of
    // one class, and an unambiguous body backtracks once.
    {"(\\w+)\\(", kLinear},
    {"\\s*(:)\\s*", kLinear},
    {"(?:\"[^\"]*\")+", kLinear},
    {"/\\*[\\s\\S]*?\\*/", kLinear},
    {"\\b(if|else|for|in|return)\\b", kLinear},
    // Programs the walk through the compiled pattern must take in its stride: a pattern that
    // matches no character, back-references, calls, conditionals, \K and look-behinds.
    {"(?:(||||||))", kLinear},
    {"(a)\\1(?1)(?(1)b|c)(?<=b)\\Kd(?>e+)(?=f)", kLinear},
};

TEST(FreezeSearchTest, FindsWhatTheLibraryDoesWithTheTextItGives) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.pattern);
    boost::regex pattern;
    CompileRulePattern(shape.pattern, pattern);
    const FreezeFinding finding = SearchFreezingText(pattern);
    EXPECT_EQ(static_cast<int>(finding.verdict), static_cast<int>(shape.verdict));
    EXPECT_LE(finding.work, kFreezeWork);
    if (finding.verdict == kLinear) continue;

    const std::string text = finding.text.Text(finding.count);
    SCOPED_TRACE(text.substr(0, 40));
    if (finding.stopped) {
      MatchSearch search(pattern, text.begin(), text.end());
      auto pass = [&search] {
        while (search.Next()) continue;
      };
      EXPECT_THROW(pass(), boost::regex_error);
    } else {
      EXPECT_TRUE(MeasurePass(pattern, text, 100'000'000).spent);
    }
  }
}

}  // namespace
}  // namespace Velmoric
