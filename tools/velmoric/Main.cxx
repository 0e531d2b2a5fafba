// velmoric: previews how the plug-in colours a script and checks a rule file.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/velmoric/Commands.h"

namespace Velmoric {

const char* const kUsage =
    "usage: velmoric colour [--dark] [--rules FILE] [--format ansi|html|styled|explain]\n"
    "                       [--code-page N] [--library FILE] SCRIPT\n"
    "       velmoric check [RULES]\n"
    "       velmoric default-rules\n"
    "\n"
    "colour     runs the plug-in as Notepad++ does and shows the colours it gives SCRIPT:\n"
    "           the plug-in writes its default rule file, the script is shown and activated,\n"
    "           and the editor asks the plug-in for its styles\n"
    "  --dark        dark mode: the rules' darkStyle numbers on a dark background\n"
    "  --rules FILE  copy FILE over the rule file first, as a hand edit would\n"
    "  --format      ansi (default): 24-bit colours for a terminal (plain text when NO_COLOR\n"
    "                is set); html: a standalone web page; styled: the script with {N} before\n"
    "                its first character and wherever the style changes; explain: each run\n"
    "                with its position, text, style and the rule that coloured it last\n"
    "  --code-page N the document's code page (default 65001, UTF-8; 932, 936, 949, 950 and\n"
    "                1361 are double-byte); ansi and html show the bytes as UTF-8\n"
    "  --library FILE  the plug-in library to run (default: the one built with this tool)\n"
    "check      reads RULES (default: the built-in rules) as the plug-in does and reports\n"
    "           each rule with its line: accepted in light mode, in dark mode or in both,\n"
    "           or rejected and why; refused patterns; style numbers the editor cannot show\n"
    "           as written. Exit status 0: every Token is a rule in at least one theme and\n"
    "           every pattern compiles; 1: a fault the plug-in would silently skip; 2: the\n"
    "           file cannot be read\n"
    "default-rules  prints the built-in rule document, to restore a rule file\n"
    "\n"
    "Exit status 2 for a file that cannot be read or a bad option; nothing is printed then.\n";

}  // namespace Velmoric

int main(int argc, char** argv) {
  using namespace Velmoric;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return kExitBadInput;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  std::string out;
  std::string error;
  int status = kExitBadInput;
  try {
    if (command == "colour" || command == "color") {
      status = RunColour(args, out, error);
    } else if (command == "check") {
      status = RunCheck(args, out, error);
    } else if (command == "default-rules") {
      status = RunDefaultRules(args, out, error);
    } else {
      error = "unknown command " + command + " (see velmoric --help)";
    }
  } catch (const std::exception& e) {
    error = e.what();
    status = kExitInternal;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "velmoric: %s\n", error.c_str());
    return status == kExitOk ? kExitInternal : status;
  }
  // The output is written whole, only once the command has succeeded.
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "velmoric: cannot write the output\n");
    return kExitInternal;
  }
  return status;
}
