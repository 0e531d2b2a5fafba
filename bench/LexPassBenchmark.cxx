// The lex pass against its design floor: the Boost.Regex scans of the default patterns.
//
// For each text (100 KiB, 1 MiB, 8 MiB; single-byte and UTF-8) this measures the floor, then
// ComputeStyleMap, the whole lex pass through the substitute editor, the pass's walk beside
// Lexilla's StyleContext walk that it replaced, and on 8 MiB the velmoric tool as a process;
// it prints bytes per second, each one's ratio to the floor, and the peak memory that a pass
// adds per document byte.
//
// With --instructions it runs each of them once per text under callgrind's control instead,
// each counted on its own (scripts/bench-instructions.sh runs it and prints the counts).
#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <boost/regex.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VELMORIC_CALLGRIND 1
#endif

#include "bench/AllocationCounter.h"
#include "bench/ScriptGenerator.h"
#include "host/SubstituteEditor.h"
#include "host/TempDirectory.h"
#include "lexer/StyleWalk.h"
#include "plugin/HostMessages.h"
#include "rules/ComputeStyleMap.h"
#include "rules/DefaultRuleDocument.h"
#include "rules/MatchSearch.h"
#include "rules/RuleDocument.h"
#include "tests/support/LexillaWalk.h"

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

struct Text {
  size_t size;
  ScriptEncoding encoding;

  int CodePage() const { return encoding == ScriptEncoding::utf8 ? 65001 : 1252; }
  std::string Name() const {
    const std::string bytes = size >= (1u << 20) ? std::to_string(size >> 20) + " MiB"
                                                 : std::to_string(size >> 10) + " KiB";
    return (encoding == ScriptEncoding::utf8 ? "UTF-8 " : "single-byte ") + bytes;
  }
};

const std::string& Script(const Text& text) {
  static std::map<std::pair<size_t, ScriptEncoding>, std::string> scripts;
  std::string& script = scripts[{text.size, text.encoding}];
  if (script.empty()) script = GenerateScript(text.size, text.encoding);
  return script;
}

// A rule document, read once: benchmarks time what a pass does with its rules.
struct RuleSet {
  std::string name;
  std::string text;
  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* rules = nullptr;
  std::vector<std::string> patterns;

  RuleSet(std::string name_, std::string text_) : name(std::move(name_)), text(std::move(text_)) {
    document.Parse(text.data(), text.size());
    rules = FindRulesElement(document);
    for (const TokenRule& rule : ReadRuleTable(rules, false)) patterns.push_back(rule.regex);
  }
};

enum class Rules { defaults, withLookBehindCapture };

const RuleSet& RulesOf(Rules which) {
  static const RuleSet defaults("default rules", std::string(defaultRuleDocument));
  // A capture inside a look-behind: its span lies before the match that holds it.
  static const RuleSet withLookBehind("default rules + (?<=(\\w))\\(", [] {
    std::string text(defaultRuleDocument);
    const std::string token =
        "<Token name=\"Before a call\" type=\"NORMAL\" regex=\"(?&lt;=(\\w))\\(\" "
        "lightStyle=\"3\" darkStyle=\"4\" />\n";
    text.insert(text.find("</Velmoric>"), token);
    return text;
  }());
  return which == Rules::defaults ? defaults : withLookBehind;
}

// Compiling each pattern of a rule set and visiting every match, with Boost.Regex and nothing
// else.
size_t ScanWithPatterns(const RuleSet& rules, const std::string& script) {
  size_t matches = 0;
  for (const std::string& source : rules.patterns) {
    const boost::regex pattern(source.c_str());
    try {
      for (MatchSearch search(pattern, script.begin(), script.end()); search.Next();) ++matches;
    } catch (const boost::regex_error&) {
      // the library's limit, as the pass meets it
    }
  }
  return matches;
}

// The editor with the built library, a rule file and the text shown in the main view, in
// Scintilla's Document.
class Session {
 public:
  Session(const Text& text, const RuleSet& rules)
      : editor_(fs::path(VELMORIC_LIBRARY_PATH)), document_(Script(text), text.CodePage()) {
    editor_.settings.configDirectory = home_.path().u16string();
    if (!editor_.Start()) throw std::runtime_error(editor_.error());
    std::ofstream(home_.path() / kRuleFileName, std::ios::binary | std::ios::trunc) << rules.text;
    editor_.Show(SubstituteEditor::kMainView, document_);
  }
  // SCI_COLOURISE from position 0 to the end: the editor calls Lex, which styles it all.
  void Pass() { editor_.SendToView(SubstituteEditor::kMainView, SCI_COLOURISE, 0, -1); }

 private:
  TempDirectory home_;
  SubstituteEditor editor_;
  EditorDocument document_;
};

// The pass's walk on its own, and Lexilla's, each styling a document of its own with the map
// of the default rules.
class Walks {
 public:
  Walks(const Text& text, const RuleSet& rules)
      : script_(Script(text)),
        map_(ComputeStyleMap(rules.rules, false, static_cast<int32_t>(script_.size()), script_)),
        ours_(script_, text.CodePage()),
        lexilla_(script_, text.CodePage()) {}

  void Ours() {
    StyleWalk walk(*ours_.Access());
    walk.Start();
    NoBackgrounds none;
    walk.Run(map_, static_cast<uint32_t>(script_.size()), none);
  }
  void Lexilla() {
    benchmark::DoNotOptimize(
        LexillaWalk(lexilla_.Access(), map_, static_cast<int32_t>(script_.size()), 0));
  }

 private:
  struct NoBackgrounds final : StyleObserver {
    void OnFirstUse(int32_t) override {}
  };
  const std::string& script_;
  StyleMap map_;
  EditorDocument ours_;
  EditorDocument lexilla_;
};

template <typename Work>
double SecondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  if (n == 0) return 0;
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Measurements of one kind of work, each beside a floor measurement of the same round.
struct Series {
  std::vector<double> seconds;
  std::vector<double> ratios;  // to the floor of the same round
};

void Report(benchmark::State& state, const std::string& kind, const Series& series, size_t bytes) {
  state.counters[kind + " MiB/s"] = double(bytes) / Median(series.seconds) / double(1 << 20);
  if (!series.ratios.empty()) state.counters[kind + " / floor"] = Median(series.ratios);
}

// The floor, ComputeStyleMap, the whole lex pass and the two walks, measured in turn in every
// round (in a rotating order), so that a slow moment of the machine weighs on all of them
// alike; each ratio is the median of the rounds' ratios.
void SideBySide(benchmark::State& state, Text text, Rules which) {
  const RuleSet& rules = RulesOf(which);
  const std::string& script = Script(text);
  Session session(text, rules);
  Walks walks(text, rules);
  Series floor;
  Series map;
  Series pass;
  Series walk;
  Series lexillaWalk;
  size_t round = 0;
  for (auto _ : state) {
    double f = 0;
    double m = 0;
    double p = 0;
    double w = 0;
    double l = 0;
    for (size_t step = 0; step < 5; ++step) {
      switch ((round + step) % 5) {
        case 3:
          w = SecondsOf([&] { walks.Ours(); });
          break;
        case 4:
          l = SecondsOf([&] { walks.Lexilla(); });
          break;
        case 0:
          f = SecondsOf([&] { benchmark::DoNotOptimize(ScanWithPatterns(rules, script)); });
          break;
        case 1:
          m = SecondsOf([&] {
            const StyleMap styles =
                ComputeStyleMap(rules.rules, false, static_cast<int32_t>(script.size()), script);
            benchmark::DoNotOptimize(styles.data());
          });
          break;
        default:
          p = SecondsOf([&] { session.Pass(); });
      }
    }
    ++round;
    floor.seconds.push_back(f);
    map.seconds.push_back(m);
    map.ratios.push_back(m / f);
    pass.seconds.push_back(p);
    pass.ratios.push_back(p / f);
    walk.seconds.push_back(w);
    walk.ratios.push_back(w / f);
    lexillaWalk.seconds.push_back(l);
    lexillaWalk.ratios.push_back(l / f);
    state.SetIterationTime(f + m + p + w + l);
  }
  Report(state, "floor", floor, text.size);
  Report(state, "map", map, text.size);
  Report(state, "pass", pass, text.size);
  Report(state, "walk", walk, text.size);
  Report(state, "Lexilla walk", lexillaWalk, text.size);

  ResetPeak();
  const size_t before = AllocatedBytes();
  session.Pass();
  const double added = static_cast<double>(PeakAllocatedBytes() - before);
  state.counters["pass adds B/byte"] = added / double(text.size);
  // The target: at most 8 bytes per document byte plus 1 MiB.
  state.counters["within 8/byte+1MiB"] = added <= 8.0 * double(text.size) + double(1 << 20);
}

// velmoric colour --format styled on the text, as a process with its output thrown away,
// beside the floor in every round.
void ToolSideBySide(benchmark::State& state, Text text) {
  const std::string& script = Script(text);
  const TempDirectory scratch;
  const fs::path file = scratch.path() / "script.velmoric";
  std::ofstream(file, std::ios::binary) << script;
  const std::string command =
      std::string("'") + VELMORIC_TOOL_PATH + "' colour --format styled --code-page " +
      std::to_string(text.CodePage()) + " '" + file.string() + "' > /dev/null";
  Series floor;
  Series tool;
  for (auto _ : state) {
    const double f = SecondsOf(
        [&] { benchmark::DoNotOptimize(ScanWithPatterns(RulesOf(Rules::defaults), script)); });
    int status = 0;
    const double t = SecondsOf([&] { status = std::system(command.c_str()); });
    if (status != 0) state.SkipWithError("the tool failed");
    floor.seconds.push_back(f);
    tool.seconds.push_back(t);
    tool.ratios.push_back(t / f);
    state.SetIterationTime(f + t);
  }
  Report(state, "floor", floor, text.size);
  Report(state, "tool", tool, text.size);
}

// Prints, after the usual output, one line per text: speeds, ratios and memory.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.error_occurred) runs_.push_back(run);
    }
  }

  void PrintTable() const {
    std::printf("\n%-30s %8s %8s %8s %8s %7s %7s %7s %7s %7s %7s\n", "", "floor", "map", "pass",
                "tool", "map", "pass", "tool", "walk", "Lexilla", "pass");
    std::printf("%-30s %8s %8s %8s %8s %7s %7s %7s %7s %7s %7s\n", "", "MiB/s", "MiB/s", "MiB/s",
                "MiB/s", "/floor", "/floor", "/floor", "/floor", "/floor", "B/byte");
    for (const Run& run : runs_) {
      auto cell = [&](const char* name, const char* format) {
        const auto found = run.counters.find(name);
        if (found == run.counters.end()) return std::string("-");
        char text[32];
        std::snprintf(text, sizeof text, format, double(found->second));
        return std::string(text);
      };
      std::printf(
          "%-30s %8s %8s %8s %8s %7s %7s %7s %7s %7s %7s\n", run.run_name.function_name.c_str(),
          cell("floor MiB/s", "%.2f").c_str(), cell("map MiB/s", "%.2f").c_str(),
          cell("pass MiB/s", "%.2f").c_str(), cell("tool MiB/s", "%.2f").c_str(),
          cell("map / floor", "%.3f").c_str(), cell("pass / floor", "%.3f").c_str(),
          cell("tool / floor", "%.3f").c_str(), cell("walk / floor", "%.3f").c_str(),
          cell("Lexilla walk / floor", "%.3f").c_str(), cell("pass adds B/byte", "%.2f").c_str());
    }
  }

 private:
  std::vector<Run> runs_;
};

// Each kind of work once per text, counted by callgrind on its own: collection is on only
// while the work runs, and each count is dumped under its own name.
int CountInstructions() {
#if defined(VELMORIC_CALLGRIND)
  for (const ScriptEncoding encoding : {ScriptEncoding::singleByte, ScriptEncoding::utf8}) {
    for (const size_t size : {size_t{1} << 20, size_t{8} << 20}) {
      const Text text{size, encoding};
      const RuleSet& rules = RulesOf(Rules::defaults);
      const std::string& script = Script(text);
      Session session(text, rules);
      Walks walks(text, rules);
      auto count = [&](const char* kind, auto&& work) {
        const std::string name = std::string(kind) + "/" + text.Name();
        CALLGRIND_TOGGLE_COLLECT;
        work();
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name.c_str());
      };
      count("floor", [&] { benchmark::DoNotOptimize(ScanWithPatterns(rules, script)); });
      count("map", [&] {
        const StyleMap styles =
            ComputeStyleMap(rules.rules, false, static_cast<int32_t>(script.size()), script);
        benchmark::DoNotOptimize(styles.data());
      });
      count("pass", [&] { session.Pass(); });
      count("walk", [&] { walks.Ours(); });
      count("Lexilla walk", [&] { walks.Lexilla(); });
    }
  }
  return 0;
#else
  std::fprintf(stderr, "built without valgrind's callgrind.h: no instruction counts\n");
  return 1;
#endif
}

}  // namespace
}  // namespace Velmoric

int main(int argc, char** argv) {
  using namespace Velmoric;
  if (argc == 2 && std::string(argv[1]) == "--instructions") return CountInstructions();
  benchmark::Initialize(&argc, argv);
  const size_t sizes[] = {100u << 10, 1u << 20, 8u << 20};
  for (const ScriptEncoding encoding : {ScriptEncoding::singleByte, ScriptEncoding::utf8}) {
    for (const size_t size : sizes) {
      const Text text{size, encoding};
      auto* side = benchmark::RegisterBenchmark(("side by side/" + text.Name()).c_str(), SideBySide,
                                                text, Rules::defaults)
                       ->Unit(benchmark::kMillisecond)
                       ->UseManualTime();
      // The same text under rules that capture behind their match: the same cost to its floor.
      auto* lookBehind = size >= (1u << 20) ? benchmark::RegisterBenchmark(
                                                  ("look-behind capture/" + text.Name()).c_str(),
                                                  SideBySide, text, Rules::withLookBehindCapture)
                                                  ->Unit(benchmark::kMillisecond)
                                                  ->UseManualTime()
                                            : nullptr;
      if (size >= (8u << 20)) {
        side->Iterations(11);
        lookBehind->Iterations(11);
        benchmark::RegisterBenchmark(("tool process/" + text.Name()).c_str(), ToolSideBySide, text)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(11);
      } else {
        side->MinTime(size >= (1u << 20) ? 8.0 : 4.0);
        if (lookBehind) lookBehind->MinTime(8.0);
      }
    }
  }
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable();
  benchmark::Shutdown();
  return 0;
}
