// A fuzz target's private folder.
#include "fuzz/ScratchFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace Velmoric {

ScratchFolder::ScratchFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "velmoric-fuzz-XXXXXX").string();
  // mkdtemp replaces the Xs with letters and digits and creates the folder for the owner only.
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
  path_ = name;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace Velmoric
