// A script coloured by the built plug-in as the editor colours it: what the commands that run
// the plug-in share.
#ifndef VELMORIC_TOOLS_RUN_PLUGINRUN_H
#define VELMORIC_TOOLS_RUN_PLUGINRUN_H

#include <tinyxml2.h>

#include <memory>
#include <string>

#include "host/EditorDocument.h"
#include "host/SubstituteEditor.h"
#include "host/TempDirectory.h"
#include "tools/velmoric/run/CommandOptions.h"
#include "tools/velmoric/run/RuleTable.h"

namespace Velmoric {

// One run of the plug-in: the script, the rule document in force and its rule table for the
// run's theme, and the editor that shows the script with the document's styles.
struct PluginRun {
  std::string script;
  std::string rulesName;  // the file's name, or "(default rules)"
  tinyxml2::XMLDocument rules;
  RuleTable table;  // read from rules, which it refers to
  // Declared in the order that they must outlive each other: the document the editor that
  // shows it, the configuration directory the plug-in that writes there.
  std::unique_ptr<EditorDocument> document;
  std::unique_ptr<TempDirectory> home;
  std::unique_ptr<SubstituteEditor> editor;
  std::string styles;
};

// The editor's start with a configuration directory of its own: setInfo writes the default
// rule file, then the user's edit, if any, is copied over it, and the rules in force are read,
// with their table for options.dark. Returns an exit status: kExitOk, kExitBadInput for a file
// that cannot be read or rules that are not well-formed, kExitInternal when the library fails
// (error says why).
int StartPlugin(const PluginOptions& options, PluginRun& run, std::string& error);

// After StartPlugin: the script shown and activated, as the editor colours it, and its styles
// read. Returns kExitOk, or kExitStopped when the pass stopped before the end of the document
// (error says what stopped it).
int ColourInPlugin(const PluginOptions& options, PluginRun& run, std::string& error);

// Removes run's configuration directory with everything in it, for a process that ends at once,
// without destructors: the watchdog's. The pass is then scanning, past its read of the rule file.
void RemoveConfigDirectory(const PluginRun& run) noexcept;

}  // namespace Velmoric

#endif
