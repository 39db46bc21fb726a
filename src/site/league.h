// The league as the site shows it, read once before any page is made: this season and every
// kept one, the players' careers across them, the free-agent pool and the roster from before.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/records.h"
#include "examine/league_file.h"
#include "reports/awards.h"
#include "seasons/careers.h"
#include "seasons/season_rules.h"
#include "seasons/season_winners.h"

namespace qvr::site {

using seasons::ResultScoring;

// What the command names: the roster, and the files it found or was given beside it.
struct SiteInput {
  std::string roster;
  std::string title;                         // empty: the base name of the roster, or of the team file read with it
  std::optional<std::string> before;         // a roster from before an operation
  std::optional<std::string> database;       // the player database for the free-agent pool
  std::optional<std::string> teams = {};     // the team file; nothing: the roster's own
  std::optional<std::string> breakthroughs = {};  // the development's list of breakthroughs
  ResultScoring results = {};
  bool history = true;  // the seasons kept beside the roster, when there are any
  std::optional<std::string> managers = {};  // lines "Team name: General manager"
  std::optional<std::string> note = {};      // the commissioner's note for the front page
};

// A roster slot: the team's index (from 0, in team-file order) and the slot in its block.
struct PlayerRef {
  size_t team = 0;
  size_t slot = 0;
  friend bool operator==(const PlayerRef&, const PlayerRef&) = default;
};

struct SiteTeam {
  std::string name;    // the 10 stored bytes
  std::string abbrev;  // the 3 stored bytes
  std::array<uint8_t, 3> results{};
  size_t first = 0;  // the roster record of its first slot
  size_t slots = 0;  // 50; fewer where the roster ends inside its block, 0 past the roster's end
};

// The awards report's places, each with the roster slot the player was read from.
struct AwardPlaces {
  std::string note;  // why there are no places, when there are none
  std::vector<AwardResult> results;
  std::vector<std::vector<std::optional<PlayerRef>>> players;  // parallel to each result's `placed`
};

// One season of the league: the one now, or one that the league keeps.
struct SiteSeason {
  std::string label;  // empty for the league now
  std::string page;   // a kept season's page
  std::vector<TRosPlayer> roster;
  std::vector<TTmsTeam> teamRecords;
  std::vector<SiteTeam> teams;
  size_t recordsBeyondTeams = 0;  // whole records after the last team's block
  AwardPlaces awards;
  std::vector<uint32_t> careerOf;  // each roster record's career; kNone for none
  // How its results are scored: the league now as the command says, a kept season as it was
  // kept with.
  ResultScoring scoring;
  // The award winners the league entered for a kept season; none for the league now.
  std::vector<seasons::Winner> winners;

  static constexpr uint32_t kNone = UINT32_MAX;
  const TRosPlayer& At(PlayerRef p) const { return roster[teams[p.team].first + p.slot]; }
  // seasons::kNoCareer for none.
  size_t CareerAt(PlayerRef p) const {
    const uint32_t career = careerOf[teams[p.team].first + p.slot];
    return career == kNone ? seasons::kNoCareer : career;
  }
};

// Every player's seasons, career by career, as one list: tens of thousands of lines.
class CareerLines {
 public:
  CareerLines() = default;
  explicit CareerLines(const std::vector<std::vector<seasons::CareerLine>>& careers);
  size_t size() const { return ends_.size(); }
  // One career's lines, in season order.
  std::span<const seasons::CareerLine> operator[](size_t career) const {
    const size_t begin = career == 0 ? 0 : ends_[career - 1];
    return std::span<const seasons::CareerLine>(lines_).subspan(begin, ends_[career] - begin);
  }

 private:
  std::vector<seasons::CareerLine> lines_;
  std::vector<uint32_t> ends_;
};

// The players of the development's list of breakthroughs, found in the roster now in the order
// of the list, which is the roster's.
struct Breakthroughs {
  std::string fileName;
  std::vector<std::string> names;                 // as stored, 22 bytes each
  std::vector<std::optional<PlayerRef>> players;  // nothing: not in a team's block of the roster
};

struct Changes;

// The player database's free agents: its unassigned players, in its order, which are all of it
// that a page shows, and the number of its records marked as used.
struct FreeAgents {
  std::vector<TRosPlayer> players;
  size_t used = 0;
  // The free agents who were players of the league's rosters in a kept season and are on no
  // team now, each with his career: of his name, and told from its namesakes by what his record
  // holds. Pairs (agent, career) by agent, and the same by career; few of 100,000.
  std::vector<std::pair<uint32_t, uint32_t>> byAgent, byCareer;
  // His career, or his place in `players`; kNone for none.
  uint32_t CareerOf(uint32_t agent) const { return Find(byAgent, agent); }
  uint32_t AgentOf(uint32_t career) const { return Find(byCareer, career); }
  // Free agents of a name of the rosters whom their records cannot tell from its players, and
  // those told apart only by their position.
  size_t unsure = 0;
  size_t byPosition = 0;
  static constexpr uint32_t kNone = UINT32_MAX;

 private:
  static uint32_t Find(const std::vector<std::pair<uint32_t, uint32_t>>& pairs, uint32_t key) {
    const auto at = std::lower_bound(pairs.begin(), pairs.end(), std::pair<uint32_t, uint32_t>{key, 0});
    return at != pairs.end() && at->first == key ? at->second : kNone;
  }
};

struct SiteLeague : SiteSeason {
  std::string title;
  std::string rosterName;  // the roster's file name, without its folder
  // The player database's free agents.
  std::optional<FreeAgents> database;
  std::string databaseName;
  // What the changes page compares the roster now with; nothing: the last kept season, if any.
  std::optional<examine::LeagueFile> before;
  std::string nowTail;                        // the roster's bytes after its last whole record
  std::string beforeName;
  // What changed since the roster from before or the last kept season, found as the league is read.
  std::shared_ptr<const Changes> changes;
  std::optional<Breakthroughs> breakthroughs;
  // The kept seasons in season order, and what kept them from being read whole.
  std::vector<SiteSeason> kept;
  std::vector<std::string> keptProblems;
  // Every player's seasons: season k < kept.size() is kept[k], season kept.size() is the one
  // now. Each career's page is named by its place in this list.
  CareerLines careers;
  // Pairs of careers of namesakes whom the records could not tell apart (Careers::namesakes),
  // both ways round, in order; few.
  std::vector<std::pair<uint32_t, uint32_t>> namesakes;
  std::vector<size_t> NamesakesOf(size_t career) const;
  // Whether the roster now holds a season of its own: it holds the last kept season still
  // while no player's figures differ from that season's.
  bool nowOwnSeason = true;
  // The league's own words: each team's general manager (empty where none is named), the
  // managers file's lines that name no team of the league, and the commissioner's note.
  std::vector<std::string> managers;
  std::vector<std::string> managersProblems;
  std::string note;

  size_t NowIndex() const { return kept.size(); }
  const SiteSeason& Season(size_t index) const { return index < kept.size() ? kept[index] : *this; }
};

// The page of each kept season, named after its label as far as a URL takes it.
std::vector<std::string> SeasonPages(const std::vector<std::string>& labels);

// A season's roster as a file of records named `name`, with `tail` after its last whole record.
examine::LeagueFile SeasonFile(const SiteSeason& season, const std::string& name, std::string_view tail);
// The roster now as a file of records, its bytes as read, for comparing with the one before.
examine::LeagueFile NowFile(const SiteLeague& league);

// Whether two names the league typed are the same, letters A to Z in either case.
bool SameName(std::string_view a, std::string_view b);

// Reads every file of `input`; a failure throws FileError.
SiteLeague LoadSiteLeague(const SiteInput& input);

// Fills the teams, the places of the awards and what belongs to them from the season's own
// team records and roster.
void FillSeason(SiteSeason& season);

}  // namespace qvr::site
