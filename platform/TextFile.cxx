// Opening files for reading by UTF-16 paths.
#include "platform/TextFile.h"

#if defined(_WIN32)
#include <share.h>
#include <stdio.h>
#endif

namespace Velmoric {

#if defined(_WIN32)

namespace {
// Opens files named by UTF-16 paths: Windows takes the 16-bit units as they are, while elsewhere
// NativePath first makes the UTF-8 name that fopen needs.
const wchar_t* AsWindowsPath(const WideString& path) {
  return reinterpret_cast<const wchar_t*>(path.c_str());
}
}  // namespace

std::string NativePath(const WideString& path) {
  return ToUtf8(path);
}

FilePtr OpenForReading(const WideString& path) {
  return FilePtr(_wfsopen(AsWindowsPath(path), L"rb", _SH_DENYNO));
}

#else

std::string NativePath(const WideString& path) {
  std::string native = ToUtf8(path);
  for (char& c : native) {
    // Bytes of a multi-byte UTF-8 character are all 0x80 or above, so none can match here.
    if (c == '\\') c = '/';
  }
  return native;
}

FilePtr OpenForReading(const WideString& path) {
  return FilePtr(std::fopen(NativePath(path).c_str(), "rb"));
}

#endif

}  // namespace Velmoric
