// velmoric default-rules: the built-in rule document, to restore a rule file with.
#include "rules/DefaultRuleDocument.h"
#include "tools/velmoric/commands/Commands.h"

namespace Velmoric {

int RunDefaultRules(const std::vector<std::string>& args, CommandIo& io) {
  if (!args.empty()) {
    io.error = "default-rules takes no arguments";
    return kExitBadInput;
  }
  io.out = std::string(defaultRuleDocument);
  return kExitOk;
}

}  // namespace Velmoric
