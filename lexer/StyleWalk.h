// The walk of a lex pass: the document's characters from position 0, each given the style map's
// entry for its last byte, written to the document in batches.
#ifndef VELMORIC_LEXER_STYLEWALK_H
#define VELMORIC_LEXER_STYLEWALK_H

#include <array>
#include <cstddef>
#include <cstdint>

#include <ILexer.h>

#include "rules/StyleMap.h"

namespace Velmoric {

// Told of each style that the editor has, 0 to 255, the first time the walk uses it, in the
// order of first use. Scintilla takes any other number as an index into its style table and
// grows the table to reach it (-1 wraps its size to 0), so those are never told.
class StyleObserver {
 public:
  virtual void OnFirstUse(int32_t style) = 0;

 protected:
  ~StyleObserver() = default;
};

// Colours a document as Lexilla's StyleContext, started at 0 with length N, colours it when
// every visited position p sets the state to entry p (while p <= N) and then colours up to
// the character before p: the same positions visited, the same runs coloured. It visits 0,
// then each position p + w, w the width of the character at p, until p reaches E (N when N is
// less than the document's length L, else L + 1). A character whose last byte is b gets the
// low 8 bits of entry b + 1 while b + 1 <= N, else 0; nothing past L is styled.
//
// Lexilla's walk costs about 90 instructions a character (ChangeState, SetState with its
// ColourTo, More, Forward with its line bookkeeping) and one GetCharacterAndWidth call per
// character in a multi-byte document. Here a single-byte document takes no call per
// character, and a multi-byte one asks for a width only where a character starts with a
// byte of 0x80 or above: Scintilla's documents answer 1 below that in UTF-8 and in every
// double-byte code page.
class StyleWalk {
 public:
  // Reads the document's code page, length and version, as Lexilla's accessor does.
  explicit StyleWalk(Scintilla::IDocument& document);
  StyleWalk(const StyleWalk&) = delete;
  StyleWalk& operator=(const StyleWalk&) = delete;

  // Tells the document that styling starts at position 0.
  void Start();

  // Walks the document with map, of n + 1 entries (n the view's length), telling observer of
  // each style's first use. An exception from the document or from observer leaves the styles
  // already handed to the document and drops the rest.
  void Run(const StyleMap& map, uint32_t n, StyleObserver& observer);

 private:
  // Style bytes go to the document this many at a time.
  static constexpr size_t kBatch = 16384;
  // Bytes of the document read at a time in a multi-byte walk.
  static constexpr size_t kWindow = 16384;

  void RunSingleByte(const StyleMap& map, uint32_t n, StyleObserver& observer);
  void RunMultiByte(const StyleMap& map, uint32_t n, StyleObserver& observer);
  void Colour(size_t count, char style);
  void Flush();

  Scintilla::IDocument& document_;
  const bool multiByte_;
  const size_t length_;  // L
  size_t pending_ = 0;   // style bytes in batch_
  std::array<char, kBatch> batch_;
};

}  // namespace Velmoric

#endif
