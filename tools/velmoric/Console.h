// The tool's standard output and standard error as the user sees them: UTF-8 bytes to files
// and pipes, text to a console whatever its code page.
#ifndef VELMORIC_TOOLS_CONSOLE_H
#define VELMORIC_TOOLS_CONSOLE_H

#include <cstdint>
#include <string>

namespace Velmoric {

class Console {
 public:
  // Decides how output is shown: on Windows from the console's answers and NO_COLOR, turning
  // escape sequences on for a console that can take them.
  Console();
  // Gives the console back the mode it had.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Whether terminal output may carry colours.
  bool colour() const noexcept { return colour_; }
  // Writes UTF-8 text to standard output; false when it cannot.
  bool Write(const std::string& text);
  // Writes a UTF-8 message to standard error.
  void Error(const std::string& text);

 private:
  bool colour_ = false;
#if defined(_WIN32)
  bool outputIsConsole_ = false;
  bool restoreMode_ = false;
  uint32_t originalMode_ = 0;
#endif
};

}  // namespace Velmoric

#endif
