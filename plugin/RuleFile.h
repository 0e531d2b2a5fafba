// The rule file Velmoric.xml in the host's plug-in configuration directory.
#ifndef VELMORIC_PLUGIN_RULEFILE_H
#define VELMORIC_PLUGIN_RULEFILE_H

#include <cstddef>

#include "platform/WideText.h"
#include "platform/WinApi.h"

namespace Velmoric {

// The room offered for the host's reply, in UTF-16 units: the longest path Windows takes,
// 32,767 units, and its terminating zero. The host writes nothing into a buffer that its
// directory does not fit.
inline constexpr size_t kConfigDirectoryCapacity = 32768;

// Asks the host (its main window npp) for the configuration directory and returns the
// directory followed by "\Velmoric.xml", every character of the reply kept. Empty when there
// is no rule file: the host wrote nothing, or filled the whole buffer without a terminating
// zero, so that its directory may go on beyond it.
WideString ruleFilePath(HWND npp);

// Writes the built-in rule document to the rule file, replacing whatever the file held, whole:
// a file that could not be opened for writing (read-only, locked, a directory), a failed
// write and a file that others keep from being replaced leave the file as it was. Without a
// rule file path nothing is written. Nothing is reported.
void writeDefaultRuleFile(HWND npp);

}  // namespace Velmoric

#endif
