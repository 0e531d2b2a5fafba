// The tool's standard output and standard error as the user sees them: UTF-8 bytes to files
// and pipes, text to a console whatever its code page.
#ifndef VELMORIC_TOOLS_CONSOLE_CONSOLE_H
#define VELMORIC_TOOLS_CONSOLE_CONSOLE_H

#include <cstdint>
#include <string>

#include "tools/velmoric/console/OutputChoice.h"

namespace Velmoric {

class Console {
 public:
  // Decides whether output goes to a console as text (Windows) or as bytes.
  Console();
  // Gives the console back the mode it had.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Whether the terminal format carries colours under choice, with NO_COLOR read now; on
  // Windows it turns escape sequences on for a console that can take them, unless the choice
  // is to have none.
  bool Colours(ColourChoice choice);
  // Whether standard output is a terminal (on Windows a console), colours or not.
  bool Terminal();
  // Writes UTF-8 text to standard output; false when it cannot.
  bool Write(const std::string& text);
  // Writes a UTF-8 message to standard error.
  void Error(const std::string& text);

 private:
  // What standard output answers as a console.
  ConsoleAnswers Answers();

#if defined(_WIN32)
  bool outputIsConsole_ = false;
  bool restoreMode_ = false;
  uint32_t originalMode_ = 0;
#endif
};

}  // namespace Velmoric

#endif
