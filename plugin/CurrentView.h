// The host's current editor view.
#ifndef VELMORIC_PLUGIN_CURRENTVIEW_H
#define VELMORIC_PLUGIN_CURRENTVIEW_H

#include "plugin/PluginInterface.h"

namespace Velmoric {

// Asks the host (handles._nppHandle) which view is current: the main view for 0, the second
// for any other answer, null while the host leaves the preset -1 (no view, or no host yet).
HWND CurrentView(const NppData& handles);

}  // namespace Velmoric

#endif
