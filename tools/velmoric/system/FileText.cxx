// Whole-file reading for the velmoric tool.
#include "tools/velmoric/system/FileText.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Velmoric {

bool ReadFileText(const std::string& path, std::string& text, std::string& error) {
  // The path is UTF-8 everywhere; Windows opens it by its UTF-16 form, so that any name works.
  const std::filesystem::path file = std::filesystem::u8path(path);
#if defined(_WIN32)
  struct _stat64 info {};
  if (_wstat64(file.c_str(), &info) != 0) {
#else
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) {
#endif
    error = path + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = path + ": is a directory";
    return false;
  }
  // A device or a pipe may never end (/dev/zero) or never answer (a FIFO without a writer).
  if (!S_ISREG(info.st_mode)) {
    error = path + ": is not a regular file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::string read(static_cast<size_t>(info.st_size), '\0');
  in.read(read.data(), static_cast<std::streamsize>(read.size()));
  read.resize(static_cast<size_t>(in.gcount()));
  // A file that grew since stat: the rest, too.
  read.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = path + ": read error";
    return false;
  }
  text = std::move(read);
  return true;
}

}  // namespace Velmoric
