// Script bytes made safe to show in a terminal or a web page.
#ifndef VELMORIC_TOOLS_DISPLAYTEXT_H
#define VELMORIC_TOOLS_DISPLAYTEXT_H

#include <string>
#include <string_view>

namespace Velmoric {

enum class DisplayMode { terminal, html };

// Appends bytes to out as UTF-8 that shows every byte: well-formed UTF-8, tabs and line ends
// stay; other control characters become their Unicode control pictures (so no escape sequence
// of a script reaches the terminal); a byte that is not UTF-8 becomes U+FFFD. In html mode
// the characters that HTML gives a meaning are written as references.
void AppendDisplayText(std::string& out, std::string_view bytes, DisplayMode mode);

// bytes in double quotes with C escapes (\n, \t, \r, \", \\, \xNN for other bytes that are not
// printable ASCII or well-formed UTF-8).
std::string QuotedText(std::string_view bytes);

}  // namespace Velmoric

#endif
