// Links, told apart by the system's own answer.
#include "tools/velmoric/Links.h"

#include <system_error>

#if defined(_WIN32)
#include "platform/WinApi.h"
#endif

namespace Velmoric {

bool IsLink(const std::filesystem::path& path) {
#if defined(_WIN32)
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // The failure value has all bits set, so without the first test a missing path would pass for a
  // link.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
  std::error_code failed;
  // Looks at the name itself, not its target; errors give false.
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, failed));
#endif
}

}  // namespace Velmoric
