// The options of the tool's commands: one reading of every command's arguments, the values that
// several commands take, and the options of the commands that run the plug-in.
#ifndef VELMORIC_TOOLS_RUN_COMMANDOPTIONS_H
#define VELMORIC_TOOLS_RUN_COMMANDOPTIONS_H

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/velmoric/run/Watchdog.h"
#include "tools/velmoric/system/Process.h"

namespace Velmoric {

// Reads an option's value; false, with error set, for a value that the option does not take.
using ValueReader = std::function<bool(const std::string& value, std::string& error)>;

// One option of a command, by the name the user writes (--dark): a flag, which sets flag, or an
// option with a value, the argument after it, which read reads.
struct Option {
  std::string name;
  bool* flag = nullptr;
  ValueReader read;
};

Option Flag(const char* name, bool& set);
Option ValueOption(const char* name, ValueReader read);
// Any text, kept as it is.
Option TextOption(const char* name, std::string& value);
// --code-page N: up to 9 decimal digits. given, when there is one, is set once a code page is
// read.
Option CodePageOption(int& codePage, bool* given = nullptr);
// --time-limit SECONDS: a whole number of up to 7 digits, or one with 1 to 3 decimals ("0.5");
// zero turns the watchdog off.
Option TimeLimitOption(std::optional<Watchdog::Clock::duration>& limit);

// Reads args in order. An argument named in options is read, with the argument after it when
// it takes a value; any other that starts with '-', but "-" alone, is an unknown option; every
// other argument goes to operand, which returns false, with error set, when the command takes
// no more of them. Returns false, with error set, at the first argument that cannot be read
// (what was read before it stays read); true once every argument has been read.
bool ReadArguments(const std::vector<std::string>& args, const std::vector<Option>& options,
                   const ValueReader& operand, std::string& error);

// The limit as the user wrote it, for the messages: "--time-limit 0.5".
std::string TimeLimitText(Watchdog::Clock::duration limit);

// The options of a command that runs the plug-in over one script.
struct PluginOptions {
  bool dark = false;
  std::string rules;  // empty: the default rule file that the plug-in writes
  int codePage = 65001;
  std::string library = DefaultLibrary();
  std::string script;
  std::optional<Watchdog::Clock::duration> timeLimit;  // unset: the command's own default
};

// Reads the arguments of command, which runs the plug-in: --dark, --rules FILE, --code-page N,
// --library FILE, --time-limit SECONDS, the command's own options more, and one SCRIPT. False,
// with error set, at the first argument that cannot be read, or when no script is given.
bool ParsePluginOptions(const char* command, const std::vector<std::string>& args,
                        const std::vector<Option>& more, PluginOptions& options,
                        std::string& error);

}  // namespace Velmoric

#endif
