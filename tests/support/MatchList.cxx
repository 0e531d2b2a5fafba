// Collecting the matches of MatchSearch and of Boost's iterator.
#include "tests/support/MatchList.h"

#include "rules/MatchSearch.h"

namespace Velmoric {

namespace {

FoundMatch Offsets(const boost::smatch& match, std::string::const_iterator textStart) {
  FoundMatch found;
  for (size_t i = 0; i < match.size(); ++i) {
    const boost::ssub_match& group = match[static_cast<int>(i)];
    FoundMatch::Group offsets;
    offsets.matched = group.matched;
    if (group.matched) {
      offsets.first = group.first - textStart;
      offsets.second = group.second - textStart;
    }
    found.groups.push_back(offsets);
  }
  return found;
}

}  // namespace

MatchList MatchSearchMatches(const boost::regex& pattern, const std::string& text) {
  MatchList list;
  try {
    for (MatchSearch search(pattern, text.begin(), text.end()); search.Next();)
      list.matches.push_back(Offsets(search.Match(), text.begin()));
  } catch (const boost::regex_error&) {
    list.stoppedAtLimit = true;
  }
  return list;
}

MatchList IteratorMatches(const boost::regex& pattern, const std::string& text) {
  MatchList list;
  try {
    for (boost::sregex_iterator
             it(text.begin(), text.end(), pattern, boost::regex_constants::match_default),
         end;
         it != end; ++it)
      list.matches.push_back(Offsets(*it, text.begin()));
  } catch (const boost::regex_error&) {
    list.stoppedAtLimit = true;
  }
  return list;
}

bool MatchesMoveForward(const std::string& pattern) {
  return pattern.find("\\K") == std::string::npos;
}

std::string Describe(const MatchList& list) {
  std::string text;
  for (const FoundMatch& match : list.matches) {
    for (const FoundMatch::Group& group : match.groups) {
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
