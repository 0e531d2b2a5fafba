// The style findings of velmoric check.
#include "tools/velmoric/check/CheckStyles.h"

#include <tinyxml2.h>

#include <cstdio>

#include "tools/velmoric/text/DisplayText.h"

namespace Velmoric {

namespace {

// Each component becomes two uppercase digits, zero-padded, so r 255, g 128, b 0 gives "FF8000".
// The eight bytes of the buffer hold the six digits and the terminating null.
std::string Hex(Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", colour.r, colour.g, colour.b);
  return text;
}

bool operator==(Rgb a, Rgb b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Scintilla's predefined styles, 32 to 39, by what Scintilla draws in each (its ViewStyle,
// EditView, MarginView and ScintillaBase). shares: what of the style that thing and the rule's
// text have in common; background: what the plug-in's background message adds, where
// Scintilla paints the style's background there.
struct Predefined {
  const char* what;
  const char* shares;
  // Appended to the finding only when the style number is one whose background the plug-in sends.
  const char* background;
};

// The order is the style number's: the index is the number less kFirstPredefined, so style 34
// reads element 2, the highlighted brace. An element moved or left out would give the wrong text
// for the styles after it.
constexpr Predefined kPredefined[] = {
    {"default style",
     "every other style starts from it (SCI_STYLECLEARALL), and the space past the ends of lines "
     "has the style's background",
     ", which the plug-in sets"},
    {"style for line numbers",
     "the line-number margin shares the style's font and colours with this rule's text",
     ", and the background the plug-in sets"},
    {"style for a highlighted brace",
     "it shares the style's font and colours with this rule's text",
     ", and the background the plug-in sets"},
    {"style for a brace without a match",
     "it shares the style's font and colours with this rule's text",
     ", and the background the plug-in sets"},
    {"style for control characters",
     "they share the style's font, size, bold, italic and character set with this rule's text, "
     "but not its colours",
     ""},
    {"style for indentation guides", "they share the style's colours with this rule's text",
     ", and the background the plug-in sets"},
    {"style for call tips that are set to use it (SCI_CALLTIPUSESTYLE)",
     "they share the style's font and colours with this rule's text",
     ", and the background the plug-in sets"},
    {"style for the text shown after a folded line",
     "it shares the style's font and colours with this rule's text",
     ", and the background the plug-in sets"},
};
constexpr int kFirstPredefined = 32;

std::string EntryLabel(const StyleEntry& entry) {
  return (entry.name.empty() ? std::string("its WordsStyle")
                             : "its WordsStyle \"" + entry.name + "\"") +
         " (line " + std::to_string(entry.line) + ")";
}

}  // namespace

StyleEntries ReadStyleEntries(const tinyxml2::XMLDocument& document) {
  // The initialisers follow the member order, light before dark; the empty braces leave all 256
  // entries without a value until the loop below fills some.
  StyleEntries styles{ReadPalette(document, false), ReadPalette(document, true), {}};
  // The id indexes the array unchecked, so it must be 0 to 255. A repeated id replaces the whole
  // earlier entry, its line and name included.
  ForEachStyleEntry(document, [&styles](size_t id, const tinyxml2::XMLElement& style) {
    // Attribute returns null when there is no name, and a std::string must not be built from null.
    // An entry is stored even without a usable bgColor, so a missing entry and a missing
    // background stay separate cases.
    const char* name = style.Attribute("name");
    styles.entries[id] = StyleEntry{style.GetLineNum(), name ? DisplayLine(name) : std::string(),
                                    ParseColour(style.Attribute("bgColor"))};
  });
  return styles;
}

void CheckRuleStyle(CheckReport& report, int line, const std::string& rule, bool dark,
                    int32_t style, const StyleEntries& styles) {
  const std::string theme = dark ? "dark" : "light";
  const std::string named = rule + ": " + theme + " style ";
  // The low byte keeps both lookups below in range, for negative numbers too: 300 becomes 44 and
  // -1 becomes 255. The later checks go on with this number.
  const int shown = style & 0xFF;
  // The plug-in sends a background only for a number that is a style as written.
  const bool backgroundSet = shown == style;
  if (!backgroundSet) {
    report.Warning(line, named + std::to_string(style) +
                             " is outside 0 to 255: the editor sees it as " +
                             std::to_string(shown) + ", and its background is not set");
  }
  const Palette& palette = dark ? styles.dark : styles.light;
  const std::optional<Rgb>& foreground = palette.foreground[static_cast<size_t>(shown)];
  const std::optional<StyleEntry>& entry = styles.entries[static_cast<size_t>(shown)];
  // The colour comes from the theme's own palette, while the entry is shared by both themes. Text
  // counts as invisible only where the background is set and an entry exists to name.
  if (!foreground) {
    report.Warning(line, named + std::to_string(shown) +
                             " has no WordsStyle entry: it shows in the default colour");
  } else if (backgroundSet && *foreground == palette.background && entry) {
    report.Fault(line, named + std::to_string(shown) + " is invisible: " + EntryLabel(*entry) +
                           " has fgColor " + Hex(*foreground) +
                           ", and the plug-in sets its background to the editor's, " +
                           Hex(palette.background) + " in " + theme + " mode");
  }
  // The tests run left to right, so neither optional is read while empty. An entry whose bgColor
  // equals the light background but not the dark one is reported for dark only.
  if (backgroundSet && entry && entry->background && !(*entry->background == palette.background)) {
    report.Warning(line, named + std::to_string(shown) + ": the bgColor " +
                             Hex(*entry->background) + " of " + EntryLabel(*entry) +
                             " never shows: the plug-in sets its background to the editor's, " +
                             Hex(palette.background) + " in " + theme + " mode");
  }
  // The 8 is the number of elements in kPredefined and must change with it. Style 295 shows as 39,
  // so it gets the last element, without the background part because 295 is not sent as written.
  if (shown >= kFirstPredefined && shown < kFirstPredefined + 8) {
    const Predefined& predefined = kPredefined[shown - kFirstPredefined];
    report.Warning(line, named + std::to_string(shown) + " is also Scintilla's " + predefined.what +
                             ": " + predefined.shares +
                             (backgroundSet ? predefined.background : ""));
  }
}

}  // namespace Velmoric
