// The library built with the tool.
#include "tools/velmoric/DefaultLibrary.h"

namespace Velmoric {

std::string DefaultLibrary() {
  return VELMORIC_LIBRARY_PATH;
}

}  // namespace Velmoric
