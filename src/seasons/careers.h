// Players followed from season to season by their names as stored and what their records hold,
// so that each has one career however often he moved, and a player who cannot be told from
// another never joins his.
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
  // By career: the careers of players of his name whom the records could not tell from him in
  // some season, so that their seasons may be on each other's pages; ascending, mostly none.
  std::vector<std::vector<size_t>> namesakes;
};

// How far a player's record of now is like his record of `apart` seasons before (0: the same
// season): 0, he is not that player (another nationality, hand or height, or an age he cannot
// have come to: a year older or younger a season, and a year either way besides); 1, he could
// be; 2, he could be and plays the same position. Nothing the league does changes the first
// three; a commissioner may move a player to another position.
enum class Likeness { Other = 0, Could = 1, Likely = 2 };
Likeness LikenessOf(const TRosPlayer& then, const TRosPlayer& now, size_t apart);
// The first three alone: whether the records can be of one player whatever his age says, as
// in his own roster slot, where a roster put back to an earlier state has him younger.
bool FixedFieldsAgree(const TRosPlayer& then, const TRosPlayer& now);

// Pairs players of one name with careers of that name, `likeness[i][j]` saying how far player i
// is like the last record of career j. A player joins a career when it is the one career he
// could be and he is the one player who could be it; failing that, the same among those alike
// in position. `paired` holds a career for each player paired already (kNoCareer: none), and
// gets the pairs made. A paired player still counts as one who could be another career.
void PairNamesakes(const std::vector<std::vector<Likeness>>& likeness, std::vector<size_t>& paired);

// Follows the players of `seasons`, given in season order. A player is known by his name as
// stored, all 22 bytes, as the diff command knows a database record that moved, and by what his
// record holds (LikenessOf): in the same roster slot as the season before under the same name
// he is the same player when their fixed fields agree; elsewhere (another team, or back after a season away)
// the players and careers of his name are paired by PairNamesakes, which follows a player who
// left and came back too. A player who cannot be told apart from another so starts a career of
// his own rather than join someone else's, and both careers name each other as namesakes.
Careers FollowCareers(std::span<const SeasonPlayers> seasons);

}  // namespace qvr::seasons
