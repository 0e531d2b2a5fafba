// Result files replaced whole, never through a link.
#include "tools/velmoric/system/ResultFile.h"

#include <system_error>

#include "platform/FileReplacement.h"
#include "tools/velmoric/system/Process.h"

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

// The system's calls, but for a symbolic link at the path, which is replaced by the new file
// instead of followed: a link we did not make may point anywhere.
class LinkKeepingCalls final : public FileCalls {
 public:
  explicit LinkKeepingCalls(FileCalls& system) : system_(system) {}

  TargetState Target(const NativeName& path, NativeName& target) override {
    if (IsLink(fs::path(path))) {
      target = path;
      return TargetState::writable;
    }
    return system_.Target(path, target);
  }
  Handle Create(const NativeName& path) override { return system_.Create(path); }
  bool Write(Handle file, std::string_view bytes) override { return system_.Write(file, bytes); }
  bool Flush(Handle file) override { return system_.Flush(file); }
  bool Close(Handle file) override { return system_.Close(file); }
  bool Replace(const NativeName& from, const NativeName& to) override {
    return system_.Replace(from, to);
  }
  void Remove(const NativeName& path) override { system_.Remove(path); }

 private:
  FileCalls& system_;
};

}  // namespace

bool ReplaceResultFile(const fs::path& path, std::string_view bytes) {
  LinkKeepingCalls calls(SystemFileCalls());
  return ReplaceFile(path.native(), bytes, calls);
}

bool RemoveResultFile(const fs::path& path) {
  std::error_code failed;
  fs::remove(path, failed);
  return !failed && !fs::exists(fs::symlink_status(path, failed));
}

}  // namespace Velmoric
