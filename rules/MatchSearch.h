// The matches of one pattern over a text, left to right.
#ifndef VELMORIC_RULES_MATCHSEARCH_H
#define VELMORIC_RULES_MATCHSEARCH_H

#include <string>

#include <boost/regex.hpp>

namespace Velmoric {

// Visits the matches of a pattern as repeated searches over the text, each given the start of
// the text as its base so that ^, \b and look-behind see the bytes before where it starts.
//
// A search normally starts where the last match ended, and after an empty match it may not
// find an empty match at the same place again. The library can also hand back a match that
// does not move past the search's start: \K makes a match that consumes nothing without being
// empty, or one that lies wholly behind the search, and other ways back may exist. Such a match
// is visited, and the next search starts one byte after this search's start, with the default
// flags; searching from the same place would find the same match for ever.
// boost::sregex_iterator cannot do that.
//
// So a search never starts before the one before it, and no two searches start alike: a search
// starts at one of length + 1 places, with the empty match there allowed or not, and the next
// one starts further on, or at the same place with the empty match no longer allowed. A text of
// length bytes thus takes at most 2 x (length + 1) searches, within the 2 x (length + 2) that
// any loop over them may count on.
//
// Next throws boost::regex_error when matching runs past the library's limits; the search is
// then over.
//
// The lex pass searches a std::string; the verb fuzzer and check's freeze search search the same
// way through an iterator that counts the library's steps, so the search is a template over its
// iterator, and over the call that makes one search, which check replaces by one that also
// counts the library's states.
template <class Iterator>
struct LibrarySearch {
  bool operator()(Iterator first, Iterator last, boost::match_results<Iterator>& match,
                  const boost::regex& pattern, boost::match_flag_type flags, Iterator base) const {
    return boost::regex_search(first, last, match, pattern, flags, base);
  }
};

template <class Iterator, class Searcher = LibrarySearch<Iterator>>
class BasicMatchSearch {
 public:
  using Results = boost::match_results<Iterator>;

  BasicMatchSearch(const boost::regex& pattern, Iterator first, Iterator last,
                   Searcher searcher = Searcher())
      : pattern_(&pattern), first_(first), last_(last), next_(first), searcher_(searcher) {}

  // Finds the next match; false when there is none.
  bool Next() {
    if (done_) return false;
    done_ = true;  // stays so if the search throws
    // The base alone lets a later search see the bytes before its start, as Boost's iterator
    // has it. match_prev_avail would claim a byte before the base itself: a look-behind that
    // steps back to the first byte would read before the text, and ^ would not match there;
    // match_not_bob would keep \A and \` from matching there.
    boost::match_flag_type flags = boost::regex_constants::match_default;
    if (notInitialNull_) flags |= boost::regex_constants::match_not_initial_null;
    const Iterator searchStart = next_;
    if (!searcher_(searchStart, last_, match_, *pattern_, flags, first_)) return false;
    const Iterator start = match_[0].first;
    const Iterator end = match_[0].second;
    const bool empty = start == end;
    if (end > searchStart || (empty && end == searchStart && !notInitialNull_)) {
      next_ = end;
      notInitialNull_ = empty;
    } else {
      // Nothing gained: a non-empty match that ends at the search's start, a match behind it,
      // or the empty match that this search was told not to find.
      if (searchStart == last_) return true;  // and nothing after it
      next_ = searchStart + 1;
      notInitialNull_ = false;
    }
    done_ = false;
    return true;
  }

  const Results& Match() const { return match_; }
  // Where the next search starts.
  Iterator NextStart() const { return next_; }

 private:
  const boost::regex* pattern_;
  Iterator first_;
  Iterator last_;
  Iterator next_;  // where the next search starts
  Searcher searcher_;
  bool notInitialNull_ = false;
  bool done_ = false;
  Results match_;
};

using MatchSearch = BasicMatchSearch<std::string::const_iterator>;

}  // namespace Velmoric

#endif
