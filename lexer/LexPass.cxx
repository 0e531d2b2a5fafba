// The lex pass, step by step.
#include "lexer/LexPass.h"

#include <tinyxml2.h>

#include <array>
#include <cstdint>

#include "lexer/Lexlib.h"
#include "lexer/ViewText.h"
#include "platform/TextFile.h"
#include "plugin/HostMessages.h"
#include "plugin/PluginState.h"
#include "plugin/RuleFile.h"
#include "rules/ComputeStyleMap.h"

namespace Velmoric {

namespace {

constexpr int kNoView = -1;

// The host's current view, or null when it reports none.
HWND CurrentView(const NppData& handles) {
  int current = kNoView;
  SendMessageW(handles._nppHandle, NPPM_GETCURRENTSCINTILLA, 0, reinterpret_cast<LPARAM>(&current));
  if (current == kNoView) return nullptr;
  return current == 0 ? handles._scintillaMainHandle : handles._scintillaSecondHandle;
}

// The styles whose background this pass has set. Only 0 to 255 are styles the editor has:
// Scintilla takes the word parameter of SCI_STYLESETBACK as an index into its style table and
// grows the table to reach it, so -1 would wrap that size to 0 and 10000000 would allocate ten
// million styles. A number outside the range gets no background; the document still receives
// its low 8 bits.
class SeenStyles {
 public:
  // True the first time a style of the editor's range is added.
  bool Add(int32_t style) {
    if (style < 0 || style >= kStyles) return false;
    const bool fresh = !seen_[static_cast<size_t>(style)];
    seen_[static_cast<size_t>(style)] = true;
    return fresh;
  }

 private:
  static constexpr int32_t kStyles = 256;
  std::array<bool, kStyles> seen_{};
};

// The long parameter carries the colour zero-extended.
void SetBackground(HWND view, int32_t style, COLORREF background) {
  SendMessageW(view, SCI_STYLESETBACK, static_cast<WPARAM>(style),
               static_cast<LPARAM>(static_cast<uintptr_t>(background)));
}

}  // namespace

void RunLexPass(int initStyle, Scintilla::IDocument* document) {
  Lexilla::LexAccessor styler(document);
  const NppData& handles = HostHandles();

  const HWND view = CurrentView(handles);
  if (!view) return;
  const ViewText viewText = FetchViewText(view);
  if (viewText.length < 0) return;
  const int32_t n = viewText.length;

  // Styling always starts at 0: the rules see the whole text, so no earlier state is kept.
  Lexilla::StyleContext context(0, static_cast<Sci_PositionU>(n), initStyle, styler);

  const COLORREF background = static_cast<COLORREF>(
      SendMessageW(handles._nppHandle, NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR, 0, 0));
  const bool dark = SendMessageW(handles._nppHandle, NPPM_ISDARKMODEENABLED, 0, 0) != 0;

  tinyxml2::XMLDocument rules;
  {
    const FilePtr file = OpenForReading(ruleFilePath(handles._nppHandle));
    if (!file || rules.LoadFile(file.get()) != tinyxml2::XML_SUCCESS) return;
  }

  const StyleMap map = ComputeStyleMap(FindRulesElement(rules), dark, n, viewText.text);

  // Entry p holds the style of byte p - 1, the last byte of the character that ends where
  // the walk stands; each style's background is set the first time the pass meets it. Past
  // the text (or for an empty text) the state stays as it is.
  SeenStyles seen;
  const Sci_PositionU entries = n == 0 ? 0 : static_cast<Sci_PositionU>(n) + 1;
  for (;;) {
    const Sci_PositionU position = context.currentPos;
    if (position < entries) {
      const int32_t style = map[position];
      if (seen.Add(style)) SetBackground(view, style, background);
      context.ChangeState(style);
    }
    context.SetState(0);
    if (!context.More()) break;
    context.Forward();
  }
  context.Complete();
  styler.Flush();
}

}  // namespace Velmoric
