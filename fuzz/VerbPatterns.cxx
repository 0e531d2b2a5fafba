// The grammar of the verb patterns.
#include "fuzz/VerbPatterns.h"

#include <iterator>

namespace Velmoric {

namespace {

// Takes the array by reference, so N comes from the table itself: an entry added to a table joins
// the choices at once, and passing a mere pointer does not compile.
template <class T, size_t N>
constexpr size_t Count(const T (&)[N]) {
  return N;
}

const char* const kVerbs[] = {"(*SKIP)", "(*PRUNE)",  "(*COMMIT)",
                              "(*THEN)", "(*ACCEPT)", "(*FAIL)"};
const char* const kAtoms[] = {"a", "b", ".", "[ab]", "\\n", "ab", "a*", "\\w"};
const char* const kZeroWidth[] = {"^", "$", "\\b", "\\B", "\\A", "\\z", "\\G", "\\K", ""};
const char* const kOpeners[] = {"(", "(?:", "(?>", "(?=", "(?!", "(?<=", "(?<!", "(?|"};
const char* const kConditions[] = {"(?(1)", "(?(?=a)", "(?(?!a)", "(?(?<=a)", "(?(R)"};
const char* const kCalls[] = {"(?1)", "(?2)", "(?R)", "(?-1)", "\\1", "\\2"};
// Four of the 18 entries are empty, so remainders 0 to 3 leave an item unrepeated.
const char* const kRepeats[] = {"",    "",   "",   "",   "*",  "+",  "?",  "{1}", "{0,2}",
                                "{2}", "*?", "+?", "??", "*+", "++", "?+", "{0}", "{1,}?"};
const char kTextBytes[] = {'a', 'b', '\n', ' '};

constexpr int kDepth = 3;
constexpr size_t kMaxText = 6;

class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // The next choice among n; 0 once the input is spent.
  size_t Take(size_t n) { return at_ < size_ ? data_[at_++] % n : 0; }
  bool Spent() const { return at_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

std::string Alternation(Choices& choices, int depth);

// The last three of the seven choices nest and lower depth by one; at depth 0 only the first four
// remain, which ends the recursion.
std::string Item(Choices& choices, int depth) {
  std::string item;
  switch (choices.Take(depth > 0 ? 7 : 4)) {
    case 0:
      item = kVerbs[choices.Take(Count(kVerbs))];
      break;
    case 1:
      item = kAtoms[choices.Take(Count(kAtoms))];
      break;
    case 2:
      item = kZeroWidth[choices.Take(Count(kZeroWidth))];
      break;
    case 3:
      item = kCalls[choices.Take(Count(kCalls))];
      break;
    case 4:
    case 5:
      item = kOpeners[choices.Take(Count(kOpeners))] + Alternation(choices, depth - 1) + ")";
      break;
    default:
      item = kConditions[choices.Take(Count(kConditions))] + Alternation(choices, depth - 1) + "|" +
             Alternation(choices, depth - 1) + ")";
      break;
  }
  return item + kRepeats[choices.Take(Count(kRepeats))];
}

std::string Sequence(Choices& choices, int depth) {
  std::string sequence;
  // Asks for one to four items, but a spent input stops the loop, even before the first item: a
  // sequence may be empty.
  for (size_t n = 1 + choices.Take(4); n > 0 && !choices.Spent(); --n) {
    sequence += Item(choices, depth);
  }
  return sequence;
}

std::string Alternation(Choices& choices, int depth) {
  std::string alternation = Sequence(choices, depth);
  // A spent input answers 0, which would read as a wish for another branch; the Spent test after
  // it keeps empty branches from being added.
  for (int n = 0; n < 2 && choices.Take(3) == 0 && !choices.Spent(); ++n) {
    alternation += "|" + Sequence(choices, depth);
  }
  return alternation;
}

}  // namespace

// For example, the bytes 1, 1, 0, 1, 2, 4 give the text "b" and the pattern ".*": one text byte,
// then one item, made of the third atom and the fifth repeat.
VerbCase MakeVerbCase(const uint8_t* data, size_t size) {
  Choices choices(data, size);
  VerbCase verbCase;
  for (size_t n = choices.Take(kMaxText + 1); n > 0; --n) {
    verbCase.text += kTextBytes[choices.Take(sizeof kTextBytes)];
  }
  verbCase.pattern = Alternation(choices, kDepth);
  return verbCase;
}

}  // namespace Velmoric
