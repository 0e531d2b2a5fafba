// The watchdog's thread: asleep until the open stage's deadline, or until the stage changes.
#include "tools/velmoric/run/Watchdog.h"

#include <exception>
#include <utility>

namespace Velmoric {

Watchdog::Watchdog(Clock::duration limit, Expire expire)
    : limit_(limit), expire_(std::move(expire)) {
  if (limit_ > Clock::duration::zero() && expire_) thread_ = std::thread([this] { Watch(); });
}

Watchdog::~Watchdog() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  thread_.join();
}

void Watchdog::Begin(Describe describe) {
  Begin(std::move(describe), limit_);
}

void Watchdog::Begin(Describe describe, Clock::duration limit) {
  if (!thread_.joinable()) return;
  position_.store(0, std::memory_order_relaxed);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++stage_;
    open_ = true;
    since_ = Clock::now();
    stageLimit_ = limit;
    describe_ = std::move(describe);
  }
  changed_.notify_one();
}

void Watchdog::End() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++stage_;
    open_ = false;
  }
  changed_.notify_one();
}

void Watchdog::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (!open_) {
      changed_.wait(lock);
      continue;
    }
    const uint64_t stage = stage_;
    const Clock::time_point deadline = since_ + stageLimit_;
    const bool changed =
        changed_.wait_until(lock, deadline, [&] { return stopping_ || stage_ != stage; });
    if (changed) continue;
    // The same stage at its deadline. The lock stays held: a stage that ends now would only
    // wait for the end of the process.
    std::string message = "a stage of the work ran past the time limit";
    try {
      message = describe_(Clock::now() - since_, position_.load(std::memory_order_relaxed));
    } catch (const std::exception&) {
      // out of memory: the plain message still goes out
    }
    expire_(message);
    return;
  }
}

}  // namespace Velmoric
