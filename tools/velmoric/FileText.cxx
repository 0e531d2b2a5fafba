// Whole-file reading for the velmoric tool.
#include "tools/velmoric/FileText.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Velmoric {

bool ReadFileText(const std::string& path, std::string& text, std::string& error) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // Asked before opening, because on Linux a directory can open as a stream and fail only when
  // read.
  if (S_ISDIR(info.st_mode)) {
    error = path + ": is a directory";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::string read(static_cast<size_t>(info.st_size), '\0');
  in.read(read.data(), static_cast<std::streamsize>(read.size()));
  // A file that shrank since stat gives fewer bytes than asked for; without this cut the zero
  // filling would pass for content.
  read.resize(static_cast<size_t>(in.gcount()));
  // A file that grew since stat: the rest, too.
  read.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = path + ": read error";
    return false;
  }
  // The caller's string changes only here, so a failed read leaves it as it was.
  text = std::move(read);
  return true;
}

}  // namespace Velmoric
