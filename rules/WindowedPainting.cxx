// Window-by-window painting: one cursor per rule over its matches.
#include "rules/WindowedPainting.h"

#include <algorithm>

namespace Velmoric {

namespace {

using Iterator = std::string::const_iterator;

// Where a rule stands in its matches: the current match, the bytes that its spans cover and
// whether some of them have been painted already.
class MatchCursor {
 public:
  MatchCursor(const CompiledRule& rule, Iterator first, Iterator last)
      : style_(rule.style), first_(first) {
    try {
      it_ = boost::sregex_iterator(first, last, rule.pattern);
    } catch (const boost::regex_error&) {
      it_ = boost::sregex_iterator();  // the first search hit the library's limit
    }
    Measure();
  }

  // Paints the part of the rule's matches that falls in [begin, end), where begin is where the
  // last window ended. False when a match reaches back before begin.
  bool PaintWindow(size_t begin, size_t end, StyleMap& map) {
    while (it_ != boost::sregex_iterator()) {
      if (from_ == to_) {  // nothing to paint in this match
        Advance();
        continue;
      }
      if (!started_ && from_ < begin) return false;
      if (from_ >= end) return true;
      ForEachSpan([&](size_t position, size_t length) {
        const size_t a = std::max(position, begin);
        const size_t b = std::min(position + length, end);
        if (a < b) map.Paint(a, b - a, style_);
      });
      if (to_ > end) {
        started_ = true;
        return true;
      }
      Advance();
    }
    return true;
  }

 private:
  // The spans that the current match paints: its non-empty groups, or the whole match when
  // the pattern has none.
  template <typename Visit>
  void ForEachSpan(Visit&& visit) const {
    const boost::smatch& match = *it_;
    auto span = [&](const boost::ssub_match& group) {
      if (!group.matched || group.second == group.first) return;
      visit(static_cast<size_t>(group.first - first_),
            static_cast<size_t>(group.second - group.first));
    };
    const size_t groups = match.size() - 1;
    if (groups == 0) {
      span(match[0]);
    } else {
      for (size_t g = 1; g <= groups; ++g) span(match[static_cast<int>(g)]);
    }
  }

  void Advance() {
    try {
      ++it_;
    } catch (const boost::regex_error&) {
      it_ = boost::sregex_iterator();  // the rule stops, what it painted stays
    }
    started_ = false;
    Measure();
  }

  void Measure() {
    from_ = to_ = 0;
    if (it_ == boost::sregex_iterator()) return;
    bool any = false;
    ForEachSpan([&](size_t position, size_t length) {
      from_ = any ? std::min(from_, position) : position;
      to_ = std::max(to_, position + length);
      any = true;
    });
  }

  int32_t style_;
  Iterator first_;
  boost::sregex_iterator it_;
  size_t from_ = 0;  // the current match's spans cover bytes from_ to to_ - 1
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
