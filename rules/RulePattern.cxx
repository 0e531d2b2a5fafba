// Compiling a rule's pattern, and refusing what the library cannot run safely.
//
// The library's own compiled program is read rather than the pattern's text, so that what
// counts as a verb is exactly what the library made a verb of: a (*SKIP) in a character set,
// after a backslash, between \Q and \E or in a comment compiled into something else.
//
// How Boost 1.81's matcher (perl_matcher_non_recursive.hpp, perl_matcher_common.hpp) runs
// the verbs, and where a search of it can run for ever:
//
// - A search tries one place after another. Each try (match_prefix) starts with restart at
//   its place; when the try fails the next one starts at restart + 1. (*SKIP) reached at
//   position p, anywhere but at the search's own start, sets restart to p - 1. Reached at the
//   place its try started from, it makes the next try start at that very place, where it
//   fails the same way: the tries never move on. (*PRUNE) leaves restart alone, (*COMMIT)
//   sets it to the text's end, so neither can hold a search in place.
// - The only bound on that is the step budget (max_state_count), and the matcher checks it
//   only when a state's own test fails. A try can fail without that: a negative assertion
//   whose body matched fails as its stack unwinds, and so does a positive one holding two
//   verbs, whose unwinding runs past the assertion. Such a try costs no step against the
//   budget, and the search never returns. Where each try does fail a state's test, the budget
//   ends the same endless retrying with the library's error instead. Outside look-behinds a
//   search only moves forward, so a (*SKIP) stands at its try's place exactly when nothing
//   was matched before it: refused are the patterns in which a (*SKIP) can be reached before
//   any character is matched (a small superset: the walk below takes every repeat that may
//   match nothing, every back-reference and every recursion as possibly empty). A rule loses
//   nothing by it, since such a (*SKIP) can only leave the search where it was.
// - (*ACCEPT) ends the match by walking forward through the program to its end and closing
//   every group around it on the way (skip_until_paren). The matcher runs an atomic group,
//   a possessive repeat (compiled as one) and the assertion of a conditional by a nested call
//   of its own loop; at such a group's end the walk unwinds the stack past the nested call's
//   bottom, into the saved states of the call around it, and carries on to the pattern's end
//   inside the nested call. The outer call then goes on with its repeat counters and its
//   alternatives gone: a repeat around the group starts again at the same place without end,
//   even on an empty text. Refused is every (*ACCEPT) inside such a group (a superset: where
//   nothing around the group repeats, the search happens to end). A look-ahead is run without
//   a nested call, and (*ACCEPT) there closes it as its own end would.
// - Inside a look-behind, any verb, and a recursion in a pattern with a verb (which may reach
//   the verb from there), can move a search back before its own start: it returns a match
//   behind it, or never returns. These are refused too.
// - (*THEN) and (*FAIL) only unwind to the next alternative or fail a state's test: they
//   cannot hold a search on their own. A recursion that comes back to its own start at the
//   same place fails a state's test too.
#include "rules/RulePattern.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "rules/CompiledProgram.h"

namespace Velmoric {

namespace {

using namespace CompiledProgram;

// The assertion that a conditional opened by state tests, or null: (?(?=a)...) compiles to
// the conditional's mark, an alternation of its two branches, and the assertion.
const State* ConditionAssertion(const State* state) {
  if (state->type != re::syntax_element_startmark || BraceIndex(state) != -4) return nullptr;
  const State* alternation = state->next.p;
  const State* condition = alternation ? alternation->next.p : nullptr;
  return condition && OpensAssertion(condition) ? condition : nullptr;
}

// The verb that state compiles, or null when it is none.
const char* VerbName(const State* state) {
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

bool IsSkip(const State* state) {
  return state->type == re::syntax_element_commit &&
         static_cast<const re::re_commit*>(state)->action == re::commit_skip;
}

// The program's states in the order of the pattern, each one's next the one after it. A group
// opened by an assertion's or an atomic group's mark holds the states from the mark to its end
// mark. Marks are not counted for depth: \K compiles to a start mark that nothing closes.
class Program {
 public:
  explicit Program(const boost::regex& pattern) {
    for (const State* state = pattern.get_first_state(); state; state = state->next.p) {
      place_.emplace(state, states_.size());
      states_.push_back(state);
    }
  }

  const std::vector<const State*>& States() const { return states_; }

  // The states that the group opened by start holds, its marks excluded; to the program's end
  // should its end mark not be one of its states, which errs towards refusing.
  template <class Visit>
  bool AnyInside(const State* start, Visit visit) const {
    const auto found = place_.find(EndMarkOf(start));
    const size_t end = found == place_.end() ? states_.size() : found->second;
    for (size_t i = place_.at(start) + 1; i < end; ++i) {
      if (visit(states_[i])) return true;
    }
    return false;
  }

 private:
  std::vector<const State*> states_;
  std::unordered_map<const State*, size_t> place_;
};

// Why a look-behind opened by start, in a pattern with a verb, cannot run safely, or empty.
std::string LookBehindFault(const Program& program, const State* start) {
  std::string fault;
  program.AnyInside(start, [&fault](const State* state) {
    if (const char* verb = VerbName(state)) {
      fault = std::string("the backtracking verb ") + verb;
    } else if (state->type == re::syntax_element_recurse) {
      fault = "a recursion, in a pattern with a backtracking verb,";
    }
    return !fault.empty();
  });
  return fault;
}

// Whether a (*SKIP) can be reached from a try's start before any character is matched.
bool SkipBeforeAnyCharacter(const Program& program) {
  std::vector<const State*> work;
  std::unordered_set<const State*> seen;
  auto reach = [&](const State* state) {
    if (state && seen.insert(state).second) work.push_back(state);
  };
  reach(program.States().front());
  while (!work.empty()) {
    const State* state = work.back();
    work.pop_back();
    if (IsRepeat(state)) {
      reach(state->next.p);
      if (static_cast<const re::re_repeat*>(state)->min == 0) reach(JumpTarget(state));
      continue;
    }
    switch (state->type) {
      case re::syntax_element_startmark:
        if (OpensAssertion(state)) {
          reach(EndMarkOf(state)->next.p);  // an assertion matches nothing itself
          // A look-ahead's body runs from here; a look-behind's from places before it, and a
          // verb there is refused already.
          if (!OpensLookBehind(state)) reach(state->next.p->next.p);
        } else if (OpensAtomicGroup(state)) {
          reach(state->next.p->next.p);  // the body, whose end mark leads on
        } else {
          reach(state->next.p);  // a group, \K, a conditional's alternation
        }
        break;
      case re::syntax_element_alt:
        reach(state->next.p);
        reach(JumpTarget(state));
        break;
      case re::syntax_element_jump: {
        const State* target = JumpTarget(state);
        reach(target);
        // The jump that ends a repeat's body goes back to the repeat: reached here, the body
        // matched nothing, and the repeat may end after any count of such rounds.
        if (EndsRepeatBody(state)) reach(JumpTarget(target));
        break;
      }
      case re::syntax_element_recurse:
        reach(JumpTarget(state));  // the group it calls, from here
        reach(state->next.p);      // as if the call matched nothing
        break;
      case re::syntax_element_commit:
        if (IsSkip(state)) return true;
        reach(state->next.p);
        break;
      case re::syntax_element_literal:
      case re::syntax_element_wild:
      case re::syntax_element_set:
      case re::syntax_element_long_set:
      case re::syntax_element_combining:
        break;  // each matches a character
      case re::syntax_element_match:
      case re::syntax_element_accept:
      case re::syntax_element_fail:
        break;
      default:
        // Anchors, back-references (which may match nothing), case changes, \G, (*THEN).
        reach(state->next.p);
        break;
    }
  }
  return false;
}

[[noreturn]] void Refuse(boost::regex& pattern, const std::string& why) {
  pattern = boost::regex();
  throw boost::regex_error(why, boost::regex_constants::error_perl_extension);
}

}  // namespace

void CompileRulePattern(const std::string& regex, boost::regex& pattern) {
  pattern.assign(regex.c_str());
  // Every lex pass compiles every rule: a pattern without a verb, as most are, is taken after
  // one walk of its states, before the program is laid out for the checks below.
  bool hasVerb = false;
  for (const State* state = pattern.get_first_state(); state && !hasVerb; state = state->next.p) {
    hasVerb = VerbName(state) != nullptr;
  }
  if (!hasVerb) return;  // nothing below can then happen
  const Program program(pattern);

  for (const State* state : program.States()) {
    if (!OpensLookBehind(state)) continue;
    const std::string fault = LookBehindFault(program, state);
    if (fault.empty()) continue;
    Refuse(pattern, fault +
                        " stands inside a look-behind, where the regex library can move a "
                        "search back before its start, or never end it");
  }

  auto isAccept = [](const State* inside) { return inside->type == re::syntax_element_accept; };
  for (const State* state : program.States()) {
    const State* nested = OpensAtomicGroup(state) ? state : ConditionAssertion(state);
    if (!nested || !program.AnyInside(nested, isAccept)) continue;
    Refuse(pattern,
           "(*ACCEPT) stands inside an atomic group, a possessive repeat or a conditional's "
           "assertion, where the regex library can lose its place and never end a search");
  }

  if (SkipBeforeAnyCharacter(program)) {
    Refuse(pattern,
           "(*SKIP) can be reached before the pattern has matched any character, where the "
           "regex library can try the same place again for ever");
  }
}

}  // namespace Velmoric
