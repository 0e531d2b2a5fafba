// Host windows in the user32 stand-in.
#include "host/HostWindows.h"
#include "platform/user32/StandInWindows.h"

namespace Velmoric {

namespace {

// context is the pointer the constructor handed over. It went in as a MessageHandler pointer, so
// it must be cast back to exactly that type.
LRESULT Deliver(void* context, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<MessageHandler*>(context)->HandleMessage(message, wParam, lParam);
}

}  // namespace

HostWindow::HostWindow(MessageHandler& handler)
    : handle_(StandInCreateWindow(&Deliver, &handler)) {}

HostWindow::~HostWindow() {
  StandInDestroyWindow(handle_);
}

}  // namespace Velmoric
