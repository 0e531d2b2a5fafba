// Reading the host's style entries into a palette.
#include "tools/velmoric/text/Palette.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "host/SubstituteEditor.h"
#include "rules/StyleNumber.h"

namespace Velmoric {

namespace {

// The LexerType whose style entries Notepad++ uses for Velmoric documents.
constexpr const char kLanguageName[] = "Velmoric";

constexpr Rgb kLightForeground{0x00, 0x00, 0x00};
constexpr Rgb kDarkForeground{0xD4, 0xD4, 0xD4};

Rgb FromColorref(COLORREF colour) {
  return Rgb{static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
             static_cast<uint8_t>((colour >> 16) & 0xFF)};
}

// A decimal number whose bold, italic and underline bits the host sets on the style, read as
// Windows reads a long (32 bits, a number beyond them as the nearest). The host sets none for a
// negative number (its "not used") or for text that is no number.
uint8_t ParseFontStyle(const char* text) {
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value < 0) return 0;
  if (errno == ERANGE || value > INT32_MAX) value = INT32_MAX;
  return static_cast<uint8_t>(value & (kBold | kItalic | kUnderline));
}

}  // namespace

std::optional<Rgb> ParseColour(const char* text) {
  if (!text || std::strlen(text) != 6) return std::nullopt;
  int values[6];
  for (int i = 0; i < 6; ++i) {
    values[i] = HexDigit(text[i]);
    if (values[i] < 0) return std::nullopt;
  }
  return Rgb{static_cast<uint8_t>(values[0] * 16 + values[1]),
             static_cast<uint8_t>(values[2] * 16 + values[3]),
             static_cast<uint8_t>(values[4] * 16 + values[5])};
}

void ForEachStyleEntry(
    const tinyxml2::XMLDocument& rules,
    const std::function<void(size_t id, const tinyxml2::XMLElement& entry)>& visit) {
  const tinyxml2::XMLElement* root = rules.FirstChildElement();
  const tinyxml2::XMLElement* styles = root ? root->FirstChildElement("LexerStyles") : nullptr;
  if (!styles) return;
  const tinyxml2::XMLElement* type = styles->FirstChildElement("LexerType");
  for (; type; type = type->NextSiblingElement("LexerType")) {
    const char* name = type->Attribute("name");
    if (name && std::string_view(name) == kLanguageName) break;
  }
  if (!type) return;
  for (auto* style = type->FirstChildElement("WordsStyle"); style;
       style = style->NextSiblingElement("WordsStyle")) {
    int id = -1;
    if (style->QueryIntAttribute("styleID", &id) != tinyxml2::XML_SUCCESS) continue;
    if (id < 0 || id > 255) continue;
    visit(static_cast<size_t>(id), *style);
  }
}

Palette ReadPalette(const tinyxml2::XMLDocument& rules, bool dark) {
  Palette palette;
  palette.background = FromColorref(dark ? kDarkBackground : kLightBackground);
  palette.defaultForeground = dark ? kDarkForeground : kLightForeground;
  ForEachStyleEntry(rules, [&palette](size_t id, const tinyxml2::XMLElement& style) {
    if (const std::optional<Rgb> colour = ParseColour(style.Attribute("fgColor"))) {
      palette.foreground[id] = colour;
    }
    if (const char* fontStyle = style.Attribute("fontStyle")) {
      palette.fontStyle[id] = ParseFontStyle(fontStyle);
    }
  });
  return palette;
}

}  // namespace Velmoric
