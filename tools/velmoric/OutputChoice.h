// How the tool's output reaches the user: as bytes to a file or a pipe, or as text to a console,
// with or without colours. Decided from the console's answers alone, so that every answer can
// be given in a test.
#ifndef VELMORIC_TOOLS_OUTPUTCHOICE_H
#define VELMORIC_TOOLS_OUTPUTCHOICE_H

#include <cstdint>
#include <functional>

namespace Velmoric {

enum class OutputKind { bytes, plainConsole, colouredConsole };

// The console mode flag that makes a console act on escape sequences.
inline constexpr uint32_t kVirtualTerminalProcessing = 0x0004;

// What the output's console says: mode reads its mode and fails when the output is not a
// console; setMode asks for a new mode and fails when the console refuses it.
struct ConsoleAnswers {
  std::function<bool(uint32_t& mode)> mode;
  std::function<bool(uint32_t mode)> setMode;
};

// A console gets colours only when it takes escape sequences, which are turned on for it when
// they are off; with noColour (NO_COLOR set) its mode is left alone.
OutputKind ChooseOutput(const ConsoleAnswers& console, bool noColour);

}  // namespace Velmoric

#endif
