// The reading of a style attribute's value, the same on every platform.
#ifndef VELMORIC_RULES_STYLENUMBER_H
#define VELMORIC_RULES_STYLENUMBER_H

#include <cstdint>
#include <optional>

namespace Velmoric {

// Reads a style number as rule files have always been read, with one answer where the C
// library's conversion has none:
//   - leading space, tab, line feed, vertical tab, form feed and carriage return are skipped
//     (no byte from 0x80 upward is white space);
//   - "0x" or "0X" starts a hexadecimal number: the hexadecimal digits that follow, none
//     meaning 0 (so "0x", "0xg" and "0x-1" read 0, the "0" before the x);
//   - anything else is an optional sign and at least one decimal digit;
//   - whatever follows the number is ignored.
// The result holds the low 32 bits of the number as written, as a signed number with those
// bits: 0xFFFFFFFF is -1, 4294967296 is 0, -2147483649 is 2147483647. sscanf leaves numbers
// beyond 32 bits undefined, and the C libraries of Linux and Windows read them differently.
// Null text, or no digit where one is needed: nothing.
std::optional<int32_t> ReadStyleNumber(const char* text) noexcept;

// The value of a hexadecimal digit, either case; -1 for any other character.
int HexDigit(char c) noexcept;

}  // namespace Velmoric

#endif
