// The watched windows: the watcher first, then the editor's own window.
#include "tests/support/MessageWatcher.h"

namespace Velmoric {

// Sets three windows in front of the editor's own and relays each message through a PassOn, which
// asks the watcher first and sends what it leaves unanswered to the editor's window. The watcher
// pointer is read anew for each message, so it can be changed or set to null between messages.
// Handlers are made before the windows that refer to them.
class WatchedWindows::PassOn final : public MessageHandler {
 public:
  PassOn(WatchedWindows& owner, const char* window, HWND target)
      : owner_(owner), window_(window), target_(target) {}
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (owner_.watcher) {
      if (const std::optional<LRESULT> answer =
              owner_.watcher->Received(window_, message, wParam, lParam)) {
        return *answer;
      }
    }
    return SendMessageW(target_, message, wParam, lParam);
  }

 private:
  WatchedWindows& owner_;
  const char* window_;
  HWND target_;
};

WatchedWindows::WatchedWindows(SubstituteEditor& editor, MessageWatcher* watcher)
    : watcher(watcher) {
  const NppData& own = editor.ownHandles();
  passOn_[0] = std::make_unique<PassOn>(*this, "npp", own._nppHandle);
  passOn_[1] = std::make_unique<PassOn>(*this, "main", own._scintillaMainHandle);
  passOn_[2] = std::make_unique<PassOn>(*this, "second", own._scintillaSecondHandle);
  for (int i = 0; i < 3; ++i) windows_[i] = std::make_unique<HostWindow>(*passOn_[i]);
  editor.SetHandles(NppData{windows_[0]->handle(), windows_[1]->handle(), windows_[2]->handle()});
}

// Members are destroyed in reverse order, so the windows go while their handlers still exist.
WatchedWindows::~WatchedWindows() = default;

}  // namespace Velmoric
