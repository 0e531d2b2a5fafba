// Rendering of the styled-text format.
#include "host/StyledText.h"

namespace Velmoric {

std::string RenderStyled(std::string_view text, const std::vector<int32_t>& styles) {
  // Bytes beyond styles count as style 0.
  auto styleAt = [&](size_t i) { return i < styles.size() ? styles[i] : 0; };
  std::string out;
  out.reserve(text.size() + text.size() / 4 + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const int32_t style = styleAt(i);
    if (i == 0 || style != styleAt(i - 1)) {
      out += '{';
      out += std::to_string(style);
      out += '}';
    }
    out += text[i];
  }
  return out;
}

}  // namespace Velmoric
