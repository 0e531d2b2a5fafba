// The process ended by the system call itself.
#include <unistd.h>

#include "tools/velmoric/ImmediateExit.h"

namespace Velmoric {

void ExitAtOnce(int status) noexcept {
  _exit(status);
}

}  // namespace Velmoric
