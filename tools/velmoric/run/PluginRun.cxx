// The plug-in's run over one script, through the substitute editor.
#include "tools/velmoric/run/PluginRun.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "plugin/HostMessages.h"
#include "rules/RuleDocument.h"
#include "tools/velmoric/run/ExitStatus.h"
#include "tools/velmoric/run/StoppedPass.h"
#include "tools/velmoric/system/FileText.h"
#include "tools/velmoric/text/RuleFileText.h"

namespace fs = std::filesystem;

namespace Velmoric {

// Both input files are read before the library is loaded, so a wrong path is reported without
// starting the plug-in.
int StartPlugin(const PluginOptions& options, PluginRun& run, std::string& error) {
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
  // The settings must be in place before Start, during which the plug-in writes its default rule
  // file into this directory.
  editor.settings.configDirectory = run.home->path().u16string();
  editor.settings.dark = options.dark;
  editor.settings.background = options.dark ? kDarkBackground : kLightBackground;
  if (!editor.Start()) {
    error = options.library + ": " + editor.error();
    return kExitInternal;
  }
  const fs::path ruleFile = run.home->path() / kRuleFileName;
  // Written after Start, so that the user's rules replace the default file and not the other way
  // round.
  if (!options.rules.empty()) WriteBytes(ruleFile, edited);
  std::string inForce;
  // Read back from the directory, so that default and edited rules take the same path from here
  // on. A failure is internal, as the file should be there by now.
  if (!ReadFileText(ruleFile.u8string(), inForce, error)) return kExitInternal;
  run.rulesName = options.rules.empty() ? "(default rules)" : options.rules;
  if (!ParseRuleFile(run.rulesName, inForce, run.rules, error)) return kExitBadInput;
  run.table = ReadTable(FindRulesElement(run.rules), options.dark, run.rulesName);
  return kExitOk;
}

// home is still null when the process ends before StartPlugin has made the directory. The error
// code takes the file system's failures, the catch what is thrown all the same.
void RemoveConfigDirectory(const PluginRun& run) noexcept {
  if (!run.home) return;
  try {
    std::error_code ignored;
    fs::remove_all(run.home->path(), ignored);
  } catch (...) {
    // out of memory: the directory stays, the process still ends
  }
}

int ColourInPlugin(const PluginOptions& options, PluginRun& run, std::string& error) {
  run.document = std::make_unique<EditorDocument>(run.script, options.codePage);
  run.editor->Show(SubstituteEditor::kMainView, *run.document);
  run.editor->Notify(NPPN_BUFFERACTIVATED);
  const EditorDocument& document = *run.document;
  // The end of the styled text is what tells a stopped pass from a finished one. An empty script
  // has 0 of 0 bytes styled and counts as finished.
  if (document.EndStyled() < document.Length()) {
    error = options.script + ": the plug-in stopped before the end of the document (styled " +
            std::to_string(document.EndStyled()) + " of " + std::to_string(document.Length()) +
            " bytes): ";
    // The size is tested first: beyond 2147483647 bytes the length is the reason, and the rules
    // are not asked for one.
    error += run.script.size() > static_cast<size_t>(INT32_MAX)
                 ? "the editor reports a length beyond 2 GiB, which the plug-in does not colour"
                 : ExplainStoppedPass(run.table, run.script);
    return kExitStopped;
  }
  // Copied only after a complete pass, so run.styles never holds a partly styled document.
  run.styles = document.Styles();
  return kExitOk;
}

}  // namespace Velmoric
