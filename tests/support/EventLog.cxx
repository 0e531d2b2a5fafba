// Recording and printing of the substitute editor's events.
#include "tests/support/EventLog.h"

#include <iterator>
#include <utility>

#include "plugin/HostMessages.h"

namespace Velmoric {

namespace {

// Keeps one list in which window messages and document calls stand in the order they arrived, told
// apart by isMessage. Received passes messages to AddMessage, and AddCall appends the calls.
// Calls, Backgrounds and Summary copy a selection out and leave the list as it is. The name tables
// serve ToString, whose lines Summary returns.
constexpr const char* kMethodNames[] = {
    "Version",
    "SetErrorStatus",
    "Length",
    "GetCharRange",
    "StyleAt",
    "LineFromPosition",
    "LineStart",
    "GetLevel",
    "SetLevel",
    "GetLineState",
    "SetLineState",
    "StartStyling",
    "SetStyleFor",
    "SetStyles",
    "DecorationSetCurrentIndicator",
    "DecorationFillRange",
    "ChangeLexerState",
    "CodePage",
    "IsDBCSLeadByte",
    "BufferPointer",
    "GetLineIndentation",
    "LineEnd",
    "GetRelativePosition",
    "GetCharacterAndWidth",
};
// This compares only the number of entries. Two names in the wrong order would still compile and
// mislabel the calls, so a new method goes in the same place in both lists.
static_assert(std::size(kMethodNames) == static_cast<size_t>(DocumentMethod::count),
              "kMethodNames must match DocumentMethod");

struct MessageName {
  UINT message;
  const char* name;
  bool pointerLParam;  // lParam is an address, left out of the text
};

constexpr MessageName kMessages[] = {
    {NPPM_GETPLUGINSCONFIGDIR, "NPPM_GETPLUGINSCONFIGDIR", true},
    {NPPM_GETCURRENTSCINTILLA, "NPPM_GETCURRENTSCINTILLA", true},
    {NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR, "NPPM_GETEDITORDEFAULTBACKGROUNDCOLOR", false},
    {NPPM_ISDARKMODEENABLED, "NPPM_ISDARKMODEENABLED", false},
    {SCI_GETLENGTH, "SCI_GETLENGTH", false},
    {SCI_GETTEXT, "SCI_GETTEXT", true},
    {SCI_STYLESETBACK, "SCI_STYLESETBACK", false},
    {SCI_COLOURISE, "SCI_COLOURISE", false},
};

// A method not listed here counts as worth showing, so a newly added one appears in Summary by
// default.
bool IsBookkeeping(DocumentMethod method) {
  switch (method) {
    case DocumentMethod::GetCharRange:
    case DocumentMethod::GetCharacterAndWidth:
    case DocumentMethod::GetRelativePosition:
    case DocumentMethod::LineFromPosition:
    case DocumentMethod::LineStart:
    case DocumentMethod::LineEnd:
    case DocumentMethod::IsDBCSLeadByte:
      return true;
    default:
      return false;
  }
}

}  // namespace

const char* DocumentMethodName(DocumentMethod method) noexcept {
  const auto index = static_cast<size_t>(method);
  // A DocumentCall whose method was never set holds count, which is past the table's end and gives
  // "?".
  return index < std::size(kMethodNames) ? kMethodNames[index] : "?";
}

std::string HostEvent::ToString() const {
  if (!isMessage) {
    std::string text = DocumentMethodName(call.method);
    if (call.method == DocumentMethod::StartStyling || call.method == DocumentMethod::SetStyles ||
        call.method == DocumentMethod::SetStyleFor) {
      text += " " + std::to_string(call.first);
    }
    return text;
  }
  std::string text = window + " ";
  for (const MessageName& known : kMessages) {
    if (known.message != message) continue;
    text += known.name;
    // For these two wParam is a plain number worth keeping, though lParam is an address. The test
    // must come first, since the branch below prints nothing for messages with a pointer.
    if (message == SCI_GETTEXT || message == NPPM_GETPLUGINSCONFIGDIR) {
      text += " " + std::to_string(wParam);
    } else if (!known.pointerLParam && (wParam != 0 || lParam != 0)) {
      // The cast shows a wParam of -1 as -1 and not as a huge unsigned number. If either value is
      // nonzero both are printed, so their places stay clear.
      text += " " + std::to_string(static_cast<intptr_t>(wParam)) + " " + std::to_string(lParam);
    }
    return text;
  }
  // A message outside the table is shown by number, with both parameters even when they are zero.
  return text + std::to_string(message) + " " + std::to_string(wParam) + " " +
         std::to_string(lParam);
}

std::optional<LRESULT> EventLog::Received(const char* window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  // Recorded before any answer is chosen, so a length query answered here is in the log as well.
  AddMessage(window, message, wParam, lParam);
  if (message == SCI_GETLENGTH) {
    const std::string name = window;
    // An answer that was not set is itself empty, and so has the same effect as the nullopt below.
    if (name == "main") return lengthAnswer[0];
    if (name == "second") return lengthAnswer[1];
  }
  return std::nullopt;
}

void EventLog::AddMessage(std::string window, UINT message, WPARAM wParam, LPARAM lParam) {
  HostEvent event;
  event.isMessage = true;
  event.window = std::move(window);
  event.message = message;
  event.wParam = wParam;
  event.lParam = lParam;
  events_.push_back(std::move(event));
}

void EventLog::AddCall(DocumentCall call) {
  // isMessage stays false, which is what marks the event as a document call.
  HostEvent event;
  event.call = std::move(call);
  events_.push_back(std::move(event));
}

std::vector<DocumentCall> EventLog::Calls() const {
  std::vector<DocumentCall> calls;
  for (const HostEvent& event : events_) {
    if (!event.isMessage) calls.push_back(event.call);
  }
  return calls;
}

std::vector<std::pair<WPARAM, LPARAM>> EventLog::Backgrounds(const std::string& window) const {
  std::vector<std::pair<WPARAM, LPARAM>> backgrounds;
  for (const HostEvent& event : events_) {
    // The window name must match exactly. Repeated settings of one style are all kept, so a caller
    // can see overwritten colours.
    if (event.isMessage && event.message == SCI_STYLESETBACK && event.window == window) {
      backgrounds.emplace_back(event.wParam, event.lParam);
    }
  }
  return backgrounds;
}

std::vector<std::string> EventLog::Summary() const {
  std::vector<std::string> lines;
  for (const HostEvent& event : events_) {
    // A message's call field is only a default, so isMessage has to be tested before the method is
    // looked at.
    if (event.isMessage || !IsBookkeeping(event.call.method)) lines.push_back(event.ToString());
  }
  return lines;
}

}  // namespace Velmoric
