// What the tool asks of the system it runs on: where the plug-in library stands, how the process
// ends at once, and whether a name is a link. One file per system carries them out, as
// Scintilla's platform layer does.
#ifndef VELMORIC_TOOLS_SYSTEM_PROCESS_H
#define VELMORIC_TOOLS_SYSTEM_PROCESS_H

#include <filesystem>
#include <string>

namespace Velmoric {

// The plug-in library that velmoric colour runs when no --library is given, its path in UTF-8:
// on Linux the library built with the tool, on Windows the Velmoric.dll in the tool's own
// folder, where the plug-in's package puts both.
std::string DefaultLibrary();

// Ends the process with status without running anything more: no destructor, no handler at
// exit, no library's detach code, none of which may wait for a thread that is stuck in a rule.
// Buffered output is lost, so whatever must be seen is written before.
[[noreturn]] void ExitAtOnce(int status) noexcept;

// A symbolic link, and on Windows any reparse point (a junction too), whatever it points to;
// false when nothing stands at path. The standard library's own test sees no link on Windows.
// The tool never follows a link unless the user named it.
bool IsLink(const std::filesystem::path& path);

}  // namespace Velmoric

#endif
