// Lexilla's accessor and StyleContext, driven as the lex pass once drove them.
#include "tests/support/LexillaWalk.h"

#include <array>

#include "lexer/Lexlib.h"

namespace Velmoric {

std::vector<int32_t> LexillaWalk(Scintilla::IDocument* document, const StyleMap& map, int32_t n,
                                 int initStyle) {
  Lexilla::LexAccessor styler(document);
  Lexilla::StyleContext context(0, static_cast<Sci_PositionU>(n), initStyle, styler);
  std::vector<int32_t> used;
  std::array<bool, 256> seen{};
  // With n of 0 the loop still visits position 0 but reads no entry; with n of 3 it may read
  // entries 0 to 3, the end included.
  const Sci_PositionU entries = n == 0 ? 0 : static_cast<Sci_PositionU>(n) + 1;
  for (;;) {
    const Sci_PositionU position = context.currentPos;
    if (position < entries) {
      const int32_t style = map[position];
      if (style >= 0 && style < 256 && !seen[static_cast<size_t>(style)]) {
        seen[static_cast<size_t>(style)] = true;
        used.push_back(style);
      }
      context.ChangeState(style);
    }
    // SetState closes the run before this position in the state just changed to, so entry p styles
    // the bytes up to p, not the byte at p.
    context.SetState(0);
    if (!context.More()) break;
    context.Forward();
  }
  context.Complete();
  styler.Flush();
  return used;
}

}  // namespace Velmoric
