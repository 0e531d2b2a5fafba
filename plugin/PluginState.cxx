// Storage of the process-wide state, zero when the library is loaded.
#include "plugin/PluginState.h"

namespace Velmoric {

namespace {
NppData hostHandles;
FuncItem menuTable[kMenuEntryCount];
}  // namespace

NppData& HostHandles() noexcept {
  return hostHandles;
}

FuncItem* MenuTable() noexcept {
  return menuTable;
}

}  // namespace Velmoric
