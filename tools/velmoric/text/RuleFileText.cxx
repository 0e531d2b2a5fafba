// Rule file text parsed, with the message of one that is not well-formed.
#include "tools/velmoric/text/RuleFileText.h"

#include <tinyxml2.h>

#include <algorithm>

#include "tools/velmoric/text/DisplayText.h"

namespace Velmoric {

bool ParseRuleFile(const std::string& name, const std::string& text,
                   tinyxml2::XMLDocument& document, std::string& error) {
  if (document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) return true;
  error = name + ":" + std::to_string(std::max(document.ErrorLineNum(), 1)) +
          ": the rule file is not well-formed XML, so the plug-in would colour nothing: " +
          DisplayLine(document.ErrorStr());
  return false;
}

}  // namespace Velmoric
