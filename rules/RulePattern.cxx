// Compiling a rule's pattern, and refusing what the library cannot run safely.
#include "rules/RulePattern.h"

namespace Velmoric {

namespace {

namespace re = boost::BOOST_REGEX_DETAIL_NS;

// The library's own compiled program is read rather than the pattern's text, so that what
// counts as a verb is exactly what the library made a verb of: a (*SKIP) in a character set,
// after a backslash, between \Q and \E or in a comment compiled into something else. The
// states lie in the order of the pattern, each one's next the one after it; groups and
// assertions open with a start mark and close with an end mark.

bool IsLookBehind(const re::re_syntax_base* state) {
  if (state->type != re::syntax_element_startmark) return false;
  const int index = static_cast<const re::re_brace*>(state)->index;
  // -1 and -2 open a positive and a negative assertion; a look-behind steps back first.
  if (index != -1 && index != -2) return false;
  const re::re_syntax_base* jump = state->next.p;
  return jump && jump->next.p && jump->next.p->type == re::syntax_element_backstep;
}

// The verb that state compiles, or null when it is none.
const char* VerbName(const re::re_syntax_base* state) {
  switch (state->type) {
    case re::syntax_element_commit:
      switch (static_cast<const re::re_commit*>(state)->action) {
        case re::commit_prune:
          return "(*PRUNE)";
        case re::commit_skip:
          return "(*SKIP)";
        case re::commit_commit:
          return "(*COMMIT)";
      }
      return "(*COMMIT)";
    case re::syntax_element_then:
      return "(*THEN)";
    case re::syntax_element_accept:
      return "(*ACCEPT)";
    case re::syntax_element_fail:
      return "(*FAIL)";
    default:
      return nullptr;
  }
}

// Why a look-behind from the start mark lookBehind on, in a pattern with a verb, cannot run
// safely, or empty. A recursion inside it may reach the verb wherever it stands.
std::string LookBehindFault(const re::re_syntax_base* lookBehind) {
  int depth = 0;
  for (const re::re_syntax_base* state = lookBehind; state; state = state->next.p) {
    if (state->type == re::syntax_element_startmark) {
      ++depth;
    } else if (state->type == re::syntax_element_endmark) {
      if (--depth == 0) break;
    } else if (const char* verb = VerbName(state)) {
      return std::string("the backtracking verb ") + verb;
    } else if (state->type == re::syntax_element_recurse) {
      return "a recursion, in a pattern with a backtracking verb,";
    }
  }
  return {};
}

}  // namespace

void CompileRulePattern(const std::string& regex, boost::regex& pattern) {
  pattern.assign(regex.c_str());
  bool hasVerb = false;
  for (const re::re_syntax_base* state = pattern.get_first_state(); state; state = state->next.p) {
    hasVerb = hasVerb || VerbName(state);
  }
  if (!hasVerb) return;  // no look-behind can then hold or reach one
  for (const re::re_syntax_base* state = pattern.get_first_state(); state; state = state->next.p) {
    if (!IsLookBehind(state)) continue;
    const std::string fault = LookBehindFault(state);
    if (fault.empty()) continue;
    pattern = boost::regex();
    // Inside a look-behind, this library lets a verb move a search back before its own start:
    // the search returns a match behind it, or never returns at all.
    throw boost::regex_error(fault +
                                 " stands inside a look-behind, where the regex library can "
                                 "move a search back before its start, or never end it",
                             boost::regex_constants::error_perl_extension);
  }
}

}  // namespace Velmoric
