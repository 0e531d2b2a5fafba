// The user32 stand-in: a table of windows, each a procedure with its context.
#include "platform/user32/StandInWindows.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {

struct Window {
  StandInWindowProc proc;
  void* context;
};

struct MessageBoxTarget {
  StandInMessageBoxHandler handler = nullptr;
  void* context = nullptr;
};

// The state that user32 itself would hold for the process. The lock guards the tables only:
// a procedure runs unlocked, since it may send messages of its own.
struct Registry {
  std::mutex lock;
  std::unordered_map<HWND, Window> windows;
  std::uintptr_t lastId = 0;
  MessageBoxTarget messageBox;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

extern "C" {

HWND StandInCreateWindow(StandInWindowProc proc, void* context) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // Handles are opaque numbers, never dereferenced, and never reused.
  HWND hWnd = reinterpret_cast<HWND>(++registry.lastId << 4);
  registry.windows[hWnd] = Window{proc, context};
  return hWnd;
}

void StandInDestroyWindow(HWND hWnd) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.windows.erase(hWnd);
}

void StandInSetMessageBoxHandler(StandInMessageBoxHandler handler, void* context) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.messageBox = MessageBoxTarget{handler, context};
}

LRESULT SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window window{};
  {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    const auto found = registry.windows.find(hWnd);
    if (found == registry.windows.end()) return 0;
    window = found->second;
  }
  return window.proc(window.context, msg, wParam, lParam);
}

int MessageBoxW(HWND hWnd, LPCWSTR text, LPCWSTR caption, UINT type) {
  MessageBoxTarget target;
  {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    target = registry.messageBox;
  }
  return target.handler ? target.handler(target.context, hWnd, text, caption, type) : 0;
}

}  // extern "C"
