// The replacement's calls on Windows.
#include "platform/FileReplacement.h"
#include "platform/WinApi.h"

namespace Velmoric {

namespace {

// Today's text-mode open shared the file with readers and writers: a handle that denies
// writing keeps the rule file as it is.
constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE AsHandle(FileCalls::Handle file) {
  return reinterpret_cast<HANDLE>(file);
}

// The file behind path, through symbolic links; path itself when the system cannot say.
NativeName FinalPath(HANDLE file, const NativeName& path) {
  std::wstring final(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length =
        GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return path;
    if (length < final.size()) {
      final.resize(length);
      return final;
    }
    final.assign(length, L'\0');  // the size it asked for, with its terminating zero
  }
  return path;
}

class WindowsFileCalls final : public FileCalls {
 public:
  TargetState Target(const NativeName& path, NativeName& target) override {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, kSharing, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      target = path;
      return GetLastError() == ERROR_FILE_NOT_FOUND ? TargetState::absent : TargetState::refused;
    }
    target = FinalPath(file, path);
    CloseHandle(file);
    return TargetState::writable;
  }

  Handle Create(const NativeName& path) override {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? kNoHandle : reinterpret_cast<Handle>(file);
  }

  bool Write(Handle file, std::string_view bytes) override {
    while (!bytes.empty()) {
      const DWORD chunk =
          static_cast<DWORD>(bytes.size() < 0x40000000u ? bytes.size() : 0x40000000u);
      DWORD written = 0;
      if (!WriteFile(AsHandle(file), bytes.data(), chunk, &written, nullptr) || written == 0)
        return false;
      bytes.remove_prefix(written);
    }
    return true;
  }

  bool Flush(Handle file) override { return FlushFileBuffers(AsHandle(file)) != 0; }

  bool Close(Handle file) override { return CloseHandle(AsHandle(file)) != 0; }

  bool Replace(const NativeName& from, const NativeName& to) override {
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }

  void Remove(const NativeName& path) override { DeleteFileW(path.c_str()); }
};

}  // namespace

FileCalls& SystemFileCalls() {
  static WindowsFileCalls calls;
  return calls;
}

NativeName ToNativeName(const WideString& path) {
  return NativeName(path.begin(), path.end());
}

}  // namespace Velmoric
