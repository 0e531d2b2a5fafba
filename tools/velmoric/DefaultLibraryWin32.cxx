// The Velmoric.dll beside velmoric.exe.
#include <windows.h>

#include <filesystem>

#include "platform/WideText.h"
#include "tools/velmoric/DefaultLibrary.h"

namespace Velmoric {

std::string DefaultLibrary() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "Velmoric.dll";
    // A full buffer means the path was cut off, so a length equal to the size doubles the buffer,
    // from 260 to 520 characters and on, until the path fits with its terminator.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::filesystem::path library = std::filesystem::path(path).parent_path() / L"Velmoric.dll";
  const std::wstring& wide = library.native();
  return ToUtf8(WideString(wide.begin(), wide.end()));
}

}  // namespace Velmoric
