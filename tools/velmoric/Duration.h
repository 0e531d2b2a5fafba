// A duration as the tool's reports show it.
#ifndef VELMORIC_TOOLS_DURATION_H
#define VELMORIC_TOOLS_DURATION_H

#include <chrono>
#include <string>

namespace Velmoric {

// "0.05 ms" below a second, "1.25 s" from one on.
std::string FormatDuration(std::chrono::steady_clock::duration duration);

}  // namespace Velmoric

#endif
