// Reading Token elements: style numbers, acceptance and rejection.
#include "rules/TokenRule.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

namespace Velmoric {
namespace {

// Parses one element and keeps the document alive for it.
class Element {
 public:
  explicit Element(const std::string& xml) {
    // EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_EQ(document_.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
  }
  const tinyxml2::XMLElement& get() const { return *document_.FirstChildElement(); }

 private:
  tinyxml2::XMLDocument document_;
};

// The value is pasted into the XML as written. For an unreadable value, style is the 0 a rejected
// record keeps.
struct StyleCase {
  const char* value;
  bool readable;
  int32_t style;
};

TEST(TokenRuleTest, ReadsStyleNumbersAsTheRuleFileDoes) {
  // Numbers wrap modulo 4294967296: -2147483649 plus that is 2147483647, which is INT32_MAX, and
  // 0xFFFFFFFF has the bits of -1. Reading stops at the first character that cannot belong to the
  // number, so "7abc" is 7 and "0x-1" is the 0 before the x.
  const StyleCase cases[] = {
      {"7", true, 7},
      {"  7", true, 7},
      {"+7", true, 7},
      {"7abc", true, 7},
      {"0x1F", true, 31},
      {" 0X1f", true, 31},
      {"0x001F", true, 31},
      {"-3", true, -3},
      {"0xFFFFFFFF", true, -1},
      {"0x80000000", true, INT32_MIN},
      {"-2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX},
      {"300", true, 300},
      {" 7abc", true, 7},
      {"&#9;&#10;&#13;7", true, 7},
      // Beyond 32 bits, where the C libraries differ: the low 32 bits of the number written.
      {"4294967296", true, 0},
      {"-2147483649", true, INT32_MAX},
      {"0x100000000", true, 0},
      {"99999999999999999999", true, 1661992959},
      {"0x1234567890ABCDEF", true, static_cast<int32_t>(0x90ABCDEF)},
      // No hexadecimal digit after 0x: the 0 before it.
      {"0x", true, 0},
      {"0xg", true, 0},
      {"0x-1", true, 0},
      {"", false, 0},
      {"abc", false, 0},
      {"x7", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"+-7", false, 0},
      {"- 7", false, 0},
      {"\xC2\xA0"
       "7",
       false, 0},  // no byte from 0x80 upward is white space
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(std::string("lightStyle=\"") + c.value + "\"");
    // The parser resolves character references before the style is read, so "&#9;" reaches it as a
    // real tab. Written raw, a tab or line end could be turned into a space by XML's attribute
    // normalisation. A new case must not hold a bare double quote, which would end the attribute.
    Element token(std::string("<Token name=\"n\" type=\"NORMAL\" regex=\"a\" lightStyle=\"") +
                  c.value + "\"/>");
    const TokenRule rule = ParseTokenRule(token.get(), kLightStyleAttribute);
    // Name, type and regex are present in each case, so validity hangs on the number alone.
    EXPECT_EQ(rule.valid, c.readable);
    // The style cannot tell failure from zero: "4294967296" and "abc" both give 0, and only valid
    // separates them.
    EXPECT_EQ(rule.style, c.style);
  }
}

// One element is read twice, once for each style attribute, so the two results can differ only
// through lightStyle and darkStyle.
struct AcceptanceCase {
  const char* xml;
  TokenRuleStatus light;
  TokenRuleStatus dark;
};

TEST(TokenRuleTest, AcceptsOrRejectsWithTheReason) {
  using S = TokenRuleStatus;
  // Where an element has two faults, the expected status fixes which one is reported. The type "
  // DELIMETER" is unknown in light, but in dark, where darkStyle is absent as well, the answer is
  // missingStyle: the absent attribute wins over the unknown type. Present but empty differs from
  // absent: an empty name or regex is accepted, while an empty style is unreadable, not missing.
  const AcceptanceCase cases[] = {
      {R"(<Token name="n" type="NORMAL" regex="a" lightStyle="1" darkStyle="2"/>)", S::accepted,
       S::accepted},
      {R"(<Token name="n" type="normal" regex="a" lightStyle="1" darkStyle="2"/>)", S::unknownType,
       S::unknownType},
      {R"(<Token name="n" type="NORMAL " regex="a" lightStyle="1" darkStyle="2"/>)", S::unknownType,
       S::unknownType},
      {R"(<Token name="n" type=" DELIMETER" start="a" end="b" lightStyle="1"/>)", S::unknownType,
       S::missingStyle},
      {R"(<Token name="n" type="NORMAL" lightStyle="1" darkStyle="2"/>)", S::missingRegex,
       S::missingRegex},
      {R"(<Token name="n" type="DELIMETER" start="a" regex="x" lightStyle="1" darkStyle="2"/>)",
       S::missingEnd, S::missingEnd},
      {R"(<Token name="n" type="DELIMETER" end="b" lightStyle="1" darkStyle="2"/>)",
       S::missingStart, S::missingStart},
      {R"(<Token name="n" type="NORMAL" regex="a" lightStyle="1"/>)", S::accepted, S::missingStyle},
      {R"(<Token name="n" type="NORMAL" regex="a" darkStyle="1"/>)", S::missingStyle, S::accepted},
      {R"(<Token type="NORMAL" regex="a" lightStyle="1" darkStyle="2"/>)", S::missingName,
       S::missingName},
      {R"(<Token name="n" regex="a" lightStyle="1" darkStyle="2"/>)", S::missingType,
       S::missingType},
      {R"(<Token name="n" type="NORMAL" regex="a" lightStyle="" darkStyle="x7"/>)",
       S::unreadableStyle, S::unreadableStyle},
      // Attribute names are case-sensitive.
      {R"(<Token Name="n" type="NORMAL" regex="a" lightstyle="1" darkStyle="2"/>)", S::missingName,
       S::missingName},
      {R"(<Token name="" type="NORMAL" regex="" lightStyle="0" darkStyle="0"/>)", S::accepted,
       S::accepted},
  };
  for (const AcceptanceCase& c : cases) {
    SCOPED_TRACE(c.xml);
    Element token(c.xml);
    // A record for each read, so that nothing from the light one can show up in the dark one.
    TokenRule light;
    TokenRule dark;
    const TokenRuleStatus lightStatus = ReadTokenRule(token.get(), kLightStyleAttribute, light);
    const TokenRuleStatus darkStatus = ReadTokenRule(token.get(), kDarkStyleAttribute, dark);
    // The name is printed because gtest has no readable form of its own for a scoped enum.
    EXPECT_EQ(lightStatus, c.light) << TokenRuleStatusName(lightStatus);
    EXPECT_EQ(darkStatus, c.dark) << TokenRuleStatusName(darkStatus);
    // ParseTokenRule gives no reason, only valid, which must agree with the status ReadTokenRule
    // returned for the same attribute.
    EXPECT_EQ(ParseTokenRule(token.get(), kLightStyleAttribute).valid, c.light == S::accepted);
  }
}

TEST(TokenRuleTest, RejectedRecordKeepsEveryInitialValue) {
  // Everything but the regex is present and readable: nothing of it may leak into the record.
  Element token(R"(<Token name="n" type="NORMAL" start="s" end="e" lightStyle="9"/>)");
  // A reader that filled the record as it went would leave the name "n" or the style 9 behind when
  // it reached the missing regex.
  const TokenRule rule = ParseTokenRule(token.get(), kLightStyleAttribute);
  EXPECT_FALSE(rule.valid);
  EXPECT_EQ(rule.name, "");
  EXPECT_EQ(rule.type, "");
  EXPECT_EQ(rule.style, 0);
  EXPECT_EQ(rule.start, "");
  EXPECT_EQ(rule.end, "");
  EXPECT_EQ(rule.regex, "");
}

TEST(TokenRuleTest, KeepsOnlyTheFieldsOfItsType) {
  Element normal(
      R"(<Token name="Strings" type="NORMAL" start="s" end="e" regex="&quot;[^&quot;]*&quot;" lightStyle="23" darkStyle="24"/>)");
  // The element has both styles, 23 and 24; asking for the dark one must give 24.
  const TokenRule rule = ParseTokenRule(normal.get(), kDarkStyleAttribute);
  EXPECT_TRUE(rule.valid);
  EXPECT_EQ(rule.name, "Strings");
  EXPECT_EQ(rule.type, "NORMAL");
  EXPECT_EQ(rule.style, 24);
  // The start and end written on a NORMAL element are dropped without rejecting it.
  EXPECT_EQ(rule.start, "");
  EXPECT_EQ(rule.end, "");
  EXPECT_EQ(rule.regex, "\"[^\"]*\"");  // entity references resolved

  Element delimiter(
      R"(<Token name="Block" type="DELIMETER" start="/*" end="*/" regex="x" lightStyle="27"/>)");
  // Read as light because the element has no darkStyle; a dark read would be rejected for the
  // missing style.
  const TokenRule block = ParseTokenRule(delimiter.get(), kLightStyleAttribute);
  EXPECT_TRUE(block.valid);
  EXPECT_EQ(block.type, "DELIMETER");
  EXPECT_EQ(block.start, "/*");
  EXPECT_EQ(block.end, "*/");
  // The regex "x" was present in the element but means nothing for a DELIMETER.
  EXPECT_EQ(block.regex, "");
}

}  // namespace
}  // namespace Velmoric
