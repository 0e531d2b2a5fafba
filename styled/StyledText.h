// The styled-text format of lexer test suites: the text with {N} wherever the style changes.
#ifndef VELMORIC_STYLED_STYLEDTEXT_H
#define VELMORIC_STYLED_STYLEDTEXT_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Velmoric {

// text with "{N}" before its first byte and before every byte whose style differs from the
// byte before it; styles holds one style per byte of text. An empty text gives "".
std::string RenderStyled(std::string_view text, const std::vector<int32_t>& styles);
// The same for the style bytes of a document, 0 to 255.
std::string RenderStyled(std::string_view text, std::string_view styleBytes);

}  // namespace Velmoric

#endif
