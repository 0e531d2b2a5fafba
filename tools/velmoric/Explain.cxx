// The explain view: the style map recomputed with every span recorded.
#include "tools/velmoric/Explain.h"

#include <tinyxml2.h>

#include <cstring>
#include <vector>

#include "rules/ComputeStyleMap.h"
#include "rules/RuleDocument.h"
#include "tools/velmoric/DisplayText.h"

namespace Velmoric {

namespace {

// For every byte, the rules that wrote it, in order.
class History final : public StyleMapObserver {
 public:
  explicit History(size_t length) : writers_(length) {}
  // A rule that writes a byte again (nested groups, or a match found a second time) changes
  // nothing: it is listed once.
  void SpanWritten(size_t rule, size_t position, size_t length) override {
    // Comparing with the last writer alone is enough while one rule's spans arrive together:
    // writes by rules 2, 2 and 5 leave {2, 5}, but 2, 5, 2 would list rule 2 twice.
    for (size_t p = position; p < position + length; ++p) {
      std::vector<size_t>& writers = writers_[p];
      if (writers.empty() || writers.back() != rule) writers.push_back(rule);
    }
  }
  void RuleFailed(size_t rule, RuleFailure failure, const char* message) override {
    failures_.push_back({rule, failure, message});
  }

  const std::vector<size_t>& WritersOf(size_t position) const { return writers_[position]; }
  struct Failure {
    size_t rule;
    RuleFailure failure;
    std::string message;
  };
  const std::vector<Failure>& failures() const { return failures_; }

 private:
  std::vector<std::vector<size_t>> writers_;
  std::vector<Failure> failures_;
};

// The last writer decides the style, so it is named first and the others follow in the order they
// wrote: writers {1, 4, 6} give the name of 6, then ", over " and the names of 1 and 4.
std::string Describe(const std::vector<size_t>& writers, const std::vector<TokenRule>& table) {
  if (writers.empty()) return "no rule";
  std::string text = DisplayLine(table[writers.back()].name);
  if (writers.size() > 1) {
    text += ", over ";
    for (size_t i = 0; i + 1 < writers.size(); ++i) {
      if (i > 0) text += ", ";
      text += DisplayLine(table[writers[i]].name);
    }
  }
  return text;
}

}  // namespace

bool Explain(const tinyxml2::XMLDocument& rules, bool dark, const EditorDocument& document,
             const std::string& script, const std::string& styles, const std::string& rulesName,
             std::string& out, std::string& error) {
  const std::string text(script.c_str());  // the rules see the text up to its first zero byte
  const tinyxml2::XMLElement* rulesElement = FindRulesElement(rules);
  // Rule numbers reported to history index both table, for names, and elements, for line numbers,
  // so the two must stay parallel.
  std::vector<const tinyxml2::XMLElement*> elements;
  const std::vector<TokenRule> table = ReadRuleTable(rulesElement, dark, &elements);
  // Sized by script rather than by the shorter text, because the loop below looks up writers for
  // bytes after a zero byte too.
  History history(script.size());
  const StyleMap map =
      ComputeStyleMap(rulesElement, dark, static_cast<int32_t>(script.size()), text, &history);

  // One row per run of characters that share their style and the history of their last byte.
  struct Row {
    size_t start;
    size_t end;
    int32_t style;
    std::string who;
  };
  // Rows are collected before anything is appended to out, so a disagreement found at a late byte
  // leaves out untouched.
  std::vector<Row> rows;
  for (size_t position = 0; position < script.size();) {
    Sci_Position width = 1;
    document.Access()->GetCharacterAndWidth(static_cast<Sci_Position>(position), &width);
    // A character is judged as a whole: for one of three bytes at 10, the rules' style and writers
    // are read at byte 12, the plug-in's style at byte 10.
    const size_t last = position + static_cast<size_t>(width) - 1;
    const int32_t style = map.StyleOfByte(last);
    const unsigned char shown = static_cast<unsigned char>(styles[position]);
    // The plug-in's styles are single bytes, so the low byte alone can be compared: a rule style
    // of 300 agrees with a shown 44.
    if (static_cast<unsigned char>(style & 0xFF) != shown) {
      error = "the plug-in styled byte " + std::to_string(position) + " with " +
              std::to_string(shown) + ", the rules give " + std::to_string(style);
      return false;
    }
    std::string who = Describe(history.WritersOf(last), table);
    // Rows join on the rendered description, not on rule numbers, so neighbouring runs from rules
    // with equal names and styles become one row.
    if (!rows.empty() && rows.back().style == style && rows.back().who == who) {
      rows.back().end = last + 1;
    } else {
      rows.push_back({position, last + 1, style, std::move(who)});
    }
    position = last + 1;
  }

  for (const Row& row : rows) {
    std::string line = std::to_string(row.start);
    // end is exclusive but the printed range is inclusive: start 10 and end 13 print as 10-12, a
    // single byte as 10.
    if (row.end - row.start > 1) line += "-" + std::to_string(row.end - 1);
    line += " " + QuotedText(std::string_view(script).substr(row.start, row.end - row.start));
    line += " style " + std::to_string(row.style);
    if ((row.style & 0xFF) != row.style) {
      line += " (" + std::to_string(row.style & 0xFF) + " in the editor)";
    }
    out += line + ": " + row.who + "\n";
  }
  // Failed rules are reported after the rows and do not change the result, which concerns
  // agreement with the plug-in alone.
  for (const History::Failure& failure : history.failures()) {
    out += DisplayLine(rulesName) + ":" + std::to_string(elements[failure.rule]->GetLineNum()) +
           ": rule \"" + DisplayLine(table[failure.rule].name) + "\" " +
           (failure.failure == RuleFailure::patternRefused
                ? "colours nothing: the pattern is refused: "
                : "stopped at the regex library's limit: ") +
           DisplayLine(failure.message) + "\n";
  }
  return true;
}

}  // namespace Velmoric
