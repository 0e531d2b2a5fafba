// The watchdog's thread: asleep until the open stage's deadline, or until the stage changes.
#include "tools/velmoric/Watchdog.h"

#include <cstdio>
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

bool ParseTimeLimit(const std::string& text, Watchdog::Clock::duration& limit) {
  // Whole seconds of up to 7 digits (over 100 days) and milliseconds at most: no overflow.
  const size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  auto digits = [](const std::string& part) {
    return part.find_first_not_of("0123456789") == std::string::npos;
  };
  if (whole.empty() || whole.size() > 7 || !digits(whole) || !digits(fraction) ||
      fraction.size() > 3 || (point != std::string::npos && fraction.empty())) {
    return false;
  }
  long long milliseconds = std::stoll(whole) * 1000;
  long long scale = 100;
  for (const char digit : fraction) {
    milliseconds += (digit - '0') * scale;
    scale /= 10;
  }
  limit = std::chrono::milliseconds(milliseconds);
  return true;
}

std::string TimeLimitOption(Watchdog::Clock::duration limit) {
  const long long milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(limit).count();
  std::string text = "--time-limit " + std::to_string(milliseconds / 1000);
  if (const long long rest = milliseconds % 1000) {
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03lld", rest);
    std::string digits = fraction;
    while (digits.back() == '0') digits.pop_back();
    text += digits;
  }
  return text;
}

}  // namespace Velmoric
