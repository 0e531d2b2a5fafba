// Message boxes watched through a CBT hook: each one noted and closed with OK when it is
// activated.
#include <cwchar>
#include <string>

#include "tests/support/MessageBoxWatcher.h"

namespace Velmoric {

namespace {

WideString TextOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, static_cast<int>(std::size(text)));
  return WideString(reinterpret_cast<const char16_t*>(text));
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return name;
}

// What a message box shows: its text, its buttons, whether an icon is visible.
struct BoxContents {
  WideString text;
  int buttons = 0;
  bool onlyOk = true;
  bool icon = false;
};

BOOL CALLBACK InspectChild(HWND child, LPARAM context) {
  auto& contents = *reinterpret_cast<BoxContents*>(context);
  // The box itself is not shown yet when it is activated: look at the child's own style.
  if ((GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0) return TRUE;
  const std::wstring name = ClassOf(child);
  const LONG style = GetWindowLongW(child, GWL_STYLE);
  if (_wcsicmp(name.c_str(), L"Button") == 0) {
    ++contents.buttons;
    if (GetDlgCtrlID(child) != IDOK) contents.onlyOk = false;
  } else if (_wcsicmp(name.c_str(), L"Static") == 0) {
    if ((style & SS_TYPEMASK) == SS_ICON) {
      contents.icon = contents.icon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
    } else if (contents.text.empty()) {
      contents.text = TextOf(child);
    }
  }
  return TRUE;
}

thread_local MessageBoxWatcher* activeWatcher = nullptr;
thread_local HHOOK hook = nullptr;

// The box noted last: a box that loses and regains the focus before its OK is handled (a busy
// display) is activated again, and is still one box.
thread_local HWND lastBox = nullptr;

// A message box is a dialog: when it is activated, note what it shows and press OK.
LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && activeWatcher) {
    const HWND box = reinterpret_cast<HWND>(wParam);
    if (box != lastBox && ClassOf(box) == L"#32770") {
      lastBox = box;
      BoxContents contents;
      EnumChildWindows(box, &InspectChild, reinterpret_cast<LPARAM>(&contents));
      const bool plainOk = contents.buttons == 1 && contents.onlyOk && !contents.icon;
      activeWatcher->Add({GetWindow(box, GW_OWNER), contents.text, TextOf(box),
                          plainOk ? static_cast<UINT>(MB_OK) : ~0u});
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher() {
  activeWatcher = this;
  lastBox = nullptr;
  hook = SetWindowsHookExW(WH_CBT, &WatchActivation, nullptr, GetCurrentThreadId());
}

MessageBoxWatcher::~MessageBoxWatcher() {
  if (hook) UnhookWindowsHookEx(hook);
  hook = nullptr;
  activeWatcher = nullptr;
}

}  // namespace Velmoric
