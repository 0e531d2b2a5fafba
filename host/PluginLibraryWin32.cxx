// The library opened with LoadLibraryW.
#include "host/PluginLibrary.h"

namespace Velmoric {

// Wraps the Win32 loader, carrying the module handle as a plain void* between the calls. A failed
// load gives null and fills error; a successful one leaves error as it was.
void* PluginLibrary::Open(const std::filesystem::path& path, std::string& error) {
  HMODULE module = LoadLibraryW(path.c_str());
  if (!module) {
    error = path.u8string() + ": cannot be loaded (error " + std::to_string(GetLastError()) + ")";
  }
  return reinterpret_cast<void*>(module);
}

void* PluginLibrary::Symbol(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void PluginLibrary::Close(void* handle) {
  FreeLibrary(static_cast<HMODULE>(handle));
}

}  // namespace Velmoric
