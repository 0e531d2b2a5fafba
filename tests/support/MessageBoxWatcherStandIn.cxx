// Message boxes in the user32 stand-in: its handler notes each one and answers OK.
#include "platform/user32/StandInWindows.h"
#include "tests/support/MessageBoxWatcher.h"

namespace Velmoric {

namespace {

int Watch(void* context, HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  static_cast<MessageBoxWatcher*>(context)->Add({owner, text ? WideString(text) : WideString(),
                                                 caption ? WideString(caption) : WideString(),
                                                 type});
  return IDOK;
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher() {
  StandInSetMessageBoxHandler(&Watch, this);
}

MessageBoxWatcher::~MessageBoxWatcher() {
  StandInSetMessageBoxHandler(nullptr, nullptr);
}

}  // namespace Velmoric
