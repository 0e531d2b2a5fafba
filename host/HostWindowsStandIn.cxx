// Host windows in the user32 stand-in.
#include "host/HostWindows.h"
#include "platform/user32/StandInWindows.h"

namespace Velmoric {

namespace {

LRESULT Deliver(void* context, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<WindowAnswerer*>(context)->Answer(message, wParam, lParam);
}

}  // namespace

HostWindow::HostWindow(WindowAnswerer& answerer)
    : handle_(StandInCreateWindow(&Deliver, &answerer)) {}

HostWindow::~HostWindow() {
  StandInDestroyWindow(handle_);
}

}  // namespace Velmoric
