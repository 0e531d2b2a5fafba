// The host's answer to NPPM_GETCURRENTSCINTILLA, read once for every caller.
#include "plugin/CurrentView.h"

#include "plugin/HostMessages.h"

namespace Velmoric {

HWND CurrentView(const NppData& handles) {
  constexpr int kNoView = -1;
  int current = kNoView;
  SendMessageW(handles._nppHandle, NPPM_GETCURRENTSCINTILLA, 0, reinterpret_cast<LPARAM>(&current));
  if (current == kNoView) return nullptr;
  return current == 0 ? handles._scintillaMainHandle : handles._scintillaSecondHandle;
}

}  // namespace Velmoric
