// A rule's name and place, durations with two decimals, and line numbers of a script's bytes.
#include "tools/velmoric/text/ReportText.h"

#include <algorithm>
#include <cstdio>

#include "tools/velmoric/text/DisplayText.h"

namespace Velmoric {

std::string TokenLabel(const std::string& name) {
  return "Token \"" + DisplayLine(name) + "\"";
}

std::string TokenLabelOnLine(const std::string& name, int line) {
  return TokenLabel(name) + " (line " + std::to_string(line) + ")";
}

// Only the name is escaped; file goes in as the caller passes it.
std::string TokenLabelInFile(const std::string& name, const std::string& file, int line) {
  return TokenLabel(name) + " (" + file + ":" + std::to_string(line) + ")";
}

std::string RulePlace(const std::string& file, int line, const std::string& label) {
  return file + ":" + std::to_string(line) + ": " + label;
}

std::string FormatDuration(std::chrono::steady_clock::duration duration) {
  const double seconds = std::chrono::duration<double>(duration).count();
  char text[32];
  // The unit is chosen before rounding, so 0.999999 s is written as "1000.00 ms".
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  } else {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000);
  }
  return text;
}

ScriptLines::ScriptLines(const std::string& text) : textLength_(text.size()) {
  // The first line starts at 0 even in an empty text, so starts_ is never empty. A final line feed
  // opens an empty last line: "a\nb\n" gives the starts 0, 2, 4.
  starts_.push_back(0);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') starts_.push_back(i + 1);
  }
}

size_t ScriptLines::Line(size_t position) const {
  return static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), position) -
                             starts_.begin());
}

size_t LineOf(const std::string& text, size_t position) {
  // A position past the text counts as its end. The byte at position is left out, so a line feed
  // belongs to the line it ends.
  const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(position, text.size()));
  return static_cast<size_t>(std::count(text.begin(), end, '\n')) + 1;
}

}  // namespace Velmoric
