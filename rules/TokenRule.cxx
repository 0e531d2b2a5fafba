// Reading of Token elements into TokenRule records.
#include "rules/TokenRule.h"

#include "rules/StyleNumber.h"

#include <tinyxml2.h>

#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace Velmoric {

namespace {

// Turns one XML Token element into a TokenRule for the chosen style attribute. ReadTokenRule
// checks the attributes in a fixed order and returns the first failure as a status; ParseTokenRule
// drops that status and leaves only the valid flag. The status value is the index into this table,
// so the texts follow the order of the enumerators.
constexpr const char* kStatusNames[] = {
    "accepted",
    "missing name",
    "missing type",
    "missing style attribute",
    "style number cannot be read",
    "unknown type",
    "missing regex",
    "missing start",
    "missing end",
};
static_assert(std::size(kStatusNames) == static_cast<size_t>(TokenRuleStatus::count),
              "kStatusNames must match TokenRuleStatus");

// Compares the characters, where == on the pointers would compare addresses; neither argument may
// be null.
bool Equal(const char* a, const char* b) noexcept {
  return std::string_view(a) == std::string_view(b);
}

}  // namespace

const char* TokenRuleStatusName(TokenRuleStatus status) noexcept {
  const auto index = static_cast<size_t>(status);
  // The sentinel count equals the table's size, so it gets the fallback text too.
  return index < std::size(kStatusNames) ? kStatusNames[index] : "unknown status";
}

TokenRuleStatus ReadTokenRule(const tinyxml2::XMLElement& element, const char* styleAttribute,
                              TokenRule& rule) {
  const char* name = element.Attribute("name");
  const char* type = element.Attribute("type");
  const char* styleText = element.Attribute(styleAttribute);
  if (!name) return TokenRuleStatus::missingName;
  if (!type) return TokenRuleStatus::missingType;
  if (!styleText) return TokenRuleStatus::missingStyle;
  const std::optional<int32_t> style = ReadStyleNumber(styleText);
  if (!style) return TokenRuleStatus::unreadableStyle;

  // Filled apart from rule and moved over only at the end, so a rejection below cannot leave the
  // caller's record half written.
  TokenRule read;
  if (Equal(type, kNormalType)) {
    const char* regex = element.Attribute("regex");
    // Only an absent attribute is rejected: regex="" gives a non-null empty string and is
    // accepted.
    if (!regex) return TokenRuleStatus::missingRegex;
    read.regex = regex;
  } else if (Equal(type, kDelimiterType)) {
    const char* start = element.Attribute("start");
    const char* end = element.Attribute("end");
    if (!start) return TokenRuleStatus::missingStart;
    if (!end) return TokenRuleStatus::missingEnd;
    read.start = start;
    read.end = end;
  } else {
    return TokenRuleStatus::unknownType;
  }
  read.valid = true;
  read.name = name;
  read.type = type;
  read.style = *style;
  rule = std::move(read);
  return TokenRuleStatus::accepted;
}

TokenRule ParseTokenRule(const tinyxml2::XMLElement& element, const char* styleAttribute) {
  TokenRule rule;
  // The status can be dropped, as a rejected rule keeps its initial values.
  ReadTokenRule(element, styleAttribute, rule);
  return rule;
}

}  // namespace Velmoric
