// The players an award can go to: every filled roster slot of the league, with the few
// fields the awards rank by and the name of the team it was read for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"

namespace qvr {

// Plain data: a candidate is copied whole into each award it is placed in.
struct TAwardCandidate {
  char Name[22] = {};    // as stored
  uint8_t Position = 0;  // the code, not its label
  uint8_t GamesPlayed = 0;
  uint8_t Goals = 0;
  uint8_t Assists = 0;
  int16_t GoalieMinutes = 0;  // a skater's plus/minus
  int16_t GoalsAgainst = 0;   // a skater's penalty minutes
  int16_t Shots = 0;          // for a goalie, the shots he faced
  uint8_t Shutouts = 0;       // a skater's power-play goals
  char TeamName[10] = {};     // as stored
  bool IsRookie = false;
  int16_t AwardScore = 0;
  // Working field of the goalie ranking. It is wider than the stored 16-bit fields so that a
  // league of any size sums three ranks without wrapping.
  int32_t RankSum = 0;
};

// Reads the team file of `roster`'s base name and then the roster itself. Only team
// records with a name count as teams; team t gets the t-th block of 50 roster slots, and
// each filled slot becomes the next candidate, in file order.
std::vector<TAwardCandidate> LoadAwardCandidates(const std::string& roster);

// The same candidates from records read already: the named teams of `teams` in order, each
// with its block of 50 slots of `roster`, which must hold a block for each of them.
std::vector<TAwardCandidate> AwardCandidatesOf(const std::vector<TTmsTeam>& teams, const std::vector<TRosPlayer>& roster);

}  // namespace qvr
