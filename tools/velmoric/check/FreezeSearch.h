// velmoric check's search for a text on which a rule's work grows faster than the text: the
// plug-in runs every rule over the whole document at every keystroke, and such a rule freezes
// Notepad++ for as long as the document is open.
//
// The work is the regex library's own, counted: every step its matcher takes with its iterator
// (rules/CountedSteps.h) in the plug-in's loop of searches over the whole text
// (rules/MatchSearch.h), so the same rule gives the same findings on every machine and at any
// load. Each rule's search is a fixed amount of that work.
#ifndef VELMORIC_TOOLS_CHECK_FREEZESEARCH_H
#define VELMORIC_TOOLS_CHECK_FREEZESEARCH_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/regex.hpp>

#include "tools/velmoric/check/FreezeCandidates.h"

namespace Velmoric {

enum class FreezeVerdict {
  linear,    // no text found on which the work grows faster than the text
  slow,      // it grows faster, but 1 MiB of such text takes a few seconds at most
  freezes,   // exponentially, or so that 1 MiB of such text takes longer
  unproven,  // the search's fixed work ran out before the growth could be told
};

// The time of one lex pass of the rule over a document of some size made of the text.
struct FreezeEstimate {
  size_t bytes = 0;
  double seconds = 0;
  bool stopped = false;  // the library's limit stops the rule's scan first
};

struct FreezeFinding {
  FreezeVerdict verdict = FreezeVerdict::linear;
  PumpedText text;
  size_t count = 0;          // of text.pump in the text that shows the finding
  bool exponential = false;  // growth is per added pump, else per doubling of the text
  double growth = 0;
  bool stopped = false;                     // the text shown stops at the library's limit
  std::array<FreezeEstimate, 3> estimates;  // at 1 KiB, 64 KiB and 1 MiB
  uint64_t work = 0;                        // the steps the search took, within kFreezeWork
};

// The work one rule's search may take, in counted steps.
inline constexpr uint64_t kFreezeWork = 24'000'000;

FreezeFinding SearchFreezingText(const boost::regex& pattern, uint64_t work = kFreezeWork);

// The steps of one lex pass of pattern over text, at most cap of them; for the benchmark, which
// sets them beside the time of the same pass.
struct PassWork {
  uint64_t steps = 0;
  bool spent = false;    // cap ran out first
  bool stopped = false;  // a search stopped at the library's limit, which ends the rule's scan
  // The costliest search: the one stopped at the limit, or else the one that tried the most of
  // the library's states, which its limit counts.
  uint64_t searchSteps = 0;
  uint64_t searchStates = 0;
  size_t searchRest = 0;  // the bytes from its start to the text's end
};
PassWork MeasurePass(const boost::regex& pattern, const std::string& text, uint64_t cap);

}  // namespace Velmoric

#endif
