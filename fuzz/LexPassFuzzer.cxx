// Fuzzes the lex pass through the substitute editor: the rule file, the document's bytes and
// code page, the view's text and the length it reports, the host's answers, and the range the
// editor asks for. When the header says so, the input after it starts with a rule document
// that ends at its first zero byte; otherwise the pass reads the default rule file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/ScratchFolder.h"
#include "host/SubstituteEditor.h"
#include "rules/DefaultRuleDocument.h"
#include "rules/RuleDocument.h"
#include "tests/support/MessageWatcher.h"

namespace {

constexpr size_t kHeader = 16;
constexpr size_t kMaxText = 4096;
// With rules of the input's own, patterns may run up to the library's complexity limit at every
// position: a shorter text keeps each run quick.
constexpr size_t kMaxTextWithOwnRules = 512;
constexpr int kCodePages[] = {65001, 1252, 932, 936, 949, 950, 1361, 0};
constexpr int kViews[] = {0, 1, 2, -1};

Velmoric::ScratchFolder& Home() {
  static Velmoric::ScratchFolder home;
  return home;
}

// Plays views that report another length than their text.
class ReportedLength final : public Velmoric::MessageWatcher {
 public:
  std::optional<LRESULT> Received(const char*, UINT message, WPARAM, LPARAM) override {
    return message == SCI_GETLENGTH ? answer : std::nullopt;
  }
  std::optional<LRESULT> answer;
};

ReportedLength& Lengths() {
  static ReportedLength lengths;
  return lengths;
}

// One editor for the whole run, started as the host starts it, with the default rule file.
Velmoric::SubstituteEditor& Editor() {
  static Velmoric::ScratchFolder& home = Home();
  static Velmoric::SubstituteEditor editor(VELMORIC_LIBRARY_PATH);
  static const bool started = [] {
    editor.settings.configDirectory = home.path().u16string();
    static Velmoric::WatchedWindows watched(editor, &Lengths());
    return editor.Start();
  }();
  if (!started) __builtin_trap();
  return editor;
}

// Replaces the rule file when the input asks for other rules than the last one did.
void UseRules(std::string_view document) {
  static std::string written(Velmoric::defaultRuleDocument);
  if (document == written) return;
  std::ofstream(Home().path() / Velmoric::kRuleFileName, std::ios::binary | std::ios::trunc)
      .write(document.data(), static_cast<std::streamsize>(document.size()));
  written = document;
}

uint32_t Read32(const uint8_t* bytes) {
  uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader || size - kHeader > kMaxText) return 0;
  Velmoric::SubstituteEditor& editor = Editor();
  const int codePage = kCodePages[data[0] % std::size(kCodePages)];
  editor.settings.currentView = kViews[data[1] % std::size(kViews)];
  editor.settings.dark = (data[2] & 1) != 0;
  editor.settings.background = static_cast<LRESULT>(Read32(data + 4)) << ((data[2] & 2) ? 32 : 0);

  std::string_view input(reinterpret_cast<const char*>(data) + kHeader, size - kHeader);
  std::string_view rules(Velmoric::defaultRuleDocument);
  if (data[2] & 16) {
    const size_t zero = input.find('\0');
    if (zero == std::string_view::npos) return 0;
    rules = input.substr(0, zero);
    input.remove_prefix(zero + 1);
    if (input.size() > kMaxTextWithOwnRules) return 0;
  }
  UseRules(rules);

  // The rest is the document, then the view's text, split where the header says.
  const std::string rest(input);
  const size_t split = rest.empty() ? 0 : data[3] % (rest.size() + 1);
  auto styled = std::make_unique<Velmoric::EditorDocument>(rest.substr(0, split), codePage);
  auto shown = std::make_unique<Velmoric::EditorDocument>(
      (data[2] & 4) ? rest.substr(0, split) : rest.substr(split), codePage);
  editor.Show(Velmoric::SubstituteEditor::kMainView, *shown);
  editor.Show(Velmoric::SubstituteEditor::kSecondView, *shown);
  Lengths().answer.reset();
  if (data[2] & 8) {
    // A view that reports another length: any negative one, or one up to twice its text.
    const int32_t reported = static_cast<int32_t>(Read32(data + 8));
    const int64_t cap = static_cast<int64_t>(shown->Length()) * 2 + 16;
    const LRESULT answer = reported < 0 ? reported : reported % cap;
    Lengths().answer = answer;
  }

  const Sci_Position length = styled->Length();
  const Sci_PositionU start = length ? data[12] % static_cast<Sci_PositionU>(length + 1) : 0;
  // A write past the document's end fails Scintilla's own check.
  editor.StyleDocument(styled->Access(), start, length - static_cast<Sci_Position>(start),
                       data[13]);

  for (const int view : {0, 1}) {
    editor.view(view).document = nullptr;
    editor.view(view).access = nullptr;
  }
  return 0;
}
