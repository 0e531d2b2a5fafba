// The replacement's calls on POSIX systems.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileReplacement.h"
#include "platform/TextFile.h"

namespace Velmoric {

namespace {

// Linux gives up on a chain of more links than this (ELOOP).
constexpr int kMaxLinks = 40;

// The end of the chain of symbolic links that starts at path; a link that points nowhere ends
// the chain at the name it points to, which a write through it would create.
bool FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int links = 0; links < kMaxLinks; ++links) {
    struct stat status;
    if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
    std::string link(static_cast<size_t>(status.st_size) + 1, '\0');
    const ssize_t length = readlink(target.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<size_t>(length) >= link.size()) return false;
    link.resize(static_cast<size_t>(length));
    if (link.empty()) return false;
    if (link[0] == '/') {
      target = link;
    } else {
      const size_t slash = target.rfind('/');
      target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
    }
  }
  return false;
}

class PosixFileCalls final : public FileCalls {
 public:
  TargetState Target(const NativeName& path, NativeName& target) override {
    if (!FollowLinks(path, target)) return TargetState::refused;
    // Opening it for writing is the test a plain write would make: rename alone would replace
    // a read-only file. Non-blocking, so that a FIFO cannot hold the start up.
    const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      close(fd);
      return TargetState::writable;
    }
    return errno == ENOENT ? TargetState::absent : TargetState::refused;
  }

  Handle Create(const NativeName& path) override {
    // unlink and rmdir remove the name itself: a hard link leaves its other names as they
    // were, a symbolic link what it points to. A leftover opened and truncated instead would
    // have taken the document into its target, and passed its mode (a read-only one, which
    // root writes all the same) on to the rule file.
    if (unlink(path.c_str()) != 0 && errno != ENOENT && rmdir(path.c_str()) != 0) {
      return kNoHandle;
    }
    // Exclusive, so that whatever appears by the name in the meantime is not written either.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd < 0 ? kNoHandle : fd;
  }

  bool Write(Handle file, std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = write(static_cast<int>(file), bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
  }

  bool Flush(Handle file) override { return fsync(static_cast<int>(file)) == 0; }

  bool Close(Handle file) override { return close(static_cast<int>(file)) == 0; }

  bool Replace(const NativeName& from, const NativeName& to) override {
    return rename(from.c_str(), to.c_str()) == 0;
  }

  void Remove(const NativeName& path) override { unlink(path.c_str()); }
};

}  // namespace

FileCalls& SystemFileCalls() {
  static PosixFileCalls calls;
  return calls;
}

NativeName ToNativeName(const WideString& path) {
  return NativePath(path);
}

}  // namespace Velmoric
