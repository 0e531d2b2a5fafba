// The files velmoric test writes beside a script: its results and their expectations.
#ifndef VELMORIC_TOOLS_SYSTEM_RESULTFILE_H
#define VELMORIC_TOOLS_SYSTEM_RESULTFILE_H

#include <filesystem>
#include <string_view>

namespace Velmoric {

// Puts bytes at path whole, or leaves what stands there as it was: they go to a file created
// exclusively beside it, path.new, which then takes path's place in one step. A symbolic link
// at path is itself replaced, never written through. False when any step fails; the file
// beside it is then gone.
bool ReplaceResultFile(const std::filesystem::path& path, std::string_view bytes);

// Removes what stands at path by its name: a file, or a link itself and never what it points
// to. True when nothing stands there any more.
bool RemoveResultFile(const std::filesystem::path& path);

}  // namespace Velmoric

#endif
