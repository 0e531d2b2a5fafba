// Rendering of the styled-text format.
#include "host/StyledText.h"

#include <charconv>
#include <cstring>

#include "platform/LargePages.h"

namespace Velmoric {

namespace {

// "{-2147483648}": the longest marker.
constexpr size_t kLongestMarker = 13;

// Writes "{style}" at at; returns the end.
char* WriteMarker(char* at, int32_t style) {
  *at++ = '{';
  at = std::to_chars(at, at + kLongestMarker - 2, style).ptr;
  *at++ = '}';
  return at;
}

// The output is sized once, exactly, then written a run at a time. Bytes beyond count styles
// count as style 0.
template <typename Style>
std::string Render(std::string_view text, const Style* styles, size_t count) {
  auto styleAt = [&](size_t i) { return i < count ? static_cast<int32_t>(styles[i]) : 0; };
  size_t size = text.size();
  char marker[kLongestMarker];
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == 0 || styleAt(i) != styleAt(i - 1)) {
      size += static_cast<size_t>(WriteMarker(marker, styleAt(i)) - marker);
    }
  }
  std::string out = ZeroFilledString(size);
  char* at = out.data();
  size_t start = 0;
  while (start < text.size()) {
    const int32_t style = styleAt(start);
    size_t end = start + 1;
    while (end < text.size() && styleAt(end) == style) ++end;
    at = WriteMarker(at, style);
    std::memcpy(at, text.data() + start, end - start);
    at += end - start;
    start = end;
  }
  return out;
}

}  // namespace

std::string RenderStyled(std::string_view text, const std::vector<int32_t>& styles) {
  return Render(text, styles.data(), styles.size());
}

std::string RenderStyled(std::string_view text, std::string_view styleBytes) {
  return Render(text, reinterpret_cast<const unsigned char*>(styleBytes.data()), styleBytes.size());
}

}  // namespace Velmoric
