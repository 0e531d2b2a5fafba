// The rules' scans of a script, run on a thread of their own beside the plug-in's pass.
#ifndef VELMORIC_TOOLS_RUN_PARALLELSCAN_H
#define VELMORIC_TOOLS_RUN_PARALLELSCAN_H

#include <atomic>
#include <cstddef>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "rules/TokenRule.h"

namespace Velmoric {

// A rule whose scan ran past the regex library's limit: the search from there was its last.
struct LimitStop {
  size_t rule;  // its index in the table
  size_t from;  // where that search started, in the script
  std::string message;
};

// The plug-in swallows a rule's stop at the limit and cannot say which rule it is in, so the
// rules' scans run once more here: beside the plug-in's pass, so that colour takes no longer
// where a second core is free; over the script where it is, so that they need no more memory
// than a scan's own. The limit is a count of steps, so the scans stop where the pass's do, and
// a rule that keeps the pass from ending keeps them in it too.
class ParallelScan {
 public:
  static constexpr size_t kNoRule = std::numeric_limits<size_t>::max();

  // Starts scanning script, up to its first zero byte as the pass sees it, with the NORMAL
  // rules of table. Both must outlive the scan.
  ParallelScan(const std::vector<TokenRule>& table, const std::string& script);
  // Abandons the scans, if they have not ended.
  ~ParallelScan();
  // Owns its thread, which refers to it.
  ParallelScan(const ParallelScan&) = delete;
  ParallelScan& operator=(const ParallelScan&) = delete;

  // Waits for the scans to end: the stops, in table order.
  std::vector<LimitStop> Stops();
  // Waits for the current search to end, and scans no more.
  void Abandon();

  // Where the scans are, from any thread: the rule being compiled or scanned (kNoRule once
  // every rule is done, or before the first), and where its current search started.
  struct Progress {
    size_t rule = kNoRule;
    size_t from = 0;
  };
  Progress CurrentProgress() const noexcept;

 private:
  void Scan();

  const std::vector<TokenRule>& table_;
  const std::string::const_iterator first_;
  const std::string::const_iterator last_;
  std::atomic<bool> abandoned_{false};
  std::atomic<size_t> rule_{kNoRule};
  std::atomic<size_t> from_{0};
  std::vector<LimitStop> stops_;
  std::thread thread_;  // last, so that it starts once everything it reads is there
};

}  // namespace Velmoric

#endif
