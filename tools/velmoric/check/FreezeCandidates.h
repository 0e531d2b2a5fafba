// The texts that velmoric check tries a rule on when it looks for one that freezes Notepad++:
// a prefix, a part repeated any number of times, and a suffix, taken from the pattern itself.
#ifndef VELMORIC_TOOLS_CHECK_FREEZECANDIDATES_H
#define VELMORIC_TOOLS_CHECK_FREEZECANDIDATES_H

#include <cstddef>
#include <string>
#include <vector>

#include <boost/regex.hpp>

namespace Velmoric {

struct PumpedText {
  std::string prefix;
  std::string pump;  // never empty
  std::string suffix;

  std::string Text(size_t count) const;
  size_t Length(size_t count) const { return prefix.size() + pump.size() * count + suffix.size(); }
};

// The characters the pattern names: those of its literals and one of each set it holds, in the
// order of the pattern. Mutation draws on them.
std::string PatternAlphabet(const boost::regex& pattern);

// Candidates in a fixed order, the likeliest first, at most limit of them. They come from walks
// through the compiled program that the same seeds make alike on every machine: for each repeat
// a walk reaches, the text before it and one or two rounds of its body (and, for a repeat of one
// character, each of a few characters it takes); then each character of the alphabet and each
// whole walk on their own. Each is tried with an empty suffix, a "!", a line feed and a "_",
// which the repeat's body seldom takes, so that the search fails late.
std::vector<PumpedText> FreezeCandidates(const boost::regex& pattern, size_t limit);

}  // namespace Velmoric

#endif
