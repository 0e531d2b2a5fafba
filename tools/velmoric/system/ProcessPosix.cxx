// The process on Linux: the library built with the tool, the system call that ends the process
// itself, and the file system's own answer for a link.
#include "tools/velmoric/system/Process.h"

#include <unistd.h>

#include <system_error>

namespace Velmoric {

std::string DefaultLibrary() {
  return VELMORIC_LIBRARY_PATH;
}

void ExitAtOnce(int status) noexcept {
  _exit(status);
}

bool IsLink(const std::filesystem::path& path) {
  std::error_code failed;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, failed));
}

}  // namespace Velmoric
