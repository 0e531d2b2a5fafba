// The plug-in entry points and the menu command.
#include "plugin/PluginExports.h"

#include <algorithm>
#include <iterator>

#include "plugin/CurrentView.h"
#include "plugin/HostMessages.h"
#include "plugin/PluginState.h"
#include "plugin/RuleFile.h"

namespace Velmoric {

namespace {

// Connects the host to the plug-in through C entry points. setInfo stores the window handles that
// beNotified later uses to find the current view, and fills the first entry of the menu table that
// getFuncsArray hands out. Both catch exceptions, so that none crosses into the host.
constexpr WideChar kPluginName[] = u"Velmoric";
constexpr WideChar kMenuEntryName[] = u"Hello Notepad++";
constexpr WideChar kTestText[] = u"Test";
// The size counts the terminating zero: 15 characters make 16 units, within the 64 available.
static_assert(std::size(kMenuEntryName) <= kMenuItemNameLength);

bool IsRecolouringNotification(unsigned int code) noexcept {
  return code == NPPN_BUFFERACTIVATED || code == NPPN_WORDSTYLESUPDATED ||
         code == NPPN_DARKMODECHANGED;
}

LPCWSTR AsWindowsText(const WideChar* text) noexcept {
  return reinterpret_cast<LPCWSTR>(text);
}

}  // namespace

void showTestMessage() {
  MessageBoxW(nullptr, AsWindowsText(kTestText), AsWindowsText(kTestText), MB_OK);
}

}  // namespace Velmoric

using namespace Velmoric;

extern "C" {

void setInfo(NppData data) {
  HostHandles() = data;
  try {
    writeDefaultRuleFile(data._nppHandle);
  } catch (...) {
    // Out of memory while building the path: the rule file stays as it was.
  }
  FuncItem& entry = MenuTable()[0];
  // The array's end lies past its zero, so the copy terminates the name too.
  std::copy(std::begin(kMenuEntryName), std::end(kMenuEntryName), entry._itemName);
  entry._pFunc = &showTestMessage;
  entry._init2Check = false;
  entry._pShKey = nullptr;
}

const WideChar* getName() {
  return kPluginName;
}

FuncItem* getFuncsArray(int* count) {
  if (count) *count = kMenuEntryCount;
  return MenuTable();
}

void beNotified(SCNotification* notification) {
  if (!notification || !IsRecolouringNotification(notification->nmhdr.code)) return;
  try {
    // The view is looked up for each notification, since the current one can change between them.
    const HWND view = CurrentView(HostHandles());
    if (!view) return;
    // The range 0 to -1 runs from the first byte to the document's end.
    SendMessageW(view, SCI_COLOURISE, 0, -1);
  } catch (...) {
    // Nothing may reach the host.
  }
}

LRESULT messageProc(UINT, WPARAM, LPARAM) {
  return 1;
}

BOOL isUnicode() {
  return 1;
}

}  // extern "C"
