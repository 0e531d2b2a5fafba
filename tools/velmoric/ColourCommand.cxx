// velmoric colour: a script coloured by the built plug-in, run as the editor runs it.
#include <tinyxml2.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "rules/RuleDocument.h"
#include "tools/velmoric/Commands.h"
#include "tools/velmoric/Explain.h"
#include "tools/velmoric/Formats.h"
#include "tools/velmoric/Palette.h"
#include "tools/velmoric/ParallelScan.h"
#include "tools/velmoric/PluginRun.h"
#include "tools/velmoric/ReportText.h"
#include "tools/velmoric/Watchdog.h"

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

// Colours one script in the built plug-in and turns the styles it gets into text. Both commands go
// through ColourScript, which parses the options, starts the plug-in, reads the rule table, lets
// the plug-in lex the script while ParallelScan runs the same rules beside it, and then formats
// the result. One PluginRun carries the script, rules and styles between these stages. A Watchdog
// spans the pass and the scans, and the output is written only after both have ended.
enum class Format { ansi, html, styled, explain };

// A whole pass that takes this long is taken for a rule that runs away.
constexpr std::chrono::seconds kDefaultTimeLimit(60);

// colour, or with fixed the explain command: colour in that format, which takes no --format.
int ColourScript(const char* command, std::optional<Format> fixed,
                 const std::vector<std::string>& args,
                 const std::function<bool(ColourChoice)>& colours, CommandIo& io) {
  PluginOptions options;
  Format format = fixed.value_or(Format::ansi);
  std::optional<LineStretch> lines;
  ColourChoice colourChoice = ColourChoice::automatic;
  std::string& error = io.error;
  // The callback returns true for an option it has taken, even one with a missing or wrong value,
  // which it reports through error. False means that the argument is none of its own.
  const bool parsed = ParsePluginOptions(
      command, args, options, error, [&](const std::vector<std::string>& all, size_t& i) {
        // Turned down rather than ignored: explain has one format and no colours to choose.
        if (fixed && (all[i] == "--format" || all[i] == "--color" || all[i] == "--colour")) {
          return false;
        }
        if (ReadLineStretch(all, i, lines, error)) return true;
        if (all[i] == "--color" || all[i] == "--colour") {
          // Copied because OptionValue gets i and may move it on to the value, while the message
          // below still has to name the spelling that was used.
          const std::string option = all[i];
          const std::string* value = OptionValue(all, i, error);
          if (!value) return true;
          if (const std::optional<ColourChoice> choice = ParseColourChoice(*value)) {
            colourChoice = *choice;
          } else {
            error = option + " needs auto, always or never, not " + *value;
          }
          return true;
        }
        if (all[i] != "--format") return false;
        const std::string* value = OptionValue(all, i, error);
        if (!value) return true;
        if (*value == "ansi") {
          format = Format::ansi;
        } else if (*value == "html") {
          format = Format::html;
        } else if (*value == "styled") {
          format = Format::styled;
        } else if (*value == "explain") {
          format = Format::explain;
        } else {
          error = "unknown format " + *value + " (ansi, html, styled or explain)";
        }
        return true;
      });
  if (!parsed) return kExitBadInput;
  // Checked after parsing, so that --line may stand before or after --format explain. The explain
  // command passes too, as its format is set from the start.
  if (lines && format != Format::explain) {
    error = "--line and --lines go with --format explain";
    return kExitBadInput;
  }

  PluginRun run;
  const int started = StartPlugin(options, run, error);
  if (started != kExitOk) return started;
  std::vector<const tinyxml2::XMLElement*> elements;
  const std::vector<TokenRule> table =
      ReadRuleTable(FindRulesElement(run.rules), options.dark, &elements);
  // FILE:N: Token "name", read here: the watchdog's thread may not read the document.
  std::vector<std::string> places;
  // places, elements and table share one index, which is also the rule number in the scan's
  // progress and stops.
  for (size_t i = 0; i < table.size(); ++i) {
    places.push_back(
        RulePlace(run.rulesName, elements[i]->GetLineNum(), TokenLabel(table[i].name)));
  }
  // Declared outside the block because the notes are made after the scan and the watchdog are
  // gone.
  std::vector<LimitStop> stops;
  {
    const Watchdog::Clock::duration limit = options.timeLimit.value_or(kDefaultTimeLimit);
    // Without io.stop the limit is zero, as the handler calls io.stop without testing it.
    Watchdog watchdog(io.stop ? limit : Watchdog::Clock::duration::zero(),
                      [&io, &run](const std::string& message) {
                        // The directory goes first: io.stop ends the process at once, so no
                        // cleanup would run after it.
                        RemoveConfigDirectory(run);
                        io.stop(message, kExitTimeLimit);
                      });
    // Dies before the watchdog, whose messages read it.
    ParallelScan scan(table, run.script);
    // The rule that the scans beside the pass are in, which is the one that keeps them both
    // from ending when there is one.
    auto scanning = [&]() {
      // A rule number past the table means that no scan is at work. With three rules, 3 gives an
      // empty string and the message drops that clause.
      const ParallelScan::Progress progress = scan.Now();
      if (progress.rule >= places.size()) return std::string();
      return places[progress.rule] +
             ", which the tool scans beside the pass, is still at work in the search from line " +
             std::to_string(LineOf(run.script, progress.from)) + "; ";
    };
    const std::string limitOption = TimeLimitOption(limit);
    // The text is put together when the limit is reached, so it names the rule and line the scans
    // are in at that moment.
    watchdog.Begin([&](Watchdog::Clock::duration ran, size_t) {
      return "the lex pass over " + options.script + " has not ended after " + FormatTime(ran) +
             ": " + scanning() + kFreezeInTheEditor + "; velmoric profile tells more; stopped at " +
             limitOption;
    });
    const int coloured = ColourInPlugin(options, run, error);
    // The scans end as the pass has, unless it stopped before a rule that runs away.
    watchdog.Begin([&](Watchdog::Clock::duration, size_t) {
      return "the lex pass over " + options.script + " has ended, but " + scanning() +
             kFreezeInTheEditor + "; stopped at " + limitOption;
    });
    if (coloured != kExitOk) {
      // After a failed pass the stops are of no use, so the scans are given up instead of being
      // read.
      scan.Abandon();
      return coloured;
    }
    // Read before End, so that the limit still holds if a scan runs away during this call.
    stops = scan.Stops();
    watchdog.End();
  }
  for (const LimitStop& stop : stops) {
    // A stop at the limit is a note and leaves the exit status alone, since the output is still
    // made.
    io.notes.push_back(places[stop.rule] +
                       " stopped at the regex library's limit in the search from line " +
                       std::to_string(LineOf(run.script, stop.from)) + " of " + options.script +
                       ": in the editor, too, it colours nothing from that search on, and the "
                       "rules after it still apply");
  }

  const std::string& text = run.script;
  std::string& out = io.out;
  const Palette palette = ReadPalette(run.rules, options.dark);
  switch (format) {
    case Format::ansi:
      out = FormatAnsi(text, run.styles, palette, colours(colourChoice));
      break;
    case Format::html:
      // The title is the file name alone, in UTF-8: scripts/a.txt gives a.txt.
      out = FormatHtml(fs::u8path(options.script).filename().u8string(), text, run.styles, palette);
      break;
    case Format::styled:
      out = FormatStyled(text, run.styles);
      break;
    case Format::explain:
      // Explain has a status of its own, which is handed on in place of kExitOk.
      return Explain(run.rules, options.dark, *run.document, text, run.styles, run.rulesName, lines,
                     out, error);
  }
  return kExitOk;
}

}  // namespace

int RunColour(const std::vector<std::string>& args,
              const std::function<bool(ColourChoice)>& colours, CommandIo& io) {
  return ColourScript("colour", std::nullopt, args, colours, io);
}

int RunExplain(const std::vector<std::string>& args, CommandIo& io) {
  // The colours function only fills the parameter: it is asked for the ansi format alone, which
  // cannot be chosen here.
  return ColourScript(
      "explain", Format::explain, args, [](ColourChoice) { return false; }, io);
}

int RunColour(const std::vector<std::string>& args, bool terminal, std::string& out,
              std::string& error) {
  // stop stays unset, so this run has no time limit, and its notes are dropped.
  CommandIo io;
  const int status = RunColour(
      args,
      [terminal](ColourChoice choice) {
        // With automatic, a terminal gets colours and a pipe does not; never gives false for both.
        return choice == ColourChoice::always || (choice == ColourChoice::automatic && terminal);
      },
      io);
  // Both strings are replaced even when the command fails, so nothing the caller had in them is
  // kept.
  out = std::move(io.out);
  error = std::move(io.error);
  return status;
}

}  // namespace Velmoric
