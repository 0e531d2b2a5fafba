// Standard output and error as bytes; colours unless NO_COLOR is set, wherever the output goes,
// so that a pager that shows them gets them too.
#include <cstdio>
#include <cstdlib>

#include "tools/velmoric/Console.h"

namespace Velmoric {

Console::Console() {
  const char* noColour = std::getenv("NO_COLOR");
  colour_ = !(noColour && *noColour);
}

Console::~Console() = default;

bool Console::Write(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

void Console::Error(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace Velmoric
