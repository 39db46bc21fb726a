// The retirement candidates of a roster: every player of 34 or more may retire, demand a
// trade, try free agency or stay for his team; one sentence each goes to "Retirees.txt".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/file_keeper.h"
#include "data/random.h"
#include "data/records.h"

namespace qvr {

inline constexpr const char* kRetireesFileName = "Retirees.txt";

enum RetireOutcome : uint8_t { Retires = 1, DemandsTrade = 2, TriesFreeAgency = 3, StaysForTeam = 4 };

struct TRetiree {
  char Name[22];
  uint8_t Age;
  char TeamName[10];
  uint8_t Outcome;  // a RetireOutcome
};

using TeamBlock = std::array<TRosPlayer, kSlotsPerTeam>;
using RetireeBlock = std::array<TRetiree, kSlotsPerTeam>;

// Everything one run looks at. Teams and roster blocks are numbered from 0 and matched by
// position; there may be any number of either.
struct RetireData {
  std::vector<TTmsTeam> RetireTeams;    // the team records whose name does not begin with a 0 byte
  std::vector<TeamBlock> RetireRoster;  // one whole 50-slot block of the roster per team
  std::vector<RetireeBlock> RetireList; // what each slot decided (an entry is used when it has a name)
  uint8_t SeasonGames = 0;

  // The games team t played: the true sum of its three results, never wrapped to a byte; 0
  // for a block with no team record.
  int TeamGames(size_t team) const;
};

// Reads the team file of `roster`'s base name and the roster itself. Nothing of an earlier run
// remains.
RetireData LoadRetireData(const std::string& roster);

// Whether player `p` of team block `team` thinks about ending his career. Draws for the
// players whose statistics decide it.
bool IsRetireCandidate(const TRosPlayer& p, size_t team, const RetireData& data, Random& random);

// Whether slot `slot` (0..49) of team `team` holds a skater among the team's five best.
bool IsTopFiveSkater(size_t slot, size_t team, const RetireData& data);

// Records the outcome of slot `slot` of team `team`, replacing an earlier one.
void AddRetiree(RetireData& data, size_t slot, size_t team, const char (&teamName)[10], RetireOutcome outcome);

// Writes the sentences of every team with a team record, team by team, into `outputPath`;
// `keeper` keeps an earlier file of that name.
void WriteRetirees(const RetireData& data, const std::string& outputPath, FileKeeper& keeper);

// The whole operation on `roster` for a season of `seasonGames` games (1..255); "Retirees.txt"
// is written to `outputPath`, created anew.
void FindRetirees(const std::string& roster, uint8_t seasonGames, const std::string& outputPath, Random& random,
                  FileKeeper& keeper);

}  // namespace qvr
