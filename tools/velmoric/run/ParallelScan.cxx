// The rules' scans on a thread beside the plug-in's pass.
#include "tools/velmoric/run/ParallelScan.h"

#include <boost/regex.hpp>

#include <exception>

#include "rules/MatchSearch.h"
#include "rules/RulePattern.h"
#include "rules/TextTheRulesSee.h"

namespace Velmoric {

// The text that the rules see is used for its length only: both iterators point into script
// itself, so nothing is copied and script must not change during the scan.
ParallelScan::ParallelScan(const std::vector<TokenRule>& table, const std::string& script)
    : table_(table),
      first_(script.begin()),
      last_(first_ + static_cast<std::ptrdiff_t>(TextTheRulesSee(script).size())),
      thread_([this] { Scan(); }) {}

ParallelScan::~ParallelScan() {
  Abandon();
}

// The flag is looked at between searches, so the join lasts as long as the search under way. A
// second call finds nothing to join.
void ParallelScan::Abandon() {
  abandoned_.store(true, std::memory_order_relaxed);
  if (thread_.joinable()) thread_.join();
}

std::vector<LimitStop> ParallelScan::Stops() {
  if (thread_.joinable()) thread_.join();
  return stops_;
}

ParallelScan::Progress ParallelScan::CurrentProgress() const noexcept {
  Progress progress;
  // Read before from_: the acquire pairs with the release in Scan, so from is never a start left
  // over from an earlier rule.
  progress.rule = rule_.load(std::memory_order_acquire);
  progress.from = from_.load(std::memory_order_relaxed);
  return progress;
}

void ParallelScan::Scan() {
  for (size_t i = 0; i < table_.size(); ++i) {
    if (table_[i].type != kNormalType) continue;
    from_.store(0, std::memory_order_relaxed);
    rule_.store(i, std::memory_order_release);
    boost::regex pattern;
    try {
      CompileRulePattern(table_[i].regex, pattern);
    } catch (const std::exception&) {
      continue;  // refused, or out of memory: no scan to stop
    }
    size_t from = 0;
    try {
      MatchSearch search(pattern, first_, last_);
      do {
        if (abandoned_.load(std::memory_order_relaxed)) return;
        // Noted before the search runs, because a search that throws must still be reported with
        // the place where it started.
        from = static_cast<size_t>(search.NextStart() - first_);
        from_.store(from, std::memory_order_relaxed);
      } while (search.Next());
    } catch (const boost::regex_error& e) {
      // Only this rule's scan ends here; the loop goes on with the next rule.
      stops_.push_back({i, from, e.what()});
    } catch (const std::exception&) {
      // out of memory: the pass's own trouble, which colour reports when the pass stops
    }
  }
  rule_.store(kNoRule, std::memory_order_release);
}

}  // namespace Velmoric
