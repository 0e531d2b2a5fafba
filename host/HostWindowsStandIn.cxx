// Host windows in the user32 stand-in.
#include "host/HostWindows.h"
#include "platform/user32/StandInWindows.h"

namespace Velmoric {

namespace {

LRESULT Deliver(void* context, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<WindowAnswerer*>(context)->Answer(message, wParam, lParam);
}

int Watch(void* context, HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  static_cast<MessageBoxWatcher*>(context)->Add({owner, text ? WideString(text) : WideString(),
                                                 caption ? WideString(caption) : WideString(),
                                                 type});
  return IDOK;
}

}  // namespace

HostWindow::HostWindow(WindowAnswerer& answerer)
    : handle_(StandInCreateWindow(&Deliver, &answerer)) {}

HostWindow::~HostWindow() {
  StandInDestroyWindow(handle_);
}

MessageBoxWatcher::MessageBoxWatcher() {
  StandInSetMessageBoxHandler(&Watch, this);
}

MessageBoxWatcher::~MessageBoxWatcher() {
  StandInSetMessageBoxHandler(nullptr, nullptr);
}

}  // namespace Velmoric
