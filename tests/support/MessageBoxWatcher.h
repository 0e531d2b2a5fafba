// MessageBoxWatcher: the message boxes that the process shows, noted and closed.
#ifndef VELMORIC_TESTS_SUPPORT_MESSAGEBOXWATCHER_H
#define VELMORIC_TESTS_SUPPORT_MESSAGEBOXWATCHER_H

#include <vector>

#include "platform/WideText.h"
#include "platform/WinApi.h"

namespace Velmoric {

struct MessageBoxRecord {
  HWND owner;
  WideString text;
  WideString caption;
  UINT type;
};

// While it exists, every message box that the process shows is recorded and closed at once
// with OK, so that nothing waits for a user.
class MessageBoxWatcher {
 public:
  MessageBoxWatcher();
  ~MessageBoxWatcher();
  // Installed as the process's handler until destroyed.
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  const std::vector<MessageBoxRecord>& boxes() const noexcept { return boxes_; }
  void Add(MessageBoxRecord box) { boxes_.push_back(std::move(box)); }

 private:
  std::vector<MessageBoxRecord> boxes_;
};

}  // namespace Velmoric

#endif
