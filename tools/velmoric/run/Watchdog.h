// A thread that ends the tool when one stage of its work runs past a time limit, saying what
// was running. The plug-in cannot stop a rule that runs away, and the editor freezes on it;
// the tool can at least name the rule instead of hanging in silence.
#ifndef VELMORIC_TOOLS_RUN_WATCHDOG_H
#define VELMORIC_TOOLS_RUN_WATCHDOG_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Velmoric {

class Watchdog {
 public:
  using Clock = std::chrono::steady_clock;
  // What a stage that ran past its limit says, given how long it has run and the position it
  // last published with SetPosition. Runs on the watchdog's thread while the stage still runs: it
  // may read only what the stage does not change.
  using Describe = std::function<std::string(Clock::duration ran, size_t position)>;
  // Told that message; ends the process (it is not expected to return).
  using Expire = std::function<void(const std::string& message)>;

  // Watches nothing and starts no thread for a limit of zero or without expire.
  Watchdog(Clock::duration limit, Expire expire);
  // Stops the thread; a stage still open is not watched any more.
  ~Watchdog();
  // Owns its thread, which refers to it.
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // A stage begins, and the one before, if any, ends. It may run for limit, the watchdog's
  // own by default.
  void Begin(Describe describe);
  void Begin(Describe describe, Clock::duration limit);
  void End();
  // Where the stage's work is, such as the start of a rule's current search: one relaxed store,
  // cheap enough for every search.
  void SetPosition(size_t position) noexcept {
    position_.store(position, std::memory_order_relaxed);
  }

  Clock::duration limit() const noexcept { return limit_; }
  bool watching() const noexcept { return thread_.joinable(); }

 private:
  void Watch();

  const Clock::duration limit_;
  const Expire expire_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_: each Begin and End counts one more stage.
  uint64_t stage_ = 0;
  bool open_ = false;
  bool stopping_ = false;
  Clock::time_point since_;
  Clock::duration stageLimit_{};
  Describe describe_;
  std::atomic<size_t> position_{0};
  std::thread thread_;  // last, so that it starts once everything it reads is there
};

}  // namespace Velmoric

#endif
