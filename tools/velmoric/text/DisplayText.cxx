// Showing script bytes safely.
#include "tools/velmoric/text/DisplayText.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Scintilla's own UTF-8 classification, as its document reads the script.
// clang-format off
#include <UniConversion.h>
// clang-format on

#include "platform/WideText.h"

namespace Velmoric {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the character at bytes[i] as Scintilla's document reads it: a valid sequence, or
// one byte that is not (wellFormed false), non-characters such as U+FFFE included.
size_t CharacterLength(std::string_view bytes, size_t i, bool& wellFormed) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i;
  const int status = Scintilla::Internal::UTF8Classify(p, bytes.size() - i);
  wellFormed = (status & Scintilla::Internal::UTF8MaskInvalid) == 0;
  return wellFormed ? static_cast<size_t>(status & Scintilla::Internal::UTF8MaskWidth) : 1;
}

// U+0080 to U+009F: CSI (U+009B) starts an escape sequence as ESC [ does.
bool IsC1Control(std::string_view bytes, size_t i, size_t length) {
  return length == 2 && static_cast<unsigned char>(bytes[i]) == 0xC2 &&
         static_cast<unsigned char>(bytes[i + 1]) < 0xA0;
}

}  // namespace

void AppendDisplayText(std::string& out, std::string_view bytes, DisplayMode mode) {
  for (size_t i = 0; i < bytes.size();) {
    bool wellFormed = false;
    const size_t length = CharacterLength(bytes, i, wellFormed);
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (!wellFormed || IsC1Control(bytes, i, length)) {
      out += kReplacement;
    } else if (length > 1) {
      out.append(bytes.data() + i, length);
    } else if (mode != DisplayMode::line &&
               (c == '\t' || c == '\n' ||
                (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))) {
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      AppendUtf8(out, char32_t{0x2400} + c);  // the control picture
    } else if (c == 0x7F) {
      AppendUtf8(out, char32_t{0x2421});
    } else if (mode == DisplayMode::html && c == '&') {
      out += "&amp;";
    } else if (mode == DisplayMode::html && c == '<') {
      out += "&lt;";
    } else if (mode == DisplayMode::html && c == '>') {
      out += "&gt;";
    } else if (mode == DisplayMode::html && c == '"') {
      out += "&quot;";
    } else if (mode == DisplayMode::html && c == '\'') {
      out += "&#39;";
    } else {
      out += static_cast<char>(c);
    }
    i += length;
  }
}

std::string DisplayLine(std::string_view bytes) {
  std::string out;
  AppendDisplayText(out, bytes, DisplayMode::line);
  return out;
}

std::string QuotedText(std::string_view bytes) {
  std::string out = "\"";
  for (size_t i = 0; i < bytes.size();) {
    bool wellFormed = false;
    size_t length = CharacterLength(bytes, i, wellFormed);
    if (IsC1Control(bytes, i, length)) length = 1;  // each of its two bytes as \xNN
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (wellFormed && length > 1) {
      out.append(bytes.data() + i, length);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
    i += length;
  }
  return out + "\"";
}

}  // namespace Velmoric
