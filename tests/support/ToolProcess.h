// The velmoric tool run as a process, as a user runs it, with its output in files.
#ifndef VELMORIC_TESTS_TOOLPROCESS_H
#define VELMORIC_TESTS_TOOLPROCESS_H

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Velmoric {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program at tool in directory with args (UTF-8), with the environment variables of
// environment added to the test's own; standard output and error go to files, as to a pipe.
ToolRun RunProcess(const std::filesystem::path& tool, const std::filesystem::path& directory,
                   const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& environment = {});

}  // namespace Velmoric

#endif
