/*
 * Gathers the filled roster slots of the named teams into one flat list of award candidates,
 * either from the league's files or from records already in memory. Both ways pair the named teams
 * in order with successive blocks of slots and build each entry through CandidateOf.
 */
#include "reports/award_candidate.h"

#include <algorithm>
#include <cstring>

#include "data/paths.h"
#include "data/record_file.h"
#include "data/records.h"
#include "data/team_table.h"
#include "reports/roster_walk.h"

namespace qvr {

namespace {

// teamName must hold at least 10 bytes, since the copy into TeamName takes that many whatever its
// length.
TAwardCandidate CandidateOf(const TRosPlayer& p, const std::string& teamName) {
  TAwardCandidate c;
  std::memcpy(c.Name, p.Name, sizeof c.Name);
  c.Position = p.Position;
  c.GamesPlayed = p.GamesPlayed;
  c.Goals = p.Goals;
  c.Assists = p.Assists;
  c.GoalieMinutes = GoalieMinutes(p);
  c.GoalsAgainst = GoalsAgainst(p);
  c.Shots = p.Shots;
  c.Shutouts = p.Ppg;
  std::memcpy(c.TeamName, teamName.data(), sizeof c.TeamName);
  c.IsRookie = IsRookie(p);
  c.AwardScore = p.AwardScore;
  return c;
}

}  // namespace

std::vector<TAwardCandidate> LoadAwardCandidates(const std::string& roster) {
  std::vector<std::string> teamNames;
  for (const TeamEntry& team : LoadTeamTable(roster)) {
    if (team.TeamName[0] != 0) teamNames.push_back(team.TeamName);
  }
  std::vector<TAwardCandidate> candidates;
  RecordReader slots(roster, kRosRecordSize);
  candidates.reserve(static_cast<size_t>(std::min<uint64_t>(slots.count(), teamNames.size() * kSlotsPerTeam)));
  for (const std::string& teamName : teamNames) {
    ReadTeamSlots(slots, [&](const TRosPlayer& slot) {
      if (!IsEmpty(slot)) candidates.push_back(CandidateOf(slot, teamName));
    });
  }
  return candidates;
}

std::vector<TAwardCandidate> AwardCandidatesOf(const std::vector<TTmsTeam>& teams, const std::vector<TRosPlayer>& roster) {
  std::vector<TAwardCandidate> candidates;
  size_t block = 0;
  for (const TTmsTeam& team : teams) {
    if (team.TeamName[0] == 0) continue;
    const std::string teamName = RawText(team.TeamName, sizeof team.TeamName);
    for (size_t s = 0; s < kSlotsPerTeam; ++s) {
      // Block 2, slot 5 is record 105; at() throws std::out_of_range when the roster is too short.
      const TRosPlayer& slot = roster.at(block * kSlotsPerTeam + s);
      if (!IsEmpty(slot)) candidates.push_back(CandidateOf(slot, teamName));
    }
    // Counts named teams only, so an unnamed record uses up no block.
    ++block;
  }
  return candidates;
}

}  // namespace qvr
