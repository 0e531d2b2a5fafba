// Host windows as real message-only windows, and message boxes watched through a CBT hook.
#include <cwchar>
#include <string>

#include "host/HostWindows.h"

namespace Velmoric {

namespace {

constexpr const wchar_t* kClassName = L"VelmoricSubstituteHostWindow";

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return TRUE;
  }
  auto* answerer = reinterpret_cast<WindowAnswerer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // The host's and the editor's messages all lie above WM_USER; the system's own go on.
  if (answerer && message >= WM_USER) return answerer->Answer(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterWindowClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass);
  }();
  (void)atom;
}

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

HostWindow::HostWindow(WindowAnswerer& answerer) {
  RegisterWindowClass();
  handle_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), &answerer);
}

HostWindow::~HostWindow() {
  if (handle_) DestroyWindow(handle_);
}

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
