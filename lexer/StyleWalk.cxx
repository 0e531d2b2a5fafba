// The walk, single-byte and multi-byte.
#include "lexer/StyleWalk.h"

#include <algorithm>

namespace Velmoric {

namespace {

constexpr int kUtf8CodePage = 65001;

// Lexilla's accessor walks these code pages a character at a time; all others byte by byte.
bool IsMultiByte(int codePage) {
  switch (codePage) {
    case kUtf8CodePage:
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
      return true;
    default:
      return false;
  }
}

// The styles used so far, in a table of the 256 the editor has: about 0.7 ns a lookup, where a
// hash set took about 6 ns. A run of one entry needs one check: the entry checked last is
// skipped. -1 is never told anyway, so it can stand for "none checked yet".
class SeenStyles {
 public:
  explicit SeenStyles(StyleObserver& observer) : observer_(observer) {}

  void Add(int32_t style) {
    if (style == last_) return;
    last_ = style;
    if (style < 0 || style >= kStyles || seen_[static_cast<size_t>(style)]) return;
    seen_[static_cast<size_t>(style)] = true;
    observer_.OnFirstUse(style);
  }

 private:
  static constexpr int32_t kStyles = 256;
  StyleObserver& observer_;
  int32_t last_ = -1;
  std::array<bool, kStyles> seen_{};
};

}  // namespace

StyleWalk::StyleWalk(Scintilla::IDocument& document)
    : document_(document),
      multiByte_(IsMultiByte(document.CodePage())),
      length_(static_cast<size_t>(std::max<Sci_Position>(document.Length(), 0))) {
  document.Version();  // read as the accessor reads it; every version styles alike
}

void StyleWalk::Start() {
  document_.StartStyling(0);
}

void StyleWalk::Run(const StyleMap& map, uint32_t n, StyleObserver& observer) {
  if (multiByte_) {
    RunMultiByte(map, n, observer);
  } else {
    RunSingleByte(map, n, observer);
  }
  Flush();
}

// Every character is one byte: byte b gets entry b + 1 for b below min(N, L), and the visited
// positions are 0 to E.
void StyleWalk::RunSingleByte(const StyleMap& map, uint32_t n, StyleObserver& observer) {
  if (n == 0) return;  // no entry is looked at, nothing is styled
  SeenStyles seen(observer);
  const int32_t* entries = map.data();
  seen.Add(entries[0]);
  const size_t styled = std::min<size_t>(n, length_);
  for (size_t b = 0; b < styled;) {
    const size_t count = std::min(kBatch - pending_, styled - b);
    char* out = batch_.data() + pending_;
    const int32_t* entry = entries + b + 1;
    for (size_t i = 0; i < count; ++i) {
      seen.Add(entry[i]);
      out[i] = static_cast<char>(entry[i]);
    }
    pending_ += count;
    b += count;
    if (pending_ == kBatch) Flush();
  }
  // A view longer than the document: the walk also visits L + 1, past the last character.
  if (n > length_) seen.Add(entries[length_ + 1]);
}

void StyleWalk::RunMultiByte(const StyleMap& map, uint32_t n, StyleObserver& observer) {
  SeenStyles seen(observer);
  const int32_t* entries = map.data();
  const size_t count = n == 0 ? 0 : size_t{n} + 1;   // entries looked at: positions below it
  const size_t end = n < length_ ? n : length_ + 1;  // E
  if (count > 0) seen.Add(entries[0]);

  std::array<char, kWindow> window;
  size_t windowStart = 0;
  size_t windowEnd = 0;
  size_t p = 0;  // the character start the walk stands on
  while (p < end) {
    if (p < length_) {
      if (p >= windowEnd) {
        windowStart = p;
        windowEnd = std::min(p + kWindow, length_);
        document_.GetCharRange(window.data(), static_cast<Sci_Position>(windowStart),
                               static_cast<Sci_Position>(windowEnd - windowStart));
      }
      // Bytes below 0x80 are characters of one byte: each gets the entry just after it.
      const size_t asciiEnd = std::min({windowEnd, end, count == 0 ? 0 : count - 1});
      while (p < asciiEnd && static_cast<unsigned char>(window[p - windowStart]) < 0x80) {
        const int32_t style = entries[p + 1];
        seen.Add(style);
        if (pending_ == kBatch) Flush();
        batch_[pending_++] = static_cast<char>(style);
        ++p;
      }
      if (p >= end) break;
      if (p >= windowEnd) continue;
    }
    Sci_Position width = 1;
    if (p < length_ && static_cast<unsigned char>(window[p - windowStart]) >= 0x80) {
      document_.GetCharacterAndWidth(static_cast<Sci_Position>(p), &width);
      if (width < 1) width = 1;
    }
    const size_t visited = p + static_cast<size_t>(width);
    int32_t style = 0;
    if (visited < count) {
      style = entries[visited];
      seen.Add(style);
    }
    // The character just passed, never beyond the document's end.
    const size_t colourEnd = std::min(visited > length_ ? visited - 1 : visited, length_);
    if (colourEnd > p) Colour(colourEnd - p, static_cast<char>(style));
    p = visited;
  }
}

void StyleWalk::Colour(size_t count, char style) {
  while (count > 0) {
    if (pending_ == kBatch) Flush();
    const size_t room = std::min(count, kBatch - pending_);
    std::fill_n(batch_.data() + pending_, room, style);
    pending_ += room;
    count -= room;
  }
}

void StyleWalk::Flush() {
  if (pending_ == 0) return;
  const size_t count = pending_;
  pending_ = 0;  // on a throw, what was pending is dropped
  document_.SetStyles(static_cast<Sci_Position>(count), batch_.data());
}

}  // namespace Velmoric
