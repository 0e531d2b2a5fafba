// Script bytes made safe to show in a terminal or a web page.
#ifndef VELMORIC_TOOLS_TEXT_DISPLAYTEXT_H
#define VELMORIC_TOOLS_TEXT_DISPLAYTEXT_H

#include <string>
#include <string_view>

namespace Velmoric {

// terminal and html keep the layout of a text: its tabs and line ends; line is for text from
// a file inside one line of a report (a rule's name, a pattern, the regex library's message),
// which must not start a line of its own.
enum class DisplayMode { terminal, html, line };

// Appends bytes to out as UTF-8 that shows every byte: well-formed UTF-8, tabs and line ends
// stay (but in line mode); other C0 control characters become their Unicode control pictures,
// and C1 control characters, which some terminals also obey, U+FFFD, so that no escape
// sequence of a script or a rule file reaches the terminal; a byte that is not UTF-8 becomes
// U+FFFD. In html mode the characters that HTML gives a meaning are written as references.
void AppendDisplayText(std::string& out, std::string_view bytes, DisplayMode mode);

// bytes in line mode.
std::string DisplayLine(std::string_view bytes);

// bytes in double quotes with C escapes (\n, \t, \r, \", \\, \xNN for other bytes that are not
// printable ASCII or well-formed UTF-8, and for the two bytes of a C1 control character).
std::string QuotedText(std::string_view bytes);

}  // namespace Velmoric

#endif
