// What Scintilla's Document asks of the platform layer, for a build without one.
#include <cstdio>
#include <cstdlib>

#include <Debugging.h>

namespace Scintilla::Internal::Platform {

void DebugPrintf(const char*, ...) noexcept {}

// A failed check inside Scintilla is a fault of its caller: the program stops, so that the
// test that made the call fails.
void Assert(const char* c, const char* file, int line) noexcept {
  std::fprintf(stderr, "Scintilla assertion failed: %s, %s:%d\n", c, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace Scintilla::Internal::Platform
