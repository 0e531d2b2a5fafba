// HostWindows: the windows through which the plug-in reaches the substitute editor.
#ifndef VELMORIC_HOST_HOSTWINDOWS_H
#define VELMORIC_HOST_HOSTWINDOWS_H

#include "platform/WideText.h"
#include "platform/WinApi.h"

namespace Velmoric {

// Answers the messages of one window.
class MessageHandler {
 public:
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~MessageHandler() = default;
};

// Creates a window whose messages go to handler, and destroys it again. The handler must
// outlive the window.
class HostWindow {
 public:
  explicit HostWindow(MessageHandler& handler);
  ~HostWindow();
  // Owns the window.
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND handle() const noexcept { return handle_; }

 private:
  HWND handle_ = nullptr;
};

}  // namespace Velmoric

#endif
