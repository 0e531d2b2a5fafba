// velmoric colour: a script coloured by the built plug-in, run as the editor runs it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/velmoric/commands/Commands.h"
#include "tools/velmoric/commands/Explain.h"
#include "tools/velmoric/run/CommandOptions.h"
#include "tools/velmoric/run/PluginRun.h"
#include "tools/velmoric/run/WatchedPass.h"
#include "tools/velmoric/text/Formats.h"
#include "tools/velmoric/text/Palette.h"

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

// explain is both a value of --format and the format that the explain command fixes; it is also
// the only one that takes --line and --lines.
enum class Format { ansi, html, styled, explain };

// Names are matched exactly, so HTML in capitals is refused. On a refusal format keeps its earlier
// value and error lists the ones that are taken.
bool ReadFormat(const std::string& value, Format& format, std::string& error) {
  if (value == "ansi") {
    format = Format::ansi;
  } else if (value == "html") {
    format = Format::html;
  } else if (value == "styled") {
    format = Format::styled;
  } else if (value == "explain") {
    format = Format::explain;
  } else {
    error = "unknown format " + value + " (ansi, html, styled or explain)";
    return false;
  }
  return true;
}

// --color's value, or --colour's: option names the one given.
bool ReadColourChoice(const char* option, const std::string& value, ColourChoice& choice,
                      std::string& error) {
  // The choice is written only after the value was understood; a bad value leaves it as it was and
  // names the spelling of the option that the user typed.
  const std::optional<ColourChoice> read = ParseColourChoice(value);
  if (!read) {
    error = std::string(option) + " needs auto, always or never, not " + value;
    return false;
  }
  choice = *read;
  return true;
}

// colour, or with fixed the explain command: colour in that format, which takes no --format and
// no --color.
int ColourScript(const char* command, std::optional<Format> fixed,
                 const std::vector<std::string>& args,
                 const std::function<bool(ColourChoice)>& colours, bool terminal, CommandIo& io) {
  PluginOptions options;
  // A fixed format stands from the start and no option can change it, as the options below are
  // then not offered; otherwise this is ansi until --format says different.
  Format format = fixed.value_or(Format::ansi);
  std::optional<LineStretch> lines;
  ColourChoice colourChoice = ColourChoice::automatic;
  std::string& error = io.error;
  std::vector<Option> own;
  for (const char* name : {"--line", "--lines"}) {
    // The name is captured by value because the handler runs after the loop variable is gone; it
    // points at a literal, which stays. lines is captured by reference and must outlive the
    // parsing, as it does here. Both options fill the same stretch.
    own.push_back(ValueOption(name, [name, &lines](const std::string& value, std::string& bad) {
      return ReadLineStretch(name, value, lines, bad);
    }));
  }
  // Under explain these three options are not added to the list, so the parser does not know them
  // as this command's own.
  if (!fixed) {
    for (const char* name : {"--color", "--colour"}) {
      own.push_back(
          ValueOption(name, [name, &colourChoice](const std::string& value, std::string& bad) {
            return ReadColourChoice(name, value, colourChoice, bad);
          }));
    }
    own.push_back(ValueOption("--format", [&format](const std::string& value, std::string& bad) {
      return ReadFormat(value, format, bad);
    }));
  }
  if (!ParsePluginOptions(command, args, own, options, error)) return kExitBadInput;
  if (lines && format != Format::explain) {
    error = "--line and --lines go with --format explain";
    return kExitBadInput;
  }

  // Run holds what the pass leaves behind, the script, its styles, the rules and the table, and
  // everything below reads from it. The plug-in must be started before the pass can colour, and a
  // failure of either step ends the command with that step's own status.
  PluginRun run;
  const int started = StartPlugin(options, run, error);
  if (started != kExitOk) return started;
  std::vector<std::string> stops;
  const int coloured = ColourWatched(options, run, io, stops, error);
  if (coloured != kExitOk) return coloured;
  // Rules that stopped early become notes and not an error, so the colours are still shown and the
  // status is not touched. After a pass that failed, this line is not reached.
  io.notes.insert(io.notes.end(), stops.begin(), stops.end());

  const std::string& text = run.script;
  std::string& out = io.out;
  // The palette depends on the theme and is used by ansi and html only; the other two formats show
  // style numbers and have no need of colours.
  const Palette palette = ReadPalette(run.rules, options.dark);
  switch (format) {
    case Format::ansi:
      // The choice is turned into yes or no only here, by the caller's function, which is the one
      // that can know about the terminal.
      out = FormatAnsi(text, run.styles, palette, colours(colourChoice));
      break;
    case Format::html:
      // Only the last part of the path is handed on, so scripts/a.txt gives a.txt and the page
      // does not carry the folders of the machine it was made on.
      out = FormatHtml(fs::u8path(options.script).filename().u8string(), text, run.styles, palette);
      break;
    case Format::styled:
      // A file or a pipe gets the bytes as they are, since velmoric test and the tests read
      // them back; a terminal would act on the script's control characters.
      out = terminal ? FormatStyledForTerminal(text, run.styles) : FormatStyled(text, run.styles);
      break;
    case Format::explain:
      // The one format that can still fail at this point, for instance on a line past the end of
      // the script, which is known only once the script is read. Its status is therefore returned
      // as it is.
      return Explain(run.table, *run.document, text, run.styles, run.rulesName, lines, out, error);
  }
  return kExitOk;
}

// An empty std::function throws when it is called, so a caller that sets no colours function gets
// one that answers no, and ansi then comes out as plain text.
int RunColour(const std::vector<std::string>& args, CommandIo& io) {
  const std::function<bool(ColourChoice)> never = [](ColourChoice) { return false; };
  return ColourScript("colour", std::nullopt, args, io.colours ? io.colours : never, io.terminal,
                      io);
}

// The colour function and the false for terminal only fill their places: the first is asked under
// ansi and the second under styled, and the format here is fixed to explain.
int RunExplain(const std::vector<std::string>& args, CommandIo& io) {
  return ColourScript(
      "explain", Format::explain, args, [](ColourChoice) { return false; }, false, io);
}

}  // namespace

// The defaults in this text, 65001 for the code page and 60 seconds, are set outside this
// function's code, so they have to be kept in step by hand.
const Command kColourCommand = {
    "colour", RunColour, false,
    "velmoric colour [--dark] [--rules FILE] [--format ansi|html|styled|explain]\n"
    "                [--color auto|always|never] [--code-page N] [--library FILE]\n"
    "                [--time-limit SECONDS] SCRIPT\n",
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
    "                in, and exits with status 5\n"};

// This command runs the same code as colour --format explain, so a change to the shared options
// shows in both commands and belongs in both help texts.
const Command kExplainCommand = {
    "explain", RunExplain, false,
    "velmoric explain [--dark] [--rules FILE] [--code-page N] [--library FILE]\n"
    "                 [--time-limit SECONDS] [--line N | --lines N-M] SCRIPT\n",
    "explain    why SCRIPT has its colours, from the same run as colour's: one row for each\n"
    "           longest stretch of characters in one style, with the line:column of its\n"
    "           first and last character (lines and columns from 1, one column for each\n"
    "           character in the code page), its bytes (from 0), its text, its style and\n"
    "           every rule that wrote it, the last to run first (no rule: style 0, which no\n"
    "           rule wrote); then the rules that the regex library refused or stopped.\n"
    "           Takes colour's options but --format and --color, and:\n"
    "  --line N      only the rows of line N, cut at its ends\n"
    "  --lines N-M   only the rows of lines N to M. A line past the end of SCRIPT is a bad\n"
    "                option; the message says how many lines SCRIPT has\n"};

}  // namespace Velmoric
