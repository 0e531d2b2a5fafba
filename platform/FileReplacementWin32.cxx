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

// The file behind path, through symbolic links; fallback when the system cannot say.
NativeName FinalPath(HANDLE file, const NativeName& fallback) {
  std::wstring final(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length =
        GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return fallback;
    if (length < final.size()) {
      final.resize(length);
      return final;
    }
    final.assign(length, L'\0');  // the size it asked for, with its terminating zero
  }
  return fallback;
}

// Removes what stands at path by that name: a file's name (its other hard links stay), a
// link itself, an empty directory. True when nothing stands there any more. Windows opens a
// link itself when asked to; Wine opens the target of a Unix symbolic link all the same, and
// deleting through that handle would delete the target. So the handle must have path's own
// name, in the folder as the system names it, before anything is deleted through it.
bool RemoveByName(const NativeName& path) {
  const size_t slash = path.find_last_of(L"\\/");
  NativeName folderPath = slash == NativeName::npos ? L"." : path.substr(0, slash);
  if (folderPath.empty() || folderPath.back() == L':') folderPath += L'\\';  // a drive's root
  const NativeName leaf = slash == NativeName::npos ? path : path.substr(slash + 1);

  const DWORD anyone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const DWORD itself = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;
  const HANDLE entry =
      CreateFileW(path.c_str(), DELETE, anyone, nullptr, OPEN_EXISTING, itself, nullptr);
  if (entry == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  NativeName expected;
  const HANDLE folder = CreateFileW(folderPath.c_str(), FILE_READ_ATTRIBUTES, anyone, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder != INVALID_HANDLE_VALUE) {
    expected = FinalPath(folder, NativeName());
    CloseHandle(folder);
    if (!expected.empty() && expected.back() != L'\\') expected += L'\\';
  }
  const NativeName actual = FinalPath(entry, NativeName());
  bool removed = false;
  if (!expected.empty() && !actual.empty()) {
    expected += leaf;
    if (CompareStringOrdinal(actual.c_str(), -1, expected.c_str(), -1, TRUE) == CSTR_EQUAL) {
      FILE_DISPOSITION_INFO disposition{};
      disposition.DeleteFile = TRUE;
      removed = SetFileInformationByHandle(entry, FileDispositionInfo, &disposition,
                                           sizeof disposition) != 0;
    }
  }
  CloseHandle(entry);  // the name goes with the last handle on it
  return removed;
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
    // A read-only file stays: its attribute belongs to every name of the file, so clearing it
    // would change the file behind a hard link too.
    if (!RemoveByName(path)) return kNoHandle;
    // CREATE_NEW fails on any name that exists, a link among them: nothing that appears there
    // in the meantime is written either.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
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
