#include "site/league.h"

#include <algorithm>
#include <cstring>

#include "data/batch.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "reports/award_candidate.h"

namespace qvr::site {

namespace {

std::vector<SiteTeam> TeamsOf(const std::vector<TTmsTeam>& records, size_t rosterRecords) {
  std::vector<SiteTeam> teams;
  teams.reserve(records.size());
  for (size_t t = 0; t < records.size(); ++t) {
    const TTmsTeam& r = records[t];
    SiteTeam team;
    team.name = RawText(r.TeamName, sizeof r.TeamName);
    team.abbrev = RawText(r.TeamAbbrev, sizeof r.TeamAbbrev);
    std::copy(std::begin(r.TeamResults), std::end(r.TeamResults), team.results.begin());
    team.first = std::min(t * kSlotsPerTeam, rosterRecords);
    team.slots = std::min(kSlotsPerTeam, rosterRecords - team.first);
    teams.push_back(std::move(team));
  }
  return teams;
}

// The awards report ranks a copy of each player; the copy tells nothing of where he came
// from, so his slot is found again among the candidates as they were loaded.
bool SameCandidate(const TAwardCandidate& a, const TAwardCandidate& b) {
  return std::memcmp(a.Name, b.Name, sizeof a.Name) == 0 && std::memcmp(a.TeamName, b.TeamName, sizeof a.TeamName) == 0 &&
         a.Position == b.Position && a.GamesPlayed == b.GamesPlayed && a.Goals == b.Goals && a.Assists == b.Assists &&
         a.GoalieMinutes == b.GoalieMinutes && a.GoalsAgainst == b.GoalsAgainst && a.Shots == b.Shots &&
         a.Shutouts == b.Shutouts && a.IsRookie == b.IsRookie && a.AwardScore == b.AwardScore;
}

AwardPlaces RankAwards(const std::string& rosterPath, const std::vector<TTmsTeam>& teamRecords,
                       const std::vector<TRosPlayer>& roster) {
  AwardPlaces awards;
  // The awards read the roster of the team file's base name, and give the n-th named team the
  // n-th block of 50 slots; both must hold for their places to be this roster's players.
  const auto rosterId = os::IdentityOf(rosterPath);
  if (!rosterId || os::IdentityOf(LeagueFileOf(rosterPath, ".ros")) != rosterId) {
    awards.note = "The awards are ranked from the roster named " + FileNameOfPath(LeagueFileOf(rosterPath, ".ros")) +
                  ", which is not this roster.";
    return awards;
  }
  std::vector<PlayerRef> loaded;  // each candidate's slot, in load order
  size_t named = 0;
  for (const TTmsTeam& team : teamRecords) {
    if (team.TeamName[0] != 0) ++named;
  }
  if (named * kSlotsPerTeam > roster.size()) {
    awards.note = "The awards need 50 roster slots for each of the " + std::to_string(named) +
                  " named teams, and the roster holds " + std::to_string(roster.size()) + ".";
    return awards;
  }
  for (size_t block = 0; block < named; ++block) {
    for (size_t slot = 0; slot < kSlotsPerTeam; ++slot) {
      if (!IsEmpty(roster[block * kSlotsPerTeam + slot])) loaded.push_back({block, slot});
    }
  }
  const std::vector<TAwardCandidate> candidates = LoadAwardCandidates(rosterPath);
  awards.results = SelectAwards(candidates);
  for (const AwardResult& result : awards.results) {
    std::vector<std::optional<PlayerRef>>& players = awards.players.emplace_back();
    for (const TAwardCandidate& placed : result.placed) {
      const auto found = std::find_if(candidates.begin(), candidates.end(),
                                      [&](const TAwardCandidate& c) { return SameCandidate(c, placed); });
      const auto index = static_cast<size_t>(found - candidates.begin());
      // The roster is read twice. Should another program change it in between, a place whose
      // slot is not found is shown without a link rather than with a wrong one.
      players.push_back(index < loaded.size() ? std::optional(loaded[index]) : std::nullopt);
    }
  }
  return awards;
}

examine::LeagueFile RosterFile(const std::string& path, const WorkingCopy<TRosPlayer>& copy) {
  examine::LeagueFile file{path, examine::RecordKind::Roster, {}};
  const auto* bytes = reinterpret_cast<const uint8_t*>(copy.records.data());
  file.bytes.assign(bytes, bytes + copy.records.size() * sizeof(TRosPlayer));
  file.bytes.insert(file.bytes.end(), copy.tail.begin(), copy.tail.end());
  return file;
}

}  // namespace

SiteLeague LoadSiteLeague(const SiteInput& input) {
  SiteLeague league;
  league.rosterName = FileNameOfPath(input.roster);
  league.title = input.title.empty() ? FileNameOfPath(ReplaceExtension(input.roster, "")) : input.title;
  const WorkingCopy<TTmsTeam> teamFile = LoadAllRecords<TTmsTeam>(LeagueFileOf(input.roster, ".tms"));
  WorkingCopy<TRosPlayer> roster = LoadAllRecords<TRosPlayer>(input.roster);
  league.teams = TeamsOf(teamFile.records, roster.records.size());
  const size_t covered = std::min(teamFile.records.size() * kSlotsPerTeam, roster.records.size());
  league.recordsBeyondTeams = roster.records.size() - covered;
  league.awards = RankAwards(input.roster, teamFile.records, roster.records);
  if (input.database) {
    league.database = LoadAllRecords<TDrsPlayer>(*input.database).records;
    league.databaseName = FileNameOfPath(*input.database);
  }
  if (input.before) {
    league.before = examine::ReadLeagueFile(*input.before, examine::RecordKind::Roster);
    league.now = RosterFile(input.roster, roster);
    league.beforeName = FileNameOfPath(*input.before);
  }
  league.roster = std::move(roster.records);
  return league;
}

}  // namespace qvr::site
