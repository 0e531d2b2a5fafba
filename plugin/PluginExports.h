// The plug-in entry points through which Notepad++ loads and drives the plug-in.
#ifndef VELMORIC_PLUGIN_PLUGINEXPORTS_H
#define VELMORIC_PLUGIN_PLUGINEXPORTS_H

#include <Scintilla.h>

#include "platform/Export.h"
#include "platform/WideText.h"
#include "plugin/PluginInterface.h"

extern "C" {

// Called once, before anything else uses the handles: stores them, writes the default rule
// file, then fills menu entry 0, whether or not the file could be written.
VELMORIC_EXPORT void setInfo(Velmoric::NppData data);
// The static text "Velmoric"; the same pointer on every call.
VELMORIC_EXPORT const Velmoric::WideChar* getName();
// Stores 2 in *count and returns the live menu table (not a copy).
VELMORIC_EXPORT Velmoric::FuncItem* getFuncsArray(int* count);
// For a change of document, a reload of the style settings or a theme switch, asks the current
// view to re-colour its whole document; every other notification is ignored.
VELMORIC_EXPORT void beNotified(SCNotification* notification);
// Ignores the message; returns 1.
VELMORIC_EXPORT LRESULT messageProc(UINT message, WPARAM wParam, LPARAM lParam);
// 1: the plug-in's texts are UTF-16.
VELMORIC_EXPORT BOOL isUnicode();
}

namespace Velmoric {
// The menu command: a message box "Test", captioned "Test", with an OK button and no owner.
void showTestMessage();
}  // namespace Velmoric

#endif
