// Finding the rules element and reading its Token children.
#include "rules/RuleDocument.h"

#include <tinyxml2.h>

#include <utility>

namespace Velmoric {

namespace {

size_t CountChildElements(const tinyxml2::XMLElement& element) {
  size_t count = 0;
  for (auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    ++count;
  }
  return count;
}

}  // namespace

const tinyxml2::XMLElement* FindRulesElement(const tinyxml2::XMLDocument& document) {
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  return root ? root->FirstChildElement("Velmoric") : nullptr;
}

std::vector<TokenRule> ReadRuleTable(const tinyxml2::XMLElement* rules, bool dark,
                                     std::vector<const tinyxml2::XMLElement*>* elements) {
  std::vector<TokenRule> table;
  if (!rules) return table;
  // Room for every child element, whatever its name: only Token elements can yield rules.
  table.reserve(CountChildElements(*rules));
  const char* styleAttribute = dark ? kDarkStyleAttribute : kLightStyleAttribute;
  for (auto* token = rules->FirstChildElement("Token"); token;
       token = token->NextSiblingElement("Token")) {
    TokenRule rule = ParseTokenRule(*token, styleAttribute);
    if (!rule.valid) continue;
    table.push_back(std::move(rule));
    if (elements) elements->push_back(token);
  }
  return table;
}

}  // namespace Velmoric
