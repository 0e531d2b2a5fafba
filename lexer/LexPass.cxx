// The lex pass, step by step.
#include "lexer/LexPass.h"

#include <tinyxml2.h>

#include <cstdint>

#include "lexer/StyleWalk.h"
#include "lexer/ViewText.h"
#include "platform/TextFile.h"
#include "plugin/CurrentView.h"
#include "plugin/HostMessages.h"
#include "plugin/PluginState.h"
#include "plugin/RuleFile.h"
#include "rules/ComputeStyleMap.h"
#include "rules/RuleDocument.h"

namespace Velmoric {

namespace {

// Sets the background of every style the walk uses to the editor's default background. The
// long parameter carries the colour zero-extended.
class Backgrounds final : public StyleObserver {
 public:
  Backgrounds(HWND view, COLORREF colour) : view_(view), colour_(colour) {}
  void OnFirstUse(int32_t style) override {
    SendMessageW(view_, SCI_STYLESETBACK, static_cast<WPARAM>(style),
                 static_cast<LPARAM>(static_cast<uintptr_t>(colour_)));
  }

 private:
  HWND view_;
  COLORREF colour_;
};

}  // namespace

void RunLexPass(int /*initStyle*/, Scintilla::IDocument* document) {
  StyleWalk walk(*document);
  const NppData& handles = HostHandles();

  const HWND view = CurrentView(handles);
  if (!view) return;
  const ViewText viewText = FetchViewText(view);
  if (viewText.length < 0) return;
  const int32_t n = viewText.length;

  // Styling always starts at 0: the rules see the whole text, so no earlier state is kept,
  // and the editor's initial style never reaches the document.
  walk.Start();

  const COLORREF background = static_cast<COLORREF>(
      SendMessageW(handles._nppHandle, NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR, 0, 0));
  const bool dark = SendMessageW(handles._nppHandle, NPPM_ISDARKMODEENABLED, 0, 0) != 0;

  tinyxml2::XMLDocument rules;
  {
    // No path: no rule file, as when the file is missing.
    const WideString path = ruleFilePath(handles._nppHandle);
    if (path.empty()) return;
    const FilePtr file = OpenForReading(path);
    if (!file || rules.LoadFile(file.get()) != tinyxml2::XML_SUCCESS) return;
  }

  const StyleMap map = ComputeStyleMap(FindRulesElement(rules), dark, n, viewText.text);
  Backgrounds backgrounds(view, background);
  walk.Run(map, static_cast<uint32_t>(n), backgrounds);
}

}  // namespace Velmoric
