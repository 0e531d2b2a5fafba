// The outputs of velmoric colour: a terminal, a web page, or styled text.
#ifndef VELMORIC_TOOLS_TEXT_FORMATS_H
#define VELMORIC_TOOLS_TEXT_FORMATS_H

#include <string>

#include "tools/velmoric/text/Palette.h"

namespace Velmoric {

// text with each run of one style byte (styles holds one per byte) in its colours, as 24-bit
// terminal colour sequences, and in bold, italic or underlined as its fontStyle says; with
// colour off, the text alone, made safe to show.
std::string FormatAnsi(const std::string& text, const std::string& styles, const Palette& palette,
                       bool colour);

// A standalone HTML page titled title, the text in a <pre> with a span per run in its colour
// and font style.
std::string FormatHtml(const std::string& title, const std::string& text, const std::string& styles,
                       const Palette& palette);

// The text with {N} before its first byte and wherever the style byte changes.
std::string FormatStyled(const std::string& text, const std::string& styles);
// The same for a terminal: the text made safe to show as the terminal format shows it, its
// tabs and line ends kept, and the markers as they are.
std::string FormatStyledForTerminal(const std::string& text, const std::string& styles);

}  // namespace Velmoric

#endif
