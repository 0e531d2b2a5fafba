// The tool run through the shell.
#include <sys/wait.h>

#include <cstdlib>

#include "host/TempDirectory.h"
#include "tests/support/ExampleCases.h"
#include "tests/support/ToolProcess.h"

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

// Inside single quotes the shell takes all characters literally except the quote itself, so each
// quote closes the string, adds an escaped one and reopens it: it's becomes 'it'\''s'. An empty
// argument becomes '' and is still passed.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

ToolRun RunProcess(const fs::path& tool, const fs::path& directory,
                   const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& environment) {
  const TempDirectory scratch;
  std::string command = "cd " + Quoted(directory.string()) + " &&";
  // The name stays unquoted, or the shell would not see an assignment; placed before the program,
  // it holds for that command only.
  for (const auto& [name, value] : environment) command += " " + name + "=" + Quoted(value);
  command += " " + Quoted(tool.string());
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " >" + Quoted((scratch.path() / "out").string()) + " 2>" +
             Quoted((scratch.path() / "err").string());
  const int raw = std::system(command.c_str());
  ToolRun run;
  // An end without an exit status, as by a signal, gives -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadBytes(scratch.path() / "out");
  run.err = ReadBytes(scratch.path() / "err");
  return run;
}

}  // namespace Velmoric
