// The scripts that velmoric test colours: every script under the paths it is given, and the
// rule file of each.
#ifndef VELMORIC_TOOLS_COMMANDS_SCRIPTSEARCH_H
#define VELMORIC_TOOLS_COMMANDS_SCRIPTSEARCH_H

#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

namespace Velmoric {

struct TestScript {
  // The path as the user gave it, then the names below it joined by '/': the name the tool
  // shows, and opens (UTF-8).
  std::string path;
  // The rule file that colours it, named as path is; empty: the built-in rules.
  std::string rules;
};

// The scripts under paths, path by path. A path that names a file is a script whatever its
// name. A folder is searched through, its scripts in the order of their paths: regular files
// whose extension the Velmoric language of their rules lists, never a link nor anything behind
// one. A script's rules are rulesOption when it is given, else the Velmoric.xml in its folder,
// else the built-in rules.
//
// False, with error naming the path, for a path that does not exist or is neither a file nor
// a folder, a folder without any script, a Velmoric.xml that is a link or not a regular file,
// and a rule file that cannot be read or is not well-formed.
bool FindTestScripts(const std::vector<std::string>& paths, const std::string& rulesOption,
                     std::vector<TestScript>& scripts, std::string& error);

// The extensions that the Velmoric language of a rule document lists (the ext attribute of
// its Languages' Language named Velmoric, separated by spaces, as Notepad++ reads it), in
// lower case; "velmoric" when it lists none.
std::vector<std::string> ScriptExtensions(const tinyxml2::XMLDocument& rules);

}  // namespace Velmoric

#endif
