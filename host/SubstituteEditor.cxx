// The substitute editor's answers, as Notepad++ and Scintilla give them.
#include "host/SubstituteEditor.h"

#include <algorithm>
#include <cstring>

#include "plugin/HostMessages.h"

namespace Velmoric {

class SubstituteEditor::MainWindow final : public MessageHandler {
 public:
  explicit MainWindow(SubstituteEditor& editor) : editor_(editor) {}
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    return editor_.AnswerMain(message, wParam, lParam);
  }

 private:
  SubstituteEditor& editor_;
};

// Both views share one answering method, so each window's handler carries the index that tells
// them apart.
class SubstituteEditor::ViewWindow final : public MessageHandler {
 public:
  ViewWindow(SubstituteEditor& editor, int index) : editor_(editor), index_(index) {}
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    return editor_.AnswerView(index_, message, wParam, lParam);
  }

 private:
  SubstituteEditor& editor_;
  int index_;
};

// If the library fails to load, no handlers or windows are made and the error is kept for the
// caller. Otherwise the handlers come first, because each window refers to its handler from its
// creation on.
SubstituteEditor::SubstituteEditor(const std::filesystem::path& library) : library_(library) {
  if (!library_.ok()) {
    error_ = library_.error();
    return;
  }
  mainHandler_ = std::make_unique<MainWindow>(*this);
  viewHandlers_[0] = std::make_unique<ViewWindow>(*this, kMainView);
  viewHandlers_[1] = std::make_unique<ViewWindow>(*this, kSecondView);
  windows_[0] = std::make_unique<HostWindow>(*mainHandler_);
  windows_[1] = std::make_unique<HostWindow>(*viewHandlers_[0]);
  windows_[2] = std::make_unique<HostWindow>(*viewHandlers_[1]);
  ownHandles_ = NppData{windows_[0]->handle(), windows_[1]->handle(), windows_[2]->handle()};
  handles_ = ownHandles_;
}

// The lexers' code lives in the plug-in library. This body runs before any member is destroyed, so
// library_ is still loaded when Release is called.
SubstituteEditor::~SubstituteEditor() {
  for (View& v : views_) {
    if (v.lexer) v.lexer->Release();
  }
}

// Goes through the host's start-up questions in order and stops at the first bad answer, leaving
// the reason in error_. The plug-in gets the window handles from setInfo before it is asked for
// its menu entries.
bool SubstituteEditor::Start() {
  if (!ok()) return false;
  const PluginEntryPoints& e = entry();
  if (!e.isUnicode()) {
    error_ = "isUnicode answered false";
    return false;
  }
  if (!e.getName()) {
    error_ = "getName gave no name";
    return false;
  }
  e.setInfo(handles_);
  int count = 0;
  if (!e.getFuncsArray(&count) || count < 1) {
    error_ = "getFuncsArray gave no menu entry";
    return false;
  }
  if (e.GetLexerCount() < 1) {
    error_ = "GetLexerCount gave no lexer";
    return false;
  }
  // Zeroed, so that a plug-in that writes nothing is compared as an empty name and reported.
  char name[128] = {};  // the buffer the host offers
  e.GetLexerName(0, name, static_cast<int>(sizeof(name)));
  if (std::strcmp(name, kLexerName) != 0) {
    error_ = std::string("GetLexerName gave ") + name;
    return false;
  }
  return true;
}

// Puts a document into a view with a new lexer, releasing the previous one. Nothing is styled yet:
// that waits for SCI_COLOURISE. The view keeps plain pointers, so document and access must stay
// alive while it uses them. A given access takes the place of the document's own in the lexer's
// calls.
void SubstituteEditor::Show(int index, EditorDocument& document, Scintilla::IDocument* access) {
  View& v = view(index);
  if (v.lexer) v.lexer->Release();
  v.document = &document;
  v.access = access ? access : document.Access();
  v.lexer = entry().CreateLexer(kLexerName);
}

void SubstituteEditor::Notify(unsigned int code) {
  SCNotification notification{};
  notification.nmhdr.hwndFrom = handles_._nppHandle;
  notification.nmhdr.code = code;
  entry().beNotified(&notification);
}

// Styles a document outside the views, with a lexer made for this one pass. The range goes to the
// lexer as given, without the clamping that Colourise does.
void SubstituteEditor::StyleDocument(Scintilla::IDocument* document, Sci_PositionU start,
                                     Sci_Position length, int initStyle) {
  Scintilla::ILexer5* lexer = entry().CreateLexer(kLexerName);
  if (!lexer) return;
  lexer->Lex(start, length, initStyle, document);
  lexer->Fold(start, length, initStyle, document);
  lexer->Release();
}

// Goes through the window rather than straight to AnswerView, so it takes the same way as a
// message sent to that handle. Any index other than kMainView means the second view.
LRESULT SubstituteEditor::SendToView(int index, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(
      index == kMainView ? handles_._scintillaMainHandle : handles_._scintillaSecondHandle, message,
      wParam, lParam);
}

LRESULT SubstituteEditor::AnswerMain(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case NPPM_GETPLUGINSCONFIGDIR: {
      const WideString& directory = settings.configDirectory;
      // Without a buffer the answer is the length without the closing zero. A directory of 10
      // characters therefore needs wParam to be at least 11; with 10 the test below refuses it.
      if (lParam == 0) return static_cast<LRESULT>(directory.size());
      auto* buffer = reinterpret_cast<WideChar*>(lParam);
      // Notepad++ writes nothing when the directory does not fit.
      if (directory.size() >= wParam) return 0;
      std::copy(directory.begin(), directory.end(), buffer);
      buffer[directory.size()] = 0;
      return 1;
    }
    case NPPM_GETCURRENTSCINTILLA:
      // A current view of -1 leaves the caller's variable as it was, yet the answer is still 1.
      if (settings.currentView != -1 && lParam != 0) {
        *reinterpret_cast<int*>(lParam) = settings.currentView;
      }
      return 1;
    case NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR:
      return settings.background;
    case NPPM_ISDARKMODEENABLED:
      return settings.dark ? 1 : 0;
    default:
      return 0;
  }
}

void SubstituteEditor::Colourise(View& v, Sci_Position start, Sci_Position end) {
  // As the editor does for SCI_COLOURISE: from the given start to the end (-1: the document's
  // end), with the style before the start as the initial style, Lex then Fold, only for a
  // range that is not empty.
  if (!v.document || !v.lexer) return;
  // The editor's own look at its document is not one of the lexer's calls.
  const Sci_Position length = v.document->Length();
  // For a document of 10 bytes, start 4 and end -1 give the range 4 to 10: rangeLength is 6 and
  // the initial style is that of byte 3.
  if (end == -1 || end > length) end = length;
  if (start < 0) start = 0;
  const Sci_Position rangeLength = end - start;
  const int initStyle = start > 0 ? v.document->StyleAt(start - 1) : 0;
  if (rangeLength <= 0) return;
  // The lexer works through v.access, which may differ from the document measured above. Lex comes
  // first so that Fold can read the styles it wrote.
  v.lexer->Lex(static_cast<Sci_PositionU>(start), rangeLength, initStyle, v.access);
  v.lexer->Fold(static_cast<Sci_PositionU>(start), rangeLength, initStyle, v.access);
}

LRESULT SubstituteEditor::AnswerView(int index, UINT message, WPARAM wParam, LPARAM lParam) {
  View& v = view(index);
  // A view without a document answers as an empty one.
  const Sci_Position length = v.document ? v.document->Length() : 0;
  switch (message) {
    case SCI_GETLENGTH:
      return static_cast<LRESULT>(length);
    case SCI_GETTEXT: {
      // wParam counts the bytes to copy; a zero follows them.
      if (lParam == 0) return static_cast<LRESULT>(length);
      // With wParam 100 and 5 bytes of text, 5 bytes are copied, the zero goes to buffer[5] and
      // the answer is 5.
      const Sci_Position copied = std::min(static_cast<Sci_Position>(wParam), length);
      auto* buffer = reinterpret_cast<char*>(lParam);
      // This test also covers the view without a document: its length is 0, so the null pointer is
      // not used.
      if (copied > 0) v.document->CopyText(buffer, 0, copied);
      buffer[copied] = '\0';
      return static_cast<LRESULT>(copied);
    }
    case SCI_COLOURISE:
      Colourise(v, static_cast<Sci_Position>(wParam), static_cast<Sci_Position>(lParam));
      return 0;
    default:
      return 0;
  }
}

}  // namespace Velmoric
