// The spans of a match that a rule paints.
#ifndef VELMORIC_RULES_MATCHSPANS_H
#define VELMORIC_RULES_MATCHSPANS_H

#include <cstddef>
#include <string>

#include <boost/regex.hpp>

namespace Velmoric {

// Calls visit(position, length) for each span that match paints, in group order: its
// non-empty groups that took part, or when the pattern has no groups, the whole match if it is
// not empty. Positions count from first. The group count belongs to the pattern, not to the
// groups that this match filled. A span whose start lies after its end (\K in a look-ahead can
// move a start so) is empty. Groups may lie outside their match and in any order: look-around
// captures. Inlined: it runs for every match of every rule.
template <typename Visit>
[[gnu::always_inline]] inline void ForEachPaintedSpan(const boost::smatch& match,
                                                      std::string::const_iterator first,
                                                      Visit&& visit) {
  auto span = [&](const boost::ssub_match& group) {
    if (!group.matched || !(group.first < group.second)) return;
    visit(static_cast<size_t>(group.first - first),
          static_cast<size_t>(group.second - group.first));
  };
  const size_t groups = match.size() - 1;
  if (groups == 0) {
    span(match[0]);
  } else {
    for (size_t g = 1; g <= groups; ++g) span(match[static_cast<int>(g)]);
  }
}

}  // namespace Velmoric

#endif
