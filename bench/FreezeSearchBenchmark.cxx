// What check's search for texts that freeze Notepad++ costs, and what one of its counted steps
// is worth in time.
//
// - The search's CPU time on the built-in rules and on a rule file (default
//   bench/freeze/patterns.xml): the median of 11 rounds.
// - The time of one counted step: for each rule with a finding, on the text the finding gives
//   (grown until a pass counts 10^7 steps), and on the project's example scripts repeated to
//   1 MiB, the wall time of the plug-in's loop of searches with std::string iterators, as the
//   lex pass runs it, over the steps the counting iterator saw on the same text. The median
//   over the rules is the figure FreezeSearch.cxx turns steps into time with.
//
// velmoric_freeze_bench [RULES]
#include <tinyxml2.h>

#include <boost/regex.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/DefaultRuleDocument.h"
#include "rules/MatchSearch.h"
#include "rules/RuleDocument.h"
#include "rules/RulePattern.h"
#include "tools/velmoric/check/FreezeSearch.h"

namespace fs = std::filesystem;

namespace Velmoric {
namespace {

constexpr int kRounds = 11;
constexpr uint64_t kTimedSteps = 10'000'000;
constexpr uint64_t kLargestTimed = 400'000'000;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double Quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[static_cast<size_t>(q * (values.size() - 1))];
}

std::vector<boost::regex> Patterns(const std::string& document) {
  tinyxml2::XMLDocument xml;
  std::vector<boost::regex> patterns;
  if (xml.Parse(document.data(), document.size()) != tinyxml2::XML_SUCCESS) return patterns;
  const tinyxml2::XMLElement* rules = FindRulesElement(xml);
  for (auto* token = rules ? rules->FirstChildElement("Token") : nullptr; token;
       token = token->NextSiblingElement("Token")) {
    const char* regex = token->Attribute("regex");
    if (!regex) continue;
    try {
      boost::regex pattern;
      CompileRulePattern(regex, pattern);
      patterns.push_back(pattern);
    } catch (const std::exception&) {
    }
  }
  return patterns;
}

// The CPU time of the search over every pattern, the median of the rounds.
double SearchSeconds(const std::vector<boost::regex>& patterns) {
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) {
    const double start = CpuSeconds();
    for (const boost::regex& pattern : patterns) SearchFreezingText(pattern);
    rounds.push_back(CpuSeconds() - start);
  }
  return Median(rounds);
}

// The wall time of the lex pass's loop over text, the median of five rounds.
double PassSeconds(const boost::regex& pattern, const std::string& text) {
  std::vector<double> rounds;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    MatchSearch search(pattern, text.begin(), text.end());
    size_t matches = 0;
    try {
      while (search.Next()) ++matches;
    } catch (const std::exception&) {
    }
    rounds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (matches == static_cast<size_t>(-1)) std::puts("");  // keeps the loop
  }
  return Median(rounds);
}

// Nanoseconds per counted step on text, or a negative number when it cannot be told.
double StepNanoseconds(const boost::regex& pattern, const std::string& text) {
  const PassWork work = MeasurePass(pattern, text, kLargestTimed);
  if (work.spent || work.steps < 1000) return -1;
  return PassSeconds(pattern, text) * 1e9 / static_cast<double>(work.steps);
}

std::string ExampleScripts() {
  std::string all;
  for (const auto& entry : fs::recursive_directory_iterator(VELMORIC_EXAMPLES_PATH)) {
    if (entry.path().extension() != ".velmoric") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    all += bytes.str();
  }
  std::string text;
  while (!all.empty() && text.size() < (1u << 20)) text += all;
  return text;
}

}  // namespace
}  // namespace Velmoric

int main(int argc, char** argv) {
  using namespace Velmoric;
  const std::string file = argc > 1 ? argv[1] : VELMORIC_FREEZE_PATTERNS_PATH;
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::vector<boost::regex> defaults = Patterns(std::string(defaultRuleDocument));
  const std::vector<boost::regex> patterns = Patterns(bytes.str());

  std::printf("freeze search, CPU time (median of %d rounds):\n", kRounds);
  std::printf("  built-in rules (%zu): %.1f ms\n", defaults.size(), SearchSeconds(defaults) * 1e3);
  std::printf("  %s (%zu): %.1f ms\n", file.c_str(), patterns.size(),
              SearchSeconds(patterns) * 1e3);

  std::vector<double> grown;
  std::vector<double> examples;
  const std::string scripts = ExampleScripts();
  for (const std::vector<boost::regex>* set : {&defaults, &patterns}) {
    for (const boost::regex& pattern : *set) {
      const double onScripts = StepNanoseconds(pattern, scripts);
      if (onScripts > 0) examples.push_back(onScripts);
      const FreezeFinding finding = SearchFreezingText(pattern);
      if (finding.verdict != FreezeVerdict::freezes && finding.verdict != FreezeVerdict::slow) {
        continue;
      }
      for (size_t count = 1; count < (1u << 22); count *= 2) {
        const std::string text = finding.text.Text(count);
        const PassWork work = MeasurePass(pattern, text, kLargestTimed);
        if (work.spent) break;
        if (work.steps >= kTimedSteps || work.stopped) {
          grown.push_back(StepNanoseconds(pattern, text));
          break;
        }
      }
    }
  }
  std::printf("counted step, ns of the lex pass's loop (10th percentile, median, 90th):\n");
  std::printf("  on the texts of findings (%zu rules): %.2f, %.2f, %.2f\n", grown.size(),
              Quantile(grown, 0.1), Median(grown), Quantile(grown, 0.9));
  std::printf("  on the example scripts (%zu rules): %.2f, %.2f, %.2f\n", examples.size(),
              Quantile(examples, 0.1), Median(examples), Quantile(examples, 0.9));
  return 0;
}
