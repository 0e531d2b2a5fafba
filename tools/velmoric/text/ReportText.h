// How the tool's reports write what they tell of: a rule's name and place, a duration, and the
// line of a script's byte. Every command writes them alike.
#ifndef VELMORIC_TOOLS_TEXT_REPORTTEXT_H
#define VELMORIC_TOOLS_TEXT_REPORTTEXT_H

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace Velmoric {

// A rule: by its Token's name, and where it stands in its file.

// Token "name", the name escaped as text from a file is: it can hold any byte.
std::string TokenLabel(const std::string& name);

// Token "name" (line N): a rule among the others of the file a report is about.
std::string TokenLabelOnLine(const std::string& name, int line);

// Token "name" (FILE:N), with file as the report shows it.
std::string TokenLabelInFile(const std::string& name, const std::string& file, int line);

// FILE:N: label: where a rule stands in its file, at the head of a message about it.
std::string RulePlace(const std::string& file, int line, const std::string& label);

// A duration: "0.05 ms" below a second, "1.25 s" from one on.
std::string FormatDuration(std::chrono::steady_clock::duration duration);

// The lines of a script as the reports count them: from 1, each ending at a line feed.

// An index of where each line of a text starts.
class ScriptLines {
 public:
  explicit ScriptLines(const std::string& text);
  size_t count() const noexcept { return starts_.size(); }
  // The line of the byte at position.
  size_t Line(size_t position) const;
  size_t Start(size_t line) const { return starts_[line - 1]; }
  size_t End(size_t line) const { return line < starts_.size() ? starts_[line] : textLength_; }

 private:
  std::vector<size_t> starts_;
  size_t textLength_ = 0;
};

// The line of the byte at position in text, counted without an index: for one message.
size_t LineOf(const std::string& text, size_t position);

}  // namespace Velmoric

#endif
