// Fetching a view's text.
#include "lexer/ViewText.h"

#include <string_view>

#include "plugin/HostMessages.h"
#include "rules/TextTheRulesSee.h"

namespace Velmoric {

ViewText FetchViewText(HWND view) {
  ViewText fetched;
  // Only the low 32 bits of the answer count.
  fetched.length =
      static_cast<int32_t>(static_cast<uint32_t>(SendMessageW(view, SCI_GETLENGTH, 0, 0)));
  if (fetched.length < 0) return fetched;
  // Asked for length + 1 bytes. Newer editors copy up to that many and a zero after them, so
  // one byte more is kept free: a view whose text is longer than it said cannot write past
  // the buffer. Zero-filled, so a view that writes less still leaves a terminated text.
  const size_t asked = static_cast<size_t>(fetched.length) + 1;
  fetched.text = std::string(asked + 1, '\0');
  SendMessageW(view, SCI_GETTEXT, asked, reinterpret_cast<LPARAM>(fetched.text.data()));
  // Up to the first zero byte, as the rules see it, and never more than length bytes.
  fetched.text.resize(TextTheRulesSee(std::string_view(fetched.text.data(), asked - 1)).size());
  return fetched;
}

}  // namespace Velmoric
