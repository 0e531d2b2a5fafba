// The part of a document's text that a lex pass matches the rules against.
#ifndef VELMORIC_RULES_TEXTTHERULESSEE_H
#define VELMORIC_RULES_TEXTTHERULESSEE_H

#include <algorithm>
#include <string_view>

namespace Velmoric {

// The bytes of text before its first zero byte, all of them when it holds none: the view hands
// its text over as a zero-terminated string, so the rules never see past a zero byte, while the
// length the view reports, which the style map covers, counts every byte.
inline std::string_view TextTheRulesSee(std::string_view text) noexcept {
  return std::string_view(text.data(), std::min(text.find('\0'), text.size()));
}

}  // namespace Velmoric

#endif
