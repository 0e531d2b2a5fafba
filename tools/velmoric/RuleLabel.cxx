// A rule's name and place, alike in every report.
#include "tools/velmoric/RuleLabel.h"

#include "tools/velmoric/DisplayText.h"

namespace Velmoric {

std::string TokenLabel(const std::string& name) {
  return "Token \"" + DisplayLine(name) + "\"";
}

std::string TokenLabelOnLine(const std::string& name, int line) {
  return TokenLabel(name) + " (line " + std::to_string(line) + ")";
}

std::string TokenLabelInFile(const std::string& name, const std::string& file, int line) {
  return TokenLabel(name) + " (" + file + ":" + std::to_string(line) + ")";
}

std::string RulePlace(const std::string& file, int line, const std::string& label) {
  return file + ":" + std::to_string(line) + ": " + label;
}

}  // namespace Velmoric
