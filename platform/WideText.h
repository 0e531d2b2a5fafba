// Texts exchanged with the host: zero-terminated UTF-16, in a type that is 16-bit everywhere.
#ifndef VELMORIC_PLATFORM_WIDETEXT_H
#define VELMORIC_PLATFORM_WIDETEXT_H

#include <string>

namespace Velmoric {

// wchar_t is 16-bit on Windows only; char16_t has the same bits there and is 16-bit elsewhere.
using WideChar = char16_t;
using WideString = std::u16string;

// Appends the UTF-8 form of the code point c, which is at most U+10FFFF.
void AppendUtf8(std::string& out, char32_t c);

// The UTF-8 form of text; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(const WideString& text);

}  // namespace Velmoric

#endif
