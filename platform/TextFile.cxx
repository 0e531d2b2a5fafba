// Opening and writing files by UTF-16 paths.
#include "platform/TextFile.h"

#if defined(_WIN32)
#include <share.h>
#include <stdio.h>
#endif

namespace Velmoric {

#if defined(_WIN32)

namespace {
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

bool WriteSharedTextFile(const WideString& path, std::string_view text) {
  FilePtr file(_wfsopen(AsWindowsPath(path), L"wt", _SH_DENYNO));
  if (!file) return false;
  // Text mode turns each line feed into a carriage return and a line feed.
  std::fwrite(text.data(), 1, text.size(), file.get());
  return true;
}

#else

std::string NativePath(const WideString& path) {
  std::string native = ToUtf8(path);
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

FilePtr OpenForReading(const WideString& path) {
  return FilePtr(std::fopen(NativePath(path).c_str(), "rb"));
}

bool WriteSharedTextFile(const WideString& path, std::string_view text) {
  // The file on disk is the same as a Windows text-mode write makes it. Everything is built
  // before the file is opened, so that running out of memory leaves the file as it was.
  const std::string native = NativePath(path);
  std::string stored;
  stored.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') stored += '\r';
    stored += c;
  }
  FilePtr file(std::fopen(native.c_str(), "wb"));
  if (!file) return false;
  std::fwrite(stored.data(), 1, stored.size(), file.get());
  return true;
}

#endif

}  // namespace Velmoric
