// The built-in rule document: its bytes, its rules and the styles it declares.
#include "rules/DefaultRuleDocument.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <set>
#include <string>

#include "rules/ComputeStyleMap.h"
#include "rules/RuleDocument.h"

namespace Velmoric {
namespace {

// The figures pin the document byte for byte in size, so an edit to it must update them too. With
// 84 line feeds and none after the closing tag, the text has 85 lines.
TEST(DefaultRuleDocumentTest, HasTheExactLayout) {
  const std::string_view text = defaultRuleDocument;
  EXPECT_EQ(text.size(), 5656u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 84);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 0);
  // The cast matters where char is signed: a byte of 0x80 or more would be negative there and pass
  // the comparison.
  EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  EXPECT_EQ(text.substr(0, 26), "<NotepadPlus version=\"2\">\n");
  EXPECT_EQ(text.substr(text.size() - 15), "\n</NotepadPlus>");
  // Goes through data() because indexing the view itself at its size is out of range.
  EXPECT_EQ(text.data()[text.size()], '\0');  // a zero byte follows, outside the text
}

// The regex is the pattern after XML decoding, as the rule table holds it, not as the document
// spells it.
struct ExpectedRule {
  const char* name;
  const char* regex;
  int32_t light;
  int32_t dark;
};

// The order is part of what is checked, since a later rule paints over an earlier one. In
// "function foo(" the name foo gets 1 from Variables, 19 from Function Calls and at last 21 from
// Function Names; moving Function Names ahead of Function Calls would leave it at 19.
constexpr ExpectedRule kRules[] = {
    {"Variables", R"(([a-zA-Z_][\w]*)[\t ]*)", 1, 2},
    {"Controls", R"(\b(if|else|for|in|return)\b)", 3, 4},
    {"This", R"(\b(this)\b)", 5, 6},
    {"Booleans", R"(\b(true|false)\b)", 7, 8},
    {"Decimals", R"(\b[0-9]+\b)", 9, 10},
    {"Hexadecimals", R"(\b(0x[a-fA-F0-9]+)\b)", 11, 12},
    {"Class", R"((\bclass\b)[\t ]*[a-zA-Z_][\w]*)", 13, 14},
    {"Class Name", R"(\bclass\b[\t ]*([a-zA-Z_][\w]*))", 15, 16},
    {"Function", R"((\bfunction\b)[\t ]*[a-zA-Z_][\w]*\()", 17, 18},
    {"Function Calls", R"(([a-zA-Z_][\w]*)\()", 19, 20},
    {"Function Names", R"(\bfunction\b[\t ]*([a-zA-Z_][\w]*)\()", 21, 22},
    {"Strings", R"(\"[^\"]*\")", 23, 24},
    {"Line Comments", R"(//[^\n\r]*)", 25, 26},
    {"Block Comments", R"(/\*[\s\S]*?\*/)", 27, 28},
    {"Header ID Key", R"((^|\n|\r)//[ \t]*(#ID)[ \t]*=[ \t]*\d+[ \t]*(\n|\r|$))", 29, 30},
    {"Header ID Value", R"((^|\n|\r)//[ \t]*#ID[ \t]*=[ \t]*(\d+)[ \t]*(\n|\r|$))", 31, 36},
    {"Header MinimumVersion Key",
     R"((^|\n|\r)//[ \t]*(#MinimumVersion)[ \t]*=[ \t]*\d+(\.\d)?[ \t]*(\n|\r|$))", 38, 39},
    {"Header MinimumVersion Value",
     R"((^|\n|\r)//[ \t]*#MinimumVersion[ \t]*=[ \t]*(\d+(\.\d)?)[ \t]*(\n|\r|$))", 40, 41},
};

class DefaultRulesTest : public testing::Test {
 protected:
  // Parses afresh for each test. A failed ASSERT here keeps the test body from running, so the
  // tests can use root_ without checking it. It points into document_, which owns the elements.
  void SetUp() override {
    ASSERT_EQ(document_.Parse(defaultRuleDocument.data(), defaultRuleDocument.size()),
              tinyxml2::XML_SUCCESS);
    root_ = document_.FirstChildElement();
    ASSERT_NE(root_, nullptr);
  }
  tinyxml2::XMLDocument document_;
  const tinyxml2::XMLElement* root_ = nullptr;
};

TEST_F(DefaultRulesTest, ReadsTheEighteenRulesInOrderInBothThemes) {
  const tinyxml2::XMLElement* rules = root_->FirstChildElement("Velmoric");
  ASSERT_NE(rules, nullptr);
  EXPECT_STREQ(rules->Attribute("version"), "v0.1.0");
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const std::vector<TokenRule> table = ReadRuleTable(rules, dark);
    // Must stop the test on a mismatch, because the loop below uses the table's size to index
    // kRules.
    ASSERT_EQ(table.size(), std::size(kRules));
    for (size_t i = 0; i < table.size(); ++i) {
      SCOPED_TRACE(kRules[i].name);
      EXPECT_TRUE(table[i].valid);
      EXPECT_EQ(table[i].name, kRules[i].name);
      EXPECT_EQ(table[i].type, "NORMAL");
      EXPECT_EQ(table[i].regex, kRules[i].regex);
      EXPECT_EQ(table[i].style, dark ? kRules[i].dark : kRules[i].light);
    }
  }
}

// The eighteen rules use 36 different numbers, a light and a dark one each. As the set also holds
// 36 and contains each of them, no entry declares a style that no rule uses. The last rules step
// around the reserved numbers: 31 pairs with 36, and the next pair is 38 and 39.
TEST_F(DefaultRulesTest, EveryRuleStyleHasAStyleEntryAndNoReservedNumberIsUsed) {
  const tinyxml2::XMLElement* type =
      root_->FirstChildElement("LexerStyles")->FirstChildElement("LexerType");
  ASSERT_NE(type, nullptr);
  EXPECT_STREQ(type->Attribute("name"), "Velmoric");
  EXPECT_STREQ(type->Attribute("desc"), "Velmoric file");
  std::set<int> declared;
  for (auto* style = type->FirstChildElement("WordsStyle"); style;
       style = style->NextSiblingElement("WordsStyle")) {
    // A missing or unreadable styleID becomes -1, which no rule uses, so it cannot pass for a
    // declared style.
    declared.insert(style->IntAttribute("styleID", -1));
  }
  EXPECT_EQ(declared.size(), 36u);
  for (const int reserved : {32, 33, 34, 35, 37}) EXPECT_EQ(declared.count(reserved), 0u);
  for (const ExpectedRule& rule : kRules) {
    EXPECT_EQ(declared.count(rule.light), 1u) << rule.name;
    EXPECT_EQ(declared.count(rule.dark), 1u) << rule.name;
  }
}

}  // namespace
}  // namespace Velmoric
