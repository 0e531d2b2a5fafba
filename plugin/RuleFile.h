// The rule file Velmoric.xml in the host's plug-in configuration directory.
#ifndef VELMORIC_PLUGIN_RULEFILE_H
#define VELMORIC_PLUGIN_RULEFILE_H

#include "platform/WideText.h"
#include "platform/WinApi.h"

namespace Velmoric {

// Appended to the host's directory as it stands: no separator is added or removed.
inline constexpr WideChar kRuleFileName[] = u"\\Velmoric.xml";

// Asks the host (its main window npp) for the configuration directory and returns the
// directory followed by "\Velmoric.xml". Every character of the reply is kept; a reply that
// fills the whole buffer without a zero is read up to the buffer's end; no reply gives
// "\Velmoric.xml".
WideString ruleFilePath(HWND npp);

// Writes the built-in rule document to the rule file, replacing whatever the file held, whole:
// a file that could not be opened for writing (read-only, locked, a directory), a failed
// write and a file that others keep from being replaced leave the file as it was. Nothing is
// reported.
void writeDefaultRuleFile(HWND npp);

}  // namespace Velmoric

#endif
