// The program's one random sequence: a 32-bit linear congruential generator that starts at
// state 0 and is never seeded, so every run reproduces the same draws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace qvr {

class Random {
  // The steps of the sequence, first: the draws below are made from them.
  static constexpr uint32_t kTimes = 134775813u;

  static uint32_t Scaled(uint32_t state, uint32_t n) { return static_cast<uint32_t>((uint64_t{state} * n) >> 32); }

  // k + 1 steps of the sequence at once: the state times `times` plus `plus`, modulo 2^32.
  struct Step {
    uint32_t times;
    uint32_t plus;
  };
  template <size_t count>
  static constexpr std::array<Step, count> Steps() {
    std::array<Step, count> steps{};
    Step step{1u, 0u};
    for (Step& next : steps) next = step = {step.times * kTimes, step.plus * kTimes + 1u};
    return steps;
  }
  template <size_t count>
  static constexpr std::array<Step, count> kSteps = Steps<count>();

 public:
  Random() = default;
  // The sequence resumed where another run of it left off (state()).
  explicit Random(uint32_t state) : state_(state) {}

  // R(n): an integer from 0 to n - 1. R(0) and R(1) give 0 but still advance the state.
  uint32_t Draw(uint32_t n) {
    state_ = state_ * kTimes + 1u;
    return Scaled(state_, n);
  }

  // The next `count` draws of R(n), each handed to `use(k, drawn)` for k = 0 ... count - 1, as
  // that many calls of Draw(n) give them, and the state left where they leave it. Each state is
  // worked out from the present one in a single step, not from the state before it, so that the
  // draws need not wait for each other as Draw's must.
  template <size_t count, class Use>
  void DrawEach(uint32_t n, Use&& use) {
    DrawEachOf(n, use, std::make_index_sequence<count>());
    state_ = state_ * kSteps<count>[count - 1].times + kSteps<count>[count - 1].plus;
  }

  // R(n), then R(m) only when the first was below `below`, giving that second draw or 0, as
  // those one or two calls of Draw would, state included. Both states are made from the present
  // one and the one to end at is chosen, so nothing waits on a guess of which it is.
  uint32_t DrawWhenBelow(uint32_t n, uint32_t below, uint32_t m) {
    static constexpr Step kTwo = kSteps<2>[1];
    const uint32_t first = state_ * kTimes + 1u;
    const uint32_t second = state_ * kTwo.times + kTwo.plus;
    const bool again = Scaled(first, n) < below;
    state_ = again ? second : first;
    return again ? Scaled(second, m) : 0u;
  }

  uint32_t state() const { return state_; }

 private:
  template <class Use, size_t... k>
  void DrawEachOf(uint32_t n, Use& use, std::index_sequence<k...>) {
    const uint32_t from = state_;
    (use(k, Scaled(from * kSteps<sizeof...(k)>[k].times + kSteps<sizeof...(k)>[k].plus, n)), ...);
  }

  uint32_t state_ = 0;
};

}  // namespace qvr
