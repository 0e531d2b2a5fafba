// UTF-8 sequences as the editor reads them: well-formed or one byte on its own.
#ifndef VELMORIC_TOOLS_VELMORIC_UTF8_H
#define VELMORIC_TOOLS_VELMORIC_UTF8_H

#include <cstddef>

namespace Velmoric {

// The length (1 to 4) of the well-formed UTF-8 sequence that starts bytes[0], given that
// available bytes follow from there (at least 1); 0 when there is none: a byte that is not a
// lead byte, an overlong form, a surrogate, a value beyond U+10FFFF or a sequence cut short.
int Utf8SequenceLength(const unsigned char* bytes, size_t available) noexcept;

// The code point of a well-formed sequence of length bytes.
int DecodeUtf8(const unsigned char* bytes, int length) noexcept;

}  // namespace Velmoric

#endif
