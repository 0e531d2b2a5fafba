// Fuzzes velmoric check: the input is the rule file it reads.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/ScratchFolder.h"
#include "host/TempDirectory.h"
#include "rules/RuleDocument.h"
#include "tools/velmoric/commands/Commands.h"

namespace {
constexpr size_t kMaxFile = 16384;  // patterns are compiled, never matched: this stays quick
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxFile) return 0;
  static const Velmoric::ScratchFolder scratch;
  const std::string file = (scratch.path() / Velmoric::kRuleFileName).string();
  Velmoric::WriteBytes(file, std::string(reinterpret_cast<const char*>(data), size));
  Velmoric::CommandIo io;
  // A clock that stands still: every compile takes no time, so that neither the report's
  // figures nor the slow-compile finding depend on the machine's speed. Nothing is watched.
  io.now = [] { return std::chrono::steady_clock::time_point(); };
  // The freeze search's paths with a thousandth of its work: its fixed work takes tens of
  // milliseconds a rule under the sanitizers.
  io.freezeWork = 20'000;
  const int status = Velmoric::kCheckCommand.run({file}, io);
  // Findings or a clean file, always with a report and never with an error message.
  if ((status != Velmoric::kExitOk && status != Velmoric::kExitFindings) || io.out.empty() ||
      !io.error.empty()) {
    __builtin_trap();
  }
  return 0;
}
