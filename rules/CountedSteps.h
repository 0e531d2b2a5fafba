// An iterator over a text that counts every step the regex library takes with it, and stops
// the search by throwing once a budget is spent. The library's matcher moves, reads or compares
// its position at every state it tries and at every place it starts from, so a search that
// never returns spends any budget; one that returns spends a share of its complexity limit.
#ifndef VELMORIC_RULES_COUNTEDSTEPS_H
#define VELMORIC_RULES_COUNTEDSTEPS_H

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace Velmoric {

struct StepBudget {
  uint64_t left = 0;
  bool spent = false;   // thrown once; the library's own unwinding after it runs uncounted
  uint64_t states = 0;  // the library's states, for searches that count them
};

// Thrown through the library when the budget is spent; the library unwinds its own states on
// any exception, as it does on its own errors, and that unwinding must not throw again.
struct StepsSpent {};

// Random access, as a std::string's iterator is, so the library takes the same paths.
class CountedStep {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountedStep() = default;
  CountedStep(const char* at, StepBudget* budget) : at_(at), budget_(budget) {}

  reference operator*() const { return Step(), *at_; }
  reference operator[](difference_type n) const { return Step(), at_[n]; }
  CountedStep& operator++() { return Step(), ++at_, *this; }
  CountedStep operator++(int) {
    CountedStep before = *this;
    ++*this;
    return before;
  }
  CountedStep& operator--() { return Step(), --at_, *this; }
  CountedStep operator--(int) {
    CountedStep before = *this;
    --*this;
    return before;
  }
  CountedStep& operator+=(difference_type n) { return Step(), at_ += n, *this; }
  CountedStep& operator-=(difference_type n) { return Step(), at_ -= n, *this; }
  friend CountedStep operator+(CountedStep it, difference_type n) { return it += n; }
  friend CountedStep operator+(difference_type n, CountedStep it) { return it += n; }
  friend CountedStep operator-(CountedStep it, difference_type n) { return it -= n; }
  friend difference_type operator-(const CountedStep& a, const CountedStep& b) {
    return a.Step(), a.at_ - b.at_;
  }
  friend bool operator==(const CountedStep& a, const CountedStep& b) {
    return a.Step(), a.at_ == b.at_;
  }
  friend bool operator!=(const CountedStep& a, const CountedStep& b) { return !(a == b); }
  friend bool operator<(const CountedStep& a, const CountedStep& b) {
    return a.Step(), a.at_ < b.at_;
  }
  friend bool operator>(const CountedStep& a, const CountedStep& b) { return b < a; }
  friend bool operator<=(const CountedStep& a, const CountedStep& b) { return !(b < a); }
  friend bool operator>=(const CountedStep& a, const CountedStep& b) { return !(a < b); }

  const char* At() const { return at_; }

 private:
  void Step() const {
    // A default-constructed iterator, which the library keeps in unmatched groups, has no
    // budget; it is only ever compared.
    if (!budget_ || budget_->spent) return;
    if (budget_->left == 0) {
      budget_->spent = true;
      throw StepsSpent{};
    }
    --budget_->left;
  }

  const char* at_ = nullptr;
  StepBudget* budget_ = nullptr;
};

}  // namespace Velmoric

#endif
