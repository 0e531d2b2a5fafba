// The library opened with dlopen.
#include <dlfcn.h>

#include "host/PluginLibrary.h"

namespace Velmoric {

// Implements the three system calls of PluginLibrary with dlopen, dlsym and dlclose; RTLD_NOW
// makes unresolved functions fail at opening.
void* PluginLibrary::Open(const std::filesystem::path& path, std::string& error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // Read once and kept, since dlerror clears its message when called.
    const char* reason = dlerror();
    error = path.string() + ": " + (reason ? reason : "cannot be loaded");
  }
  return handle;
}

void* PluginLibrary::Symbol(void* handle, const char* name) {
  return dlsym(handle, name);
}

void PluginLibrary::Close(void* handle) {
  dlclose(handle);
}

}  // namespace Velmoric
