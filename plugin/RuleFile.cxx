// Building the rule file's path and writing the default document to it.
#include "plugin/RuleFile.h"

#include <iterator>

#include "platform/FileReplacement.h"
#include "plugin/HostMessages.h"
#include "rules/DefaultRuleDocument.h"
#include "rules/RuleDocument.h"

namespace Velmoric {

WideString ruleFilePath(HWND npp) {
  // A buffer of MAX_PATH gets no reply at all for a deeper directory, and the bare file name
  // would then name a file at the root of the drive. Zero-filled, so that an unanswered
  // request leaves an empty directory. 64 KiB on the heap at each pass, beside the text and
  // the style map that the pass holds anyway.
  WideString directory(kConfigDirectoryCapacity, u'\0');
  SendMessageW(npp, NPPM_GETPLUGINSCONFIGDIR, kConfigDirectoryCapacity,
               reinterpret_cast<LPARAM>(directory.data()));
  const size_t length = directory.find(u'\0');
  if (length == 0 || length == WideString::npos) return WideString();
  directory.resize(length);
  // Appended to the directory as the host wrote it: no separator is removed. The name is ASCII,
  // so each of its bytes is its UTF-16 unit.
  directory += u'\\';
  directory.append(std::begin(kRuleFileName), std::end(kRuleFileName) - 1);
  return directory;
}

void writeDefaultRuleFile(HWND npp) {
  // Every start replaces the file, so the rules in force are the built-in ones until a user
  // edits the file again. The file is replaced whole or not at all: a full disk or a crash
  // must not leave a rule file cut inside a rule, which would colour nothing.
  const WideString path = ruleFilePath(npp);
  if (!path.empty()) ReplaceTextFile(path, defaultRuleDocument);
}

}  // namespace Velmoric
