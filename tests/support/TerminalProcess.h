// The velmoric tool run on a terminal of its own, as from an interactive shell (Linux).
#ifndef VELMORIC_TESTS_TERMINALPROCESS_H
#define VELMORIC_TESTS_TERMINALPROCESS_H

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ToolProcess.h"

namespace Velmoric {

// Runs the program at tool in directory with args, its standard output a pseudo-terminal in raw
// mode (so that what it writes arrives as it wrote it) and its standard error a file. The
// environment is the test's own without NO_COLOR, which the test's caller may have set, and
// with the variables of environment added. Nothing when no pseudo-terminal can be had.
std::optional<ToolRun> RunInTerminal(
    const std::filesystem::path& tool, const std::filesystem::path& directory,
    const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& environment = {});

}  // namespace Velmoric

#endif
