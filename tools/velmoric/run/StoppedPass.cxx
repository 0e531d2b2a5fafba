// The style map painted again, with the stage of every rule traced.
#include "tools/velmoric/run/StoppedPass.h"

#include <boost/regex.hpp>

#include <cstdint>
#include <exception>
#include <new>
#include <optional>

#include "rules/ComputeStyleMap.h"
#include "rules/TextTheRulesSee.h"
#include "tools/velmoric/run/RuleWatch.h"
#include "tools/velmoric/text/DisplayText.h"
#include "tools/velmoric/text/ReportText.h"

namespace Velmoric {

namespace {

// Thrown through the computation to end it where its first rule begins.
struct FirstRuleReached {};

// Where the computation was when it stopped.
class StageTrace final : public StyleMapObserver {
 public:
  explicit StageTrace(bool stopAtFirstRule = false) : stopAtFirstRule_(stopAtFirstRule) {}
  void SpanWritten(size_t, size_t, size_t) override {}
  void RuleFailed(size_t, RuleFailure, const char*) override {}
  void StageStarted(size_t rule, RuleStage stage) override {
    if (stopAtFirstRule_) throw FirstRuleReached{};
    stage_.Started(rule, stage, std::string());
  }

  const PassStage& stage() const { return stage_; }

 private:
  bool stopAtFirstRule_;
  PassStage stage_;
};

constexpr const char* kMapsNeeded =
    "(the style map takes 4 bytes for every byte of the script, the map of its writers 1 to 4 "
    "more)";

// The stage the painting was in when it stopped, as the message names it.
std::string StageText(const StageTrace& trace, const RuleTable& table) {
  const std::optional<size_t> rule = trace.stage().rule();
  if (!rule) return std::string("before any rule ran ") + kMapsNeeded;
  return trace.stage().Where(table.LabelInFile(*rule));
}

}  // namespace

std::string ExplainStoppedPass(const RuleTable& table, const std::string& script) {
  // The pass's view of the script: its length counts every byte, the rules see fewer.
  const std::string text(TextTheRulesSee(script));
  const auto length = static_cast<int32_t>(script.size());
  StageTrace trace;
  try {
    PaintRuleTable(table.rules, length, text, &trace);
  } catch (const std::bad_alloc&) {
    return "it ran out of memory " + StageText(trace, table);
  } catch (const boost::regex_error& e) {
    return "the regex library failed (" + DisplayLine(e.what()) + ") " + StageText(trace, table);
  } catch (const std::exception& e) {
    return "it failed (" + DisplayLine(e.what()) + ") " + StageText(trace, table);
  }
  return "computed again here the rules ran through, so the pass itself must have run out of "
         "memory: it also holds the view's text twice";
}

std::string WhyThePassCannotStart(const std::vector<TokenRule>& table, size_t length,
                                  const std::string& text) {
  if (length > static_cast<size_t>(INT32_MAX)) {
    return "the editor reports a length beyond 2 GiB, which the plug-in does not colour";
  }
  StageTrace trace(true);
  try {
    PaintRuleTable(table, static_cast<int32_t>(length), text, &trace);
  } catch (const FirstRuleReached&) {
    return {};
  } catch (const std::bad_alloc&) {
    return std::string("it runs out of memory before any rule runs ") + kMapsNeeded;
  } catch (const std::exception& e) {
    return "it fails (" + DisplayLine(e.what()) + ") before any rule runs " + kMapsNeeded;
  }
  return {};
}

}  // namespace Velmoric
