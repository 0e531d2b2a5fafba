// TokenRule: one Token element of the rule document, read for one theme.
#ifndef VELMORIC_RULES_TOKENRULE_H
#define VELMORIC_RULES_TOKENRULE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace Velmoric {

// A plain value that owns its texts, so it outlives the XML document it was read from.
// Either complete (valid) or entirely at its initial values.
struct TokenRule {
  bool valid = false;
  std::string name;
  std::string type;  // "NORMAL" or "DELIMETER"
  // From the theme's style attribute (ReadStyleNumber), unchecked: the editor keeps the low 8
  // bits.
  int32_t style = 0;
  std::string start;  // DELIMETER rules only
  std::string end;    // DELIMETER rules only
  std::string regex;  // NORMAL rules only
};

// Style attribute names, chosen by the host's theme.
inline constexpr const char* kLightStyleAttribute = "lightStyle";
inline constexpr const char* kDarkStyleAttribute = "darkStyle";
inline constexpr const char* kNormalType = "NORMAL";
inline constexpr const char* kDelimiterType = "DELIMETER";  // the file format's own spelling

// Why a Token element was accepted or rejected. The plug-in never reports it; tools and tests do.
enum class TokenRuleStatus {
  accepted,
  missingName,
  missingType,
  missingStyle,
  unreadableStyle,
  unknownType,
  missingRegex,
  missingStart,
  missingEnd,
  count  // sentinel, keep last
};

// A short English description of the status, such as "missing regex".
const char* TokenRuleStatusName(TokenRuleStatus status) noexcept;

// Reads element for the style attribute styleAttribute ("lightStyle" or "darkStyle").
// On acceptance fills rule and returns accepted; otherwise returns the first reason found
// and leaves rule untouched.
TokenRuleStatus ReadTokenRule(const tinyxml2::XMLElement& element, const char* styleAttribute,
                              TokenRule& rule);

// Reads element for styleAttribute; a rejected element gives a record with valid false.
TokenRule ParseTokenRule(const tinyxml2::XMLElement& element, const char* styleAttribute);

}  // namespace Velmoric

#endif
