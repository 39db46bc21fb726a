/*
 * Weighs the older players of a roster and writes one sentence for each who reaches an outcome.
 * FindRetirees loads teams and roster into one RetireData, walks the slots in order, stores an
 * outcome beside each slot and leaves the text to WriteRetirees. Team and roster block are tied
 * only by index. One Random serves the whole walk, so changing the order of slots or tests changes
 * later results.
 */
#include "ratings/retirement.h"

#include <cstring>

#include "data/paths.h"
#include "data/rating.h"
#include "data/record_file.h"
#include "data/text.h"
#include "data/text_file.h"
#include "ratings/numeric.h"

namespace qvr {

namespace {

constexpr size_t kTeamBlockSize = kSlotsPerTeam * kRosRecordSize;
static_assert(sizeof(TeamBlock) == kTeamBlockSize);

// a / b × scale, formed in the extended type and rounded; nothing when the season has no games.
int64_t RoundedShare(Extended a, int b, int scale) {
  if (b == 0) return 0;
  // Rounding comes after scaling: 70 of 80 games at scale 50 make 43.75, which becomes 44.
  return Round(a / Extended(b) * Extended(scale));
}

int Draw(Random& random, uint32_t n) { return static_cast<int>(random.Draw(n)); }

// Age raises the score; games, contract and luck lower it. A forward of 36 with 30 points in 80 of
// 80 games, 80 team games and a contract of 1 has 360 - 0 - 50 - 50 - 4 = 256 before his draw.
bool IsSkaterCandidate(const TRosPlayer& p, size_t team, const RetireData& data, Random& random) {
  if (p.GamesPlayed == 0) return true;
  if (OverallRating(p) < 55) return true;
  const int points = p.Goals + p.Assists + p.PlusMinus;
  int64_t score = 10 * int64_t{p.Age};
  // Points per game become a whole number before the 80 applies: 0.375 takes nothing, 0.75 takes
  // 80, and a negative sum can raise the score.
  score -= 80 * RoundedShare(points, p.GamesPlayed, 1);
  score -= RoundedShare(p.GamesPlayed, data.SeasonGames, 50);
  score -= RoundedShare(data.TeamGames(team), data.SeasonGames, 50);
  score -= 4 * int64_t{p.Contract};
  // Only forwards and defencemen are left to chance here.
  if (p.Position <= 2) score -= Draw(random, 15);
  else if (p.Position == kDefence) score -= Draw(random, 25);
  return score >= 238;
}

// Unlike a skater, a goalie is weighed without his overall rating or the team's games.
bool IsGoalieCandidate(const TRosPlayer& p, const RetireData& data, Random& random) {
  if (p.GamesPlayed == 0) return true;
  int64_t score = 10 * int64_t{p.Age};
  score -= RoundedShare(p.Shg, p.GamesPlayed, 50);  // a goalie's wins
  score -= RoundedShare(p.GamesPlayed, data.SeasonGames, 70);
  // R(0) and R(1) still count as draws.
  score -= Draw(random, p.Durability / 2u);
  score -= 4 * int64_t{p.Contract};
  return score >= 265;
}

}  // namespace

int RetireData::TeamGames(size_t team) const {
  if (team >= RetireTeams.size()) return 0;
  const auto& results = RetireTeams[team].TeamResults;
  return results[0] + results[1] + results[2];
}

RetireData LoadRetireData(const std::string& roster) {
  RetireData data;
  RecordReader teams(LeagueFileOf(roster, ".tms"), kTmsRecordSize);
  TTmsTeam team;
  while (!teams.AtEnd()) {
    teams.Read(team);
    // Dropping unnamed records moves later teams up an index, so the n-th named team meets the
    // n-th roster block.
    if (team.TeamName[0] != 0) data.RetireTeams.push_back(team);
  }
  // A trailing part shorter than a whole team block is never read.
  RecordReader blocks(roster, kTeamBlockSize);
  data.RetireRoster.reserve(blocks.count());
  while (!blocks.AtEnd()) blocks.Read(data.RetireRoster.emplace_back());
  return data;
}

bool IsRetireCandidate(const TRosPlayer& p, size_t team, const RetireData& data, Random& random) {
  if (p.Age < 34) return false;
  return p.Position == kGoalie ? IsGoalieCandidate(p, data, random) : IsSkaterCandidate(p, team, data, random);
}

// Counts those rated strictly higher, so equals share a rank: behind three players at 80, one at
// 79 is fourth. Goalies in the block count too.
bool IsTopFiveSkater(size_t slot, size_t team, const RetireData& data) {
  const TeamBlock& block = data.RetireRoster[team];
  const TRosPlayer& player = block[slot];
  if (player.Position == kGoalie) return false;
  const int own = OverallRating(player);
  int rank = 1;
  for (const TRosPlayer& other : block) {
    if (!IsEmpty(other) && OverallRating(other) > own) ++rank;
  }
  return rank <= 5;
}

void AddRetiree(RetireData& data, size_t slot, size_t team, const char (&teamName)[10], RetireOutcome outcome) {
  const TRosPlayer& player = data.RetireRoster[team][slot];
  TRetiree& entry = data.RetireList[team][slot];
  std::memcpy(entry.Name, player.Name, sizeof entry.Name);
  entry.Age = player.Age;
  std::memcpy(entry.TeamName, teamName, sizeof entry.TeamName);
  entry.Outcome = outcome;
}

void WriteRetirees(const RetireData& data, const std::string& outputPath, FileKeeper& keeper) {
  TextFile out(outputPath);
  for (size_t team = 0; team < data.RetireTeams.size(); ++team) {
    // There may be more teams than roster blocks; such a team still gets its blank line.
    if (team < data.RetireList.size()) {
      for (const TRetiree& entry : data.RetireList[team]) {
        if (entry.Name[0] == 0) continue;
        std::string line = TrimmedText(RawText(entry.TeamName, sizeof entry.TeamName)) + " - " +
                           TrimmedText(RawText(entry.Name, sizeof entry.Name));
        switch (entry.Outcome) {
          case Retires: line += " has decided to retire at the age of " + std::to_string(entry.Age); break;
          case DemandsTrade: line += " is unhappy and demands to be traded or he will retire"; break;
          case TriesFreeAgency: line += " is unhappy and has decided to try free agency"; break;
          case StaysForTeam: line += " is not happy with the last season, but feels the team needs him"; break;
        }
        out.WriteLine(line + ".");
      }
    }
    out.WriteLine();
  }
  out.Commit(keeper);
}

void FindRetirees(const std::string& roster, uint8_t seasonGames, const std::string& outputPath, Random& random,
                  FileKeeper& keeper) {
  RetireData data = LoadRetireData(roster);
  // Both fields must be set before the walk: the scores divide by the season's length, and
  // AddRetiree indexes RetireList unchecked.
  data.SeasonGames = seasonGames;
  data.RetireList.assign(data.RetireRoster.size(), RetireeBlock{});
  // A block without a team record is still weighed (and draws), under a name of 0 bytes.
  static constexpr char kNoTeam[10] = {};
  for (size_t team = 0; team < data.RetireRoster.size(); ++team) {
    const char(&teamName)[10] = team < data.RetireTeams.size() ? data.RetireTeams[team].TeamName : kNoTeam;
    for (size_t slot = 0; slot < kSlotsPerTeam; ++slot) {
      const TRosPlayer& p = data.RetireRoster[team][slot];
      if (!IsRetireCandidate(p, team, data, random)) continue;
      // Only a player of exactly 34, rated 58 or more, gets past this to the second draw.
      if (p.Age >= 35 || OverallRating(p) < 58) {
        AddRetiree(data, slot, team, teamName, Retires);
      } else {
        // A rating of 70 with a draw of 5 makes 75 and he retires; with 6 his contract decides,
        // and a contract of 0 records nothing here.
        const int v = OverallRating(p) + Draw(random, 40);
        if (v <= 75) AddRetiree(data, slot, team, teamName, Retires);
        else if (p.Contract == 1) AddRetiree(data, slot, team, teamName, TriesFreeAgency);
        else if (p.Contract >= 2) AddRetiree(data, slot, team, teamName, DemandsTrade);
      }
      // Comes last because it replaces any outcome chosen above, even a retirement at 40.
      if (IsTopFiveSkater(slot, team, data)) AddRetiree(data, slot, team, teamName, StaysForTeam);
    }
  }
  WriteRetirees(data, outputPath, keeper);
}

}  // namespace qvr
