// The process on Windows: the Velmoric.dll beside velmoric.exe, the process ended as Task
// Manager ends it, and a link told by its file attributes.
#include <windows.h>

#include <cstdlib>

#include "platform/WideText.h"
#include "tools/velmoric/system/Process.h"

namespace Velmoric {

std::string DefaultLibrary() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "Velmoric.dll";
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

// ExitProcess would first run every DLL's detach code, the plug-in's included, after stopping
// the stuck thread wherever it was, holding whatever lock it held.
void ExitAtOnce(int status) noexcept {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  // TerminateProcess on the process itself does not return; should it fail, the C runtime's
  // own quick exit ends it.
  std::_Exit(status);
}

bool IsLink(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace Velmoric
