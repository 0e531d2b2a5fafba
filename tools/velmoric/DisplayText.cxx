// Showing script bytes safely.
#include "tools/velmoric/DisplayText.h"

#include <cstdio>

#include "tools/velmoric/Utf8.h"

namespace Velmoric {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Covers code points from 0x80 to 0xFFFF, in two or three bytes; plain ASCII must not come through
// here. The callers pass 0x2400 to 0x2421, so an escape byte, 0x1B, arrives as 0x241B and leaves
// as E2 90 9B.
void AppendUtf8(std::string& out, int codePoint) {
  if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Length of the character at bytes[i]: a well-formed sequence, or 1.
size_t CharacterLength(std::string_view bytes, size_t i, bool& wellFormed) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i;
  const int length = Utf8SequenceLength(p, bytes.size() - i);
  wellFormed = length > 0;
  // A malformed byte still counts as 1, so the loops below step past it and try again at the next
  // byte; 0 would keep them in place for ever.
  return wellFormed ? static_cast<size_t>(length) : 1;
}

}  // namespace

void AppendDisplayText(std::string& out, std::string_view bytes, DisplayMode mode) {
  for (size_t i = 0; i < bytes.size();) {
    bool wellFormed = false;
    const size_t length = CharacterLength(bytes, i, wellFormed);
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // Tested first, so that the branches below see whole characters only. Each malformed byte gets
    // its own mark: FF FE shows as two.
    if (!wellFormed) {
      out += kReplacement;
    } else if (length > 1) {
      out.append(bytes.data() + i, length);
    } else if (c == '\t' || c == '\n' ||
               (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
      // A carriage return stays only directly before a line feed. Alone it would send the cursor
      // back to overwrite the line, so it falls through to its picture, U+240D.
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      AppendUtf8(out, 0x2400 + c);  // the control picture
    } else if (c == 0x7F) {
      // DEL's picture does not follow the offset used above: 0x2400 + 0x7F would be another
      // character.
      AppendUtf8(out, 0x2421);
    } else if (mode == DisplayMode::html && c == '&') {
      // Each input byte is looked at once, so the ampersand of a reference written here is not
      // escaped again.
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

std::string QuotedText(std::string_view bytes) {
  std::string out = "\"";
  for (size_t i = 0; i < bytes.size();) {
    bool wellFormed = false;
    const size_t length = CharacterLength(bytes, i, wellFormed);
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
      // Four characters and the terminator fit. Malformed bytes from 0x80 up end here as well, one
      // escape each.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
    i += length;
  }
  return out + "\"";
}

}  // namespace Velmoric
