// A fuzz target's private folder for the files the code under test reads and writes.
#ifndef VELMORIC_FUZZ_SCRATCHFOLDER_H
#define VELMORIC_FUZZ_SCRATCHFOLDER_H

#include <filesystem>

namespace Velmoric {

// Created exclusively under the temporary folder and removed with everything in it. Its name
// has a fixed length and only letters and digits, unlike a name of the process id and the
// time: every path a target hands on then takes the same steps, in every run of the target.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  // Owns the folder on disk.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace Velmoric

#endif
