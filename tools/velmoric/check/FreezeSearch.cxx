#include "tools/velmoric/check/FreezeSearch.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "rules/CountedSteps.h"
#include "rules/MatchSearch.h"

namespace Velmoric {

namespace {

// The states a search tries are what the library's own limit counts (max_state_count, checked
// when a state fails). The matcher keeps that count private; an explicit instantiation may
// name a private member, and this one hands the member's address to a friend function, so that
// MeasurePass can read it after each search.
using CountedMatcher = boost::BOOST_REGEX_DETAIL_NS::perl_matcher<
    CountedStep, std::allocator<boost::sub_match<CountedStep>>, boost::regex::traits_type>;

struct StateCountTag {
  using Member = std::ptrdiff_t CountedMatcher::*;
  friend Member StateCountMember(StateCountTag);
};

template <StateCountTag::Member member>
struct StateCountAccess {
  friend StateCountTag::Member StateCountMember(StateCountTag) { return member; }
};

template struct StateCountAccess<&CountedMatcher::state_count>;

// One search as boost::regex_search makes it, adding the states it tried to budget->states,
// also when it throws.
struct StateCountingSearch {
  StepBudget* budget;

  bool operator()(CountedStep first, CountedStep last, boost::match_results<CountedStep>& match,
                  const boost::regex& pattern, boost::match_flag_type flags,
                  CountedStep base) const {
    if (pattern.flags() & boost::regex_constants::failbit) return false;
    CountedMatcher matcher(first, last, match, pattern, flags, base);
    const std::ptrdiff_t CountedMatcher::*states = StateCountMember(StateCountTag{});
    try {
      const bool found = matcher.find();
      budget->states += static_cast<uint64_t>(matcher.*states);
      return found;
    } catch (...) {
      budget->states += static_cast<uint64_t>(matcher.*states);
      throw;
    }
  }
};

// One counted step of Boost 1.81's matcher takes about this long in the lex pass's own loop, as
// the release builds run it: the median over the rules of bench/freeze/patterns.xml with a
// finding, of the pass's wall time on the finding's text over the steps counted on it
// (bench/FreezeSearchBenchmark.cxx: 1.03 ns, with 0.15 and 2.03 ns at the 10th and 90th
// percentiles, so an estimate may be some times too high or too low). It turns counted work
// into the times the findings give, the same on every machine.
constexpr double kNanosecondsPerStep = 1.0;

// 1 MiB of such text taking longer than this is a freeze; below it, a slow rule.
constexpr double kFreezeSeconds = 3.0;
// The text a fault shows runs longer than this in a lex pass, twice the tool's time limit for
// a rule, so that profile on it runs past its limit.
constexpr double kShownSeconds = 60.0;
constexpr size_t kLargestShown = size_t{1} << 20;
constexpr size_t kShownSlow = size_t{64} << 10;
constexpr double kShownMargin = 2.0;

constexpr size_t kCandidates = 128;
// Screening stops once this many candidates have spent their work or met the library's limit
// on short texts, and takes at most this share of the search's work, leaving the rest for
// longer texts.
constexpr size_t kEnoughStrong = 3;
constexpr uint64_t kScreenShare = 2;  // of the work: half
constexpr size_t kScreenCounts[] = {8, 16, 32};
constexpr uint64_t kScreenPointWork = 200'000;  // one candidate at one count, while screening
constexpr size_t kGrown = 2;                    // candidates measured on longer texts
constexpr uint64_t kGrowthWork = 6'000'000;     // each, in all
constexpr size_t kLongestGrown = size_t{16} << 10;
constexpr size_t kMutations = 12;

constexpr std::array<size_t, 3> kEstimatedBytes = {size_t{1} << 10, size_t{64} << 10,
                                                   size_t{1} << 20};

// Faster than linear: the work's exponent over the last doubling of the text, and the one
// before it, which keeps the constant costs of short texts from passing for growth.
constexpr double kSuperlinear = 1.5;
constexpr double kSuperlinearBefore = 1.3;
// Past this exponent between two texts a few repetitions apart, growth is exponential, or a
// polynomial as bad within any document.
constexpr double kExponential = 4.0;

// Boost's own budget for a search over rest bytes (estimate_max_state_count in
// perl_matcher_common.hpp): the larger of S^2 x N and N^2 (at most 10^8), plus 10^5, where S is
// the pattern's length; the search stops at its limit once it has tried more states.
double LibraryBudget(size_t patternLength, size_t rest) {
  const double n = rest == 0 ? 1.0 : static_cast<double>(rest);
  const double s = patternLength == 0 ? 1.0 : static_cast<double>(patternLength);
  const double squared = std::min(n * n + 1e5, 1e8);
  return std::max(s * s * n + 1e5, squared);
}

struct Point {
  size_t count = 0;
  size_t length = 0;
  PassWork work;
};

double Ratio(uint64_t later, uint64_t earlier) {
  return static_cast<double>(std::max<uint64_t>(later, 1)) /
         static_cast<double>(std::max<uint64_t>(earlier, 1));
}

// The exponent of the work between two texts: 1 when it grows as the text does.
double Exponent(const Point& a, const Point& b) {
  return std::log(Ratio(b.work.steps, a.work.steps)) /
         std::log(static_cast<double>(b.length) / a.length);
}

// A rule's search: its fixed work, and what it has measured.
class Search {
 public:
  Search(const boost::regex& pattern, uint64_t work)
      : pattern_(pattern), work_(work), left_(work) {}

  Point Measure(const PumpedText& text, size_t count, uint64_t cap) {
    Point point{count, text.Length(count), {}};
    cap = std::min(cap, left_);
    point.work = MeasurePass(pattern_, text.Text(count), cap);
    left_ -= std::min(left_, point.work.steps);
    return point;
  }
  bool Left() const { return left_ > 0; }
  uint64_t Used() const { return work_ - left_; }
  uint64_t Work() const { return work_; }
  const boost::regex& Pattern() const { return pattern_; }

 private:
  const boost::regex& pattern_;
  uint64_t work_;
  uint64_t left_;
};

// How strongly a candidate's short texts suggest growth: spent work or the library's limit
// first, then the exponent over the last doubling.
double Score(const std::vector<Point>& points) {
  for (const Point& point : points) {
    if (point.work.spent) return 1000.0 - static_cast<double>(point.count);
    if (point.work.stopped) return 500.0 - static_cast<double>(point.count);
  }
  if (points.size() < 2) return 0;
  return Exponent(points[points.size() - 2], points.back());
}

std::vector<Point> Screen(Search& search, const PumpedText& text) {
  std::vector<Point> points;
  for (const size_t count : kScreenCounts) {
    if (!search.Left()) break;
    points.push_back(search.Measure(text, count, kScreenPointWork));
    if (points.back().work.spent || points.back().work.stopped) break;
  }
  return points;
}

// Longer texts for a candidate: by doubling, or where the short ones already spent their work,
// one repetition at a time from the last that did not.
std::vector<Point> Grow(Search& search, const PumpedText& text, std::vector<Point> points) {
  uint64_t work = kGrowthWork;
  auto measure = [&](size_t count) {
    Point point = search.Measure(text, count, work);
    work -= std::min(work, point.work.steps);
    points.push_back(point);
    return !point.work.spent && search.Left() && work > 0;
  };
  const bool spentShort = !points.empty() && points.back().work.spent;
  const bool stoppedShort = !points.empty() && points.back().work.stopped;
  if (spentShort || stoppedShort) {
    // The short texts already cost too much: one repetition at a time, up to where they did.
    const Point end = points.back();
    points.pop_back();
    if (stoppedShort && points.size() >= 2) {
      points.push_back(end);
      return points;
    }
    size_t count = points.empty() ? 1 : points.back().count + 1;
    while ((spentShort || count < end.count) && measure(count) && !points.back().work.stopped) {
      ++count;
    }
    if (stoppedShort && (points.empty() || !points.back().work.stopped)) points.push_back(end);
    return points;
  }
  size_t stops = 0;
  for (size_t count = kScreenCounts[std::size(kScreenCounts) - 1] * 2;
       text.Length(count) <= kLongestGrown; count *= 2) {
    if (!measure(count)) break;
    if (points.back().work.stopped && ++stops == 2) break;
  }
  return points;
}

struct Growth {
  bool superlinear = false;
  bool exponential = false;
  double exponent = 1.0;       // of the work, over the last doubling
  double perRepeat = 1.0;      // of the work, over the last added repetitions
  double stateExponent = 1.0;  // the same of the costliest search's states
  double statePerRepeat = 1.0;
  const Point* last = nullptr;     // the longest text measured whole, before any stop
  const Point* stopped = nullptr;  // the shortest that stopped at the library's limit
  bool cut = false;                // the search's work ran out before the growth was told
  // A search tried more states than the limit allows and went on: the library checks its
  // limit only when a state fails, and some searches fail without that (an assertion that
  // fails as it unwinds), so no limit can be counted on to stop this one.
  bool unlimited = false;
};

Growth Classify(const std::vector<Point>& points, size_t patternLength) {
  Growth growth;
  std::vector<const Point*> whole;
  for (const Point& point : points) {
    if (!point.work.stopped && static_cast<double>(point.work.searchStates) >
                                   LibraryBudget(patternLength, point.work.searchRest)) {
      growth.unlimited = true;
    }
    if (point.work.stopped) {
      if (!growth.stopped) growth.stopped = &point;
    } else if (point.work.spent) {
      growth.cut = true;
    } else if (!growth.stopped) {
      whole.push_back(&point);
    }
  }
  if (whole.empty()) return growth;
  growth.last = whole.back();
  if (whole.size() < 2) return growth;
  // The growth over a doubling of the text where one was measured: texts one repetition apart
  // tell too little of a polynomial.
  auto halfOf = [&whole](size_t at) {
    for (size_t i = at; i-- > 0;) {
      if (whole[i]->length * 2 <= whole[at]->length) return i;
    }
    return at - 1;
  };
  const size_t bAt = whole.size() - 1;
  const size_t aAt = halfOf(bAt);
  const Point& a = *whole[aAt];
  const Point& b = *whole[bAt];
  const bool doubled = a.length * 2 <= b.length;
  const double lengths = std::log(static_cast<double>(b.length) / a.length);
  const double repeats = static_cast<double>(b.count - a.count);
  growth.exponent = Exponent(a, b);
  growth.perRepeat = std::pow(Ratio(b.work.steps, a.work.steps), 1.0 / repeats);
  growth.stateExponent = std::log(Ratio(b.work.searchStates, a.work.searchStates)) / lengths;
  growth.statePerRepeat = std::pow(Ratio(b.work.searchStates, a.work.searchStates), 1.0 / repeats);
  const double before = aAt > 0 ? Exponent(*whole[halfOf(aAt)], a) : growth.exponent;
  growth.exponential = growth.exponent >= kExponential;
  growth.superlinear =
      growth.exponential || (growth.exponent >= kSuperlinear && before >= kSuperlinearBefore);
  growth.cut = growth.cut && !doubled;
  return growth;
}

// The steps of a pass over a document of the text at count repetitions: extrapolated from the
// longest text measured whole, and bounded by the library's limit where its costliest search
// would try more states than the library allows, or did on a text measured.
struct Extrapolation {
  double steps = 0;
  bool stopped = false;
};

// A stop is foreseen where the costliest search's states pass the budget margin times over:
// 1 for the estimates, more for the text shown, which must stop when it is run.
Extrapolation Extrapolate(const Growth& growth, const PumpedText& text, double count,
                          size_t patternLength, double margin = 1.0) {
  Extrapolation result;
  const Point& last = *growth.last;
  const double length = static_cast<double>(text.prefix.size() + text.suffix.size()) +
                        count * static_cast<double>(text.pump.size());
  const double scale = length / static_cast<double>(last.length);
  const double added = count - static_cast<double>(last.count);
  auto grown = [&](double base, double exponent, double perRepeat) {
    if (growth.exponential) return base * std::exp(std::min(added * std::log(perRepeat), 700.0));
    return base * std::pow(scale, std::max(1.0, exponent));
  };
  result.steps = grown(static_cast<double>(last.work.steps), growth.exponent, growth.perRepeat);

  // The costliest search at the limit: its steps per state times the library's budget for it,
  // and the other searches as many as the text grows.
  const Point& measured = growth.stopped ? *growth.stopped : last;
  const PassWork& work = measured.work;
  if (work.searchStates == 0 || (growth.unlimited && !growth.stopped)) return result;
  const double measuredScale = length / static_cast<double>(measured.length);
  const double rest = static_cast<double>(work.searchRest) * measuredScale;
  const double budget = LibraryBudget(patternLength, static_cast<size_t>(rest));
  const bool stops = growth.stopped != nullptr ||
                     grown(static_cast<double>(work.searchStates), growth.stateExponent,
                           growth.statePerRepeat) > budget * margin;
  if (!stops) return result;
  const double perState = Ratio(work.searchSteps, work.searchStates);
  const double others = static_cast<double>(work.steps - work.searchSteps) * measuredScale;
  const double limit = perState * budget + others;
  if (limit < result.steps) result = {limit, true};
  return result;
}

double Seconds(double steps) {
  return steps * kNanosecondsPerStep * 1e-9;
}

double CountFor(const PumpedText& text, size_t bytes) {
  const double fixed = static_cast<double>(text.prefix.size() + text.suffix.size());
  return std::max(1.0,
                  (static_cast<double>(bytes) - fixed) / static_cast<double>(text.pump.size()));
}

// The repetitions of the text the finding shows: for a freeze, the fewest that run past
// kShownSeconds or stop at the library's limit; for a slow rule, the text's own limit or
// 64 KiB of it.
size_t ShownCount(const FreezeFinding& finding, const Growth& growth, size_t patternLength) {
  if (growth.stopped) return growth.stopped->count;
  const PumpedText& text = finding.text;
  const size_t largest = static_cast<size_t>(CountFor(text, kLargestShown));
  if (finding.verdict == FreezeVerdict::freezes) {
    size_t count = growth.last->count;
    while (count < largest) {
      const Extrapolation at =
          Extrapolate(growth, text, static_cast<double>(count), patternLength, kShownMargin);
      if (at.stopped || Seconds(at.steps) >= kShownSeconds) return count;
      count = growth.exponential ? count + 1 : count * 2;
    }
    return largest;
  }
  return static_cast<size_t>(CountFor(text, kShownSlow));
}

// Mutations of the part repeated, kept where they raise the score: for patterns whose
// structure gives a part that is near, but not quite, the one that shows growth. The best
// one's short texts go to points, measured once.
PumpedText Mutate(Search& search, PumpedText best, double& bestScore, std::vector<Point>& points) {
  const std::string alphabet = PatternAlphabet(search.Pattern());
  size_t tried = 0;
  for (size_t i = 0; i < alphabet.size() && tried < kMutations && search.Left(); ++i) {
    for (int where = 0; where < 2 && tried < kMutations; ++where, ++tried) {
      PumpedText mutated = best;
      if (where == 0)
        mutated.pump += alphabet[i];
      else
        mutated.pump.insert(mutated.pump.begin(), alphabet[i]);
      std::vector<Point> screened = Screen(search, mutated);
      const double score = Score(screened);
      if (score > bestScore + 0.2) {
        best = mutated;
        bestScore = score;
        points = std::move(screened);
      }
    }
  }
  return best;
}

}  // namespace

PassWork MeasurePass(const boost::regex& pattern, const std::string& text, uint64_t cap) {
  StepBudget budget{cap};
  const CountedStep first(text.data(), &budget);
  const CountedStep last(text.data() + text.size(), &budget);
  BasicMatchSearch<CountedStep, StateCountingSearch> search(pattern, first, last,
                                                            StateCountingSearch{&budget});
  PassWork work;
  uint64_t steps = cap;
  uint64_t states = 0;
  size_t rest = text.size();
  auto searched = [&](bool stopped) {
    const uint64_t searchStates = budget.states - states;
    if (stopped || searchStates > work.searchStates) {
      work.searchSteps = steps - budget.left;
      work.searchStates = searchStates;
      work.searchRest = rest;
    }
  };
  try {
    for (;;) {
      steps = budget.left;
      states = budget.states;
      rest = text.size() - static_cast<size_t>(search.NextStart().At() - text.data());
      const bool found = search.Next();
      searched(false);
      if (!found) break;
    }
  } catch (const StepsSpent&) {
    work.spent = true;
  } catch (const std::exception&) {
    // The library's limit, or memory: the plug-in's scan of the rule ends there.
    work.stopped = true;
    searched(true);
  }
  work.steps = cap - budget.left;
  return work;
}

FreezeFinding SearchFreezingText(const boost::regex& pattern, uint64_t work) {
  Search search(pattern, work);
  const std::vector<PumpedText> candidates = FreezeCandidates(pattern, kCandidates);

  struct Screened {
    size_t index;
    double score;
    std::vector<Point> points;
  };
  std::vector<Screened> screened;
  bool allScreened = true;
  size_t strong = 0;
  for (size_t i = 0; i < candidates.size() && strong < kEnoughStrong; ++i) {
    if (search.Used() >= search.Work() / kScreenShare) {
      allScreened = false;
      break;
    }
    std::vector<Point> points = Screen(search, candidates[i]);
    const double score = Score(points);
    if (score >= 500) ++strong;
    screened.push_back({i, score, std::move(points)});
  }
  FreezeFinding finding;
  if (screened.empty()) {
    finding.verdict = FreezeVerdict::unproven;
    finding.work = search.Used();
    return finding;
  }
  std::sort(screened.begin(), screened.end(), [](const Screened& a, const Screened& b) {
    return a.score != b.score ? a.score > b.score : a.index < b.index;
  });

  // The best candidate, mutated where its score says no growth yet.
  PumpedText best = candidates[screened.front().index];
  if (screened.front().score < kSuperlinear) {
    double score = screened.front().score;
    std::vector<Point> points;
    PumpedText mutated = Mutate(search, best, score, points);
    if (score > screened.front().score) {
      screened.insert(screened.begin(), {candidates.size(), score, std::move(points)});
      best = mutated;
    }
  }

  // Grow the leading candidates, and keep the one that grows fastest.
  Growth chosen;
  std::vector<Point> chosenPoints;
  PumpedText chosenText;
  double chosenRank = -1;
  for (size_t i = 0; i < std::min(kGrown, screened.size()) && search.Left(); ++i) {
    const PumpedText& text =
        screened[i].index < candidates.size() ? candidates[screened[i].index] : best;
    std::vector<Point> points = Grow(search, text, screened[i].points);
    const Growth growth = Classify(points, pattern.size());
    const double rank = growth.exponential ? 1e9 + growth.perRepeat
                        : growth.stopped   ? 1e6 + growth.exponent
                                           : growth.exponent;
    if (growth.last && rank > chosenRank) {
      chosenRank = rank;
      chosenPoints = std::move(points);
      chosenText = text;
      chosen = Classify(chosenPoints, pattern.size());  // its pointers into chosenPoints
    }
  }
  finding.work = search.Used();
  if (!chosen.last) {
    finding.verdict = FreezeVerdict::unproven;
    finding.text = best;
    finding.count = kScreenCounts[0];
    return finding;
  }
  finding.text = chosenText;
  finding.exponential = chosen.exponential;
  finding.growth = chosen.exponential ? chosen.perRepeat : std::pow(2.0, chosen.exponent);
  const size_t patternLength = pattern.size();
  for (size_t i = 0; i < kEstimatedBytes.size(); ++i) {
    const Extrapolation at =
        Extrapolate(chosen, chosenText, CountFor(chosenText, kEstimatedBytes[i]), patternLength);
    finding.estimates[i] = {kEstimatedBytes[i], Seconds(at.steps), at.stopped};
  }
  if (chosen.exponential ||
      (chosen.superlinear && finding.estimates.back().seconds > kFreezeSeconds)) {
    finding.verdict = FreezeVerdict::freezes;
  } else if (chosen.superlinear || chosen.stopped) {
    finding.verdict = FreezeVerdict::slow;
  } else if (chosen.cut || !allScreened) {
    finding.verdict = FreezeVerdict::unproven;
  }
  if (finding.verdict == FreezeVerdict::freezes || finding.verdict == FreezeVerdict::slow) {
    finding.count = ShownCount(finding, chosen, patternLength);
    const Extrapolation shown = Extrapolate(chosen, chosenText, static_cast<double>(finding.count),
                                            patternLength, kShownMargin);
    finding.stopped = shown.stopped || (chosen.stopped && finding.count >= chosen.stopped->count);
  } else {
    finding.count = chosen.last->count;
  }
  return finding;
}

}  // namespace Velmoric
