// The program's one random sequence: a 32-bit linear congruential generator that starts at
// state 0 and is never seeded, so every run reproduces the same draws.
#pragma once

#include <cstdint>

namespace qvr {

class Random {
 public:
  // R(n): an integer from 0 to n - 1. R(0) and R(1) give 0 but still advance the state.
  uint32_t Draw(uint32_t n) {
    state_ = state_ * 134775813u + 1u;
    return static_cast<uint32_t>((uint64_t{state_} * n) >> 32);
  }

  uint32_t state() const { return state_; }

 private:
  uint32_t state_ = 0;
};

}  // namespace qvr
