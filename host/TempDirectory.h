// A private directory, removed with everything in it when it goes out of scope.
#ifndef VELMORIC_HOST_TEMPDIRECTORY_H
#define VELMORIC_HOST_TEMPDIRECTORY_H

#include <filesystem>
#include <string>

namespace Velmoric {

class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  // Owns the directory on disk.
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes bytes to path as they are, replacing the file.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace Velmoric

#endif
