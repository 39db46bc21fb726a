// Adopting a development: the ratings that the development wrote into its copy of the roster
// ("RERATES.ROS") taken into the roster itself, slot by slot where the slot still holds the same
// player, so that what was done to the roster since (ageing, contracts) stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "data/file_keeper.h"
#include "data/records.h"

namespace qvr {

// The bytes a development writes: the 13 skills and `ExtraRating`, `Intensity` to `ExtraRating`.
inline constexpr size_t kRatingsOffset = offsetof(TRosPlayer, Intensity);
inline constexpr size_t kRatingsSize = offsetof(TRosPlayer, ExtraRating) + 1 - kRatingsOffset;
static_assert(kRatingsSize == 14);

// A slot whose player is not the one the development rated: a player moved or signed since, or a
// slot emptied or filled.
struct LeftSlot {
  uint64_t slot;  // from 1, in the file's order
  std::string name;  // the roster's player there now, trimmed; empty for an empty slot
};

struct Adoption {
  uint64_t players = 0;  // the roster's players (slots that are not empty)
  uint64_t took = 0;     // those of them whose slot the developed file rates
  std::vector<LeftSlot> left;  // in slot order
};

// Whether the developed record rates the roster's: the same player, told by all 22 bytes of his
// name as stored. Two empty slots of the same bytes are one slot too, and take the cap at 99
// the development gives every slot.
inline bool RatesTheSamePlayer(const TRosPlayer& roster, const TRosPlayer& developed) {
  return std::memcmp(roster.Name, developed.Name, sizeof roster.Name) == 0;
}

// The developed ratings into `player`; every other byte stays.
void TakeRatings(TRosPlayer& player, const TRosPlayer& developed);

// Rewrites `roster` with the ratings of each slot of `developed` that rates the same player;
// every other byte, and each slot that holds another player now, stays as the roster has it, and
// so do the bytes after the last whole record. Nothing (and nothing read or written) when the two
// files hold a different number of records: they are not one roster and its development.
// `keeper` keeps the roster as it was; a roster that comes out as it was is not rewritten.
std::optional<Adoption> AdoptDevelopment(const std::string& developed, const std::string& roster, FileKeeper& keeper);

}  // namespace qvr
