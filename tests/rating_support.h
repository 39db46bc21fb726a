// Test helpers for the code that draws: an independent restatement of the generator for
// working out expected results, a generator moved to where the next draws are the wanted ones,
// and a count of the draws a piece of work made.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "data/random.h"
#include "data/records.h"

namespace qvr::test {

// The program's generator written out again from its definition: state × 134775813 + 1,
// then the high half of state × n. Starts where a fresh program starts.
struct Lcg {
  uint32_t state = 0;
  int R(uint32_t n) {
    state = static_cast<uint32_t>(uint64_t{state} * 134775813u + 1u);
    return static_cast<int>((uint64_t{state} * n) >> 32);
  }
};

// A generator whose next draws R(n) give the wanted values, in order: (n, value) pairs.
inline Random Positioned(const std::vector<std::pair<uint32_t, uint32_t>>& draws) {
  Random random;
  for (long step = 0; step < 100'000'000; ++step) {
    Random probe = random;
    bool found = true;
    for (const auto& [n, value] : draws) {
      if (probe.Draw(n) != value) {
        found = false;
        break;
      }
    }
    if (found) return random;
    random.Draw(1);
  }
  throw std::runtime_error("no such run of draws nearby");
}

// How many draws lie between two positions of a generator (-1 when more than `limit`).
inline int DrawsMade(Random before, const Random& after, int limit = 10000) {
  for (int made = 0; made <= limit; ++made) {
    if (before.state() == after.state()) return made;
    before.Draw(1);
  }
  return -1;
}

// Sets the 13 skills (and nothing else) to one value.
inline TRosPlayer WithAllSkills(TRosPlayer player, uint8_t value) {
  for (int k = 1; k <= 13; ++k) player.Skill(k) = value;
  return player;
}

}  // namespace qvr::test
