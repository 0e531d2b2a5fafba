// Rendering of the styled-text format.
#include "host/StyledText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "platform/LargePages.h"

namespace Velmoric {

namespace {

// "{-2147483648}": the longest marker.
constexpr size_t kLongestMarker = 13;

// The marker "{style}".
class Marker {
 public:
  Marker() = default;
  explicit Marker(int32_t style) {
    char* at = text_;
    *at++ = '{';
    at = std::to_chars(at, text_ + kLongestMarker - 1, style).ptr;
    *at++ = '}';
    size_ = static_cast<size_t>(at - text_);
  }
  const char* data() const noexcept { return text_; }
  size_t size() const noexcept { return size_; }

 private:
  char text_[kLongestMarker] = {};
  size_t size_ = 0;
};

// A document's style bytes have 256 markers, written once.
const std::array<Marker, 256>& ByteMarkers() {
  static const std::array<Marker, 256> markers = [] {
    std::array<Marker, 256> all;
    for (int32_t style = 0; style < 256; ++style) all[static_cast<size_t>(style)] = Marker(style);
    return all;
  }();
  return markers;
}

Marker MarkerOf(int32_t style) {
  return Marker(style);
}
const Marker& MarkerOf(unsigned char style) {
  return ByteMarkers()[style];
}

// Calls visit(style, start, end) for each run of bytes of one style, in order; the bytes of
// text beyond count styles have style 0.
template <typename Style, typename Visit>
void ForEachRun(size_t size, const Style* styles, size_t count, Visit&& visit) {
  const size_t covered = std::min(size, count);
  size_t start = 0;
  while (start < covered) {
    const Style style = styles[start];
    size_t end = start + 1;
    while (end < covered && styles[end] == style) ++end;
    if (end == covered && style == 0) end = size;  // the bytes without a style continue the run
    visit(style, start, end);
    start = end;
  }
  if (start < size) visit(Style{0}, start, size);
}

// The output is sized once, exactly, then written a run at a time.
template <typename Style>
std::string Render(std::string_view text, const Style* styles, size_t count) {
  size_t size = 0;
  ForEachRun(text.size(), styles, count, [&](Style style, size_t start, size_t end) {
    size += MarkerOf(style).size() + (end - start);
  });
  std::string out = ZeroFilledString(size);
  char* at = out.data();
  ForEachRun(text.size(), styles, count, [&](Style style, size_t start, size_t end) {
    const auto& marker = MarkerOf(style);
    std::memcpy(at, marker.data(), marker.size());
    at += marker.size();
    std::memcpy(at, text.data() + start, end - start);
    at += end - start;
  });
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
