// The plug-in's process-wide state: the host's handles and the menu table.
#ifndef VELMORIC_PLUGIN_PLUGINSTATE_H
#define VELMORIC_PLUGIN_PLUGINSTATE_H

#include "plugin/PluginInterface.h"

namespace Velmoric {

// Two entries: the host counts both, although only the first is ever filled.
inline constexpr int kMenuEntryCount = 2;

// Zero until setInfo stores the host's handles; written by setInfo only, before any other
// entry point reads them.
NppData& HostHandles() noexcept;

// The live menu table that getFuncsArray hands to the host; all zero until setInfo.
FuncItem* MenuTable() noexcept;

}  // namespace Velmoric

#endif
