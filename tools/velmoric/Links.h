// Whether a name is a link, which the tool never follows unless the user named it.
#ifndef VELMORIC_TOOLS_LINKS_H
#define VELMORIC_TOOLS_LINKS_H

#include <filesystem>

namespace Velmoric {

// A symbolic link, and on Windows any reparse point (a junction too), whatever it points to;
// false when nothing stands at path. The standard library's own test sees no link on Windows.
bool IsLink(const std::filesystem::path& path);

}  // namespace Velmoric

#endif
