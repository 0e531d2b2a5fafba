// Reading the styled-text format back.
#include "styled/StyledReading.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>
#include <tuple>

namespace Velmoric {

namespace {

// "{-2147483648}": the longest marker.
constexpr size_t kLongestMarker = 13;

// The marker "{N}" at styled[at], N a 32-bit number: its style, and where it ends.
bool MarkerAt(std::string_view styled, size_t at, int32_t& style, size_t& end) {
  if (at >= styled.size() || styled[at] != '{') return false;
  const size_t close = styled.substr(at, kLongestMarker).find('}');
  if (close == std::string_view::npos || close < 2) return false;
  const char* first = styled.data() + at + 1;
  const char* last = styled.data() + at + close;
  const auto [stop, failure] = std::from_chars(first, last, style);
  if (failure != std::errc() || stop != last) return false;
  end = at + close + 1;
  return true;
}

// Whether likely's styles change to style at byte i.
bool ChangesAt(const std::vector<int32_t>& likely, size_t i, int32_t style) {
  return i < likely.size() && likely[i] == style && (i == 0 || likely[i - 1] != style);
}

// One reading, walking both texts and taking a marker wherever one stands; where its
// characters are also text's next bytes, the way likely agrees with is tried first and the
// other is kept to go back to. As RenderStyled writes them, a marker comes first, changes the
// style and has a byte after it; canonical readings hold to that.
StyledReading Read(std::string_view styled, std::string_view text,
                   const std::vector<int32_t>& likely, bool canonical) {
  struct Mark {
    size_t at;
    int32_t style;
  };
  // At (i, j), after the style before, a marker (of style, ending at end) that could have
  // been text, and the way that was taken first.
  struct Choice {
    size_t i;
    size_t j;
    int64_t before;
    size_t marks;
    int32_t style;
    size_t end;
    bool markerFirst;
    bool both;  // the second way is taken too
  };
  // No style before: the start of the text.
  constexpr int64_t kNoStyle = int64_t{1} << 40;
  std::vector<Mark> marks;
  std::vector<Choice> choices;
  // Choices from which neither way reaches both ends, so that a text of many markers'
  // characters is not read the same way twice.
  std::set<std::tuple<size_t, size_t, int64_t>> dead;
  // A text built to make the readings many ("{1}{1}{1}..." in alternate styles) would take
  // time that grows with its square; it is left undecided instead.
  const size_t budget = 32 * (styled.size() + text.size()) + (size_t{1} << 20);
  size_t steps = 0;
  size_t i = 0;
  size_t j = 0;
  StyledReading reading;
  for (;; ++steps) {
    if (steps > budget) {
      reading.undecided = true;
      return reading;
    }
    reading.parted = std::max(reading.parted, i);
    if (i == text.size() && j == styled.size()) break;
    int32_t style = 0;
    size_t end = 0;
    bool character = i < text.size() && j < styled.size() && styled[j] == text[i];
    bool marker = MarkerAt(styled, j, style, end);
    if (canonical) {
      character = character && !marks.empty();
      marker = marker && i < text.size() &&
               (marks.empty() || (marks.back().at != i && marks.back().style != style));
    }
    if (marker && character) {
      const int64_t before = marks.empty() ? kNoStyle : marks.back().style;
      if (dead.count({i, j, before}) == 0) {
        const bool markerFirst = ChangesAt(likely, i, style);
        choices.push_back({i, j, before, marks.size(), style, end, markerFirst, false});
        character = !markerFirst;
        marker = markerFirst;
      } else {
        character = marker = false;
      }
    }
    if (marker) {
      marks.push_back({i, style});
      j = end;
      continue;
    }
    if (character) {
      ++i;
      ++j;
      continue;
    }
    // No way on: back to the last choice with a way left.
    while (!choices.empty() && choices.back().both) {
      const Choice& spent = choices.back();
      dead.insert({spent.i, spent.j, spent.before});
      choices.pop_back();
    }
    if (choices.empty()) return reading;
    Choice& choice = choices.back();
    choice.both = true;
    marks.resize(choice.marks);
    if (choice.markerFirst) {
      i = choice.i + 1;
      j = choice.j + 1;
    } else {
      marks.push_back({choice.i, choice.style});
      i = choice.i;
      j = choice.end;
    }
  }
  reading.sameText = true;
  reading.styles.assign(text.size(), 0);
  for (size_t m = 0; m < marks.size(); ++m) {
    const size_t stop = m + 1 < marks.size() ? marks[m + 1].at : text.size();
    std::fill(reading.styles.begin() + static_cast<std::ptrdiff_t>(marks[m].at),
              reading.styles.begin() + static_cast<std::ptrdiff_t>(stop), marks[m].style);
  }
  return reading;
}

}  // namespace

StyledReading ReadStyled(std::string_view styled, std::string_view text,
                         const std::vector<int32_t>& likely) {
  StyledReading canonical = Read(styled, text, likely, true);
  if (canonical.sameText || canonical.undecided) return canonical;
  // Written by hand, perhaps, with a marker that changes nothing.
  StyledReading loose = Read(styled, text, likely, false);
  if (!loose.sameText && !loose.undecided) loose.parted = std::max(loose.parted, canonical.parted);
  return loose;
}

}  // namespace Velmoric
