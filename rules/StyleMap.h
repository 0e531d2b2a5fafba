// StyleMap: the style number of every byte of a text, as the rules assign it.
#ifndef VELMORIC_RULES_STYLEMAP_H
#define VELMORIC_RULES_STYLEMAP_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velmoric {

// length + 1 entries, all 0 at first. Entry k holds the style of text byte k - 1, so entry 0
// belongs to no byte and stays 0: the lex pass reads entry p for the character that ends at
// byte p - 1, and for a position p it visits it reads entry p directly.
class StyleMap {
 public:
  // A map for a text of length bytes; a negative length counts as 0.
  explicit StyleMap(int32_t length);

  int32_t length() const noexcept { return static_cast<int32_t>(entries_.size() - 1); }
  size_t size() const noexcept { return entries_.size(); }

  // Entry k, 0 <= k <= length().
  int32_t operator[](size_t k) const noexcept { return entries_[k]; }
  const int32_t* data() const noexcept { return entries_.data(); }

  // Style of text byte position, 0 <= position < length().
  int32_t StyleOfByte(size_t position) const noexcept { return entries_[position + 1]; }

  // The entries of the text's bytes, entry 1 first: length() of them.
  int32_t* ByteEntries() noexcept { return entries_.data() + 1; }

 private:
  std::vector<int32_t> entries_;
};

}  // namespace Velmoric

#endif
