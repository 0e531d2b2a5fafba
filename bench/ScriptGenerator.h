// Deterministic, realistic Velmoric scripts of a given size, for benchmarks.
#ifndef VELMORIC_BENCH_SCRIPTGENERATOR_H
#define VELMORIC_BENCH_SCRIPTGENERATOR_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace Velmoric {

enum class ScriptEncoding {
  singleByte,  // ASCII with Latin-1 letters in strings and comments
  utf8,        // ASCII with two-, three- and four-byte UTF-8 characters there
};

// Exactly size bytes of script: header lines, block and line comments, classes with functions,
// control words, calls, strings, decimal and hexadecimal numbers. The same seed, size and
// encoding give the same bytes on every machine.
std::string GenerateScript(size_t size, ScriptEncoding encoding, uint64_t seed = 20261220);

}  // namespace Velmoric

#endif
