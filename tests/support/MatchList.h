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
  // Where each search started, from the start of the text: that of match i at i, then that
  // of the search that found nothing, if one ran.
  std::vector<std::ptrdiff_t> searchStarts;
  bool stoppedAtLimit = false;  // the regex library raised its error during the search
  bool stoppedBehind = false;   // cut at a match that ends behind its search's start
  bool operator==(const MatchList& other) const {
    return matches == other.matches && stoppedAtLimit == other.stoppedAtLimit &&
           stoppedBehind == other.stoppedBehind;
  }
};

MatchList MatchSearchMatches(const boost::regex& pattern, const std::string& text);
// boost::sregex_iterator over the whole text with match_default, up to the first match that
// gains nothing on its search's start (one that ends before it, or a non-empty one that ends
// at it): from there the iterator would find the same matches for ever.
MatchList IteratorMatches(const boost::regex& pattern, const std::string& text);

// The matches of list before the first one that gains nothing on its search's start, as
// IteratorMatches stops there.
MatchList UpToFirstMatchBehind(const MatchList& list);

// Whether the searches of list never started before the one before them, and numbered at most
// 2 x (length + 1) for a text of length bytes.
bool SearchesMoveOn(const MatchList& list, size_t length);

// Whether every match of the pattern moves forward, so that MatchSearch has no reason to part
// from Boost's iterator: without \K a match never starts past its end or behind its search.
// Errs towards false (an escaped backslash before K counts too).
bool MatchesMoveForward(const std::string& pattern);

// One line per match, for a test's failure message.
std::string Describe(const MatchList& list);

}  // namespace Velmoric

#endif
