// Painting the matches of several rules window by window, so that the map stays in the cache.
#ifndef VELMORIC_RULES_WINDOWEDPAINTING_H
#define VELMORIC_RULES_WINDOWEDPAINTING_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <boost/regex.hpp>

#include "rules/StyleMap.h"

namespace Velmoric {

// A NORMAL rule of the rule table with its pattern compiled.
struct CompiledRule {
  int32_t style = 0;
  boost::regex pattern;
};

// Paints the matches of rules over [first, last) into map, later rules overwriting earlier
// ones, exactly as painting one rule after another over the whole text would, but window bytes
// of text at a time: every rule paints its part of one window before any rule paints the next,
// so that the window's entries stay in the cache while the rules write them. A rule whose
// matching hits the library's limit keeps what it painted and stops.
//
// A match may have a span that starts before the window in which its rule found it (a capture
// inside a look-behind, or a match that starts behind the end of a look-ahead capture of the
// match before): later rules have painted there already. The result is then false and the map
// is partly painted; the caller paints those rules one after another instead.
bool PaintInWindows(const std::vector<CompiledRule>& rules, std::string::const_iterator first,
                    std::string::const_iterator last, StyleMap& map, size_t window);

}  // namespace Velmoric

#endif
