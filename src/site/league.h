// The league as the site shows it, read once before any page is made: the teams with the
// roster slots of each, the award places, the free-agent pool and the roster from before.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "examine/league_file.h"
#include "reports/awards.h"

namespace qvr::site {

// What the command names: the roster, and the files it found or was given beside it.
struct SiteInput {
  std::string roster;
  std::string title;                    // empty: the roster's base name
  std::optional<std::string> before;    // a roster from before an operation
  std::optional<std::string> database;  // the player database for the free-agent pool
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

struct SiteLeague {
  std::string title;
  std::string rosterName;  // the roster's file name, without its folder
  std::vector<TRosPlayer> roster;
  std::vector<SiteTeam> teams;
  size_t recordsBeyondTeams = 0;  // whole records after the last team's block
  AwardPlaces awards;
  std::optional<std::vector<TDrsPlayer>> database;
  std::string databaseName;
  std::optional<examine::LeagueFile> before;  // with `now`, what the changes page compares
  std::optional<examine::LeagueFile> now;
  std::string beforeName;

  const TRosPlayer& At(PlayerRef p) const { return roster[teams[p.team].first + p.slot]; }
};

// Reads every file of `input`; a failure throws FileError.
SiteLeague LoadSiteLeague(const SiteInput& input);

}  // namespace qvr::site
