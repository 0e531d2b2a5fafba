// velmoric: previews how the plug-in colours a script and checks a rule file.
#include <chrono>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/WideText.h"
#include "tools/velmoric/commands/Commands.h"
#include "tools/velmoric/console/Console.h"
#include "tools/velmoric/system/Process.h"
#include "tools/velmoric/text/DisplayText.h"

namespace Velmoric {

namespace {

// A report or a message for the terminal. What came from a file is escaped already; this keeps
// a control character that came another way (a file name on the command line, the system's
// message) from reaching the terminal raw.
std::string ForTerminal(const std::string& text) {
  // What Run writes from io.out at its end does not pass through here: the escape sequences that
  // give colour its ansi output have to reach the terminal as they are.
  std::string shown;
  AppendDisplayText(shown, text, DisplayMode::terminal);
  return shown;
}

int Run(std::vector<std::string> args) {
  Console console;
  if (args.empty()) {
    console.Error(Usage());
    return kExitBadInput;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    return console.Write(Usage()) ? kExitOk : kExitInternal;
  }
  const std::string name = args[0];
  args.erase(args.begin());
  const Command* command = FindCommand(name);
  // A line of standard output and the watchdog's message never cut into each other. The
  // watchdog waits for a line being written, but not for ever: a pipe that nobody reads
  // blocks the write.
  std::timed_mutex writing;
  CommandIo io;
  if (command && command->streams) {
    io.stream = [&](const std::string& text) {
      const std::lock_guard<std::timed_mutex> lock(writing);
      return console.Write(ForTerminal(text));
    };
  }
  io.stop = [&](const std::string& message, int status) {
    // Held until the end, which comes now; a line whose write takes longer is cut.
    static_cast<void>(writing.try_lock_for(std::chrono::seconds(2)));
    console.Error(ForTerminal("velmoric: " + message + "\n"));
    ExitAtOnce(status);
  };
  io.colours = [&console](ColourChoice choice) { return console.Colours(choice); };
  io.terminal = console.Terminal();
  int status = kExitBadInput;
  try {
    if (command) {
      status = command->run(args, io);
    } else {
      io.error = "unknown command " + name + " (see velmoric --help)";
    }
  } catch (const std::exception& e) {
    io.error = e.what();
    status = kExitInternal;
  }
  io.Flush();
  if (!io.error.empty()) {
    console.Error(ForTerminal("velmoric: " + io.error + "\n"));
    return status == kExitOk ? kExitInternal : status;
  }
  // The output of colour and default-rules is written whole, only once the command has
  // succeeded.
  if (io.streamFailed || !console.Write(io.out)) {
    console.Error("velmoric: cannot write the output\n");
    return kExitInternal;
  }
  for (const std::string& note : io.notes) console.Error(ForTerminal("velmoric: " + note + "\n"));
  return status;
}

}  // namespace

}  // namespace Velmoric

#if defined(_WIN32)
// Windows hands over the arguments as UTF-16, so that any file name a user has reaches the tool.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  // Starts at 1 to leave out the program's name.
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    args.push_back(Velmoric::ToUtf8(Velmoric::WideString(arg.begin(), arg.end())));
  }
  return Velmoric::Run(std::move(args));
}
#else
int main(int argc, char** argv) {
  // The range skips argv[0]: for "velmoric check a.xml" argc is 3 and Run gets two strings, with
  // the bytes the system passed.
  return Velmoric::Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
