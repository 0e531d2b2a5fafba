// velmoric colour: a script coloured by the built plug-in, run as the editor runs it.
#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "host/SubstituteEditor.h"
#include "host/TempDirectory.h"
#include "plugin/HostMessages.h"
#include "tools/velmoric/Commands.h"
#include "tools/velmoric/DefaultLibrary.h"
#include "tools/velmoric/Explain.h"
#include "tools/velmoric/FileText.h"
#include "tools/velmoric/Formats.h"
#include "tools/velmoric/Palette.h"
#include "tools/velmoric/StoppedPass.h"

namespace fs = std::filesystem;

namespace Velmoric {

namespace {

enum class Format { ansi, html, styled, explain };

struct ColourOptions {
  bool dark = false;
  std::string rules;  // empty: the default rule file that the plug-in writes
  Format format = Format::ansi;
  int codePage = 65001;
  std::string library = DefaultLibrary();
  std::string script;
};

bool ParseCodePage(const std::string& text, int& codePage) {
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  codePage = std::atoi(text.c_str());
  return true;
}

bool ParseOptions(const std::vector<std::string>& args, ColourOptions& options,
                  std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const char* option) -> const std::string* {
      if (i + 1 < args.size()) return &args[++i];
      error = std::string(option) + " needs a value";
      return nullptr;
    };
    if (arg == "--dark") {
      options.dark = true;
    } else if (arg == "--rules") {
      const std::string* v = value("--rules");
      if (!v) return false;
      options.rules = *v;
    } else if (arg == "--library") {
      const std::string* v = value("--library");
      if (!v) return false;
      options.library = *v;
    } else if (arg == "--format") {
      const std::string* v = value("--format");
      if (!v) return false;
      if (*v == "ansi") {
        options.format = Format::ansi;
      } else if (*v == "html") {
        options.format = Format::html;
      } else if (*v == "styled") {
        options.format = Format::styled;
      } else if (*v == "explain") {
        options.format = Format::explain;
      } else {
        error = "unknown format " + *v + " (ansi, html, styled or explain)";
        return false;
      }
    } else if (arg == "--code-page") {
      const std::string* v = value("--code-page");
      if (!v) return false;
      if (!ParseCodePage(*v, options.codePage)) {
        error = "--code-page needs a number, not " + *v;
        return false;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg + " (see velmoric --help)";
      return false;
    } else if (options.script.empty()) {
      options.script = arg;
    } else {
      error = "more than one script given: " + arg;
      return false;
    }
  }
  if (options.script.empty()) {
    error = "colour needs a script (see velmoric --help)";
    return false;
  }
  return true;
}

bool ParseRules(const std::string& text, const std::string& name, tinyxml2::XMLDocument& document,
                std::string& error) {
  if (document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) return true;
  error = name + ":" + std::to_string(std::max(document.ErrorLineNum(), 1)) +
          ": the rule file is not well-formed XML, so the plug-in would colour nothing: " +
          document.ErrorStr();
  return false;
}

}  // namespace

int RunColour(const std::vector<std::string>& args, bool colour, std::string& out,
              std::string& error) {
  ColourOptions options;
  if (!ParseOptions(args, options, error)) return kExitBadInput;

  std::string script;
  if (!ReadFileText(options.script, script, error)) return kExitBadInput;
  std::string edited;
  if (!options.rules.empty() && !ReadFileText(options.rules, edited, error)) return kExitBadInput;

  // The editor's start: a configuration directory of its own, setInfo writing the default
  // rule file, then the user's edit, if any, copied over it. The document outlives the editor
  // that shows it.
  EditorDocument document(script, options.codePage);
  const std::string& text = script;
  const TempDirectory home;
  SubstituteEditor editor{fs::u8path(options.library)};
  if (!editor.ok()) {
    error = editor.error();
    return kExitInternal;
  }
  editor.settings.configDirectory = home.path().u16string();
  editor.settings.dark = options.dark;
  editor.settings.background = options.dark ? kDarkBackground : kLightBackground;
  if (!editor.Start()) {
    error = options.library + ": " + editor.error();
    return kExitInternal;
  }
  const fs::path ruleFile = home.path() / "Velmoric.xml";
  if (!options.rules.empty()) WriteBytes(ruleFile, edited);
  std::string inForce;
  if (!ReadFileText(ruleFile.u8string(), inForce, error)) return kExitInternal;
  const std::string rulesName = options.rules.empty() ? "(default rules)" : options.rules;
  tinyxml2::XMLDocument rules;
  if (!ParseRules(inForce, rulesName, rules, error)) return kExitBadInput;

  editor.Show(SubstituteEditor::kMainView, document);
  editor.Notify(NPPN_BUFFERACTIVATED);
  if (document.EndStyled() < document.Length()) {
    error = options.script + ": the plug-in stopped before the end of the document (styled " +
            std::to_string(document.EndStyled()) + " of " + std::to_string(document.Length()) +
            " bytes): ";
    error += text.size() > static_cast<size_t>(INT32_MAX)
                 ? "the editor reports a length beyond 2 GiB, which the plug-in does not colour"
                 : ExplainStoppedPass(rules, options.dark, text, rulesName);
    return kExitStopped;
  }

  const Palette palette = ReadPalette(rules, options.dark);
  const std::string styles = document.Styles();
  switch (options.format) {
    case Format::ansi:
      out = FormatAnsi(text, styles, palette, colour);
      break;
    case Format::html:
      out = FormatHtml(fs::u8path(options.script).filename().u8string(), text, styles, palette);
      break;
    case Format::styled:
      out = FormatStyled(text, styles);
      break;
    case Format::explain:
      if (!Explain(rules, options.dark, document, text, styles, rulesName, out, error)) {
        return kExitInternal;
      }
      break;
  }
  return kExitOk;
}

}  // namespace Velmoric
