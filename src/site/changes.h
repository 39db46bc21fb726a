// What changed between a roster from before an operation and the roster now, player by
// player, from the pairs of the diff command: ratings, ages and contracts of the players in
// both, and the players who left a team or arrived.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "site/league.h"

namespace qvr::site {

// A rise in overall rating large enough to be listed on its own. It is only a rise: which
// players broke through the development itself says, in its list of breakthroughs.
inline constexpr int kBigRise = 5;

// A player found in both rosters: in the same slot under the same name, or under a name each
// roster holds once, in another slot.
struct PlayerChange {
  size_t oldRecord = 0;  // in the roster before
  PlayerRef now;
  int ratingBefore = 0;
  int ratingAfter = 0;
  int Rise() const { return ratingAfter - ratingBefore; }
};

// A player who is in only one of the two rosters' teams, or in another team now.
struct Move {
  std::optional<size_t> oldRecord;  // nothing: he arrived
  std::optional<PlayerRef> now;     // nothing: he left
  std::optional<size_t> fromTeam;   // team indexes from 0
  std::optional<size_t> toTeam;
};

struct Changes {
  std::string summary;                 // the diff command's summary line, which counts records
  bool same = false;                   // whether the two rosters hold the same bytes
  std::vector<PlayerChange> players;   // everyone in both, in the order of the roster now
  size_t changed = 0;                  // of `players`, those whose records differ in any byte
  std::vector<size_t> gains;           // indexes into `players`: every rise, biggest first
  std::vector<size_t> losses;          // every fall, biggest first
  size_t risen = 0;                    // players rated higher: as many as `gains`
  size_t fallen = 0;                   // players rated lower: as many as `losses`
  std::vector<size_t> bigRises;        // every rise of kBigRise or more, biggest first
  std::vector<size_t> ageOrContract;   // everyone whose age or contract changed, roster order
  std::vector<Move> moves;             // departures and arrivals, in the order of the roster now
  size_t arrived = 0, left = 0, changedTeams = 0;  // of `moves`
};

// With `league.before`, or else the last kept season: one of them must be there.
Changes CompareRosters(const SiteLeague& league);

// The record of the roster before that `oldRecord` names, as a player.
TRosPlayer OldPlayer(const SiteLeague& league, size_t oldRecord);

}  // namespace qvr::site
