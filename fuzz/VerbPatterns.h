// Patterns made of the backtracking verbs in every kind of place the pattern language has:
// groups, independent groups, assertions of both directions, conditionals, repeats of every
// kind, alternations, recursions and back-references, between a few characters and anchors.
// Each byte of the input picks the next choice, so that a fuzzer's mutations move through the
// grammar instead of through spellings the library refuses.
#ifndef VELMORIC_FUZZ_VERBPATTERNS_H
#define VELMORIC_FUZZ_VERBPATTERNS_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace Velmoric {

struct VerbCase {
  std::string pattern;
  std::string text;  // a few bytes of a small alphabet, line breaks among them
};

// Reads a case from data: the text first, then the pattern. Running out of bytes ends every
// choice at its first option, so any input makes a case.
VerbCase MakeVerbCase(const uint8_t* data, size_t size);

}  // namespace Velmoric

#endif
