// Fuzzes velmoric check: the input is the rule file it reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/TempDirectory.h"
#include "tools/velmoric/Commands.h"

namespace {
constexpr size_t kMaxFile = 16384;  // patterns are compiled, never matched: this stays quick
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxFile) return 0;
  static const Velmoric::TempDirectory scratch;
  const std::string file = (scratch.path() / "Velmoric.xml").string();
  Velmoric::WriteBytes(file, std::string(reinterpret_cast<const char*>(data), size));
  std::string out;
  std::string error;
  const int status = Velmoric::RunCheck({file}, out, error);
  // Findings or a clean file, always with a report and never with an error message.
  if ((status != Velmoric::kExitOk && status != Velmoric::kExitFindings) || out.empty() ||
      !error.empty()) {
    __builtin_trap();
  }
  return 0;
}
