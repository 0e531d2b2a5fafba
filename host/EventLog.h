// EventLog: what the substitute editor received, messages and document calls, in order.
#ifndef VELMORIC_HOST_EVENTLOG_H
#define VELMORIC_HOST_EVENTLOG_H

#include <string>
#include <vector>

#include "platform/ILexer.h"
#include "platform/WinApi.h"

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

class EventLog {
 public:
  void AddMessage(std::string window, UINT message, WPARAM wParam, LPARAM lParam);
  void AddCall(DocumentCall call);
  void Clear() { events_.clear(); }

  const std::vector<HostEvent>& events() const noexcept { return events_; }
  std::vector<DocumentCall> Calls() const;
  // ToString of every message and of the document calls that change or read its state,
  // leaving out the character reads and line queries that only serve a walk's bookkeeping.
  std::vector<std::string> Summary() const;

 private:
  std::vector<HostEvent> events_;
};

}  // namespace Velmoric

#endif
