// The plug-in's lex pass over a script as colour runs it: watched by the time limit, with the
// rules' scans beside it to name the rule that keeps it from ending and the rules that stop at
// the regex library's limit.
#ifndef VELMORIC_TOOLS_RUN_WATCHEDPASS_H
#define VELMORIC_TOOLS_RUN_WATCHEDPASS_H

#include <string>
#include <vector>

#include "tools/velmoric/run/CommandIo.h"
#include "tools/velmoric/run/CommandOptions.h"
#include "tools/velmoric/run/PluginRun.h"

namespace Velmoric {

// After StartPlugin: ColourInPlugin under a watchdog, which ends the process through io.stop
// with kExitTimeLimit once the pass, or the scans beside it, run past options.timeLimit
// (default 60 s; nothing is watched without io.stop). Returns ColourInPlugin's status; on
// kExitOk, stops receives one line for each rule that stopped at the regex library's limit,
// with the line its last search started from.
int ColourWatched(const PluginOptions& options, PluginRun& run, CommandIo& io,
                  std::vector<std::string>& stops, std::string& error);

}  // namespace Velmoric

#endif
