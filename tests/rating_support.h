// Test helpers for the code that draws: an independent restatement of the generator for
// working out expected results, a generator moved to where the next draws are the wanted ones,
// and a count of the draws a piece of work made.
#pragma once

#include <algorithm>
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

// The database rerate worked from its rule, draw by draw: the unassigned records of a file
// (UsedFlag 0) as the rerate writes them back.
inline std::vector<TDrsPlayer> DatabaseGrownByHand(const std::vector<TDrsPlayer>& file, Lcg& lcg) {
  std::vector<TDrsPlayer> kept;
  for (TDrsPlayer record : file) {
    if (record.UsedFlag != 0) continue;
    TRosPlayer& p = record.Player;
    int value[15];
    for (int k = 1; k <= 14; ++k) value[k] = p.Skill(k);
    if (p.Name[0] != 0) {
      const int base = p.Age <= 18 ? 4 : p.Age == 19 ? 3 : p.Age == 20 ? 2 : 1;
      for (int k = 1; k <= 11; ++k) value[k] += lcg.R(static_cast<uint32_t>(base)) + 1;
      for (int k = 12; k <= 13; ++k) {
        if (lcg.R(100) < 50) value[k] += lcg.R(5);
      }
      for (int k = 1; k <= 13; ++k) value[k] = value[k] > 95 ? 96 : value[k];
      if (p.Position == 4) value[10] = value[11] = 0;
    }
    for (int k = 1; k <= 14; ++k) p.Skill(k) = static_cast<uint8_t>(std::min(value[k], 99));
    kept.push_back(record);
  }
  return kept;
}

}  // namespace qvr::test
