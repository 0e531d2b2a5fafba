// Ending the tool's process at once, from any of its threads.
#ifndef VELMORIC_TOOLS_IMMEDIATEEXIT_H
#define VELMORIC_TOOLS_IMMEDIATEEXIT_H

namespace Velmoric {

// Ends the process with status without running anything more: no destructor, no handler at
// exit, no library's detach code, none of which may wait for a thread that is stuck in a rule.
// Buffered output is lost, so whatever must be seen is written before.
[[noreturn]] void ExitAtOnce(int status) noexcept;

}  // namespace Velmoric

#endif
