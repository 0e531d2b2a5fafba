// velmoric: previews how the plug-in colours a script and checks a rule file.
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/WideText.h"
#include "tools/velmoric/Commands.h"
#include "tools/velmoric/Console.h"

namespace Velmoric {

const char* const kUsage =
    "usage: velmoric colour [--dark] [--rules FILE] [--format ansi|html|styled|explain]\n"
    "                       [--code-page N] [--library FILE] SCRIPT\n"
    "       velmoric profile [--dark] [--rules FILE] [--code-page N] [--library FILE] SCRIPT\n"
    "       velmoric check [--script SCRIPT] [RULES]\n"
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
    "  --library FILE  the plug-in library to run (default: the one built with this tool; on\n"
    "                Windows the Velmoric.dll beside velmoric.exe)\n"
    "profile    colours SCRIPT as colour does, then times every rule's scan of it: its share\n"
    "           of all scans, its matches, the bytes whose colour it decided last, whether\n"
    "           it stopped at the regex library's limit, and for a costly rule (marked *)\n"
    "           its longest search and the line that costs most on its own. The first\n"
    "           command to run when Notepad++ is slow on a file. velmoric.exe of the x86\n"
    "           package reports what the 32-bit Notepad++ gets: its limit differs\n"
    "check      reads RULES (default: the built-in rules) as the plug-in does and reports\n"
    "           each rule with its line: accepted in light mode, in dark mode or in both,\n"
    "           or rejected and why; refused patterns; the time each pattern takes to\n"
    "           compile, which every lex pass spends again (over 100 ms is a fault); a\n"
    "           compile that runs out of memory; style numbers the editor cannot show as\n"
    "           written. Exit status 0: every Token is a rule in at least one theme and\n"
    "           every pattern compiles; 1: a fault (a rule the plug-in would skip, a slow\n"
    "           compile, a failed scan); 2: the file cannot be read\n"
    "  --script SCRIPT  also scan SCRIPT with every pattern, as a lex pass does: a scan that\n"
    "                stops at the regex library's limit or runs out of memory is a fault\n"
    "default-rules  prints the built-in rule document, to restore a rule file\n"
    "\n"
    "Exit status 2 for a file that cannot be read (only regular files are read) or a bad\n"
    "option; 4 when colour's lex pass stopped before the end of the script, with what\n"
    "stopped it (memory running out, and the rule it ran out in). Nothing is printed then.\n";

namespace {

int Run(std::vector<std::string> args) {
  Console console;
  if (args.empty()) {
    console.Error(kUsage);
    return kExitBadInput;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    return console.Write(kUsage) ? kExitOk : kExitInternal;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  std::string out;
  std::string error;
  int status = kExitBadInput;
  try {
    if (command == "colour" || command == "color") {
      status = RunColour(args, console.colour(), out, error);
    } else if (command == "profile") {
      status = RunProfile(args, out, error);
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
    console.Error("velmoric: " + error + "\n");
    return status == kExitOk ? kExitInternal : status;
  }
  // The output is written whole, only once the command has succeeded.
  if (!console.Write(out)) {
    console.Error("velmoric: cannot write the output\n");
    return kExitInternal;
  }
  return status;
}

}  // namespace

}  // namespace Velmoric

#if defined(_WIN32)
// Windows hands over the arguments as UTF-16, so that any file name a user has reaches the tool.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    args.push_back(Velmoric::ToUtf8(Velmoric::WideString(arg.begin(), arg.end())));
  }
  return Velmoric::Run(std::move(args));
}
#else
int main(int argc, char** argv) {
  return Velmoric::Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
