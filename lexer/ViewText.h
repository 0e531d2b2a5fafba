// ViewText: the text of an editor view, fetched through the view's window.
#ifndef VELMORIC_LEXER_VIEWTEXT_H
#define VELMORIC_LEXER_VIEWTEXT_H

#include <cstdint>
#include <string>

#include "platform/WinApi.h"

namespace Velmoric {

struct ViewText {
  // The view's length in bytes as it reports it; counts the whole text, zero bytes included.
  int32_t length = 0;
  // The text up to its first zero byte: exactly length bytes when it holds none.
  std::string text;
};

// Asks view for its length and its text. A length that is negative as a 32-bit number gives
// a ViewText of that length and no text, and no text is asked for.
ViewText FetchViewText(HWND view);

}  // namespace Velmoric

#endif
