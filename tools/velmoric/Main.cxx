// velmoric: previews how the plug-in colours a script and checks a rule file.
#include <chrono>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/WideText.h"
#include "tools/velmoric/commands/Commands.h"
#include "tools/velmoric/system/Process.h"
#include "tools/velmoric/text/Console.h"
#include "tools/velmoric/text/DisplayText.h"

namespace Velmoric {

const char* const kUsage =
    "usage: velmoric colour [--dark] [--rules FILE] [--format ansi|html|styled|explain]\n"
    "                       [--color auto|always|never] [--code-page N] [--library FILE]\n"
    "                       [--time-limit SECONDS] SCRIPT\n"
    "       velmoric explain [--dark] [--rules FILE] [--code-page N] [--library FILE]\n"
    "                        [--time-limit SECONDS] [--line N | --lines N-M] SCRIPT\n"
    "       velmoric profile [--dark] [--rules FILE] [--code-page N] [--library FILE]\n"
    "                        [--time-limit SECONDS] SCRIPT\n"
    "       velmoric check [--script SCRIPT] [--write-inputs DIR] [--verbose]\n"
    "                      [--time-limit SECONDS] [RULES]\n"
    "       velmoric test [--rules FILE] [--code-page N] [--update] [--library FILE]\n"
    "                     [--time-limit SECONDS] PATH...\n"
    "       velmoric default-rules\n"
    "\n"
    "colour     runs the plug-in as Notepad++ does and shows the colours it gives SCRIPT:\n"
    "           the plug-in writes its default rule file, the script is shown and activated,\n"
    "           and the editor asks the plug-in for its styles. A rule that stopped at the\n"
    "           regex library's limit gets a line on standard error, with the script line\n"
    "           its last search started from: the editor shows its colours before that\n"
    "           search and none from there on, and the rules after it still apply; the exit\n"
    "           status stays as it is\n"
    "  --dark        dark mode: the rules' darkStyle numbers on Notepad++'s dark background,\n"
    "                3F3F3F\n"
    "  --rules FILE  copy FILE over the rule file first, as a hand edit would\n"
    "  --format      ansi (default): 24-bit colours for a terminal, in bold, italic or\n"
    "                underlined as each style's fontStyle says; html: a standalone web page,\n"
    "                in the same colours and font styles; styled: the script with {N} before\n"
    "                its first character and wherever the style changes, its bytes exact\n"
    "                into a file or a pipe, and on a terminal made safe to show as ansi\n"
    "                shows them; explain: what the explain command prints, with its --line\n"
    "                and --lines\n"
    "  --color WHEN  whether ansi carries colours: auto (default) only when standard output is\n"
    "                a terminal and NO_COLOR is not set; always, into a pipe or a file too and\n"
    "                whatever NO_COLOR says; never: plain text. --colour is the same\n"
    "  --code-page N the document's code page (default 65001, UTF-8; 932, 936, 949, 950 and\n"
    "                1361 are double-byte); ansi and html show the bytes as UTF-8\n"
    "  --library FILE  the plug-in library to run (default: the one built with this tool; on\n"
    "                Windows the Velmoric.dll beside velmoric.exe)\n"
    "  --time-limit SECONDS  how long the whole lex pass may take (default 60; 0: no limit);\n"
    "                past it, a rule runs away and Notepad++ would freeze on SCRIPT: colour\n"
    "                says so, names the rule that its own scans beside the pass are still\n"
    "                in, and exits with status 5\n"
    "explain    why SCRIPT has its colours, from the same run as colour's: one row for each\n"
    "           longest stretch of characters in one style, with the line:column of its\n"
    "           first and last character (lines and columns from 1, one column for each\n"
    "           character in the code page), its bytes (from 0), its text, its style and\n"
    "           every rule that wrote it, the last to run first (no rule: style 0, which no\n"
    "           rule wrote); then the rules that the regex library refused or stopped.\n"
    "           Takes colour's options but --format and --color, and:\n"
    "  --line N      only the rows of line N, cut at its ends\n"
    "  --lines N-M   only the rows of lines N to M. A line past the end of SCRIPT is a bad\n"
    "                option; the message says how many lines SCRIPT has\n"
    "profile    times every rule's scan of SCRIPT as the plug-in's pass runs it, then colours\n"
    "           SCRIPT as colour does. Each rule's line comes as soon as its scan ends (scan:\n"
    "           its time; matches; whether it stopped at the regex library's limit). Once\n"
    "           every rule has run, a second table: costly, a * for a rule that takes at\n"
    "           least 10 % of all scans and at least 5 ms; share, of all scans; decided, the\n"
    "           bytes whose colour the rule wrote last, which no later rule overwrote (0: the\n"
    "           rule shows nowhere in SCRIPT). A costly rule gets its longest search and the\n"
    "           line that costs most on its own. The first command to run when Notepad++ is\n"
    "           slow on a file. velmoric.exe of the x86 package reports what the 32-bit\n"
    "           Notepad++ gets: its limit differs\n"
    "  --time-limit SECONDS  how long one rule's compile or scan may take (default 30; 0: no\n"
    "                limit); past it, profile names the rule, its line, how long it ran and\n"
    "                the script line its search started from, and exits with status 5\n"
    "check      reads RULES (default: the built-in rules) as the plug-in does and prints only\n"
    "           what will not work as written: each finding as FILE:LINE: fault: ... or\n"
    "           FILE:LINE: warning: ..., on the line of the rule it is about and as soon as it\n"
    "           is known, then one summary line (Token elements, rules, faults, warnings).\n"
    "           Faults: a Token the plug-in drops, and why (a type that is NORMAL but for its\n"
    "           case gets a hint); a pattern the regex library refuses; a compile over 100 ms,\n"
    "           which every lex pass spends again, or one that runs out of memory; text whose\n"
    "           fgColor is the background the plug-in sets for its style (FFFFFF in light\n"
    "           mode, 3F3F3F in dark mode): invisible; XML that is not well-formed. Warnings:\n"
    "           a rule in one theme only; a DELIMETER rule, never applied; a style number\n"
    "           outside 0 to 255 or without a WordsStyle entry; a bgColor other than that\n"
    "           background, which never shows; styles 32 to 39, Scintilla's predefined styles,\n"
    "           with what Scintilla draws in each; a child that is not a Token.\n"
    "           Every rule is also searched, with no script, for a text on which its work in\n"
    "           the plug-in's loop of searches grows faster than the text, counted in the\n"
    "           regex library's own steps, so that every machine finds the same: a fault\n"
    "           \"can freeze Notepad++\" when it grows exponentially or 1 MiB of such text\n"
    "           takes longer than a few seconds, a warning when it grows more slowly, and a\n"
    "           warning \"not proven safe\" when the search's fixed work runs out first. Each\n"
    "           gives the text as PREFIX + PART x N + SUFFIX, its growth, and the time a lex\n"
    "           pass of 1 KiB, 64 KiB and 1 MiB of such text would take\n"
    "           Exit status 0: no fault (warnings leave it 0); 1: a fault; 2: RULES or SCRIPT\n"
    "           cannot be read, a bad option, or DIR cannot be written; 5: --time-limit ran\n"
    "           out\n"
    "  --script SCRIPT  also run the rules over SCRIPT as a lex pass does, once for each theme\n"
    "                when their rules differ. Faults: a scan that stops at the regex library's\n"
    "                limit or runs out of memory; a script the pass cannot colour at all (a\n"
    "                length beyond 2 GiB, no memory for its style map), with the cause. A\n"
    "                warning: a rule that decides no byte of SCRIPT (its colour is the last\n"
    "                written on none, as profile's decided counts): it matches nothing there,\n"
    "                or the later rules it names overwrite every byte it colours\n"
    "  --write-inputs DIR  write the text of each such finding to DIR/line-N.velmoric, N the\n"
    "                Token's line, for profile, colour or Notepad++ to show; DIR is made if\n"
    "                it is not there\n"
    "  --verbose     also every rule's styles in light and dark mode and its compile time,\n"
    "                and with --script the bytes of SCRIPT it decides\n"
    "  --time-limit SECONDS  as for profile\n"
    "test       the golden tests of a rule file. Colours every script under the PATHs, in\n"
    "           light and in dark mode, as colour --format styled does, and compares each\n"
    "           result with SCRIPT.light.styled and SCRIPT.dark.styled beside the script. A\n"
    "           PATH is a script or a folder, searched through (no link is followed) for the\n"
    "           files whose extension the rules' Velmoric language lists in its ext (default:\n"
    "           velmoric). The rules of a script: --rules FILE, else the Velmoric.xml in its\n"
    "           folder, else the built-in rules. Prints only what fails, then one summary line:\n"
    "           each differing stretch as SCRIPT:LINE:COLUMN: light: expected style 3, got\n"
    "           style 1, coloured last by Token \"name\" (RULES:LINE), at most 10 for a result;\n"
    "           an expectation whose text is not the script's, where they part; a missing\n"
    "           expectation, with the command that creates it. A result that fails is written\n"
    "           beside the script as SCRIPT.light.styled.new (or dark), which goes again once\n"
    "           the result matches. Exit status 0: every result matches (or was updated); 1:\n"
    "           one differs, is missing, or the pass stopped before the end; 2: a PATH that\n"
    "           does not exist, a folder without any script, or a rule file that cannot be\n"
    "           read, and nothing is written; 5: --time-limit ran out\n"
    "  --update      accept the results: write each one that differs or is missing over its\n"
    "                .styled file, and say so\n"
    "  --code-page N, --library FILE, --time-limit SECONDS  as for colour, for each pass\n"
    "default-rules  prints the built-in rule document, to restore a rule file\n"
    "\n"
    "Exit status 2 for a file that cannot be read (only regular files are read) or a bad\n"
    "option; 4 when the lex pass stopped before the end of the script, with what stopped it\n"
    "(memory running out, and the rule it ran out in); colour prints nothing then. 5 when\n"
    "--time-limit ran out: the rule or the pass that would freeze Notepad++ is named on\n"
    "standard error, and what was printed before stays.\n";

namespace {

// A report or a message for the terminal. What came from a file is escaped already; this keeps
// a control character that came another way (a file name on the command line, the system's
// message) from reaching the terminal raw.
std::string ForTerminal(const std::string& text) {
  std::string shown;
  AppendDisplayText(shown, text, DisplayMode::terminal);
  return shown;
}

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
  // A line of standard output and the watchdog's message never cut into each other. The
  // watchdog waits for a line being written, but not for ever: a pipe that nobody reads
  // blocks the write.
  std::timed_mutex writing;
  CommandIo io;
  if (command == "profile" || command == "check" || command == "test") {
    io.stream = [&](const std::string& text) {
      const std::lock_guard<std::timed_mutex> lock(writing);
      return console.Write(ForTerminal(text));
    };
  }
  io.stop = [&](const std::string& message, int status) {
    // Held until the end, which comes now; a line whose write takes longer is cut.
    static_cast<void>(writing.try_lock_for(std::chrono::seconds(2)));
    console.Error(ForTerminal("velmoric: " + message + "\n"));
    ExitAtOnce(status);
  };
  int status = kExitBadInput;
  try {
    if (command == "colour" || command == "color") {
      status = RunColour(
          args, [&console](ColourChoice choice) { return console.Colours(choice); },
          console.Terminal(), io);
    } else if (command == "explain") {
      status = RunExplain(args, io);
    } else if (command == "profile") {
      status = RunProfile(args, io);
    } else if (command == "check") {
      status = RunCheck(args, io);
    } else if (command == "test") {
      status = RunTest(args, io);
    } else if (command == "default-rules") {
      status = RunDefaultRules(args, io);
    } else {
      io.error = "unknown command " + command + " (see velmoric --help)";
    }
  } catch (const std::exception& e) {
    io.error = e.what();
    status = kExitInternal;
  }
  io.Flush();
  if (!io.error.empty()) {
    console.Error(ForTerminal("velmoric: " + io.error + "\n"));
    return status == kExitOk ? kExitInternal : status;
  }
  // The output of colour and default-rules is written whole, only once the command has
  // succeeded.
  if (io.streamFailed || !console.Write(io.out)) {
    console.Error("velmoric: cannot write the output\n");
    return kExitInternal;
  }
  for (const std::string& note : io.notes) console.Error(ForTerminal("velmoric: " + note + "\n"));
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
