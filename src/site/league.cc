#include "site/league.h"

#include <algorithm>
#include <cstring>
#include <set>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "data/batch.h"
#include "data/file_error.h"
#include "data/whole_file.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "data/record_file.h"
#include "reports/award_candidate.h"
#include "seasons/kept_seasons.h"
#include "seasons/season_records.h"
#include "site/breakthroughs.h"
#include "site/changes.h"
#include "site/free_agents.h"
#include "site/html.h"
#include "site/page_parts.h"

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

// The awards rank a copy of each player; the copy tells nothing of where he came from, so his
// slot is found again among the candidates as they were loaded.
bool SameCandidate(const TAwardCandidate& a, const TAwardCandidate& b) {
  return std::memcmp(a.Name, b.Name, sizeof a.Name) == 0 && std::memcmp(a.TeamName, b.TeamName, sizeof a.TeamName) == 0 &&
         a.Position == b.Position && a.GamesPlayed == b.GamesPlayed && a.Goals == b.Goals && a.Assists == b.Assists &&
         a.GoalieMinutes == b.GoalieMinutes && a.GoalsAgainst == b.GoalsAgainst && a.Shots == b.Shots &&
         a.Shutouts == b.Shutouts && a.IsRookie == b.IsRookie && a.AwardScore == b.AwardScore;
}

// The awards report's places for the season's own records: the named teams in order, each with
// its block of 50 slots, as the report reads them.
AwardPlaces RankAwards(const std::vector<TTmsTeam>& teamRecords, const std::vector<TRosPlayer>& roster) {
  AwardPlaces awards;
  const size_t named = static_cast<size_t>(
      std::count_if(teamRecords.begin(), teamRecords.end(), [](const TTmsTeam& t) { return t.TeamName[0] != 0; }));
  if (named * kSlotsPerTeam > roster.size()) {
    awards.note = "The awards need 50 roster slots for each of the " + std::to_string(named) +
                  " named teams, and the roster holds " + std::to_string(roster.size()) + ".";
    return awards;
  }
  std::vector<PlayerRef> loaded;  // each candidate's slot, in load order
  size_t block = 0;
  for (size_t t = 0; t < teamRecords.size(); ++t) {
    if (teamRecords[t].TeamName[0] == 0) continue;
    for (size_t slot = 0; slot < kSlotsPerTeam; ++slot) {
      if (!IsEmpty(roster[block * kSlotsPerTeam + slot])) loaded.push_back({block, slot});
    }
    ++block;
  }
  const std::vector<TAwardCandidate> candidates = AwardCandidatesOf(teamRecords, roster);
  awards.results = SelectAwards(candidates);
  for (const AwardResult& result : awards.results) {
    std::vector<std::optional<PlayerRef>>& players = awards.players.emplace_back();
    for (const TAwardCandidate& placed : result.placed) {
      const auto found = std::find_if(candidates.begin(), candidates.end(),
                                      [&](const TAwardCandidate& c) { return SameCandidate(c, placed); });
      players.push_back(loaded[static_cast<size_t>(found - candidates.begin())]);
    }
  }
  return awards;
}

}  // namespace

CareerLines::CareerLines(const std::vector<std::vector<seasons::CareerLine>>& careers) {
  size_t lines = 0;
  for (const auto& career : careers) lines += career.size();
  lines_.reserve(lines);
  ends_.reserve(careers.size());
  for (const auto& career : careers) {
    lines_.insert(lines_.end(), career.begin(), career.end());
    ends_.push_back(static_cast<uint32_t>(lines_.size()));
  }
}

std::vector<size_t> SiteLeague::NamesakesOf(size_t career) const {
  std::vector<size_t> others;
  const auto first = std::lower_bound(namesakes.begin(), namesakes.end(), std::pair<uint32_t, uint32_t>(career, 0));
  for (auto at = first; at != namesakes.end() && at->first == career; ++at) others.push_back(at->second);
  return others;
}

examine::LeagueFile SeasonFile(const SiteSeason& season, const std::string& name, std::string_view tail) {
  examine::LeagueFile file{name, examine::RecordKind::Roster, {}};
  const auto* bytes = reinterpret_cast<const uint8_t*>(season.roster.data());
  file.bytes.reserve(season.roster.size() * sizeof(TRosPlayer) + tail.size());
  file.bytes.assign(bytes, bytes + season.roster.size() * sizeof(TRosPlayer));
  file.bytes.insert(file.bytes.end(), tail.begin(), tail.end());
  return file;
}

examine::LeagueFile NowFile(const SiteLeague& league) { return SeasonFile(league, league.rosterName, league.nowTail); }

std::vector<std::string> SeasonPages(const std::vector<std::string>& labels) {
  std::vector<std::string> pages;
  std::set<std::string> taken;
  for (size_t i = 0; i < labels.size(); ++i) {
    std::string slug;
    for (const char c : labels[i]) {
      if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') slug += c;
      else if (c >= 'A' && c <= 'Z') slug += static_cast<char>(c - 'A' + 'a');
      else if (!slug.empty() && slug.back() != '-') slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    std::string page = "season-" + slug + ".html";
    if (slug.empty() || taken.contains(page))
      page = "season-" + (slug.empty() ? "" : slug + "-") + std::to_string(i + 1) + ".html";
    taken.insert(page);
    pages.push_back(std::move(page));
  }
  return pages;
}

namespace {

// Gives the memory freed so far back to the system, where the C library would keep what lies
// between the blocks still in use: the league is the most this command holds at once, and it
// is read after the plan and the comparison are made and done with.
void ReturnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void ReadKeptSeasons(SiteLeague& league, const std::string& leagueFolder) {
  const std::vector<seasons::KeptSeason> kept = seasons::KeptSeasons(leagueFolder);
  std::vector<std::string> labels;
  for (const seasons::KeptSeason& k : kept) labels.push_back(k.label);
  const std::vector<std::string> pages = SeasonPages(labels);
  for (size_t k = 0; k < kept.size(); ++k) {
    seasons::SeasonRecords records = seasons::ReadKeptSeason(kept[k]);
    if (!records.problem.empty()) {
      league.keptProblems.push_back(records.problem);
      continue;
    }
    SiteSeason& season = league.kept.emplace_back();
    season.label = records.label;
    season.page = pages[k];
    season.roster = std::move(records.roster);
    season.teamRecords = std::move(records.teams);
    // Scored as it was played, whatever the league scores now.
    season.scoring = records.rules.results;
    season.winners = std::move(records.winners);
    if (!records.winnersProblem.empty())
      league.keptProblems.push_back("The winners entered for season " + records.label + " cannot all be read (" +
                                    records.winnersProblem + "); the lines before it are shown.");
    if (!records.rulesProblem.empty())
      league.keptProblems.push_back("The rules kept with season " + records.label + " cannot be read (" +
                                    records.rulesProblem + "); its results are scored " +
                                    seasons::ScoringText(season.scoring) + ".");
    FillSeason(season);
  }
}

// The bytes of a player's season figures: games to point streak, and hits.
bool SameFigures(const TRosPlayer& a, const TRosPlayer& b) {
  constexpr size_t from = offsetof(TRosPlayer, GamesPlayed), to = offsetof(TRosPlayer, Reserved67);
  const auto* x = reinterpret_cast<const char*>(&a);
  const auto* y = reinterpret_cast<const char*>(&b);
  return std::memcmp(x + from, y + from, to - from) == 0 && a.Hits == b.Hits;
}

bool NoFigures(const TRosPlayer& p) {
  TRosPlayer none = p;
  std::memset(reinterpret_cast<char*>(&none) + offsetof(TRosPlayer, GamesPlayed), 0,
              offsetof(TRosPlayer, Reserved67) - offsetof(TRosPlayer, GamesPlayed));
  none.Hits = 0;
  return SameFigures(p, none);
}

// Between keeping a season and the first game of the next, the roster still holds the season
// kept: every player's figures are his figures of then, or none for a player who was not there.
bool HoldsLastKeptSeason(const SiteLeague& league) {
  if (league.kept.empty()) return false;
  const size_t last = league.kept.size() - 1;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    for (size_t s = 0; s < league.teams[t].slots; ++s) {
      const TRosPlayer& p = league.At({t, s});
      if (IsEmpty(p)) continue;
      const auto& lines = league.careers[league.CareerAt({t, s})];
      const auto then = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.season == last; });
      if (then == lines.end() ? !NoFigures(p) : !SameFigures(p, league.kept[last].roster[then->record])) return false;
    }
  }
  return true;
}

void FollowCareers(SiteLeague& league) {
  std::vector<seasons::SeasonPlayers> players;
  for (size_t s = 0; s <= league.NowIndex(); ++s) {
    const SiteSeason& season = league.Season(s);
    players.push_back({season.roster, season.teamRecords.size()});
  }
  seasons::Careers careers = seasons::FollowCareers(players);
  const auto narrowed = [](const std::vector<size_t>& careerOf) {
    std::vector<uint32_t> narrow(careerOf.size());
    for (size_t r = 0; r < careerOf.size(); ++r)
      narrow[r] = careerOf[r] == seasons::kNoCareer ? SiteSeason::kNone : static_cast<uint32_t>(careerOf[r]);
    return narrow;
  };
  for (size_t s = 0; s < league.kept.size(); ++s) league.kept[s].careerOf = narrowed(careers.careerOf[s]);
  league.careerOf = narrowed(careers.careerOf.back());
  league.careers = CareerLines(careers.lines);
  for (size_t c = 0; c < careers.namesakes.size(); ++c) {
    for (const size_t other : careers.namesakes[c])
      league.namesakes.emplace_back(static_cast<uint32_t>(c), static_cast<uint32_t>(other));
  }
  league.nowOwnSeason = !HoldsLastKeptSeason(league);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// A few lines of the league's own; anything larger is no such file.
std::string ReadSmallText(const std::string& path, const char* what) {
  std::optional<std::string> text = ReadWholeFile(path, 256 * 1024);
  if (!text) throw FileError(std::string("The file is too large to be ") + what, path);
  return std::move(*text);
}

// Each line's team by its name as the site shows it, or its abbreviation, in any case.
void ReadManagers(SiteLeague& league, const std::string& path) {
  std::string problem;
  const std::vector<seasons::Winner> lines =
      seasons::ReadColonLines(ReadSmallText(path, "a list of managers"), "Team name: General manager", problem);
  league.managers.assign(league.teams.size(), {});
  for (const seasons::Winner& line : lines) {
    bool found = false;
    for (size_t t = 0; t < league.teams.size(); ++t) {
      if (SameLetters(line.trophy, PlainTeamName(league, t)) ||
          (!TrimmedField(league.teams[t].abbrev).empty() && SameLetters(line.trophy, LeagueUtf8(TrimmedField(league.teams[t].abbrev))))) {
        league.managers[t] = line.name;
        found = true;
      }
    }
    if (!found) league.managersProblems.push_back("The managers file names \"" + line.trophy + "\", no team of the league.");
  }
  if (!problem.empty()) league.managersProblems.push_back("The managers file cannot all be read: " + problem + ".");
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) { return SameLetters(a, b); }

void FillSeason(SiteSeason& season) {
  season.teams = TeamsOf(season.teamRecords, season.roster.size());
  const size_t covered = std::min(season.teamRecords.size() * kSlotsPerTeam, season.roster.size());
  season.recordsBeyondTeams = season.roster.size() - covered;
  season.awards = RankAwards(season.teamRecords, season.roster);
}

SiteLeague LoadSiteLeague(const SiteInput& input) {
  ReturnFreedMemory();
  SiteLeague league;
  league.rosterName = FileNameOfPath(input.roster);
  const std::string ownTeams = LeagueFileOf(input.roster, ".tms");
  const std::string teams = input.teams.value_or(ownTeams);
  // A roster of a name of its own, such as the development's RERATES.ROS, is the league's whose
  // team file it is read with.
  const std::string named = teams == ownTeams ? input.roster : teams;
  league.title = input.title.empty() ? FileNameOfPath(ReplaceExtension(named, "")) : input.title;
  league.scoring = input.results;
  league.teamRecords = LoadAllRecords<TTmsTeam>(teams).records;
  WorkingCopy<TRosPlayer> roster = LoadAllRecords<TRosPlayer>(input.roster);
  league.roster = std::move(roster.records);
  league.nowTail = std::move(roster.tail);
  FillSeason(league);
  if (input.history) ReadKeptSeasons(league, FolderOfPath(input.roster));
  FollowCareers(league);
  // The database is opened in its turn, and read once the changes are found: the comparison
  // and the players' records of both rosters are let go of before it takes its memory.
  std::optional<RecordReader> database;
  if (input.database) database.emplace(*input.database, sizeof(TDrsPlayer));
  if (input.before) {
    league.before = examine::ReadLeagueFile(*input.before, examine::RecordKind::Roster);
    league.beforeName = FileNameOfPath(*input.before);
  }
  // Without a roster from before, the last kept season's, read already, is the one compared with.
  if (league.before || !league.kept.empty()) league.changes = std::make_shared<const Changes>(CompareRosters(league));
  ReturnFreedMemory();
  if (database) {
    FreeAgents& pool = league.database.emplace();
    // Room for every record, of which only those kept take memory.
    pool.players.reserve(static_cast<size_t>(database->count()));
    for (std::span<TDrsPlayer> piece = database->ReadPiece<TDrsPlayer>(); !piece.empty();
         piece = database->ReadPiece<TDrsPlayer>()) {
      for (const TDrsPlayer& record : piece) {
        if (IsEmpty(record)) continue;
        if (record.UsedFlag == 0) pool.players.push_back(record.Player);
        else if (record.UsedFlag == kUsedPlayer) ++pool.used;
      }
    }
    database->Tail();
    league.databaseName = FileNameOfPath(*input.database);
    FollowFreeAgents(league);
  }
  if (input.breakthroughs) league.breakthroughs = ReadBreakthroughs(*input.breakthroughs, league);
  if (input.managers) ReadManagers(league, *input.managers);
  if (input.note) league.note = ReadSmallText(*input.note, "a note for the front page");
  return league;
}

}  // namespace qvr::site
