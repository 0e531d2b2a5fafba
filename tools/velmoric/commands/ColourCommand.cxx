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

enum class Format { ansi, html, styled, explain };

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
  Format format = fixed.value_or(Format::ansi);
  std::optional<LineStretch> lines;
  ColourChoice colourChoice = ColourChoice::automatic;
  std::string& error = io.error;
  std::vector<Option> own;
  for (const char* name : {"--line", "--lines"}) {
    own.push_back(ValueOption(name, [name, &lines](const std::string& value, std::string& bad) {
      return ReadLineStretch(name, value, lines, bad);
    }));
  }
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

  PluginRun run;
  const int started = StartPlugin(options, run, error);
  if (started != kExitOk) return started;
  std::vector<std::string> stops;
  const int coloured = ColourWatched(options, run, io, stops, error);
  if (coloured != kExitOk) return coloured;
  io.notes.insert(io.notes.end(), stops.begin(), stops.end());

  const std::string& text = run.script;
  std::string& out = io.out;
  const Palette palette = ReadPalette(run.rules, options.dark);
  switch (format) {
    case Format::ansi:
      out = FormatAnsi(text, run.styles, palette, colours(colourChoice));
      break;
    case Format::html:
      out = FormatHtml(fs::u8path(options.script).filename().u8string(), text, run.styles, palette);
      break;
    case Format::styled:
      // A file or a pipe gets the bytes as they are, since velmoric test and the tests read
      // them back; a terminal would act on the script's control characters.
      out = terminal ? FormatStyledForTerminal(text, run.styles) : FormatStyled(text, run.styles);
      break;
    case Format::explain:
      return Explain(run.table, *run.document, text, run.styles, run.rulesName, lines, out, error);
  }
  return kExitOk;
}

}  // namespace

int RunColour(const std::vector<std::string>& args,
              const std::function<bool(ColourChoice)>& colours, bool terminal, CommandIo& io) {
  return ColourScript("colour", std::nullopt, args, colours, terminal, io);
}

int RunExplain(const std::vector<std::string>& args, CommandIo& io) {
  return ColourScript(
      "explain", Format::explain, args, [](ColourChoice) { return false; }, false, io);
}

int RunColour(const std::vector<std::string>& args, bool terminal, std::string& out,
              std::string& error) {
  CommandIo io;
  const int status = RunColour(
      args,
      [terminal](ColourChoice choice) {
        return choice == ColourChoice::always || (choice == ColourChoice::automatic && terminal);
      },
      terminal, io);
  out = std::move(io.out);
  error = std::move(io.error);
  return status;
}

}  // namespace Velmoric
