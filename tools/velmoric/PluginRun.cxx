// The plug-in's run over one script, through the substitute editor.
#include "tools/velmoric/PluginRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/SubstituteEditor.h"
#include "host/TempDirectory.h"
#include "plugin/HostMessages.h"
#include "tools/velmoric/Commands.h"
#include "tools/velmoric/DisplayText.h"
#include "tools/velmoric/FileText.h"
#include "tools/velmoric/Palette.h"
#include "tools/velmoric/StoppedPass.h"

namespace fs = std::filesystem;

namespace Velmoric {

// Prepares and carries out one run of the plug-in over a script. StartPlugin must come first: it
// reads the files, starts the editor in a temporary configuration directory and parses the rules
// in force. ColourInPlugin then shows the script and collects its styles, or explains why the pass
// stopped early. Both fill the same PluginRun, and the small parsers here serve the command line
// before that.
const std::string* OptionValue(const std::vector<std::string>& args, size_t& i,
                               std::string& error) {
  if (i + 1 < args.size()) return &args[++i];
  error = args[i] + " needs a value";
  return nullptr;
}

bool ParseCodePage(const std::string& text, int& codePage) {
  // Nine digits at most keep the value within an int (999999999 fits), and digits alone rule out a
  // sign.
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  codePage = std::atoi(text.c_str());
  return true;
}

std::string TextTheRulesSee(const std::string& script) {
  // Without a zero byte find returns npos, and substr then takes the whole script.
  return script.substr(0, script.find('\0'));
}

bool ParseTimeLimitOption(const std::string& text, std::optional<Watchdog::Clock::duration>& limit,
                          std::string& error) {
  // Parsed into a local first, so that a bad value leaves limit as it was.
  Watchdog::Clock::duration parsed{};
  if (!ParseTimeLimit(text, parsed)) {
    error = "--time-limit needs a number of seconds (0: no limit), not " + text;
    return false;
  }
  limit = parsed;
  return true;
}

int StartPlugin(const PluginOptions& options, PluginRun& run, std::string& error) {
  // Both input files are read before anything is created, so a wrong file name ends the run before
  // the plug-in is loaded.
  if (!ReadFileText(options.script, run.script, error)) return kExitBadInput;
  std::string edited;
  if (!options.rules.empty() && !ReadFileText(options.rules, edited, error)) return kExitBadInput;

  run.home = std::make_unique<TempDirectory>();
  run.editor = std::make_unique<SubstituteEditor>(fs::u8path(options.library));
  SubstituteEditor& editor = *run.editor;
  if (!editor.ok()) {
    error = editor.error();
    return kExitInternal;
  }
  // The settings have to be in place before Start, during which the plug-in writes its default
  // rule file to this directory.
  editor.settings.configDirectory = run.home->path().u16string();
  editor.settings.dark = options.dark;
  editor.settings.background = options.dark ? kDarkBackground : kLightBackground;
  if (!editor.Start()) {
    error = options.library + ": " + editor.error();
    return kExitInternal;
  }
  const fs::path ruleFile = run.home->path() / "Velmoric.xml";
  // Follows Start because the plug-in's default file goes to the same path.
  if (!options.rules.empty()) WriteBytes(ruleFile, edited);
  std::string inForce;
  // Read back from the directory, so that one path serves both the default rules and the user's.
  if (!ReadFileText(ruleFile.u8string(), inForce, error)) return kExitInternal;
  run.rulesName = options.rules.empty() ? "(default rules)" : options.rules;
  if (run.rules.Parse(inForce.data(), inForce.size()) != tinyxml2::XML_SUCCESS) {
    error = run.rulesName + ":" + std::to_string(std::max(run.rules.ErrorLineNum(), 1)) +
            ": the rule file is not well-formed XML, so the plug-in would colour nothing: " +
            DisplayLine(run.rules.ErrorStr());
    return kExitBadInput;
  }
  return kExitOk;
}

void RemoveConfigDirectory(const PluginRun& run) noexcept {
  if (!run.home) return;
  try {
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing; the catch is for what can
    // still throw, such as building the path.
    fs::remove_all(run.home->path(), ignored);
  } catch (...) {
    // out of memory: the directory stays, the process still ends
  }
}

int ColourInPlugin(const PluginOptions& options, PluginRun& run, std::string& error) {
  // Kept in run because the editor goes on showing it after this function returns.
  run.document = std::make_unique<EditorDocument>(run.script, options.codePage);
  run.editor->Show(SubstituteEditor::kMainView, *run.document);
  run.editor->Notify(NPPN_BUFFERACTIVATED);
  const EditorDocument& document = *run.document;
  // Styling that falls short of the length is the sign of a stopped pass. An empty script passes,
  // as 0 is not below 0.
  if (document.EndStyled() < document.Length()) {
    error = options.script + ": the plug-in stopped before the end of the document (styled " +
            std::to_string(document.EndStyled()) + " of " + std::to_string(document.Length()) +
            " bytes): ";
    // INT32_MAX is 2147483647, so a script one byte longer gets the length as its cause; for a
    // shorter one the rules are examined.
    error += run.script.size() > static_cast<size_t>(INT32_MAX)
                 ? "the editor reports a length beyond 2 GiB, which the plug-in does not colour"
                 : ExplainStoppedPass(run.rules, options.dark, run.script, run.rulesName);
    return kExitStopped;
  }
  run.styles = document.Styles();
  return kExitOk;
}

}  // namespace Velmoric
