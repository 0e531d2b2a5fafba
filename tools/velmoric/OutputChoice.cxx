// The choice between bytes, a plain console and a coloured one.
#include "tools/velmoric/OutputChoice.h"

namespace Velmoric {

OutputKind ChooseOutput(const ConsoleAnswers& console, bool noColour) {
  uint32_t mode = 0;
  if (!console.mode(mode)) return OutputKind::bytes;
  if (noColour) return OutputKind::plainConsole;
  if ((mode & kVirtualTerminalProcessing) != 0) return OutputKind::colouredConsole;
  // Consoles before Windows 10 refuse the flag and would show escape sequences as text; a
  // console that accepts it without keeping it is no better.
  if (!console.setMode(mode | kVirtualTerminalProcessing)) return OutputKind::plainConsole;
  uint32_t now = 0;
  return console.mode(now) && (now & kVirtualTerminalProcessing) != 0 ? OutputKind::colouredConsole
                                                                      : OutputKind::plainConsole;
}

}  // namespace Velmoric
