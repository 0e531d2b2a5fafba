// The process ended as Task Manager ends it. ExitProcess would first run every DLL's detach
// code, the plug-in's included, after stopping the stuck thread wherever it was, holding
// whatever lock it held.
#include <windows.h>

#include <cstdlib>

#include "tools/velmoric/ImmediateExit.h"

namespace Velmoric {

void ExitAtOnce(int status) noexcept {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  // TerminateProcess on the process itself does not return; should it fail, the C runtime's
  // own quick exit ends it.
  std::_Exit(status);
}

}  // namespace Velmoric
