// velmoric: shows how the rules colour a script.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "host/StyledText.h"
#include "rules/ComputeStyleMap.h"
#include "rules/DefaultRuleDocument.h"
#include "tools/velmoric/FileText.h"

namespace {

constexpr int kExitBadInput = 2;

constexpr const char* kUsage =
    "usage: velmoric map [--dark] [--rules FILE] SCRIPT\n"
    "\n"
    "  map        print SCRIPT with {N} before its first byte and wherever the style that\n"
    "             the rules give its bytes changes\n"
    "  --dark     use the rules' dark styles (default: light)\n"
    "  --rules    read the rules from FILE (default: the built-in rule document)\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "velmoric: %s\n", message.c_str());
  return kExitBadInput;
}

// The rules element as the lex pass finds it: the first Velmoric child of the root.
const tinyxml2::XMLElement* FindRules(const tinyxml2::XMLDocument& document) {
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  return root ? root->FirstChildElement("Velmoric") : nullptr;
}

int RunMap(const std::vector<std::string>& args) {
  bool dark = false;
  std::string rulesPath;
  std::string scriptPath;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--dark") {
      dark = true;
    } else if (arg == "--rules") {
      if (++i == args.size()) return Fail("--rules needs a file");
      rulesPath = args[i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Fail("unknown option " + arg);
    } else if (scriptPath.empty()) {
      scriptPath = arg;
    } else {
      return Fail("more than one script given: " + arg);
    }
  }
  if (scriptPath.empty()) return Fail("no script given");

  std::string error;
  std::string rulesText(Velmoric::defaultRuleDocument);
  if (!rulesPath.empty() && !Velmoric::ReadFileText(rulesPath, rulesText, error)) {
    return Fail(error);
  }
  std::string script;
  if (!Velmoric::ReadFileText(scriptPath, script, error)) return Fail(error);

  tinyxml2::XMLDocument document;
  if (document.Parse(rulesText.data(), rulesText.size()) != tinyxml2::XML_SUCCESS) {
    const std::string name = rulesPath.empty() ? "built-in rules" : rulesPath;
    return Fail(name + ":" + std::to_string(document.ErrorLineNum()) + ": " + document.ErrorStr());
  }

  // The map covers the text up to its first zero byte, as the editor's view hands it over.
  const std::string text = script.substr(0, std::strlen(script.c_str()));
  const Velmoric::StyleMap map = Velmoric::ComputeStyleMap(
      FindRules(document), dark, static_cast<int32_t>(script.size()), text);
  const std::vector<int32_t> styles(map.data() + 1, map.data() + map.size());
  const std::string styled = Velmoric::RenderStyled(script, styles);
  std::fwrite(styled.data(), 1, styled.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the output");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? kExitBadInput : 0;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "map") return RunMap(args);
  return Fail("unknown command " + command + " (see velmoric --help)");
}
