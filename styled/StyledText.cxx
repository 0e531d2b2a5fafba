// Rendering of the styled-text format.
#include "styled/StyledText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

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

// Walks the bytes that have a style: mark(style) wherever a marker goes, then copy(i) for
// byte i. The bytes of text beyond count styles have style 0; their marker, when one is due,
// is the last mark, and they are left to the caller.
template <typename Style, typename Mark, typename Copy>
void WalkStyled(size_t size, const Style* styles, size_t count, Mark mark, Copy copy) {
  const size_t covered = std::min(size, count);
  if (covered > 0) {
    Style previous = styles[0];
    mark(previous);
    copy(size_t{0});
    for (size_t i = 1; i < covered; ++i) {
      if (styles[i] != previous) {
        previous = styles[i];
        mark(previous);
      }
      copy(i);
    }
    if (covered < size && previous != Style{0}) mark(Style{0});
  } else if (covered < size) {
    mark(Style{0});
  }
}

// Sized exactly, then written byte by byte.
template <typename Style, typename MarkerOf>
std::string Render(std::string_view text, const Style* styles, size_t count, MarkerOf markerOf) {
  size_t size = text.size();
  WalkStyled(
      text.size(), styles, count, [&](Style style) { size += markerOf(style).size(); },
      [](size_t) {});

  // Markers are copied whole: the slack after the text takes what lies past a marker's end.
  std::string out(size + kLongestMarker, '\0');
  char* at = out.data();
  WalkStyled(
      text.size(), styles, count,
      [&](Style style) {
        const Marker& marker = markerOf(style);
        std::memcpy(at, marker.data(), kLongestMarker);
        at += marker.size();
      },
      [&](size_t i) { *at++ = text[i]; });
  const size_t covered = std::min(text.size(), count);
  if (covered < text.size()) std::memcpy(at, text.data() + covered, text.size() - covered);
  out.resize(size);
  return out;
}

}  // namespace

std::string RenderStyled(std::string_view text, const std::vector<int32_t>& styles) {
  return Render(text, styles.data(), styles.size(), [](int32_t style) { return Marker(style); });
}

std::string RenderStyled(std::string_view text, std::string_view styleBytes) {
  const std::array<Marker, 256>& markers = ByteMarkers();
  return Render(text, reinterpret_cast<const unsigned char*>(styleBytes.data()), styleBytes.size(),
                [&](unsigned char style) -> const Marker& { return markers[style]; });
}

}  // namespace Velmoric
