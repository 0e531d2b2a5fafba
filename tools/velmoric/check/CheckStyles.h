// velmoric check's findings about the style a rule shows its text in: a number the editor
// cannot show as written, one without a WordsStyle entry, text in the colour of the background
// the plug-in sets, a bgColor that the plug-in replaces, and Scintilla's predefined styles.
#ifndef VELMORIC_TOOLS_CHECK_CHECKSTYLES_H
#define VELMORIC_TOOLS_CHECK_CHECKSTYLES_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/velmoric/check/CheckReport.h"
#include "tools/velmoric/text/Palette.h"

namespace tinyxml2 {
class XMLDocument;
}

namespace Velmoric {

// One WordsStyle entry of the Velmoric LexerType, as far as the findings name it.
struct StyleEntry {
  int line = 0;
  std::string name;               // escaped for a report line; empty without one
  std::optional<Rgb> background;  // its bgColor, when it is one
};

// The style entries of a rule document: their text colours as the host reads them, on each
// theme's background, and what else the findings say about each styleID from 0 to 255.
struct StyleEntries {
  Palette light;
  Palette dark;
  std::array<std::optional<StyleEntry>, 256> entries;  // the last entry for each styleID
};

StyleEntries ReadStyleEntries(const tinyxml2::XMLDocument& document);

// The findings about rule's style number in one theme, each on line.
void CheckRuleStyle(CheckReport& report, int line, const std::string& rule, bool dark,
                    int32_t style, const StyleEntries& styles);

}  // namespace Velmoric

#endif
