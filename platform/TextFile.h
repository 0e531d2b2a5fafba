// The file system edge: files named by the host's UTF-16 paths, opened for reading.
#ifndef VELMORIC_PLATFORM_TEXTFILE_H
#define VELMORIC_PLATFORM_TEXTFILE_H

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/WideText.h"

namespace Velmoric {

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The host's paths are Windows paths. Elsewhere a path is turned into UTF-8 with the backslash
// taken as the directory separator.
std::string NativePath(const WideString& path);

// Opens path for reading in binary mode, shared with other readers and writers; null when it
// cannot be opened.
FilePtr OpenForReading(const WideString& path);

}  // namespace Velmoric

#endif
