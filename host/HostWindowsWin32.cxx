// Host windows as real message-only windows.

#include "host/HostWindows.h"

namespace Velmoric {

namespace {

constexpr const wchar_t* kClassName = L"VelmoricSubstituteHostWindow";

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE carries the handler that the constructor gave CreateWindowExW. It is stored with
  // the window for the messages that follow; returning FALSE here would stop the creation.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return TRUE;
  }
  // Null for a message that arrives before WM_NCCREATE; such a message goes to DefWindowProcW.
  auto* handler = reinterpret_cast<MessageHandler*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // The host's and the editor's messages all lie above WM_USER; the system's own go on.
  if (handler && message >= WM_USER) return handler->HandleMessage(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterWindowClass() {
  // The static's initializer registers the class once per process, however many windows are made:
  // registering the same name again would fail.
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

}  // namespace

HostWindow::HostWindow(MessageHandler& handler) {
  RegisterWindowClass();
  handle_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), &handler);
}

HostWindow::~HostWindow() {
  // The handle is null when CreateWindowExW failed.
  if (handle_) DestroyWindow(handle_);
}

}  // namespace Velmoric
