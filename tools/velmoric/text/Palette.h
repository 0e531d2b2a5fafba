// Palette: the colours that the host shows for each style byte.
#ifndef VELMORIC_TOOLS_TEXT_PALETTE_H
#define VELMORIC_TOOLS_TEXT_PALETTE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace Velmoric {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

// The bits of a WordsStyle's fontStyle, as the host sums them.
inline constexpr uint8_t kBold = 1;
inline constexpr uint8_t kItalic = 2;
inline constexpr uint8_t kUnderline = 4;

struct Palette {
  Rgb background;
  Rgb defaultForeground;
  std::array<std::optional<Rgb>, 256> foreground;  // by style byte, from WordsStyle entries
  std::array<uint8_t, 256> fontStyle{};            // by style byte: kBold, kItalic, kUnderline

  Rgb ForegroundOf(unsigned char style) const {
    return foreground[style] ? *foreground[style] : defaultForeground;
  }
};

// RRGGBB, as the host writes colours; anything else is no colour.
std::optional<Rgb> ParseColour(const char* text);

// Calls visit with each WordsStyle entry that the host uses for Velmoric documents, in document
// order: those of the LexerType named Velmoric whose styleID is a number from 0 to 255.
void ForEachStyleEntry(
    const tinyxml2::XMLDocument& rules,
    const std::function<void(size_t id, const tinyxml2::XMLElement& entry)>& visit);

// The host's colours: the fgColor and fontStyle of the WordsStyle entry with each styleID in
// the Velmoric LexerType of rules, the default foreground for a style without an entry, on the
// host's default background for the theme.
Palette ReadPalette(const tinyxml2::XMLDocument& rules, bool dark);

}  // namespace Velmoric

#endif
