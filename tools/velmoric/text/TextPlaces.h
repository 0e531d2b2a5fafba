// Where a byte of a script stands as the editor counts it: line and column.
#ifndef VELMORIC_TOOLS_TEXT_TEXTPLACES_H
#define VELMORIC_TOOLS_TEXT_TEXTPLACES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/EditorDocument.h"

namespace Velmoric {

// Lines count from 1 and end where the editor's lines end (a line feed, a carriage return, or
// both); columns count characters from 1 in the document's code page, a tab as one, so that a
// multi-byte character is one column wherever its bytes are asked for.
class TextPlaces {
 public:
  explicit TextPlaces(const EditorDocument& document);

  size_t Line(size_t position) const;
  size_t Column(size_t position) const;
  // "LINE:COLUMN"
  std::string LineColumn(size_t position) const;
  size_t LineCount() const noexcept { return lineStarts_.size(); }
  // The first byte of line (from 1) and the byte just past its end, line end included.
  size_t LineStart(size_t line) const { return lineStarts_[line - 1]; }
  size_t LineEnd(size_t line) const;

 private:
  std::vector<size_t> lineStarts_;
  std::vector<uint32_t> columns_;  // by byte: its character's column
  size_t length_ = 0;
};

}  // namespace Velmoric

#endif
