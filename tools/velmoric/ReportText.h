// The pieces that the tool's reports share: a rule's label, a time, the lines of a script.
#ifndef VELMORIC_TOOLS_REPORTTEXT_H
#define VELMORIC_TOOLS_REPORTTEXT_H

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace Velmoric {

// Token "name", the name escaped as text from a file is: it can hold any byte.
std::string TokenLabel(const std::string& name);

// "FILE:N: label": where a rule stands in its file, for a message about it.
std::string RulePlace(const std::string& rulesName, int line, const std::string& label);

// What a runaway stage means in the editor and the way out of it, for the watchdog's messages.
extern const char* const kFreezeInTheEditor;

// "0.05 ms" below a second, "1.25 s" from one on.
std::string FormatTime(std::chrono::steady_clock::duration duration);

// Line numbers from 1, a line ending at each line feed.
class ScriptLines {
 public:
  explicit ScriptLines(const std::string& text);
  size_t count() const noexcept { return starts_.size(); }
  // The line of the byte at position.
  size_t Of(size_t position) const;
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
