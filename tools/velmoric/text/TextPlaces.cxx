// Line and column of every byte, read from the editor's own document.
#include "tools/velmoric/text/TextPlaces.h"

#include <algorithm>

namespace Velmoric {

TextPlaces::TextPlaces(const EditorDocument& document)
    : length_(static_cast<size_t>(document.Length())) {
  Scintilla::IDocument* access = document.Access();
  const Sci_Position lines = access->LineFromPosition(document.Length()) + 1;
  columns_.assign(length_, 0);
  for (Sci_Position line = 0; line < lines; ++line) {
    const Sci_Position start = access->LineStart(line);
    // The last line has no next start to end at, so the document's length closes it.
    const Sci_Position end = line + 1 < lines ? access->LineStart(line + 1) : document.Length();
    lineStarts_.push_back(static_cast<size_t>(start));
    uint32_t column = 1;
    for (Sci_Position position = start; position < end; ++column) {
      Sci_Position width = 1;
      access->GetCharacterAndWidth(position, &width);
      // A width of at least 1 keeps the loop moving, and the limit at end keeps the fill within
      // this line's part of columns_.
      const Sci_Position next = std::min(end, position + std::max<Sci_Position>(width, 1));
      // Every byte of a character gets the same column: a three-byte character in column 2 fills
      // three entries with 2, and the next character has column 3.
      std::fill(columns_.begin() + position, columns_.begin() + next, column);
      position = next;
    }
  }
}

size_t TextPlaces::Line(size_t position) const {
  return static_cast<size_t>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position) -
                             lineStarts_.begin());
}

size_t TextPlaces::Column(size_t position) const {
  if (position < columns_.size()) return columns_[position];
  // Just past the end: one column after the last character of the last line.
  if (columns_.empty() || lineStarts_.back() == length_) return 1;
  // For "ab", position 2 is column 3; for "ab\n", position 3 starts an empty line and has already
  // been given column 1.
  return columns_.back() + 1;
}

std::string TextPlaces::LineColumn(size_t position) const {
  return std::to_string(Line(position)) + ":" + std::to_string(Column(position));
}

size_t TextPlaces::LineEnd(size_t line) const {
  // line counts from 1, so as an index from 0 it picks the start of the following line.
  return line < lineStarts_.size() ? lineStarts_[line] : length_;
}

}  // namespace Velmoric
