// velmoric profile: which rule a script's colouring spends its time in, and on which line.
#include <tinyxml2.h>

#include <boost/regex.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "rules/ComputeStyleMap.h"
#include "rules/MatchSearch.h"
#include "rules/RuleDocument.h"
#include "rules/RulePattern.h"
#include "tools/velmoric/Commands.h"
#include "tools/velmoric/PluginRun.h"

namespace Velmoric {

namespace {

using Clock = std::chrono::steady_clock;

// A rule whose scans take this share of all scans is marked as costly, and its costliest line
// is looked for.
constexpr double kCostlyShare = 0.10;
// Stands for "no costliest rule yet". It remains when the rule table is empty, and the summary
// then names no rule.
constexpr size_t kNoRule = std::numeric_limits<size_t>::max();
// Every byte's last writer, 4 bytes a byte: a rule table never holds 2^32 rules.
constexpr uint32_t kNoWriter = std::numeric_limits<uint32_t>::max();

// What the profiler gathers about one rule; its place in the vector is the rule's index in the
// table that ReadRuleTable returns.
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

// Every search timed, every span's writer kept. Runs in the tool only: the editor's pass
// compiles these calls away.
class Profiler final : public StyleMapObserver {
 public:
  // One profile a rule and one writer a text byte. The callbacks index both without a check, so
  // the rule count and text length given here must be those of the pass being observed.
  Profiler(size_t rules, size_t textLength)
      : rules_(rules), writers_(textLength, kNoWriter), textLength_(textLength) {}

  // A later span replaces an earlier one, which leaves the last writer of each byte. If rule 0
  // writes bytes 0 to 9 and rule 2 then writes 4 to 6, Finish credits rule 0 with 7 bytes and rule
  // 2 with 3.
  void SpanWritten(size_t rule, size_t position, size_t length) override {
    std::fill_n(writers_.begin() + static_cast<std::ptrdiff_t>(position), length,
                static_cast<uint32_t>(rule));
  }
  void RuleFailed(size_t rule, RuleFailure failure, const char* message) override {
    RuleProfile& profile = rules_[rule];
    profile.message = message;
    if (failure == RuleFailure::patternRefused) {
      profile.refused = true;
      // A refused pattern leaves before EndSearch, or the time since some other rule's search
      // would be charged to it.
      return;
    }
    profile.stopped = true;
    profile.stoppedFrom = searchFrom_;
    // A stopped search has no match end, so its stretch is taken to reach the end of the text; the
    // time it used before the limit still counts.
    EndSearch(profile, textLength_);
  }
  // Only one start is remembered, so a search has to end or fail before the next one starts.
  void SearchStarted(size_t, size_t position) override {
    searchFrom_ = position;
    searchStart_ = Clock::now();
  }
  void SearchEnded(size_t rule, bool found, size_t matchEnd) override {
    RuleProfile& profile = rules_[rule];
    if (found) ++profile.matches;
    // A search that finds nothing has read on to the end of the text, and its time counts like
    // that of a match.
    EndSearch(profile, found ? matchEnd : textLength_);
  }

  // Call it once, after the pass: it adds to the counts in place, and a second call would double
  // them.
  std::vector<RuleProfile> Finish() {
    for (const uint32_t writer : writers_) {
      if (writer != kNoWriter) ++rules_[writer].decided;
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
      // Keeps the stretch from ending before it starts.
      profile.longestTo = std::max(to, searchFrom_);
    }
  }

  std::vector<RuleProfile> rules_;
  std::vector<uint32_t> writers_;
  size_t textLength_;
  size_t searchFrom_ = 0;
  Clock::time_point searchStart_;
};

// Line numbers from 1, a line ending at each line feed.
class Lines {
 public:
  // Holds the first byte of each line. "ab\ncd" gives 0 and 3; an empty text has one line, and a
  // final line feed opens one more, empty line.
  explicit Lines(const std::string& text) {
    starts_.push_back(0);
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') starts_.push_back(i + 1);
    }
    textLength_ = text.size();
  }
  size_t count() const { return starts_.size(); }
  // The line of the byte at position.
  size_t Of(size_t position) const {
    return static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), position) -
                               starts_.begin());
  }
  size_t Start(size_t line) const { return starts_[line - 1]; }
  // The end is exclusive and takes in the line feed; the last line has no next start and ends with
  // the text.
  size_t End(size_t line) const { return line < starts_.size() ? starts_[line] : textLength_; }

 private:
  std::vector<size_t> starts_;
  size_t textLength_ = 0;
};

std::string Time(Clock::duration duration) {
  const double seconds = std::chrono::duration<double>(duration).count();
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  } else {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000);
  }
  return text;
}

// share is a fraction, and width pads the number without its percent sign: 0.125 with width 5
// gives " 12.5%".
std::string Percent(double share, int width = 0) {
  char text[16];
  std::snprintf(text, sizeof text, "%*.1f%%", width, share * 100);
  return text;
}

std::string LineSpan(const Lines& lines, size_t from, size_t to) {
  const size_t first = lines.Of(from);
  const size_t last = lines.Of(to > from ? to - 1 : from);
  return first == last ? "line " + std::to_string(first)
                       : "lines " + std::to_string(first) + "-" + std::to_string(last);
}

// The line of the stretch on which the pattern, run over that line alone, takes longest.
std::pair<size_t, Clock::duration> CostliestLine(const std::string& regex, const std::string& text,
                                                 const Lines& lines, size_t from, size_t to) {
  std::pair<size_t, Clock::duration> costliest{0, Clock::duration::zero()};
  boost::regex pattern;
  try {
    CompileRulePattern(regex, pattern);
  } catch (const boost::regex_error&) {
    return costliest;
  }
  const size_t last = lines.Of(to > from ? to - 1 : from);
  for (size_t line = lines.Of(from); line <= last; ++line) {
    // A copy of the line with its line feed, so the pattern sees nothing of its neighbours; a
    // match that needs several lines does not occur here.
    const std::string alone = text.substr(lines.Start(line), lines.End(line) - lines.Start(line));
    const Clock::time_point start = Clock::now();
    try {
      // The matches themselves are not used: the loop runs through them all only to be timed.
      for (MatchSearch search(pattern, alone.begin(), alone.end()); search.Next();) {
      }
    } catch (const boost::regex_error&) {
      // the limit: the time until then counts
    }
    const Clock::duration took = Clock::now() - start;
    // The first line is taken even if the clock shows no time for it; after that only a longer
    // time wins, so the earlier line keeps a tie.
    if (costliest.first == 0 || took > costliest.second) costliest = {line, took};
  }
  return costliest;
}

}  // namespace

int RunProfile(const std::vector<std::string>& args, std::string& out, std::string& error) {
  PluginOptions options;
  // The callback knows no options of its own, so whatever the shared parser does not recognise is
  // reported or taken as the script.
  if (!ParsePluginOptions("profile", args, options, error,
                          [](const std::vector<std::string>&, size_t&) { return false; })) {
    return kExitBadInput;
  }
  PluginRun run;
  const int status = RunPlugin(options, run, error);
  // Nothing has been put into out up to here, so a failed run leaves it untouched, with the reason
  // in error.
  if (status != kExitOk) return status;

  // The rules run again here as the pass runs them, over the text it matches.
  const std::string text = TextTheRulesSee(run.script);
  const tinyxml2::XMLElement* element = FindRulesElement(run.rules);
  std::vector<const tinyxml2::XMLElement*> elements;
  // elements runs parallel to table and points into run.rules, which must live until the line
  // numbers are read below.
  const std::vector<TokenRule> table = ReadRuleTable(element, options.dark, &elements);
  Profiler profiler(table.size(), text.size());
  // The length is the whole script's, while text ends before its first zero byte; the profiler is
  // sized by text.
  ComputeStyleMap(element, options.dark, static_cast<int32_t>(run.script.size()), text, &profiler);
  const std::vector<RuleProfile> profiles = profiler.Finish();
  const Lines lines(text);

  Clock::duration all{};
  size_t costliest = kNoRule;
  size_t stopped = 0;
  for (size_t i = 0; i < profiles.size(); ++i) {
    all += profiles[i].scan;
    // The strict comparison lets the earlier rule keep a tie.
    if (costliest == kNoRule || profiles[i].scan > profiles[costliest].scan) costliest = i;
    if (profiles[i].stopped) ++stopped;
  }
  auto share = [&](const RuleProfile& profile) {
    // With no time measured the total is 0, and each share is 0 instead of a division by zero.
    // Scans of 30 ms and 10 ms give 0.75 and 0.25.
    return all.count() > 0 ? double(profile.scan.count()) / double(all.count()) : 0.0;
  };

  out = options.script + ": " + std::to_string(run.script.size()) + " bytes, " +
        std::to_string(lines.count()) + " lines, " + (options.dark ? "dark" : "light") +
        " mode, rules " + run.rulesName + "\n";
  out += "   share       scan  matches  decided  rule\n";
  for (size_t i = 0; i < table.size(); ++i) {
    const RuleProfile& profile = profiles[i];
    const std::string rule =
        "Token \"" + table[i].name + "\" (line " + std::to_string(elements[i]->GetLineNum()) + ")";
    const bool costly = share(profile) >= kCostlyShare;
    char row[96];
    std::snprintf(row, sizeof row, "%s %s %10s %8zu %8zu  ", costly ? "*" : " ",
                  Percent(share(profile), 5).c_str(), Time(profile.scan).c_str(), profile.matches,
                  profile.decided);
    // The rule's name is added outside the fixed buffer, so a long one is not cut.
    out += row + rule;
    if (table[i].type != kNormalType) out += ": a DELIMETER rule, never applied";
    if (profile.refused) out += ": the pattern is refused: " + profile.message;
    out += "\n";
    if (profile.stopped) {
      // A stretch of one byte, which names just the line where the stopped search started.
      out += "      stopped at the regex library's limit in the search from " +
             LineSpan(lines, profile.stoppedFrom, profile.stoppedFrom + 1) +
             ", and colours nothing after it: " + profile.message + "\n";
    }
    // Finding the line runs the pattern again over each line of the longest search, so it is done
    // for costly rules only.
    if (costly && profile.longest.count() > 0) {
      const auto [line, took] =
          CostliestLine(table[i].regex, text, lines, profile.longestFrom, profile.longestTo);
      out += "      longest search: " + LineSpan(lines, profile.longestFrom, profile.longestTo) +
             ", " + Time(profile.longest) + "; costliest line alone: line " + std::to_string(line) +
             ", " + Time(took) + "\n";
    }
  }
  // The sum of the timed searches, not the time of the whole pass.
  out += "summary: " + std::to_string(table.size()) + " rules scanned in " + Time(all);
  if (costliest != kNoRule) {
    out += "; the costliest: Token \"" + table[costliest].name + "\", " +
           Percent(share(profiles[costliest])) + " of it";
  }
  out += "; " + std::to_string(stopped) + (stopped == 1 ? " rule" : " rules") +
         " stopped at the limit\n";
  return kExitOk;
}

}  // namespace Velmoric
