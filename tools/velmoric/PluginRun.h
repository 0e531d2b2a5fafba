// A script coloured by the built plug-in as the editor colours it: what colour and profile
// share.
#ifndef VELMORIC_TOOLS_PLUGINRUN_H
#define VELMORIC_TOOLS_PLUGINRUN_H

#include <tinyxml2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/EditorDocument.h"
#include "host/SubstituteEditor.h"
#include "host/TempDirectory.h"
#include "tools/velmoric/DefaultLibrary.h"
#include "tools/velmoric/Watchdog.h"

namespace Velmoric {

struct PluginOptions {
  bool dark = false;
  std::string rules;  // empty: the default rule file that the plug-in writes
  int codePage = 65001;
  std::string library = DefaultLibrary();
  std::string script;
  std::optional<Watchdog::Clock::duration> timeLimit;  // unset: the command's own default
};

// Reads the options that every command running the plug-in takes (--dark, --rules FILE,
// --code-page N, --library FILE, --time-limit SECONDS, SCRIPT) from the args of command; any other
// argument goes to other, which returns false when it does not know it either. False, with error
// set, on a bad argument or without a script.
template <typename Other>
bool ParsePluginOptions(const char* command, const std::vector<std::string>& args,
                        PluginOptions& options, std::string& error, Other&& other);

// The bytes of script that a lex pass matches the rules against: those before its first zero
// byte, as the view's text reaches the plug-in.
std::string TextTheRulesSee(const std::string& script);

// One run of the plug-in: the script, the rule document in force, and the editor that shows
// the script with the document's styles.
struct PluginRun {
  std::string script;
  std::string rulesName;  // the file's name, or "(default rules)"
  tinyxml2::XMLDocument rules;
  // Declared in the order that they must outlive each other: the document the editor that
  // shows it, the configuration directory the plug-in that writes there.
  std::unique_ptr<EditorDocument> document;
  std::unique_ptr<TempDirectory> home;
  std::unique_ptr<SubstituteEditor> editor;
  std::string styles;
};

// The editor's start with a configuration directory of its own: setInfo writes the default
// rule file, then the user's edit, if any, is copied over it, and the rules in force are read.
// Returns an exit status: kExitOk, kExitBadInput for a file that cannot be read or rules that
// are not well-formed, kExitInternal when the library fails (error says why).
int StartPlugin(const PluginOptions& options, PluginRun& run, std::string& error);

// After StartPlugin: the script shown and activated, as the editor colours it, and its styles
// read. Returns kExitOk, or kExitStopped when the pass stopped before the end of the document
// (error says what stopped it).
int ColourInPlugin(const PluginOptions& options, PluginRun& run, std::string& error);

// Removes run's configuration directory with everything in it, for a process that ends at once,
// without destructors: the watchdog's. The pass is then scanning, past its read of the rule file.
void RemoveConfigDirectory(const PluginRun& run) noexcept;

// The value after option at args[i], advancing i; null, with error set, at the end.
const std::string* OptionValue(const std::vector<std::string>& args, size_t& i, std::string& error);

bool ParseCodePage(const std::string& text, int& codePage);

// --time-limit's value into limit; false, with error set, when it is not a number of seconds.
bool ParseTimeLimitOption(const std::string& text, std::optional<Watchdog::Clock::duration>& limit,
                          std::string& error);

template <typename Other>
bool ParsePluginOptions(const char* command, const std::vector<std::string>& args,
                        PluginOptions& options, std::string& error, Other&& other) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--dark") {
      options.dark = true;
    } else if (arg == "--rules" || arg == "--library" || arg == "--code-page" ||
               arg == "--time-limit") {
      const std::string* value = OptionValue(args, i, error);
      if (!value) return false;
      if (arg == "--rules") {
        options.rules = *value;
      } else if (arg == "--library") {
        options.library = *value;
      } else if (arg == "--time-limit") {
        if (!ParseTimeLimitOption(*value, options.timeLimit, error)) return false;
      } else if (!ParseCodePage(*value, options.codePage)) {
        error = "--code-page needs a number, not " + *value;
        return false;
      }
    } else if (other(args, i)) {
      if (!error.empty()) return false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg + " (see velmoric --help)";
      return false;
    } else if (options.script.empty()) {
      options.script = arg;
    } else {
      error = "more than one script given: " + arg;
      return false;
    }
  }
  if (options.script.empty()) {
    error = std::string(command) + " needs a script (see velmoric --help)";
    return false;
  }
  return true;
}

}  // namespace Velmoric

#endif
