// Fuzzes the backtracking verbs: each input makes a pattern of verbs in groups, assertions,
// conditionals, repeats, alternations and recursions, and a text of a few bytes (see
// VerbPatterns.h). A pattern that CompileRulePattern accepts is scanned as the lex pass scans
// it, through an iterator that counts the library's steps: no search may spend its budget,
// and the scan keeps its bound of 2 x (length + 2) searches.
//
// Built with VELMORIC_VERB_FUZZER_UNREFUSED, the target compiles every pattern with the library
// alone and scans it the same way, to show that the generator finds what the refusal is for.
// A search that never ends is then expected of what CompileRulePattern refuses: the first of
// each reason is printed, once, as "verb-pattern: endless: ...". One that it accepts is a new
// way into an endless search, and fails the run as it does in the plain build.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "fuzz/VerbPatterns.h"
#include "rules/MatchSearch.h"
#include "rules/RulePattern.h"
#include "rules/CountedSteps.h"

namespace {

// Patterns and texts this short keep the library's own limit low: its step limit is then
// below 200,000 states, and over 2 million generated cases a search that returned took at most
// 38,330 steps, one stopped by the library's limit at most 482,767. A search that spends
// twenty times that never returns.
constexpr size_t kMaxPattern = 128;
constexpr uint64_t kSearchBudget = 10'000'000;

[[noreturn]] void Fail(const char* what, const Velmoric::VerbCase& verbCase) {
  std::fprintf(stderr, "verb-pattern: %s: pattern \"%s\", text of %zu bytes\n", what,
               verbCase.pattern.c_str(), verbCase.text.size());
  __builtin_trap();
}

#ifdef VELMORIC_VERB_FUZZER_UNREFUSED
// The reasons already told.
std::set<std::string> told;

void Endless(const Velmoric::VerbCase& verbCase, const std::string& why) {
  if (why.empty()) Fail("a search never ends, and the pattern is accepted", verbCase);
  if (told.insert(why).second) {
    std::fprintf(stderr, "verb-pattern: endless: pattern \"%s\": %s\n", verbCase.pattern.c_str(),
                 why.c_str());
  }
}

// Compiles as the library alone does; why CompileRulePattern refuses the pattern, if it does,
// goes to why. A pattern refused for a reason already told has nothing more to show: its scan,
// which may spend the whole budget, is left out.
bool Compile(const std::string& source, boost::regex& pattern, std::string& why) {
  try {
    Velmoric::CompileRulePattern(source, pattern);
    return true;  // as the library alone compiles it
  } catch (const boost::regex_error& e) {
    why = e.what();
  }
  if (told.count(why) != 0) return false;
  try {
    pattern.assign(source);
    return true;
  } catch (const boost::regex_error&) {
    return false;  // the library's own refusal
  }
}
#else
void Endless(const Velmoric::VerbCase& verbCase, const std::string&) {
  Fail("a search never ends", verbCase);
}

bool Compile(const std::string& source, boost::regex& pattern, std::string&) {
  try {
    Velmoric::CompileRulePattern(source, pattern);
    return true;
  } catch (const boost::regex_error&) {
    return false;
  }
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Velmoric::VerbCase verbCase = Velmoric::MakeVerbCase(data, size);
  if (verbCase.pattern.size() > kMaxPattern) return 0;
  boost::regex pattern;
  std::string why;
  if (!Compile(verbCase.pattern, pattern, why)) return 0;

  Velmoric::StepBudget budget;
  const char* text = verbCase.text.data();
  const Velmoric::CountedStep first(text, &budget);
  const Velmoric::CountedStep last(text + verbCase.text.size(), &budget);
  Velmoric::BasicMatchSearch<Velmoric::CountedStep> search(pattern, first, last);
  const size_t bound = 2 * (verbCase.text.size() + 2);
  try {
    for (size_t searches = 1;; ++searches) {
      if (searches > bound) Fail("the scan takes more searches than its bound", verbCase);
      budget.left = kSearchBudget;
      if (!search.Next()) break;
    }
  } catch (const Velmoric::StepsSpent&) {
    Endless(verbCase, why);
  } catch (const boost::regex_error&) {
    // the library's own limit: the scan ends there, as the lex pass's does
  }
  return 0;
}
