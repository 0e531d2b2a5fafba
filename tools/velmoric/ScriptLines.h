// The lines of a script as the tool's reports count them: from 1, each ending at a line feed.
#ifndef VELMORIC_TOOLS_SCRIPTLINES_H
#define VELMORIC_TOOLS_SCRIPTLINES_H

#include <cstddef>
#include <string>
#include <vector>

namespace Velmoric {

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
