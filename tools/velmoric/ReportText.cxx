// The report pieces that every command formats alike.
#include "tools/velmoric/ReportText.h"

#include <algorithm>
#include <cstdio>

#include "tools/velmoric/DisplayText.h"

namespace Velmoric {

const char* const kFreezeInTheEditor =
    "in Notepad++ the lex pass freezes the editor here, and nothing stops it (the way out: "
    "\"When a rule freezes Notepad++\" in rules.md, the rule guide)";

std::string TokenLabel(const std::string& name) {
  return "Token \"" + DisplayLine(name) + "\"";
}

std::string RulePlace(const std::string& rulesName, int line, const std::string& label) {
  return rulesName + ":" + std::to_string(line) + ": " + label;
}

std::string FormatTime(std::chrono::steady_clock::duration duration) {
  const double seconds = std::chrono::duration<double>(duration).count();
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  } else {
    // A duration just short of a second can round up here: 0.999999 s prints as "1000.00 ms".
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000);
  }
  return text;
}

ScriptLines::ScriptLines(const std::string& text) : textLength_(text.size()) {
  starts_.push_back(0);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') starts_.push_back(i + 1);
  }
}

size_t ScriptLines::Of(size_t position) const {
  return static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), position) -
                             starts_.begin());
}

size_t LineOf(const std::string& text, size_t position) {
  // A position past the end is clamped, so it yields the last line.
  const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(position, text.size()));
  return static_cast<size_t>(std::count(text.begin(), end, '\n')) + 1;
}

}  // namespace Velmoric
