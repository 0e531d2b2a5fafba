// The tool on a pseudo-terminal: forkpty, with everything the child needs made before the fork.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/TempDirectory.h"
#include "tests/support/ExampleCases.h"
#include "tests/support/TerminalProcess.h"

// Runs the tool as the child of forkpty and collects its terminal output, its error text and its
// exit status. The strings and pointer arrays are built before the fork, so the child makes only
// system calls before the tool replaces it. The parent reads the terminal to its end, then waits
// for the child, and only then reads the error file.
extern char** environ;

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

// The '=' must follow the name directly: NO_COLOR matches "NO_COLOR=1" but not "NO_COLORS=1".
bool NamedIn(const std::string& entry, const std::string& name) {
  return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
         entry[name.size()] == '=';
}

std::vector<std::string> ChildEnvironment(
    const std::vector<std::pair<std::string, std::string>>& environment) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool replaced = NamedIn(text, "NO_COLOR");
    // Inherited entries of a given name are dropped so that it appears once; a NO_COLOR in
    // environment is still added below.
    for (const auto& variable : environment) replaced = replaced || NamedIn(text, variable.first);
    if (!replaced) entries.push_back(text);
  }
  for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers lead into texts, which must stay alive and unchanged while they are used; the null
// ends the array for execve.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::optional<ToolRun> RunInTerminal(
    const fs::path& tool, const fs::path& directory, const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& environment) {
  const TempDirectory scratch;
  const std::string errPath = (scratch.path() / "err").string();
  const std::string toolPath = tool.string();
  const std::string directoryPath = directory.string();
  std::vector<std::string> argTexts = {toolPath};
  argTexts.insert(argTexts.end(), args.begin(), args.end());
  std::vector<std::string> environmentTexts = ChildEnvironment(environment);
  const std::vector<char*> argv = Pointers(argTexts);
  const std::vector<char*> envp = Pointers(environmentTexts);

  termios raw{};
  cfmakeraw(&raw);
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, &raw, nullptr);
  if (child < 0) return std::nullopt;
  if (child == 0) {
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit skips the exit handlers and stdio buffers copied from the test process.
    if (err < 0 || dup2(err, STDERR_FILENO) < 0 || chdir(directoryPath.c_str()) != 0) _exit(126);
    execve(toolPath.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // The tool's output stays readable once it has ended; then the read fails with EIO.
  ToolRun run;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(terminal, buffer, sizeof buffer);
    if (count > 0) {
      run.out.append(buffer, static_cast<size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  int rawStatus = 0;
  // Waiting before the output is drained could hang, with the child blocked on a full terminal
  // buffer.
  while (waitpid(child, &rawStatus, 0) < 0 && errno == EINTR) {
  }
  close(terminal);
  // A tool ended by a signal has no exit status and gives -1.
  run.status = WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : -1;
  run.err = ReadBytes(errPath);
  return run;
}

}  // namespace Velmoric
