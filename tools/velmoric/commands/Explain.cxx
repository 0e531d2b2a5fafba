// The explain view: the style map painted again with every span recorded.
#include "tools/velmoric/commands/Explain.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/ComputeStyleMap.h"
#include "rules/TextTheRulesSee.h"
#include "tools/velmoric/run/ExitStatus.h"
#include "tools/velmoric/text/DisplayText.h"
#include "tools/velmoric/text/ReportText.h"
#include "tools/velmoric/text/TextPlaces.h"

namespace Velmoric {

namespace {

// The spans that the rules write inside the stretch asked about, cut at its ends, and the
// rules that failed. A span is 24 bytes, where a list of writers for every byte of the script
// took some 30 and an allocation each.
class Spans final : public StyleMapObserver {
 public:
  struct Span {
    size_t rule;
    size_t begin;
    size_t end;
  };
  struct Failure {
    size_t rule;
    RuleFailure failure;
    std::string message;
  };

  Spans(size_t from, size_t to) : from_(from), to_(to) {}

  void SpanWritten(size_t rule, size_t position, size_t length) override {
    const size_t begin = std::max(position, from_);
    const size_t end = std::min(position + length, to_);
    if (begin < end) spans_.push_back({rule, begin, end});
  }
  void RuleFailed(size_t rule, RuleFailure failure, const char* message) override {
    failures_.push_back({rule, failure, message});
  }

  const std::vector<Span>& spans() const noexcept { return spans_; }
  const std::vector<Failure>& failures() const noexcept { return failures_; }

 private:
  size_t from_;
  size_t to_;
  std::vector<Span> spans_;
  std::vector<Failure> failures_;
};

// A longest run of characters of one style.
struct Row {
  size_t start;
  size_t end;
  size_t lastCharacter;  // where its last character starts
  int32_t style;
  std::vector<size_t> rules;  // every rule that wrote a byte the style is read from
  bool unwritten = false;     // some character's style was written by no rule
};

// A line number: decimal digits, not 0. One with too many digits for size_t reads as the
// largest, which is past every script's end.
std::optional<size_t> LineNumber(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  constexpr size_t kLargest = std::numeric_limits<size_t>::max();
  size_t value = 0;
  for (const char c : text) {
    const size_t digit = static_cast<size_t>(c - '0');
    value = value > (kLargest - digit) / 10 ? kLargest : value * 10 + digit;
  }
  if (value == 0) return std::nullopt;
  return value;
}

std::string LinesText(const LineStretch& lines) {
  return (lines.first == lines.last ? "line " : "lines ") + lines.asked;
}

std::string Positions(const TextPlaces& places, const Row& row) {
  std::string text = places.LineColumn(row.start);
  if (row.lastCharacter != row.start) text += "-" + places.LineColumn(row.lastCharacter);
  if (row.end - row.start == 1) return text + " (byte " + std::to_string(row.start) + ")";
  return text + " (bytes " + std::to_string(row.start) + "-" + std::to_string(row.end - 1) + ")";
}

std::string Writers(const Row& row, const RuleTable& table) {
  if (row.rules.empty()) return "no rule";
  std::string text;
  for (const size_t rule : row.rules) {
    if (!text.empty()) text += ", ";
    text += table.Label(rule);
  }
  if (row.unwritten) text += "; part of it no rule wrote";
  return text;
}

}  // namespace

bool ReadLineStretch(const std::string& option, const std::string& value,
                     std::optional<LineStretch>& lines, std::string& error) {
  if (lines) {
    error = "--line and --lines ask about one stretch of lines: give one of them, once";
    return false;
  }
  if (option == "--line") {
    const std::optional<size_t> line = LineNumber(value);
    if (!line) {
      error = "--line needs a line number from 1, not " + value;
      return false;
    }
    lines = LineStretch{*line, *line, value};
    return true;
  }
  const size_t dash = value.find('-');
  std::optional<size_t> first;
  std::optional<size_t> last;
  if (dash != std::string::npos) {
    first = LineNumber(std::string_view(value).substr(0, dash));
    last = LineNumber(std::string_view(value).substr(dash + 1));
  }
  if (!first || !last || *first > *last) {
    error = "--lines needs N-M, line numbers from 1 with N no greater than M, not " + value;
    return false;
  }
  lines = LineStretch{*first, *last, value};
  return true;
}

int Explain(const RuleTable& table, const EditorDocument& document, const std::string& script,
            const std::string& styles, const std::string& rulesName,
            const std::optional<LineStretch>& lines, std::string& out, std::string& error) {
  const TextPlaces places(document);
  size_t from = 0;
  size_t to = script.size();
  if (lines) {
    if (lines->last > places.LineCount()) {
      const size_t count = places.LineCount();
      error = LinesText(*lines) + (lines->first == lines->last ? " is" : " reach") +
              " past the end of the script, which has " + std::to_string(count) +
              (count == 1 ? " line" : " lines");
      return kExitBadInput;
    }
    from = places.LineStart(lines->first);
    to = places.LineEnd(lines->last);
  }

  Spans spans(from, to);
  const StyleMap map = PaintRuleTable(table.rules, static_cast<int32_t>(script.size()),
                                      std::string(TextTheRulesSee(script)), &spans);

  // How many spans cover each byte of the stretch, as a running sum of their ends: a
  // character that none covers was written by no rule.
  std::vector<int32_t> depth(to - from + 1, 0);
  for (const Spans::Span& span : spans.spans()) {
    ++depth[span.begin - from];
    --depth[span.end - from];
  }
  // Where each byte's character ends, so that a span counts only where it wrote the byte the
  // editor reads the character's style from: its last.
  std::vector<uint32_t> characterEnd(to - from, 0);

  std::vector<Row> rows;
  int32_t covering = 0;
  size_t summed = from;  // depth is summed up to here
  for (size_t position = from; position < to;) {
    Sci_Position width = 1;
    document.Access()->GetCharacterAndWidth(static_cast<Sci_Position>(position), &width);
    const size_t end =
        std::min(to, position + static_cast<size_t>(std::max<Sci_Position>(width, 1)));
    const size_t last = end - 1;
    const int32_t style = map.StyleOfByte(last);
    const unsigned char shown = static_cast<unsigned char>(styles[position]);
    if (static_cast<unsigned char>(style & 0xFF) != shown) {
      error = "the plug-in styled byte " + std::to_string(position) + " with " +
              std::to_string(shown) + ", the rules give " + std::to_string(style);
      return kExitInternal;
    }
    std::fill(characterEnd.begin() + static_cast<std::ptrdiff_t>(position - from),
              characterEnd.begin() + static_cast<std::ptrdiff_t>(end - from),
              static_cast<uint32_t>(end - from));
    for (; summed <= last; ++summed) covering += depth[summed - from];
    if (rows.empty() || rows.back().style != style) {
      rows.push_back({position, end, position, style, {}, false});
    } else {
      rows.back().end = end;
      rows.back().lastCharacter = position;
    }
    if (covering == 0) rows.back().unwritten = true;
    position = end;
  }

  // Each span's rule goes to every row where the span wrote the last byte of a character.
  for (const Spans::Span& span : spans.spans()) {
    auto row = std::upper_bound(rows.begin(), rows.end(), span.begin,
                                [](size_t position, const Row& r) { return position < r.start; });
    for (--row; row != rows.end() && row->start < span.end; ++row) {
      const size_t at = std::max(row->start, span.begin);
      if (from + characterEnd[at - from] - 1 >= span.end) break;
      if (row->rules.empty() || row->rules.back() != span.rule) row->rules.push_back(span.rule);
    }
  }

  for (Row& row : rows) {
    std::sort(row.rules.begin(), row.rules.end(), std::greater<size_t>());
    row.rules.erase(std::unique(row.rules.begin(), row.rules.end()), row.rules.end());
    std::string line = Positions(places, row);
    line += " " + QuotedText(std::string_view(script).substr(row.start, row.end - row.start));
    line += " style " + std::to_string(row.style);
    if ((row.style & 0xFF) != row.style) {
      line += " (" + std::to_string(row.style & 0xFF) + " in the editor)";
    }
    out += line + ": " + Writers(row, table) + "\n";
  }
  for (const Spans::Failure& failure : spans.failures()) {
    const std::string rule = "rule \"" + DisplayLine(table.rules[failure.rule].name) + "\"";
    out += RulePlace(DisplayLine(rulesName), table.Line(failure.rule), rule) + " " +
           (failure.failure == RuleFailure::patternRefused
                ? "colours nothing: the pattern is refused: "
                : "stopped at the regex library's limit: ") +
           DisplayLine(failure.message) + "\n";
  }
  return kExitOk;
}

}  // namespace Velmoric
