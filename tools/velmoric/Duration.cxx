// Durations in milliseconds or seconds, with two decimals.
#include "tools/velmoric/Duration.h"

#include <cstdio>

namespace Velmoric {

std::string FormatDuration(std::chrono::steady_clock::duration duration) {
  const double seconds = std::chrono::duration<double>(duration).count();
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  } else {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000);
  }
  return text;
}

}  // namespace Velmoric
