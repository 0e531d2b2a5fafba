// Style numbers read byte by byte, with wrapping 32-bit arithmetic.
#include "rules/StyleNumber.h"

namespace Velmoric {

namespace {

bool IsWhiteSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDecimalDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

}  // namespace

int HexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int32_t> ReadStyleNumber(const char* text) noexcept {
  if (!text) return std::nullopt;
  const char* p = text;
  while (IsWhiteSpace(*p)) ++p;
  // Unsigned arithmetic wraps, which keeps exactly the low 32 bits of the number as written.
  uint32_t value = 0;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    for (p += 2; HexDigit(*p) >= 0; ++p) value = value * 16u + static_cast<uint32_t>(HexDigit(*p));
    return static_cast<int32_t>(value);
  }
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!IsDecimalDigit(*p)) return std::nullopt;
  for (; IsDecimalDigit(*p); ++p) value = value * 10u + static_cast<uint32_t>(*p - '0');
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

}  // namespace Velmoric
