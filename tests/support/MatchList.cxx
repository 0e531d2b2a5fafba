// Collecting the matches of MatchSearch and of Boost's iterator.
#include "tests/support/MatchList.h"

#include <utility>

#include "rules/MatchSearch.h"

namespace Velmoric {

namespace {

FoundMatch Offsets(const boost::smatch& match, std::string::const_iterator textStart) {
  FoundMatch found;
  for (size_t i = 0; i < match.size(); ++i) {
    const boost::ssub_match& group = match[static_cast<int>(i)];
    FoundMatch::Group offsets;
    offsets.matched = group.matched;
    // A group that took no part keeps offsets of 0, so that two such groups compare equal whatever
    // their iterators hold.
    if (group.matched) {
      offsets.first = group.first - textStart;
      offsets.second = group.second - textStart;
    }
    found.groups.push_back(offsets);
  }
  return found;
}

// Whether a match found by a search from searchStart moves the next search no further on.
bool MakesNoProgress(const FoundMatch& match, std::ptrdiff_t searchStart) {
  const FoundMatch::Group& whole = match.groups[0];
  // With a search from 2, a match [0,1) ends behind it, and [1,2) is not empty yet ends at it:
  // both give true. An empty [2,2) gives false, since the library looks further on after an empty
  // match.
  return whole.second < searchStart || (whole.second == searchStart && whole.first != whole.second);
}

}  // namespace

MatchList MatchSearchMatches(const boost::regex& pattern, const std::string& text) {
  MatchList list;
  try {
    MatchSearch search(pattern, text.begin(), text.end());
    for (;;) {
      // Recorded before the search runs, so a search that finds nothing, or hits the limit, leaves
      // one start more than there are matches.
      list.searchStarts.push_back(search.NextStart() - text.begin());
      if (!search.Next()) break;
      list.matches.push_back(Offsets(search.Match(), text.begin()));
    }
  } catch (const boost::regex_error&) {
    list.stoppedAtLimit = true;
  }
  return list;
}

MatchList IteratorMatches(const boost::regex& pattern, const std::string& text) {
  MatchList list;
  try {
    // The iterator starts each search where the last match ended.
    auto searchStart = text.begin();
    for (boost::sregex_iterator
             it(text.begin(), text.end(), pattern, boost::regex_constants::match_default),
         end;
         it != end; ++it) {
      FoundMatch found = Offsets(*it, text.begin());
      if (MakesNoProgress(found, searchStart - text.begin())) {
        list.stoppedBehind = true;
        break;
      }
      list.matches.push_back(std::move(found));
      // Only a search that gave a kept match has its start recorded here; comparing two lists does
      // not look at the starts.
      list.searchStarts.push_back(searchStart - text.begin());
      searchStart = (*it)[0].second;
    }
  } catch (const boost::regex_error&) {
    list.stoppedAtLimit = true;
  }
  return list;
}

MatchList UpToFirstMatchBehind(const MatchList& list) {
  MatchList cut = list;
  for (size_t i = 0; i < list.matches.size(); ++i) {
    if (MakesNoProgress(list.matches[i], list.searchStarts[i])) {
      cut.matches.resize(i);
      cut.searchStarts.resize(i);
      // The limit, if list hit it, came in a search after the cut, which IteratorMatches does not
      // get to.
      cut.stoppedAtLimit = false;
      cut.stoppedBehind = true;
      break;
    }
  }
  return cut;
}

bool SearchesMoveOn(const MatchList& list, size_t length) {
  for (size_t i = 1; i < list.searchStarts.size(); ++i) {
    // Equal starts pass, as an empty match at a search's start leaves the next search there.
    if (list.searchStarts[i] < list.searchStarts[i - 1]) return false;
  }
  // For 3 bytes the bound is 8: two searches from each of the offsets 0 to 3.
  return list.searchStarts.size() <= 2 * (length + 1);
}

bool MatchesMoveForward(const std::string& pattern) {
  return pattern.find("\\K") == std::string::npos;
}

std::string Describe(const MatchList& list) {
  std::string text;
  for (const FoundMatch& match : list.matches) {
    for (const FoundMatch::Group& group : match.groups) {
      // For (a)|(b) over the text b the line reads [0,1) - [0,1): the whole match, the first
      // group, the second group.
      text += group.matched
                  ? "[" + std::to_string(group.first) + "," + std::to_string(group.second) + ")"
                  : "-";
      text += ' ';
    }
    text += '\n';
  }
  if (list.stoppedAtLimit) text += "stopped at the limit\n";
  return text;
}

}  // namespace Velmoric
