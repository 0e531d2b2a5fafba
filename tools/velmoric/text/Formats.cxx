// Terminal, HTML and styled-text output.
#include "tools/velmoric/text/Formats.h"

#include <cstdio>
#include <string_view>

#include "styled/StyledText.h"
#include "tools/velmoric/text/DisplayText.h"

namespace Velmoric {

namespace {

// Calls visit(start, end, style) for each run of one style byte.
template <typename Visit>
void ForEachRun(const std::string& styles, size_t length, Visit visit) {
  size_t start = 0;
  for (size_t i = 1; i <= length; ++i) {
    // Testing i == length first keeps styles[i] from being read at the end and still delivers the
    // last run. Styles 1, 1, 2 give visit(0, 2, 1) and visit(2, 3, 2); a length of 0 gives no
    // call. styles must hold at least length bytes.
    if (i == length || styles[i] != styles[start]) {
      visit(start, i, static_cast<unsigned char>(styles[start]));
      start = i;
    }
  }
}

std::string HexColour(const Rgb& colour) {
  // Room for "#D4D4D4", seven characters, and the terminating null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
  return text;
}

// The colours and then bold (SGR 1), italic (3) and underline (4), those the style has.
std::string AnsiLook(const Rgb& foreground, const Rgb& background, uint8_t fontStyle) {
  // With every channel at 255 each of the two sequences takes 19 characters, so 38 and the null
  // fit.
  char sequence[64];
  std::snprintf(sequence, sizeof sequence, "\x1b[38;2;%d;%d;%dm\x1b[48;2;%d;%d;%dm", foreground.r,
                foreground.g, foreground.b, background.r, background.g, background.b);
  std::string look = sequence;
  if ((fontStyle & kBold) != 0) look += "\x1b[1m";
  if ((fontStyle & kItalic) != 0) look += "\x1b[3m";
  if ((fontStyle & kUnderline) != 0) look += "\x1b[4m";
  return look;
}

// The colour comes first without a semicolon and each later declaration brings its own in front,
// so the result can stand as it is in a style attribute.
std::string CssLook(const Palette& palette, unsigned char style) {
  std::string look = "color:" + HexColour(palette.ForegroundOf(style));
  const uint8_t fontStyle = palette.fontStyle[style];
  if ((fontStyle & kBold) != 0) look += ";font-weight:bold";
  if ((fontStyle & kItalic) != 0) look += ";font-style:italic";
  if ((fontStyle & kUnderline) != 0) look += ";text-decoration:underline";
  return look;
}

constexpr const char* kReset = "\x1b[0m";

}  // namespace

std::string FormatAnsi(const std::string& text, const std::string& styles, const Palette& palette,
                       bool colour) {
  std::string out;
  if (!colour) {
    // Neither styles nor palette is read on this path, and the line feeds go through the escaping
    // with the rest of the text.
    AppendDisplayText(out, text, DisplayMode::terminal);
    return out;
  }
  ForEachRun(styles, text.size(), [&](size_t start, size_t end, unsigned char style) {
    const std::string look =
        AnsiLook(palette.ForegroundOf(style), palette.background, palette.fontStyle[style]);
    // The look ends before each line feed, so that no background runs on to the line's end.
    size_t from = start;
    while (from < end) {
      // The search runs through the whole text, so a line feed found at or past end belongs to a
      // later run and counts as none here.
      const size_t lineFeed = text.find('\n', from);
      const size_t to = (lineFeed == std::string::npos || lineFeed >= end) ? end : lineFeed;
      // A blank line has nothing to colour and gets no sequences: a run "a\n\nb" becomes look, a,
      // reset, two bare line feeds, look, b, reset.
      if (to > from) {
        out += look;
        AppendDisplayText(out, std::string_view(text).substr(from, to - from),
                          DisplayMode::terminal);
        out += kReset;
      }
      if (to < end) out += '\n';
      // Steps over the line feed just written; at the run's end there is none to skip, and from
      // reaches end, which stops the loop.
      from = to + (to < end ? 1 : 0);
    }
  });
  return out;
}

std::string FormatHtml(const std::string& title, const std::string& text, const std::string& styles,
                       const Palette& palette) {
  std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
  AppendDisplayText(out, title, DisplayMode::html);
  out += "</title>\n<style>\nbody { margin: 0; background: " + HexColour(palette.background) +
         "; }\npre { margin: 0; padding: 1em; font: 14px/1.4 monospace; color: " +
         HexColour(palette.defaultForeground) + "; }\n</style>\n</head>\n<body>\n<pre>";
  // A run goes into one span whole, line feeds included, unlike in FormatAnsi, where the look is
  // closed and opened again around each line.
  ForEachRun(styles, text.size(), [&](size_t start, size_t end, unsigned char style) {
    out += "<span style=\"" + CssLook(palette, style) + "\">";
    AppendDisplayText(out, std::string_view(text).substr(start, end - start), DisplayMode::html);
    out += "</span>";
  });
  out += "</pre>\n</body>\n</html>\n";
  return out;
}

std::string FormatStyled(const std::string& text, const std::string& styles) {
  return RenderStyled(text, std::string_view(styles));
}

std::string FormatStyledForTerminal(const std::string& text, const std::string& styles) {
  // The markers are printable ASCII, which the escaping keeps; a marker between a carriage
  // return and its line feed leaves the return alone, and it shows.
  std::string out;
  // The markers go in before the escaping. Escaping can change the number of bytes, and styles,
  // which holds one byte per byte of the raw text, would then no longer line up.
  AppendDisplayText(out, FormatStyled(text, styles), DisplayMode::terminal);
  return out;
}

}  // namespace Velmoric
