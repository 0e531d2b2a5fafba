// The style map computation: groups, empty matches, rule order and the regex library's errors.
#include "rules/ComputeStyleMap.h"
#include "tests/support/RuleAfterRule.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

namespace Velmoric {
namespace {

// A rule document whose rules element holds body.
class Rules {
 public:
  // The body is pasted in as raw XML, so a regex holding < or a double quote must arrive already
  // escaped, as &lt; or &quot;. A parse failure is reported together with the XML, but as an
  // EXPECT it does not end the test.
  explicit Rules(const std::string& body) {
    const std::string xml = "<NotepadPlus><Velmoric>" + body + "</Velmoric></NotepadPlus>";
    EXPECT_EQ(document_.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
  }
  // The pointer leads into document_, which owns every node, so it must not be used after this
  // Rules object is gone. The loops below therefore keep a named Rules for the whole of each case.
  const tinyxml2::XMLElement* element() const {
    return document_.FirstChildElement()->FirstChildElement("Velmoric");
  }

 private:
  tinyxml2::XMLDocument document_;
};

// Builds one NORMAL rule without escaping the regex. The default dark style of -100 is expected by
// no case, so a light-mode map that took darkStyle by mistake would show it at once.
std::string Token(const std::string& regex, int light, int dark = -100) {
  return "<Token name=\"r" + std::to_string(light) + "\" type=\"NORMAL\" regex=\"" + regex +
         "\" lightStyle=\"" + std::to_string(light) + "\" darkStyle=\"" + std::to_string(dark) +
         "\"/>";
}

// Copies the whole map, entry 0 included, so a map for length n compares against n + 1 numbers.
std::vector<int32_t> Entries(const StyleMap& map) {
  return std::vector<int32_t>(map.data(), map.data() + map.size());
}

struct MapCase {
  const char* what;
  std::string rules;
  std::string text;
  // The length sets the size of the map and may exceed the text: "ab" with length 4 still gives
  // five entries, the last two 0.
  int32_t length;
  bool dark;
  // Byte p of the text is found at entry p + 1, and entry 0 is 0 in every case here.
  std::vector<int32_t> entries;  // the whole map, entry 0 first
};

// Two cases traced. "a(b)c(d)?" on "abcabcd" matches bytes 0-2 and 3-6; only the groups paint, b
// at bytes 1 and 4 and d at byte 6, hence entries 2, 5 and 7. "(?=a\Kb)|b" on "abab" first matches
// with start 1 and end 0, which paints nothing; the search resumes at byte 1, where the plain b
// paints entry 2, and the same happens again from byte 2 for entry 4.
TEST(ComputeStyleMapTest, MapsTheBytesThatEachRuleCovers) {
  const MapCase cases[] = {
      {"no rules", "", "abc", 3, false, {0, 0, 0, 0}},
      {"empty text", Token("a", 5), "", 0, false, {0}},
      {"whole matches, entry k is byte k - 1",
       Token("a", 5),
       "banana",
       6,
       false,
       {0, 0, 5, 0, 5, 0, 5}},
      {"a match whose only group is unmatched writes nothing",
       Token("(x)|a", 5),
       "ab",
       2,
       false,
       {0, 0, 0}},
      {"a repeated group holds its last repetition",
       Token("(a)+", 5),
       "aaab",
       4,
       false,
       {0, 0, 0, 5, 0}},
      {"groups only, never the whole match",
       Token("a(b)c(d)?", 5),
       "abcabcd",
       7,
       false,
       {0, 0, 5, 0, 0, 5, 0, 5}},
      {"empty matches write nothing", Token("\\b", 5), "ab cd", 5, false, {0, 0, 0, 0, 0, 0}},
      {"the later rule wins", Token("[a-z]+", 1) + Token("b", 2), "abc", 3, false, {0, 1, 2, 1}},
      {"swapped rules swap the outcome",
       Token("b", 2) + Token("[a-z]+", 1),
       "abc",
       3,
       false,
       {0, 1, 1, 1}},
      {"a DELIMETER rule changes nothing",
       Token("a", 1) + R"(<Token name="d" type="DELIMETER" start="a" end="c" lightStyle="7"/>)" +
           Token("c", 3),
       "abc",
       3,
       false,
       {0, 1, 0, 3}},
      {"elements of other names are skipped",
       Token("a", 1) + R"(<Rule name="x" type="NORMAL" regex="b" lightStyle="7"/><!-- c -->)" +
           Token("c", 3),
       "abc",
       3,
       false,
       {0, 1, 0, 3}},
      {"dark mode takes darkStyle", Token("b", 2, 12), "abc", 3, true, {0, 0, 12, 0}},
      {"a rule without darkStyle is no rule in dark mode",
       R"(<Token name="l" type="NORMAL" regex="a" lightStyle="4"/>)" + Token("c", 3, 13),
       "abc",
       3,
       true,
       {0, 0, 0, 13}},
      {"style numbers pass unchanged",
       Token("a", 300) + Token("b", -3),
       "ab",
       2,
       false,
       {0, 300, -3}},
      {"a text shorter than the length leaves the rest 0",
       Token(".", 5),
       "ab",
       4,
       false,
       {0, 5, 5, 0, 0}},
      {"a refused pattern contributes nothing, the others apply",
       Token("a", 1) + Token("(", 2) + Token("c", 3),
       "abc",
       3,
       false,
       {0, 1, 0, 3}},
      {"^ and $ see line breaks and the text's ends",
       Token("^x|x$", 5),
       "xax\nxbx",
       7,
       false,
       {0, 5, 0, 5, 0, 5, 0, 5}},
      {"a search sees the bytes before its start",
       Token("a|\\bb|^b", 5),
       "ab",
       2,
       false,
       {0, 5, 0}},
      {"\\K in a look-ahead moves a start past its end: nothing written, later rules apply",
       Token("a(?=b\\Kc)", 5) + Token("c", 6),
       "abcabc",
       6,
       false,
       {0, 0, 0, 6, 0, 0, 6}},
      {"a match whose start lies past its end still paints its groups",
       Token("(a)(?=b\\K(c))", 5),
       "abc",
       3,
       false,
       {0, 5, 0, 5}},
      {"a match that consumes nothing and is not empty: the search goes on a byte further",
       Token("(?=a\\Kb)", 5) + Token("(?=a\\Kb)|b", 6),
       "abab",
       4,
       false,
       {0, 0, 6, 0, 6}},
      {"a match found again from its end is painted once and the rule ends",
       Token("(?<=\\Kab)", 5) + Token("b", 6),
       "ab",
       2,
       false,
       {0, 5, 6}},
      {"a match found twice paints the same",
       Token("(?=(p)q\\Kr)", 5),
       "pqr pqr",
       7,
       false,
       {0, 5, 0, 0, 0, 5, 0, 0}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.what);
    Rules rules(c.rules);
    EXPECT_EQ(Entries(ComputeStyleMap(rules.element(), c.dark, c.length, c.text)), c.entries);
    // The plain painter is held to the same literal entries. This is what lets a later test use
    // its result as the expected map for inputs too large to write out by hand.
    EXPECT_EQ(Entries(PaintRuleAfterRule(rules.element(), c.dark, c.length, c.text)), c.entries);
  }
}

// A null element counts as having no rules: the map still gets its full size, length + 1, whatever
// the text holds.
TEST(ComputeStyleMapTest, MissingRulesElementGivesZeros) {
  EXPECT_EQ(Entries(ComputeStyleMap(nullptr, false, 3, "abc")), (std::vector<int32_t>{0, 0, 0, 0}));
}

// Records what the computation reports, for the tools' view of a colouring.
struct Recorder final : StyleMapObserver {
  // Position is a zero-based byte offset, not a map entry: a span at position 1 with length 1 is
  // seen in entry 2. The equality operator is needed to compare whole vectors of spans.
  struct Span {
    size_t rule, position, length;
    bool operator==(const Span& o) const {
      return rule == o.rule && position == o.position && length == o.length;
    }
  };
  // Spans are kept in the order of the calls, including those that a later rule paints over, so
  // the list tells more than the finished map.
  std::vector<Span> spans;
  std::vector<std::pair<size_t, RuleFailure>> failures;
  void SpanWritten(size_t rule, size_t position, size_t length) override {
    spans.push_back({rule, position, length});
  }
  // Keeps the rule's index and the kind of failure; the text passed as third argument is dropped.
  void RuleFailed(size_t rule, RuleFailure failure, const char*) override {
    failures.emplace_back(rule, failure);
  }
};

TEST(ComputeStyleMapTest, ObserverSeesEverySpanInOrderAndTheSameMap) {
  // The middle rule does not compile, yet it keeps index 1, so the last rule reports as 2. On "abc
  // " rule 0 writes bytes 0-2, then rule 2 writes b through its first group and c through its
  // second.
  Rules rules(Token("[a-z]+", 1) + Token("(", 9) + Token("(b)|(c)", 2));
  Recorder recorder;
  const StyleMap observed = ComputeStyleMap(rules.element(), false, 4, "abc ", &recorder);
  // Passing an observer must not alter the result, so the same input is computed again without
  // one.
  EXPECT_EQ(Entries(observed), Entries(ComputeStyleMap(rules.element(), false, 4, "abc ")));
  EXPECT_EQ(recorder.spans, (std::vector<Recorder::Span>{{0, 0, 3}, {2, 1, 1}, {2, 2, 1}}));
  // ASSERT rather than EXPECT, because the lines after it index the first element.
  ASSERT_EQ(recorder.failures.size(), 1u);
  EXPECT_EQ(recorder.failures[0].first, 1u);
  EXPECT_EQ(recorder.failures[0].second, RuleFailure::patternRefused);
}

// A table handed over, as the tool reads it once: painted in its own order, a DELIMETER rule
// keeping its place, so that the observer's indices name the table's rules.
TEST(ComputeStyleMapTest, PaintsATableItIsGivenInItsOrder) {
  // Fills in a rule by hand, with no XML involved, so valid has to be set here.
  auto rule = [](const char* type, const char* regex, int32_t style) {
    TokenRule made;
    made.valid = true;
    made.name = regex;
    made.type = type;
    made.style = style;
    made.regex = regex;
    return made;
  };
  // On "abcd" the first rule gives b style 4, the third covers a to c with 5, and the last gives c
  // style 7. The 4 is painted over and d stays 0, which makes 0, 5, 5, 7, 0. The spans carry
  // indices 0, 2 and 3, since the DELIMETER rule occupies 1 without writing.
  const std::vector<TokenRule> table = {rule(kNormalType, "b+", 4), rule(kDelimiterType, "", 6),
                                        rule(kNormalType, "[a-c]+", 5), rule(kNormalType, "c", 7)};
  Recorder recorder;
  const StyleMap map = PaintRuleTable(table, 4, "abcd", &recorder);
  EXPECT_EQ(Entries(map), (std::vector<int32_t>{0, 5, 5, 7, 0}));
  EXPECT_EQ(recorder.spans, (std::vector<Recorder::Span>{{0, 1, 1}, {2, 0, 3}, {3, 2, 1}}));
  EXPECT_TRUE(recorder.failures.empty());
}

// The map must be the one that writing every span straight into it, rule after rule, gives:
// long matches under later rules, captures ahead of or behind their match, rules that stop
// early, and as many rules as one, two or four bytes of rule index hold.
TEST(ComputeStyleMapTest, GivesTheMapOfPaintingRuleAfterRule) {
  // Rule k matches runs of exactly k % 7 + 1 letters and paints them with style k, so neighbouring
  // rules cut the text at different places. With 255 rules, the last (k = 254) takes three letters
  // at a time: in the 26-letter word it covers bytes 0-23, and bytes 24 and 25 keep style 253 from
  // the rule before, which takes pairs.
  auto manyRules = [](int count) {
    std::string rules;
    for (int k = 0; k < count; ++k) rules += Token("[a-z]{" + std::to_string(k % 7 + 1) + "}", k);
    return rules;
  };
  // The string literal contains //, so the comment rule, coming after the string rule, paints over
  // part of what that one wrote.
  const std::string script =
      "/* block\n comment */ func main() {\n  if (x == 0x1F) return \"a // b\"; // note\n}\n";
  // There is no expected map in a case; the loop below takes it from the plain painter.
  struct Case {
    const char* what;
    std::string rules;
    std::string text;
  } cases[] = {
      {"a long match under later rules",
       Token("/\\*[\\s\\S]*?\\*/", 1) + Token("[a-z]+", 2) + Token("\\s+", 3),
       "ab /* cd ef\n gh */ ij /* kl"},
      {"default-like rules",
       Token("\\b[a-z]+\\b", 1) + Token("\\b(func|if|return)\\b", 2) +
           Token("\\b(0x[0-9A-F]+|\\d+)\\b", 3) + Token("&quot;[^&quot;]*&quot;", 4) +
           Token("//.*", 5) + Token("/\\*[\\s\\S]*?\\*/", 6),
       script},
      {"a capture ahead of its match", Token("(?=(\\w\\w\\w))\\w", 1) + Token("b", 2), "abcdef ab"},
      {"a capture behind its match", Token("(x)|(?&lt;=(abx))c", 1) + Token("a", 2), "abxc abxc"},
      {"a look-behind capture under other rules",
       Token("\\w+", 1) + Token("(?&lt;=(\\w))\\(", 2) + Token("\\(", 3), "f(x) g (y)(z)"},
      {"groups out of order and nested", Token("(?=.(b))(a)((c)d)?", 1) + Token("c", 2),
       "abcd acd abab"},
      {"empty matches", Token("\\b", 1) + Token("x*", 2) + Token("(y?)", 3), "xx yy x"},
      {"a rule that stops at the library's limit",
       Token("a|(?:x+x+)+y", 5) + Token(" ", 7) + Token("a+", 8),
       "a a " + std::string(40, 'x') + " aa a"},
      {"255 rules, one byte of rule index", manyRules(255), "abcdefghijklmnopqrstuvwxyz abc de"},
      {"256 rules, two bytes of rule index", manyRules(256), "abcdefghijklmnopqrstuvwxyz abc de"},
      {"65536 rules, four bytes of rule index", manyRules(65536), "abcdefgh ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rules rules(c.rules);
    const int32_t length = static_cast<int32_t>(c.text.size());
    const std::vector<int32_t> expected =
        Entries(PaintRuleAfterRule(rules.element(), false, length, c.text));
    EXPECT_EQ(Entries(ComputeStyleMap(rules.element(), false, length, c.text)), expected);
    Recorder recorder;
    // Run once more with an observer attached, since the map has to agree on that path too. What
    // the recorder collected is not examined here.
    EXPECT_EQ(Entries(ComputeStyleMap(rules.element(), false, length, c.text, &recorder)),
              expected);
  }
}

// The text has 46 bytes: a at 0, 2 and 45, spaces at 1, 3 and 44, and x from 4 to 43. Nested
// repeats give the library an exponential number of ways to split the x's before it can rule out a
// match.
TEST(ComputeStyleMapTest, MatchingLimitKeepsEarlierSpansAndLaterRules) {
  // The pattern colours each 'a', then runs away on the x's that no 'y' follows: the library
  // gives up with its complexity error part-way through the text.
  const std::string text = "a a " + std::string(40, 'x') + " a";
  Rules rules(Token("a|(?:x+x+)+y", 5) + Token(" ", 7));
  Recorder recorder;
  const StyleMap map =
      ComputeStyleMap(rules.element(), false, static_cast<int32_t>(text.size()), text, &recorder);
  // One failure, not one per search: the rule ends where the library gives up.
  ASSERT_EQ(recorder.failures.size(), 1u);
  EXPECT_EQ(recorder.failures[0].first, 0u);
  EXPECT_EQ(recorder.failures[0].second, RuleFailure::matchingLimit);
  // StyleOfByte takes the zero-based byte, so no offset of one is needed as with the raw entries.
  EXPECT_EQ(map.StyleOfByte(0), 5);
  EXPECT_EQ(map.StyleOfByte(2), 5);
  EXPECT_EQ(map.StyleOfByte(text.size() - 1), 0);  // past the point where the rule stopped
  // The second rule searches from the start of the text by itself, so it also paints the space at
  // byte 44, beyond the place where the first rule stopped.
  for (size_t p : {size_t{1}, size_t{3}, text.size() - 2}) EXPECT_EQ(map.StyleOfByte(p), 7);
}

}  // namespace
}  // namespace Velmoric
