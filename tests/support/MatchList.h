// The matches of one pattern over a text as plain offsets, found by MatchSearch and by Boost's
// own iterator, so that the two can be compared.
#ifndef VELMORIC_TESTS_SUPPORT_MATCHLIST_H
#define VELMORIC_TESTS_SUPPORT_MATCHLIST_H

#include <cstddef>
#include <string>
#include <vector>

#include <boost/regex.hpp>

namespace Velmoric {

// One match: for the whole match and each group, whether it took part and, if so, its first
// and end offsets from the start of the text.
struct FoundMatch {
  struct Group {
    bool matched = false;
    std::ptrdiff_t first = 0;
    std::ptrdiff_t second = 0;
    bool operator==(const Group& other) const {
      return matched == other.matched && first == other.first && second == other.second;
    }
  };
  std::vector<Group> groups;
  bool operator==(const FoundMatch& other) const { return groups == other.groups; }
};

struct MatchList {
  std::vector<FoundMatch> matches;
  bool stoppedAtLimit = false;  // the regex library raised its error during the search
  bool operator==(const MatchList& other) const {
    return matches == other.matches && stoppedAtLimit == other.stoppedAtLimit;
  }
};

MatchList MatchSearchMatches(const boost::regex& pattern, const std::string& text);
// boost::sregex_iterator over the whole text with match_default.
MatchList IteratorMatches(const boost::regex& pattern, const std::string& text);

// Whether every match of the pattern moves forward, so that MatchSearch has no reason to part
// from Boost's iterator: without \K a match never starts past its end or behind its search.
// Errs towards false (an escaped backslash before K counts too).
bool MatchesMoveForward(const std::string& pattern);

// One line per match, for a test's failure message.
std::string Describe(const MatchList& list);

}  // namespace Velmoric

#endif
