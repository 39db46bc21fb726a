// Players followed from season to season by their names as stored, so that each has one career
// however often he moved, and a player who cannot be told from another never joins his.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "data/records.h"

namespace qvr::seasons {

inline constexpr size_t kNoCareer = SIZE_MAX;

// One season's players: the roster, of which only the teams' blocks of 50 slots hold players.
struct SeasonPlayers {
  std::span<const TRosPlayer> roster;
  size_t teams = 0;
};

struct CareerLine {
  size_t season;  // index into the seasons given
  size_t record;  // roster record of that season
};

struct Careers {
  std::vector<std::vector<CareerLine>> lines;  // by career, in order of first appearance; lines in season order
  std::vector<std::vector<size_t>> careerOf;   // by season and roster record; kNoCareer for no player
};

// Follows the players of `seasons`, given in season order. A player is known by his name as
// stored, all 22 bytes, as the diff command knows a database record that moved: in the same
// roster slot as the season before under the same name he is the same player; elsewhere his
// name must be found once in his season and belong to one career only, which follows a player
// who left and came back too. A player who cannot be told apart from another so starts a career
// of his own rather than join someone else's.
Careers FollowCareers(std::span<const SeasonPlayers> seasons);

}  // namespace qvr::seasons
