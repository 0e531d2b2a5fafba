// MessageWatcher: sees the messages to the substitute editor's windows before the editor does,
// through windows set in front of the editor's own.
#ifndef VELMORIC_TESTS_SUPPORT_MESSAGEWATCHER_H
#define VELMORIC_TESTS_SUPPORT_MESSAGEWATCHER_H

#include <memory>
#include <optional>

#include "host/HostWindows.h"
#include "host/SubstituteEditor.h"
#include "platform/WinApi.h"

namespace Velmoric {

// Sees every message to the host's windows before the editor answers it, and may answer in
// the editor's place: tests record the messages and play a faulty host or view with it.
class MessageWatcher {
 public:
  // window is "npp", "main" or "second". An answer given here is the message's answer, and
  // the editor does nothing for the message.
  virtual std::optional<LRESULT> Received(const char* window, UINT message, WPARAM wParam,
                                          LPARAM lParam) = 0;

 protected:
  ~MessageWatcher() = default;
};

// Three windows in front of an editor's own, which the editor hands to the plug-in in their
// place from then on: each message goes to the watcher first and, unless it answers, on to the
// editor's window of the same role. Must outlive the editor's use of them.
class WatchedWindows {
 public:
  WatchedWindows(SubstituteEditor& editor, MessageWatcher* watcher);
  ~WatchedWindows();
  // Owns windows that refer back to it.
  WatchedWindows(const WatchedWindows&) = delete;
  WatchedWindows& operator=(const WatchedWindows&) = delete;

  MessageWatcher* watcher;  // not owned; none: every message passes on unseen

 private:
  class PassOn;

  std::unique_ptr<PassOn> passOn_[3];
  std::unique_ptr<HostWindow> windows_[3];
};

}  // namespace Velmoric

#endif
