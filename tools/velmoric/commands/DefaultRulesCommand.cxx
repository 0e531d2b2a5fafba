// velmoric default-rules: the built-in rule document, to restore a rule file with.
#include "rules/DefaultRuleDocument.h"
#include "tools/velmoric/commands/Commands.h"

namespace Velmoric {

namespace {

int RunDefaultRules(const std::vector<std::string>& args, CommandIo& io) {
  if (!args.empty()) {
    io.error = "default-rules takes no arguments";
    return kExitBadInput;
  }
  io.out = std::string(defaultRuleDocument);
  return kExitOk;
}

}  // namespace

const Command kDefaultRulesCommand = {
    "default-rules", RunDefaultRules, false, "velmoric default-rules\n",
    "default-rules  prints the built-in rule document, to restore a rule file\n"};

}  // namespace Velmoric
