// The tool run with CreateProcessW, its arguments as UTF-16 on a command line that the C
// runtime splits back into the same arguments.
#include <windows.h>

#include "host/TempDirectory.h"
#include "tests/support/ExampleCases.h"
#include "tests/support/ToolProcess.h"

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

std::wstring Wide(const std::string& utf8) {
  return fs::u8path(utf8).wstring();
}

// Quotes arg as the C runtime reads it: backslashes count only before a quote.
std::wstring CommandLineArgument(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// A file handle that the child inherits.
class InheritedFile {
 public:
  explicit InheritedFile(const fs::path& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    handle_ = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~InheritedFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  InheritedFile(const InheritedFile&) = delete;
  InheritedFile& operator=(const InheritedFile&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Environment variables set for the scope, as they were afterwards.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const std::vector<std::pair<std::string, std::string>>& variables) {
    for (const auto& [name, value] : variables) {
      const std::wstring wideName = Wide(name);
      const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
      std::wstring old(size, L'\0');
      const bool existed = size > 0;
      if (existed) old.resize(GetEnvironmentVariableW(wideName.c_str(), old.data(), size));
      saved_.push_back({wideName, old, existed});
      SetEnvironmentVariableW(wideName.c_str(), Wide(value).c_str());
    }
  }
  ~ScopedEnvironment() {
    for (const Saved& saved : saved_) {
      SetEnvironmentVariableW(saved.name.c_str(), saved.existed ? saved.value.c_str() : nullptr);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  struct Saved {
    std::wstring name;
    std::wstring value;
    bool existed;
  };
  std::vector<Saved> saved_;
};

}  // namespace

ToolRun RunProcess(const fs::path& tool, const fs::path& directory,
                   const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& environment) {
  const TempDirectory scratch;
  ToolRun run;
  {
    const InheritedFile out(scratch.path() / "out");
    const InheritedFile err(scratch.path() / "err");
    std::wstring commandLine = CommandLineArgument(tool.wstring());
    for (const std::string& arg : args) commandLine += L" " + CommandLineArgument(Wide(arg));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    const ScopedEnvironment scoped(environment);
    // Wine answers ERROR_INTERNAL_ERROR when the new process died in Wine's own start-up,
    // before any of the program ran (seen now and then in a fresh prefix on a busy machine):
    // starting it again runs the program once, as asked.
    constexpr int kStarts = 3;
    bool started = false;
    DWORD error = 0;
    for (int start = 0; start < kStarts && !started; ++start) {
      started = CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                               directory.c_str(), &startup, &process);
      error = started ? 0 : GetLastError();
      if (error != ERROR_INTERNAL_ERROR) break;
    }
    if (!started) {
      run.err = "cannot start " + tool.u8string() + " (error " + std::to_string(error) + ")";
      return run;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.status = static_cast<int>(status);
  }
  run.out = ReadBytes(scratch.path() / "out");
  run.err = ReadBytes(scratch.path() / "err");
  return run;
}

}  // namespace Velmoric
