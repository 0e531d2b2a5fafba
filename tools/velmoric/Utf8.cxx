// UTF-8 classification and decoding.
#include "tools/velmoric/Utf8.h"

namespace Velmoric {

namespace {
bool IsTrail(unsigned char b) noexcept {
  return (b & 0xC0) == 0x80;
}
}  // namespace

int Utf8SequenceLength(const unsigned char* bytes, size_t available) noexcept {
  const unsigned char lead = bytes[0];
  if (lead < 0x80) return 1;
  int length = 0;
  // The range allowed for the second byte. Some leads narrow it: E0 80 80 is refused because 80
  // lies below A0.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 are left out, as they could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  // Must come before the trail bytes are read, which may lie past the end of the input.
  if (available < static_cast<size_t>(length)) return 0;
  if (bytes[1] < low || bytes[1] > high) return 0;
  for (int i = 2; i < length; ++i) {
    if (!IsTrail(bytes[i])) return 0;
  }
  return length;
}

int DecodeUtf8(const unsigned char* bytes, int length) noexcept {
  // Indexed by length, 1 to 4; the mask keeps the payload bits of the lead byte.
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  int value = bytes[0] & kLeadMask[length];
  // Each trail byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
  for (int i = 1; i < length; ++i) value = (value << 6) | (bytes[i] & 0x3F);
  return value;
}

}  // namespace Velmoric
