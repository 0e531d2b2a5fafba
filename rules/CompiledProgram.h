// Reading the regex library's compiled program: the states it made of a pattern, in the order
// of the pattern. Boost 1.81 keeps them in a list, each state's next the one after it, with
// jumps and alternatives pointing further on (boost/regex/v5/states.hpp).
#ifndef VELMORIC_RULES_COMPILEDPROGRAM_H
#define VELMORIC_RULES_COMPILEDPROGRAM_H

#include <boost/regex.hpp>

namespace Velmoric::CompiledProgram {

namespace re = boost::BOOST_REGEX_DETAIL_NS;

using State = re::re_syntax_base;

inline int BraceIndex(const State* state) {
  return static_cast<const re::re_brace*>(state)->index;
}

inline const State* JumpTarget(const State* state) {
  return static_cast<const re::re_jump*>(state)->alt.p;
}

// -1 and -2 open a positive and a negative assertion, -3 an atomic group (a possessive repeat
// too); each is followed by a jump to its end mark.
inline bool OpensAssertion(const State* state) {
  return state->type == re::syntax_element_startmark &&
         (BraceIndex(state) == -1 || BraceIndex(state) == -2);
}

inline bool OpensAtomicGroup(const State* state) {
  return state->type == re::syntax_element_startmark && BraceIndex(state) == -3;
}

// A look-behind steps back first.
inline bool OpensLookBehind(const State* state) {
  if (!OpensAssertion(state)) return false;
  const State* jump = state->next.p;
  return jump && jump->next.p && jump->next.p->type == re::syntax_element_backstep;
}

// The end mark of the assertion or atomic group that state opens.
inline const State* EndMarkOf(const State* state) {
  return JumpTarget(state->next.p);
}

// A repeat's body starts at its next state, and a jump at the body's end leads back to it;
// its alternative leads past the repeat. Single-character repeats have the same shape.
inline bool IsRepeat(const State* state) {
  switch (state->type) {
    case re::syntax_element_rep:
    case re::syntax_element_dot_rep:
    case re::syntax_element_char_rep:
    case re::syntax_element_short_set_rep:
    case re::syntax_element_long_set_rep:
      return true;
    default:
      return false;
  }
}

// Whether state is the jump that ends a repeat's body and leads back to the repeat.
inline bool EndsRepeatBody(const State* state) {
  if (state->type != re::syntax_element_jump) return false;
  const State* target = JumpTarget(state);
  return target && IsRepeat(target) && state->next.p == JumpTarget(target);
}

}  // namespace Velmoric::CompiledProgram

#endif
