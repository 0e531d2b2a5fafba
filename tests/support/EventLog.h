// EventLog: what the substitute editor received, messages and document calls, in order.
#ifndef VELMORIC_TESTS_SUPPORT_EVENTLOG_H
#define VELMORIC_TESTS_SUPPORT_EVENTLOG_H

#include <optional>
#include <string>
#include <vector>

#include <ILexer.h>

#include "platform/WinApi.h"
#include "tests/support/MessageWatcher.h"

namespace Velmoric {

// The IDocument operations, in the order of the interface.
enum class DocumentMethod {
  Version,
  SetErrorStatus,
  Length,
  GetCharRange,
  StyleAt,
  LineFromPosition,
  LineStart,
  GetLevel,
  SetLevel,
  GetLineState,
  SetLineState,
  StartStyling,
  SetStyleFor,
  SetStyles,
  DecorationSetCurrentIndicator,
  DecorationFillRange,
  ChangeLexerState,
  CodePage,
  IsDBCSLeadByte,
  BufferPointer,
  GetLineIndentation,
  LineEnd,
  GetRelativePosition,
  GetCharacterAndWidth,
  count  // sentinel, keep last
};

const char* DocumentMethodName(DocumentMethod method) noexcept;

// One call as the document received it: its first two integer arguments, and for SetStyles
// and SetStyleFor the style bytes written.
struct DocumentCall {
  DocumentMethod method = DocumentMethod::count;
  Sci_Position first = 0;
  Sci_Position second = 0;
  std::string styles;
};

// A message to one of the host's windows ("npp", "main" or "second"), or a document call.
struct HostEvent {
  bool isMessage = false;
  std::string window;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DocumentCall call;

  // "npp NPPM_GETCURRENTSCINTILLA", "main SCI_STYLESETBACK 300 16777215", "StartStyling 0".
  // Pointer parameters are left out: they differ from run to run.
  std::string ToString() const;
};

// Watches the editor's windows; a RecordingDocument adds the document calls. It can also play
// views that report another length than their text.
class EventLog final : public MessageWatcher {
 public:
  // Records the message; answers SCI_GETLENGTH of a view with a length answer set.
  std::optional<LRESULT> Received(const char* window, UINT message, WPARAM wParam,
                                  LPARAM lParam) override;
  // The answer to SCI_GETLENGTH of the main (0) and second (1) view; none: the text's length.
  std::optional<LRESULT> lengthAnswer[2];

  void AddMessage(std::string window, UINT message, WPARAM wParam, LPARAM lParam);
  void AddCall(DocumentCall call);
  void Clear() { events_.clear(); }

  const std::vector<HostEvent>& events() const noexcept { return events_; }
  std::vector<DocumentCall> Calls() const;
  // The word and long parameters of every SCI_STYLESETBACK to window, in order.
  std::vector<std::pair<WPARAM, LPARAM>> Backgrounds(const std::string& window) const;
  // ToString of every message and of the document calls that change or read its state,
  // leaving out the character reads and line queries that only serve a walk's bookkeeping.
  std::vector<std::string> Summary() const;

 private:
  std::vector<HostEvent> events_;
};

}  // namespace Velmoric

#endif
