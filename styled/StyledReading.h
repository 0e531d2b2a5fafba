// The styled-text format read back, against the text it was made from.
#ifndef VELMORIC_STYLED_STYLEDREADING_H
#define VELMORIC_STYLED_STYLEDREADING_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Velmoric {

struct StyledReading {
  // Whether the styled text, its markers taken out, is text byte for byte.
  bool sameText = false;
  // With sameText: one style per byte of text; bytes before any marker have style 0.
  std::vector<int32_t> styles;
  // Without sameText: the first byte of text where no reading of the styled text follows it
  // any more; text's length when the styled text goes on past text's end.
  size_t parted = 0;
  // Neither: the text holds so many markers' characters that its readings were too many to
  // try them all.
  bool undecided = false;
};

// Reads styled, the format RenderStyled writes, as a styling of text. A text may itself hold
// "{5}", so that where a marker's characters are also text's next bytes both ways are tried,
// and the answer is exact whatever the text holds. The format cannot tell some stylings apart
// ("{1}{{0}{0}{" is "{{0}{" with its "{0}" in style 1 or in style 0): where likely, the styles
// a reader expects, has its style change, the marker is read as one first.
StyledReading ReadStyled(std::string_view styled, std::string_view text,
                         const std::vector<int32_t>& likely = {});

}  // namespace Velmoric

#endif
