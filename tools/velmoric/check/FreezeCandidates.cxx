#include "tools/velmoric/check/FreezeCandidates.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "rules/CompiledProgram.h"

namespace Velmoric {

namespace {

using namespace CompiledProgram;

// The characters a walk picks from a set, likeliest in scripts first: a set's first few of
// these stand for it, and the rest of its bytes are never tried.
constexpr std::string_view kPreferred = "ax0 \n_A.,:;-\"'()<>/\\#=@&*+`{}[]!?$%^|~\t\r";

constexpr size_t kWalks = 8;
constexpr size_t kWalkStates = 400;  // a walk's length, in states, then it gives up
constexpr size_t kWalkText = 96;     // and in characters
constexpr size_t kRepeatRounds = 2;  // beyond the repeat's minimum
constexpr size_t kCharactersPerSet = 4;
constexpr size_t kAlphabet = 16;
// A suffix the body of a repeat seldom takes makes the search fail late: an end, a character
// that few sets hold, a line end, and a word character for the patterns ending in \b.
constexpr std::string_view kSuffixes[] = {"", "!", "\n", "_"};

// A small generator whose sequence is the same on every machine, which the standard library's
// distributions do not promise.
class Choices {
 public:
  explicit Choices(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  size_t Below(size_t count) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return count == 0 ? 0 : state_ % count;
  }

 private:
  uint32_t state_;
};

const char* LiteralChars(const State* state) {
  return reinterpret_cast<const char*>(static_cast<const re::re_literal*>(state) + 1);
}

// Up to limit characters that a state matching one character takes, preferred ones first.
std::string CharactersOf(const State* state, size_t limit) {
  std::string taken;
  auto takes = [state](unsigned char c) {
    switch (state->type) {
      case re::syntax_element_literal:
        return static_cast<unsigned char>(LiteralChars(state)[0]) == c;
      case re::syntax_element_set:
        return static_cast<const re::re_set*>(state)->_map[c] != 0;
      case re::syntax_element_wild:
        return c != '\n' && c != '\r';
      default:
        return c == 'a';  // a wide set or a combining sequence: a guess
    }
  };
  for (const char c : kPreferred) {
    if (taken.size() < limit && takes(static_cast<unsigned char>(c))) taken += c;
  }
  for (int c = 1; c < 256 && taken.empty(); ++c) {
    if (takes(static_cast<unsigned char>(c))) taken += static_cast<char>(c);
  }
  return taken;
}

bool MatchesOneCharacter(const State* state) {
  switch (state->type) {
    case re::syntax_element_literal:
      return static_cast<const re::re_literal*>(state)->length == 1;
    case re::syntax_element_set:
    case re::syntax_element_long_set:
    case re::syntax_element_wild:
    case re::syntax_element_combining:
      return true;
    default:
      return false;
  }
}

// Collects candidates without repeats, in the order they are first added.
class CandidateList {
 public:
  void Add(std::string prefix, std::string pump) {
    if (pump.empty()) return;
    if (seen_.insert({prefix, pump}).second) list_.push_back({std::move(prefix), std::move(pump)});
  }
  const std::vector<std::pair<std::string, std::string>>& List() const { return list_; }

 private:
  std::set<std::pair<std::string, std::string>> seen_;
  std::vector<std::pair<std::string, std::string>> list_;
};

// One walk through the program: a text that the pattern could match, as far as assertions,
// anchors and back-references allow, and the places where the repeats it met began and ended
// their rounds.
class Walk {
 public:
  Walk(const boost::regex& pattern, uint32_t seed, CandidateList& candidates)
      : choices_(seed), candidates_(candidates) {
    const State* state = pattern.get_first_state();
    bool returning = false;  // reached a repeat by the jump at its body's end
    for (size_t steps = 0; state && steps < kWalkStates && text_.size() < kWalkText; ++steps) {
      const bool back = returning;
      returning = false;
      state = Step(state, back, returning);
    }
  }

  const std::string& Text() const { return text_; }

 private:
  struct Rounds {
    size_t left = 0;
    std::vector<size_t> starts;  // where each round began; the first is the repeat's entry
  };

  const State* Step(const State* state, bool back, bool& returning) {
    switch (state->type) {
      case re::syntax_element_startmark:
        if (OpensAssertion(state)) {
          // A look-ahead's body reads the text that follows; half the walks take it as if it
          // were matched, for the repeats inside. A look-behind's reads what came before.
          if (OpensLookBehind(state) || choices_.Below(2)) return EndMarkOf(state)->next.p;
          return state->next.p->next.p;
        }
        if (OpensAtomicGroup(state)) return state->next.p->next.p;
        if (BraceIndex(state) > 0) groupStart_[BraceIndex(state)] = text_.size();
        return state->next.p;
      case re::syntax_element_endmark:
        if (BraceIndex(state) > 0 && groupStart_.count(BraceIndex(state))) {
          const size_t start = groupStart_[BraceIndex(state)];
          groupText_[BraceIndex(state)] = text_.substr(start);
        }
        return state->next.p;
      case re::syntax_element_literal:
        text_.append(LiteralChars(state), static_cast<const re::re_literal*>(state)->length);
        return state->next.p;
      case re::syntax_element_set:
      case re::syntax_element_long_set:
      case re::syntax_element_wild:
      case re::syntax_element_combining: {
        const std::string taken = CharactersOf(state, 3);
        text_ += taken[choices_.Below(taken.size())];
        return state->next.p;
      }
      case re::syntax_element_start_line:
        if (!text_.empty() && text_.back() != '\n') text_ += '\n';
        return state->next.p;
      case re::syntax_element_backref: {
        const auto found = groupText_.find(BraceIndex(state));
        if (found != groupText_.end()) text_ += found->second;
        return state->next.p;
      }
      case re::syntax_element_alt:
        return choices_.Below(2) ? state->next.p : JumpTarget(state);
      case re::syntax_element_jump:
        returning = EndsRepeatBody(state);
        return JumpTarget(state);
      case re::syntax_element_match:
      case re::syntax_element_accept:
      case re::syntax_element_fail:
        return nullptr;
      default:
        if (IsRepeat(state)) return Repeat(state, back);
        return state->next.p;  // anchors, \b, \G, case changes, calls, verbs
    }
  }

  const State* Repeat(const State* state, bool back) {
    const auto* repeat = static_cast<const re::re_repeat*>(state);
    Rounds& rounds = rounds_[state];
    if (!back) {
      // At least one round, so that the body's text is seen.
      const size_t least = repeat->min > 0 ? repeat->min : 1;
      size_t count = least + choices_.Below(kRepeatRounds + 1);
      if (count > repeat->max) count = repeat->max;
      rounds = Rounds{count, {}};
    }
    rounds.starts.push_back(text_.size());
    if (rounds.left > 0 && rounds.starts.size() <= 64) {
      --rounds.left;
      return state->next.p;
    }
    Offer(state, rounds);
    return JumpTarget(state);
  }

  // What the repeat's rounds made: the text before it, and its body's text as the part to
  // repeat.
  void Offer(const State* state, const Rounds& rounds) {
    if (rounds.starts.size() < 2) return;
    const size_t entry = rounds.starts.front();
    const std::string prefix = text_.substr(0, entry);
    candidates_.Add(prefix, text_.substr(entry, rounds.starts[1] - entry));
    if (rounds.starts.size() > 2) candidates_.Add(prefix, text_.substr(entry));
    if (MatchesOneCharacter(state->next.p)) {
      for (const char c : CharactersOf(state->next.p, kCharactersPerSet)) {
        candidates_.Add(prefix, std::string(1, c));
      }
    }
  }

  Choices choices_;
  CandidateList& candidates_;
  std::string text_;
  std::unordered_map<const State*, Rounds> rounds_;
  std::unordered_map<int, size_t> groupStart_;
  std::unordered_map<int, std::string> groupText_;
};

}  // namespace

std::string PumpedText::Text(size_t count) const {
  std::string text;
  text.reserve(Length(count));
  text += prefix;
  for (size_t i = 0; i < count; ++i) text += pump;
  text += suffix;
  return text;
}

std::string PatternAlphabet(const boost::regex& pattern) {
  std::string alphabet;
  auto add = [&alphabet](char c) {
    if (alphabet.size() < kAlphabet && alphabet.find(c) == std::string::npos) alphabet += c;
  };
  for (const State* state = pattern.get_first_state(); state; state = state->next.p) {
    if (state->type == re::syntax_element_literal) {
      const auto length = static_cast<const re::re_literal*>(state)->length;
      for (unsigned i = 0; i < length; ++i) add(LiteralChars(state)[i]);
    } else if (MatchesOneCharacter(state)) {
      for (const char c : CharactersOf(state, kCharactersPerSet)) add(c);
    }
  }
  return alphabet;
}

std::vector<PumpedText> FreezeCandidates(const boost::regex& pattern, size_t limit) {
  CandidateList candidates;
  std::vector<std::string> walks;
  for (uint32_t seed = 1; seed <= kWalks; ++seed) {
    walks.push_back(Walk(pattern, seed, candidates).Text());
  }
  for (const char c : PatternAlphabet(pattern)) candidates.Add("", std::string(1, c));
  for (const std::string& walk : walks) candidates.Add("", walk);
  // For a pattern that matches no character at all, or names none of these.
  for (const char* common : {"a", " ", "\n"}) candidates.Add("", common);

  std::vector<PumpedText> texts;
  for (const auto& [prefix, pump] : candidates.List()) {
    for (const std::string_view suffix : kSuffixes) {
      if (texts.size() == limit) return texts;
      texts.push_back({prefix, pump, std::string(suffix)});
    }
  }
  return texts;
}

}  // namespace Velmoric
