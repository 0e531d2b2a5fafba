// Building the rule file's path and writing the default document to it.
#include "plugin/RuleFile.h"

#include "platform/FileReplacement.h"
#include "plugin/HostMessages.h"
#include "rules/DefaultRuleDocument.h"

namespace Velmoric {

WideString ruleFilePath(HWND npp) {
  // Zero-filled, so an unanswered request leaves an empty directory.
  WideChar directory[MAX_PATH] = {};
  SendMessageW(npp, NPPM_GETPLUGINSCONFIGDIR, MAX_PATH, reinterpret_cast<LPARAM>(directory));
  size_t length = 0;
  while (length < static_cast<size_t>(MAX_PATH) && directory[length] != 0) ++length;
  WideString path(directory, length);
  path += kRuleFileName;
  return path;
}

void writeDefaultRuleFile(HWND npp) {
  // Every start replaces the file, so the rules in force are the built-in ones until a user
  // edits the file again. The file is replaced whole or not at all: a full disk or a crash
  // must not leave a rule file cut inside a rule, which would colour nothing.
  ReplaceTextFile(ruleFilePath(npp), defaultRuleDocument);
}

}  // namespace Velmoric
