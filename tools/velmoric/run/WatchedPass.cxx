// The watched lex pass.
#include "tools/velmoric/run/WatchedPass.h"

#include <chrono>

#include "tools/velmoric/run/ExitStatus.h"
#include "tools/velmoric/run/ParallelScan.h"
#include "tools/velmoric/run/RuleWatch.h"
#include "tools/velmoric/run/Watchdog.h"
#include "tools/velmoric/text/ReportText.h"

namespace Velmoric {

namespace {

// A whole pass that takes this long is taken for a rule that runs away.
constexpr std::chrono::seconds kPassTimeLimit(60);

}  // namespace

int ColourWatched(const PluginOptions& options, PluginRun& run, CommandIo& io,
                  std::vector<std::string>& stops, std::string& error) {
  const RuleTable& table = run.table;
  // FILE:N: Token "name", read here: the watchdog's thread may not read the document.
  std::vector<std::string> places;
  for (size_t i = 0; i < table.size(); ++i) {
    places.push_back(table.Place(i));
  }
  std::vector<LimitStop> limitStops;
  {
    const Watchdog::Clock::duration limit = options.timeLimit.value_or(kPassTimeLimit);
    Watchdog watchdog(io.stop ? limit : Watchdog::Clock::duration::zero(),
                      [&io, &run](const std::string& message) {
                        RemoveConfigDirectory(run);
                        io.stop(message, kExitTimeLimit);
                      });
    // Dies before the watchdog, whose messages read it.
    ParallelScan scan(table.rules, run.script);
    // The rule that the scans beside the pass are in, which is the one that keeps them both
    // from ending when there is one.
    auto scanning = [&]() {
      const ParallelScan::Progress progress = scan.CurrentProgress();
      if (progress.rule >= places.size()) return std::string();
      return places[progress.rule] +
             ", which the tool scans beside the pass, is still at work in the search from line " +
             std::to_string(LineOf(run.script, progress.from)) + "; ";
    };
    const std::string limitOption = TimeLimitText(limit);
    watchdog.Begin([&](Watchdog::Clock::duration ran, size_t) {
      return "the lex pass over " + options.script + " has not ended after " + FormatDuration(ran) +
             ": " + scanning() + kFreezeInTheEditor + "; velmoric profile tells more; stopped at " +
             limitOption;
    });
    const int coloured = ColourInPlugin(options, run, error);
    // The scans end as the pass has, unless it stopped before a rule that runs away.
    watchdog.Begin([&](Watchdog::Clock::duration, size_t) {
      return "the lex pass over " + options.script + " has ended, but " + scanning() +
             kFreezeInTheEditor + "; stopped at " + limitOption;
    });
    if (coloured != kExitOk) {
      scan.Abandon();
      return coloured;
    }
    limitStops = scan.Stops();
    watchdog.End();
  }
  for (const LimitStop& stop : limitStops) {
    stops.push_back(places[stop.rule] +
                    " stopped at the regex library's limit in the search from line " +
                    std::to_string(LineOf(run.script, stop.from)) + " of " + options.script +
                    ": in the editor, too, it colours nothing from that search on, and the "
                    "rules after it still apply");
  }
  return kExitOk;
}

}  // namespace Velmoric
