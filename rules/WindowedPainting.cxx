// Window-by-window painting: one cursor per rule over its matches.
#include "rules/WindowedPainting.h"

#include <algorithm>

#include "rules/MatchSearch.h"
#include "rules/MatchSpans.h"

namespace Velmoric {

namespace {

using Iterator = std::string::const_iterator;

// Where a rule stands in its matches: the spans of the current match, the bytes they cover
// and whether some of them have been painted already.
class MatchCursor {
 public:
  MatchCursor(const CompiledRule& rule, Iterator first, Iterator last)
      : style_(rule.style), first_(first), search_(rule.pattern, first, last) {
    Advance();
  }

  // Paints the part of the rule's matches that falls in [begin, end), where begin is where the
  // last window ended. False when a match reaches back before begin.
  bool PaintWindow(size_t begin, size_t end, StyleMap& map) {
    while (!done_) {
      if (count_ == 0) {  // nothing to paint in this match
        Advance();
        continue;
      }
      if (from_ >= end) return true;
      if (from_ >= begin && to_ <= end) {
        for (size_t i = 0; i < count_; ++i) map.Paint(spans_[i].position, spans_[i].length, style_);
      } else {
        if (!started_ && from_ < begin) return false;
        for (size_t i = 0; i < count_; ++i) {
          const Span& span = spans_[i];
          const size_t a = std::max(span.position, begin);
          const size_t b = std::min(span.position + span.length, end);
          if (a < b) map.Paint(a, b - a, style_);
        }
        if (to_ > end) {
          started_ = true;
          return true;
        }
      }
      Advance();
    }
    return true;
  }

 private:
  struct Span {
    size_t position;
    size_t length;
  };

  void Advance() {
    try {
      done_ = !search_.Next();
    } catch (const boost::regex_error&) {
      done_ = true;  // the rule stops, what it painted stays
    }
    started_ = false;
    Measure();
  }

  // Reads the spans that the current match paints and the bytes they cover.
  void Measure() {
    count_ = 0;
    if (done_) return;
    const boost::smatch& match = search_.Match();
    // Room for every group, made once: a match never has more spans than groups, or one.
    if (spans_.size() < match.size()) spans_.resize(match.size());
    ForEachPaintedSpan(match, first_, [&](size_t position, size_t length) {
      from_ = count_ == 0 ? position : std::min(from_, position);
      to_ = count_ == 0 ? position + length : std::max(to_, position + length);
      spans_[count_++] = {position, length};
    });
  }

  int32_t style_;
  Iterator first_;
  MatchSearch search_;
  bool done_ = false;
  std::vector<Span> spans_;  // room for the spans of any match of the pattern
  size_t count_ = 0;         // spans of the current match
  size_t from_ = 0;          // the spans cover bytes from_ to to_ - 1
  size_t to_ = 0;
  bool started_ = false;  // the current match has been painted up to the window's start
};

}  // namespace

bool PaintInWindows(const std::vector<CompiledRule>& rules, Iterator first, Iterator last,
                    StyleMap& map, size_t window) {
  std::vector<MatchCursor> cursors;
  cursors.reserve(rules.size());
  for (const CompiledRule& rule : rules) cursors.emplace_back(rule, first, last);
  const size_t size = static_cast<size_t>(last - first);
  window = std::max<size_t>(window, 1);
  for (size_t begin = 0; begin < size;) {
    const size_t end = size - begin > window ? begin + window : size;
    for (MatchCursor& cursor : cursors) {
      if (!cursor.PaintWindow(begin, end, map)) return false;
    }
    begin = end;
  }
  return true;
}

}  // namespace Velmoric
