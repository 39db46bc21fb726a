/*
 * Builds the league that the site's tests read by running the qvr commands themselves over three
 * seasons. Each round after the first develops the roster, puts the result in its place and
 * changes ages and contracts; every round then writes fixed names and figures into set slots and
 * archives the roster. The order matters: the figures go in after the development, and the third
 * season reads a record from the first one's archive.
 */
#include "site_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

#include "qvr_run.h"
#include "report_fixtures.h"
#include "sample/sample_league.h"

namespace qvr::test {

void SetName(TRosPlayer& p, const std::string& name) {
  std::memset(p.Name, ' ', sizeof p.Name);
  std::memcpy(p.Name, name.data(), name.size());
}

void RunQvr(const std::vector<std::string>& args) {
  const QvrResult run = Qvr(args);
  if (run.status != 0) throw std::runtime_error(args[0] + " failed: " + run.err);
}

namespace {

// The season's figures: Pat's, and Quinn's where he plays.
void Play(const std::string& ros, const std::string& firstSeason, size_t season) {
  auto roster = ReadRecords<TRosPlayer>(ros);
  TRosPlayer& pat = roster[1];
  SetName(pat, kPat);
  pat.Position = 0;
  pat.GamesPlayed = kPatGames[season];
  pat.Goals = kPatGoals[season];
  pat.Assists = kPatAssists[season];
  SetName(roster[150 + 4], "<b>O'Neil & \"Sons\"</b>");
  if (season == 0) {
    SetName(roster[50 + 2], kQuinn);
    roster[50 + 2].Position = 1;
    roster[50 + 2].Goals = kQuinnGoals[0];
  } else if (season == 1) {
    roster[50 + 2].Name[0] = 0;
  } else {
    // The second season emptied his slot, so his record comes from the kept first season. At 50
    // slots a team, 100 + 45 falls in the third team's.
    roster[100 + 45] = ReadRecords<TRosPlayer>(firstSeason)[50 + 2];
    roster[100 + 45].Goals = kQuinnGoals[2];
  }
  WriteRecords(ros, roster);
}

}  // namespace

std::string WriteLeagueWithHistory(const std::string& folder) {
  WriteSampleLeague(folder, 4, 20, KeepNothing());
  const std::string ros = folder + "/league.ros";
  for (size_t season = 0; season < 3; ++season) {
    if (season > 0) {
      // Between seasons: the development checked and taken, the players aged and their
      // contracts lowered.
      RunQvr({"develop", ros, "--age", "no", "--contract", "no"});
      WriteBytes(ros, ReadBytes(folder + "/RERATES.ROS"));
      RunQvr({"contract-age", ros, "--age", "up", "--contract", "down"});
    }
    Play(ros, folder + "/.qvrstuff/seasons/2024/league.ros", season);
    RunQvr({"archive", ros, "--season", std::to_string(2024 + season)});
  }
  return ros;
}

}  // namespace qvr::test
