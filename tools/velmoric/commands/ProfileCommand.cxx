// velmoric profile: which rule a script's colouring spends its time in, and on which line.
#include <boost/regex.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "rules/ComputeStyleMap.h"
#include "rules/MatchSearch.h"
#include "rules/RulePattern.h"
#include "rules/TextTheRulesSee.h"
#include "tools/velmoric/commands/Commands.h"
#include "tools/velmoric/run/CommandOptions.h"
#include "tools/velmoric/run/LastWriters.h"
#include "tools/velmoric/run/PluginRun.h"
#include "tools/velmoric/run/RuleWatch.h"
#include "tools/velmoric/run/Watchdog.h"
#include "tools/velmoric/text/DisplayText.h"
#include "tools/velmoric/text/ReportText.h"

namespace Velmoric {

namespace {

using Clock = std::chrono::steady_clock;

// A rule whose scans take this share of all scans, and this long, is marked as costly, and its
// costliest line is looked for. The time keeps a rule of a small script, where every share is
// noise, from being marked: a rule that costs less cannot slow the editor down.
constexpr double kCostlyShare = 0.10;
constexpr std::chrono::milliseconds kCostlyTime(5);
constexpr size_t kNoRule = std::numeric_limits<size_t>::max();

struct RuleProfile {
  Clock::duration scan{};
  size_t matches = 0;
  size_t decided = 0;  // bytes whose colour it wrote last
  Clock::duration longest{};
  size_t longestFrom = 0;  // the longest search: from its start to its match's end, or the text's
  size_t longestTo = 0;
  bool refused = false;
  bool stopped = false;
  size_t stoppedFrom = 0;  // the search that ran past the limit started here
  std::string message;
};

// A rule of the table as profile names it.
struct ProfiledRule {
  std::string label;    // Token "name" (line N)
  std::string place;    // FILE:N: Token "name", for a message
  bool applied = true;  // a NORMAL rule
};

// Every search timed, every span's writer kept, and each rule's row written as soon as its
// scan has ended. Runs in the tool only: the editor's pass compiles these calls away. The
// watchdog is told of each rule's compile and scan, and of every search's start.
class Profiler final : public StyleMapObserver {
 public:
  Profiler(const std::vector<ProfiledRule>& table, const std::string& text,
           const std::string& scriptName, Watchdog& watchdog, CommandIo& io)
      : table_(table),
        rules_(table.size()),
        writers_(table.size(), text.size()),
        text_(text),
        watchdog_(watchdog),
        stage_(watchdog, scriptName, text),
        io_(io) {}

  void SpanWritten(size_t rule, size_t position, size_t length) override {
    writers_.Paint(rule, position, length);
  }
  void RuleFailed(size_t rule, RuleFailure failure, const char* message) override {
    watchdog_.End();
    RuleProfile& profile = rules_[rule];
    profile.message = message;
    if (failure == RuleFailure::patternRefused) {
      profile.refused = true;
      return;
    }
    profile.stopped = true;
    profile.stoppedFrom = searchFrom_;
    EndSearch(profile, text_.size());
  }
  void StageStarted(size_t rule, RuleStage stage) override {
    if (stage == RuleStage::compile) WriteRowsBefore(rule);
    stage_.Started(rule, stage, table_[rule].place);
  }
  void SearchStarted(size_t, size_t position) override {
    watchdog_.SetPosition(position);
    searchFrom_ = position;
    searchStart_ = Clock::now();
  }
  void SearchEnded(size_t rule, bool found, size_t matchEnd) override {
    RuleProfile& profile = rules_[rule];
    if (found) ++profile.matches;
    EndSearch(profile, found ? matchEnd : text_.size());
    if (!found) watchdog_.End();
  }

  // The stage the painting is in, as the pass would stop there when memory runs out.
  std::string StageText() const {
    const std::optional<size_t> rule = stage_.rule();
    return rule ? stage_.Where(table_[*rule].label) : "before any rule ran";
  }

  // After the computation: the rows not yet written, and every rule's profile.
  std::vector<RuleProfile> Finish() {
    WriteRowsBefore(table_.size());
    for (size_t position = 0; position < writers_.size(); ++position) {
      const size_t writer = writers_.WriterOf(position);
      if (writer != WriterMap::kNoRule) ++rules_[writer].decided;
    }
    return rules_;
  }

 private:
  void EndSearch(RuleProfile& profile, size_t to) {
    const Clock::duration took = Clock::now() - searchStart_;
    profile.scan += took;
    if (took > profile.longest) {
      profile.longest = took;
      profile.longestFrom = searchFrom_;
      profile.longestTo = std::max(to, searchFrom_);
    }
  }

  // The rows of the rules before end, which are done: a rule's row is known once the next
  // rule begins.
  void WriteRowsBefore(size_t end) {
    if (written_ >= end) return;
    for (; written_ < end; ++written_) {
      const RuleProfile& profile = rules_[written_];
      char row[64];
      std::snprintf(row, sizeof row, "%10s %8zu  ", FormatDuration(profile.scan).c_str(),
                    profile.matches);
      io_.out += row + table_[written_].label;
      if (!table_[written_].applied) io_.out += ": a DELIMETER rule, never applied";
      if (profile.refused) io_.out += ": the pattern is refused: " + DisplayLine(profile.message);
      io_.out += "\n";
      if (profile.stopped) {
        io_.out += "      stopped at the regex library's limit in the search from line " +
                   std::to_string(LineOf(text_, profile.stoppedFrom)) +
                   ", and colours nothing after it: " + DisplayLine(profile.message) + "\n";
      }
    }
    io_.Flush();
  }

  const std::vector<ProfiledRule>& table_;
  std::vector<RuleProfile> rules_;
  WriterMap writers_;
  const std::string& text_;
  Watchdog& watchdog_;
  PassStage stage_;
  CommandIo& io_;
  size_t written_ = 0;
  size_t searchFrom_ = 0;
  Clock::time_point searchStart_;
};

std::string Percent(double share, int width = 0) {
  char text[16];
  std::snprintf(text, sizeof text, "%*.1f%%", width, share * 100);
  return text;
}

std::string LineSpan(const ScriptLines& lines, size_t from, size_t to) {
  const size_t first = lines.Line(from);
  const size_t last = lines.Line(to > from ? to - 1 : from);
  return first == last ? "line " + std::to_string(first)
                       : "lines " + std::to_string(first) + "-" + std::to_string(last);
}

// The line of the stretch on which the pattern, run over that line alone, takes longest.
std::pair<size_t, Clock::duration> CostliestLine(const std::string& regex, const std::string& text,
                                                 const ScriptLines& lines, size_t from, size_t to) {
  std::pair<size_t, Clock::duration> costliest{0, Clock::duration::zero()};
  boost::regex pattern;
  try {
    CompileRulePattern(regex, pattern);
  } catch (const boost::regex_error&) {
    return costliest;
  }
  const size_t last = lines.Line(to > from ? to - 1 : from);
  for (size_t line = lines.Line(from); line <= last; ++line) {
    const std::string alone = text.substr(lines.Start(line), lines.End(line) - lines.Start(line));
    const Clock::time_point start = Clock::now();
    try {
      for (MatchSearch search(pattern, alone.begin(), alone.end()); search.Next();) {
      }
    } catch (const boost::regex_error&) {
      // the limit: the time until then counts
    }
    const Clock::duration took = Clock::now() - start;
    if (costliest.first == 0 || took > costliest.second) costliest = {line, took};
  }
  return costliest;
}

int RunProfile(const std::vector<std::string>& args, CommandIo& io) {
  PluginOptions options;
  if (!ParsePluginOptions("profile", args, {}, options, io.error)) return kExitBadInput;
  PluginRun run;
  const int started = StartPlugin(options, run, io.error);
  if (started != kExitOk) return started;
  if (run.script.size() > static_cast<size_t>(INT32_MAX)) {
    io.error = options.script +
               ": the editor reports a length beyond 2 GiB, which the plug-in does not colour";
    return kExitStopped;
  }

  // The rules run here first, as the pass runs them, over the text it matches, so that a rule
  // that runs away is named; the plug-in's own pass follows.
  const std::string text(TextTheRulesSee(run.script));
  const std::vector<TokenRule>& rules = run.table.rules;
  std::vector<ProfiledRule> table;
  for (size_t i = 0; i < rules.size(); ++i) {
    table.push_back({run.table.LabelOnLine(i), run.table.Place(i), rules[i].type == kNormalType});
  }
  {
    const ScriptLines lines(text);
    io.out += options.script + ": " + std::to_string(run.script.size()) + " bytes, " +
              std::to_string(lines.count()) + " lines, " + (options.dark ? "dark" : "light") +
              " mode, rules " + run.rulesName + "\n";
  }
  io.out += "      scan  matches  rule\n";
  io.Flush();

  const Watchdog::Clock::duration limit = options.timeLimit.value_or(kRuleTimeLimit);
  Watchdog watchdog(io.stop ? limit : Watchdog::Clock::duration::zero(),
                    [&io, &run](const std::string& message) {
                      RemoveConfigDirectory(run);
                      io.stop(message, kExitTimeLimit);
                    });
  std::vector<RuleProfile> profiles;
  const Clock::time_point start = Clock::now();
  {
    std::optional<Profiler> profiler;
    // What the plug-in's pass would swallow, and stop at.
    std::string failure;
    try {
      profiler.emplace(table, text, options.script, watchdog, io);
      PaintRuleTable(rules, static_cast<int32_t>(run.script.size()), text, &*profiler);
    } catch (const std::bad_alloc&) {
      failure = "it ran out of memory ";
    } catch (const std::exception& e) {
      failure = "it failed (" + DisplayLine(e.what()) + ") ";
    }
    if (!failure.empty()) {
      watchdog.End();
      io.error = options.script +
                 ": the lex pass would stop before the end of the document: " + failure +
                 (profiler ? profiler->StageText() : std::string("before any rule ran"));
      return kExitStopped;
    }
    profiles = profiler->Finish();
  }
  const Clock::duration rulesTook = Clock::now() - start;

  // The plug-in's pass does the same work again: as long as it took here, and the limit.
  const std::string passLimit = TimeLimitText(limit);
  watchdog.Begin(
      [&options, passLimit](Watchdog::Clock::duration ran, size_t) {
        return "the plug-in's lex pass over " + options.script + " has not ended after " +
               FormatDuration(ran) + ", though the rules ran through here; stopped at " + passLimit;
      },
      rulesTook + limit);
  const int coloured = ColourInPlugin(options, run, io.error);
  watchdog.End();
  if (coloured != kExitOk) return coloured;

  const ScriptLines lines(text);
  Clock::duration all{};
  size_t costliest = kNoRule;
  size_t stopped = 0;
  for (size_t i = 0; i < profiles.size(); ++i) {
    all += profiles[i].scan;
    if (costliest == kNoRule || profiles[i].scan > profiles[costliest].scan) costliest = i;
    if (profiles[i].stopped) ++stopped;
  }
  auto share = [&](const RuleProfile& profile) {
    return all.count() > 0 ? double(profile.scan.count()) / double(all.count()) : 0.0;
  };

  io.out += "costly  share  decided  rule\n";
  for (size_t i = 0; i < table.size(); ++i) {
    const RuleProfile& profile = profiles[i];
    const bool costly = share(profile) >= kCostlyShare && profile.scan >= kCostlyTime;
    char row[64];
    std::snprintf(row, sizeof row, "%6s %s %8zu  ", costly ? "*" : "",
                  Percent(share(profile), 5).c_str(), profile.decided);
    io.out += row + table[i].label + "\n";
    if (costly && profile.longest.count() > 0) {
      const auto [line, took] =
          CostliestLine(rules[i].regex, text, lines, profile.longestFrom, profile.longestTo);
      io.out += "      longest search: " + LineSpan(lines, profile.longestFrom, profile.longestTo) +
                ", " + FormatDuration(profile.longest) + "; costliest line alone: line " +
                std::to_string(line) + ", " + FormatDuration(took) + "\n";
    }
    io.Flush();
  }
  io.out += "summary: " + std::to_string(table.size()) + " rules scanned in " + FormatDuration(all);
  if (costliest != kNoRule) {
    io.out += "; the costliest: " + run.table.Label(costliest) + ", " +
              Percent(share(profiles[costliest])) + " of it";
  }
  io.out += "; " + std::to_string(stopped) + (stopped == 1 ? " rule" : " rules") +
            " stopped at the limit\n";
  io.Flush();
  return kExitOk;
}

}  // namespace

const Command kProfileCommand = {
    "profile", RunProfile, true,
    "velmoric profile [--dark] [--rules FILE] [--code-page N] [--library FILE]\n"
    "                 [--time-limit SECONDS] SCRIPT\n",
    "profile    times every rule's scan of SCRIPT as the plug-in's pass runs it, then colours\n"
    "           SCRIPT as colour does. Each rule's line comes as soon as its scan ends (scan:\n"
    "           its time; matches; whether it stopped at the regex library's limit). Once\n"
    "           every rule has run, a second table: costly, a * for a rule that takes at\n"
    "           least 10 % of all scans and at least 5 ms; share, of all scans; decided, the\n"
    "           bytes whose colour the rule wrote last, which no later rule overwrote (0: the\n"
    "           rule shows nowhere in SCRIPT). A costly rule gets its longest search and the\n"
    "           line that costs most on its own. The first command to run when Notepad++ is\n"
    "           slow on a file. velmoric.exe of the x86 package reports what the 32-bit\n"
    "           Notepad++ gets: its limit differs\n"
    "  --time-limit SECONDS  how long one rule's compile or scan may take (default 30; 0: no\n"
    "                limit); past it, profile names the rule, its line, how long it ran and\n"
    "                the script line its search started from, and exits with status 5\n"};

}  // namespace Velmoric
