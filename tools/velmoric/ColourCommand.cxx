// velmoric colour: a script coloured by the built plug-in, run as the editor runs it.
#include <filesystem>

#include "tools/velmoric/Commands.h"
#include "tools/velmoric/Explain.h"
#include "tools/velmoric/Formats.h"
#include "tools/velmoric/Palette.h"
#include "tools/velmoric/PluginRun.h"

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

enum class Format { ansi, html, styled, explain };

}  // namespace

int RunColour(const std::vector<std::string>& args, bool colour, std::string& out,
              std::string& error) {
  PluginOptions options;
  Format format = Format::ansi;
  const bool parsed = ParsePluginOptions(
      "colour", args, options, error, [&](const std::vector<std::string>& all, size_t& i) {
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

  PluginRun run;
  const int status = RunPlugin(options, run, error);
  if (status != kExitOk) return status;

  const std::string& text = run.script;
  const Palette palette = ReadPalette(run.rules, options.dark);
  switch (format) {
    case Format::ansi:
      out = FormatAnsi(text, run.styles, palette, colour);
      break;
    case Format::html:
      out = FormatHtml(fs::u8path(options.script).filename().u8string(), text, run.styles, palette);
      break;
    case Format::styled:
      out = FormatStyled(text, run.styles);
      break;
    case Format::explain:
      if (!Explain(run.rules, options.dark, *run.document, text, run.styles, run.rulesName, out,
                   error)) {
        return kExitInternal;
      }
      break;
  }
  return kExitOk;
}

}  // namespace Velmoric
