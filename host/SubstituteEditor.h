// SubstituteEditor: a stand-in for Notepad++ and its two editor views that drives the built
// plug-in library as the real host does.
#ifndef VELMORIC_HOST_SUBSTITUTEEDITOR_H
#define VELMORIC_HOST_SUBSTITUTEEDITOR_H

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/EditorDocument.h"
#include "host/HostWindows.h"
#include "host/PluginLibrary.h"
#include "plugin/HostMessages.h"

namespace Velmoric {

// The host's default background in light and in dark mode, 0x00BBGGRR, as Notepad++ has them
// out of the box.
inline constexpr COLORREF kLightBackground = 0xFFFFFF;
inline constexpr COLORREF kDarkBackground = 0x3F3F3F;

// How the host answers the plug-in's questions; a change holds from the next question on.
struct HostSettings {
  WideString configDirectory;             // the answer to NPPM_GETPLUGINSCONFIGDIR
  int currentView = 0;                    // written for NPPM_GETCURRENTSCINTILLA; -1 writes nothing
  LRESULT background = kLightBackground;  // NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR
  bool dark = false;                      // NPPM_ISDARKMODEENABLED
};

class SubstituteEditor {
 public:
  enum { kMainView = 0, kSecondView = 1 };

  // An editor view: the document it shows and that document's lexer object.
  struct View {
    EditorDocument* document = nullptr;  // not owned
    // What the lexer is handed: the document's own access, or a wrapper of it.
    Scintilla::IDocument* access = nullptr;
    Scintilla::ILexer5* lexer = nullptr;  // released when replaced and at the end
  };

  // Loads the library at path; ok() tells whether it loaded with every entry point.
  explicit SubstituteEditor(const std::filesystem::path& library);
  ~SubstituteEditor();
  // Owns windows and lexer objects that refer back to it.
  SubstituteEditor(const SubstituteEditor&) = delete;
  SubstituteEditor& operator=(const SubstituteEditor&) = delete;

  bool ok() const noexcept { return error_.empty(); }
  const std::string& error() const noexcept { return error_; }

  // The host's start-up order: isUnicode (must answer true), getName, setInfo, getFuncsArray
  // (at least one entry), then GetLexerCount and GetLexerName. False, with error(), when the
  // library refuses any step.
  bool Start();

  // Shows document in view with a new lexer object from CreateLexer, as the host does when it
  // opens a file of the lexer's language. The lexer is handed access, or without it the
  // document's own. Both must outlive their showing.
  void Show(int view, EditorDocument& document, Scintilla::IDocument* access = nullptr);
  // Sends a notification with code to the plug-in.
  void Notify(unsigned int code);
  // Styles a document that no view needs to show: a new lexer object, Lex then Fold over the
  // range, then Release, as the editor styles a range that needs styles.
  void StyleDocument(Scintilla::IDocument* document, Sci_PositionU start, Sci_Position length,
                     int initStyle);
  // SCI_COLOURISE to view, as the plug-in would send it.
  LRESULT SendToView(int view, UINT message, WPARAM wParam, LPARAM lParam);

  HostSettings settings;

  View& view(int index) { return views_[index == kMainView ? 0 : 1]; }
  // The editor's own windows: the host's main window and its two views.
  const NppData& ownHandles() const noexcept { return ownHandles_; }
  // The windows that Start hands to the plug-in and that Notify and SendToView address: the
  // editor's own, unless windows set in front of them, which pass each message on, replace
  // them beforehand.
  const NppData& handles() const noexcept { return handles_; }
  void SetHandles(const NppData& handles) noexcept { handles_ = handles; }
  const PluginEntryPoints& entry() const noexcept { return library_.entry(); }

 private:
  class MainWindow;
  class ViewWindow;
  LRESULT AnswerMain(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT AnswerView(int index, UINT message, WPARAM wParam, LPARAM lParam);
  void Colourise(View& view, Sci_Position start, Sci_Position end);

  PluginLibrary library_;
  View views_[2];
  std::unique_ptr<MainWindow> mainHandler_;
  std::unique_ptr<ViewWindow> viewHandlers_[2];
  std::unique_ptr<HostWindow> windows_[3];
  NppData ownHandles_{};
  NppData handles_{};
  std::string error_;
};

}  // namespace Velmoric

#endif
