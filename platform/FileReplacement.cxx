// The steps of a replacement, the same on every system.
#include "platform/FileReplacement.h"

namespace Velmoric {

namespace {

// Closes the file unless Close was called for it.
class OpenFile {
 public:
  OpenFile(FileCalls& calls, FileCalls::Handle handle) : calls_(calls), handle_(handle) {}
  ~OpenFile() {
    if (handle_ != FileCalls::kNoHandle) calls_.Close(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  FileCalls::Handle get() const { return handle_; }
  bool Close() {
    const FileCalls::Handle handle = handle_;
    handle_ = FileCalls::kNoHandle;
    return calls_.Close(handle);
  }

 private:
  FileCalls& calls_;
  FileCalls::Handle handle_;
};

bool WriteAndClose(FileCalls& calls, FileCalls::Handle handle, std::string_view bytes) {
  OpenFile file(calls, handle);
  return calls.Write(file.get(), bytes) && calls.Flush(file.get()) && file.Close();
}

}  // namespace

bool ReplaceFile(const WideString& path, std::string_view bytes, FileCalls& calls) {
  return ReplaceFile(ToNativeName(path), bytes, calls);
}

bool ReplaceFile(const NativeName& path, std::string_view bytes, FileCalls& calls) {
  // Every name is built before anything is created, so that running out of memory leaves no
  // new file behind.
  NativeName target;
  if (calls.Target(path, target) == TargetState::refused) return false;
  NativeName fresh = target;
  for (const char c : std::string_view(".new")) fresh += NativeName::value_type(c);

  const FileCalls::Handle created = calls.Create(fresh);
  // What stands at fresh after a failed create is not ours to remove.
  if (created == FileCalls::kNoHandle) return false;
  if (WriteAndClose(calls, created, bytes) && calls.Replace(fresh, target)) return true;
  calls.Remove(fresh);
  return false;
}

bool ReplaceTextFile(const WideString& path, std::string_view text, FileCalls& calls) {
  std::string stored;
  stored.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') stored += '\r';
    stored += c;
  }
  return ReplaceFile(path, stored, calls);
}

}  // namespace Velmoric
