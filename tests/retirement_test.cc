// The retirement candidates: who is weighed and how, the five best skaters of a team, and
// "Retirees.txt" byte for byte as a fresh program writes it, worked out here draw by draw.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "failures.h"
#include "fixtures.h"
#include "rating_support.h"
#include "ratings/retirement.h"

namespace qvr {
namespace {

using test::Lcg;
using test::Player;
using test::ScratchFolder;
using test::WithAllSkills;

TRosPlayer Veteran(const std::string& name, uint8_t position, uint8_t age, uint8_t skills, uint8_t games,
                   uint8_t contract) {
  TRosPlayer p = WithAllSkills(Player(name, position, age), skills);
  p.GamesPlayed = games;
  p.Goals = 0;
  p.Assists = 0;
  p.PlusMinus = 0;
  p.Contract = contract;
  return p;
}

TTmsTeam TeamWithResults(const std::string& name, uint8_t wins, uint8_t losses, uint8_t ties) {
  TTmsTeam team = test::Team(name, name.substr(0, 3));
  team.TeamResults[0] = wins;
  team.TeamResults[1] = losses;
  team.TeamResults[2] = ties;
  return team;
}

constexpr size_t kTeamBlockBytes = kSlotsPerTeam * kRosRecordSize;

TeamBlock BlockOf(const std::vector<TRosPlayer>& players) {
  TeamBlock block;
  TRosPlayer filler = test::EmptySlot();
  filler.Age = 20;
  block.fill(filler);
  for (size_t i = 0; i < players.size(); ++i) block[i] = players[i];
  return block;
}

// One team of a season of 82 games whose team played all 82.
RetireData OneTeam(const std::vector<TRosPlayer>& players, uint8_t seasonGames = 82) {
  RetireData data;
  data.RetireTeams = {TeamWithResults("Wolves", 40, 30, 12)};
  data.RetireRoster = {BlockOf(players)};
  data.SeasonGames = seasonGames;
  return data;
}

TEST(IsRetireCandidate, WhoIsWeighedAndWhatItCosts) {
  TRosPlayer average = Veteran("Average", 0, 34, 50, 82, 0);  // rated 55
  TRosPlayer pointsLoss = Veteran("Minus", 0, 34, 50, 82, 1);
  pointsLoss.PlusMinus = -49;  // -0.6 a game rounds to -1: the score gains 80
  TRosPlayer smallLoss = pointsLoss;
  smallLoss.PlusMinus = -33;  // -0.4 a game rounds to 0
  TRosPlayer halfPoint = Veteran("Half", 0, 34, 50, 82, 0);
  halfPoint.Goals = 41;  // 0.5 a game rounds to 0, the even neighbour
  TRosPlayer goalie = Veteran("Keeper", kGoalie, 34, 60, 82, 0);
  goalie.Shg = 41;  // wins: 25 off; games: 70 off; 340 - 95 = 245, under 265
  TRosPlayer oldGoalie = goalie;
  oldGoalie.Age = 37;  // 275 less the draw
  const struct {
    const char* what;
    TRosPlayer player;
    std::vector<std::pair<uint32_t, uint32_t>> draws;
    bool candidate;
  } cases[] = {
      {"33 is never weighed", Veteran("Young", 0, 33, 10, 0, 0), {}, false},
      {"34 who did not play", Veteran("Benched", 1, 34, 90, 0, 5), {}, true},
      {"34 rated under 55", Veteran("Faded", 3, 34, 49, 82, 5), {}, true},
      {"340 - 50 - 50 = 240", average, {{15, 0}}, true},
      {"240 less a draw of 3", average, {{15, 3}}, false},
      {"a defenceman draws from 25", Veteran("Blueliner", 3, 34, 50, 82, 0), {{25, 2}}, true},
      {"a contract of 1 costs 4: 236", Veteran("Signed", 0, 34, 50, 82, 1), {{15, 0}}, false},
      {"a minus of 0.6 a game", pointsLoss, {{15, 14}}, true},
      {"a minus of 0.4 a game", smallLoss, {{15, 0}}, false},
      {"half a point a game", halfPoint, {{15, 0}}, true},
      {"a position above 4 draws nothing", Veteran("Utility", 7, 34, 50, 82, 0), {}, true},
      {"a goalie who did not play", Veteran("Backup", kGoalie, 34, 60, 0, 0), {}, true},
      {"a goalie scoring 245", goalie, {{30, 0}}, false},
      {"an older goalie scoring 275 less 10", oldGoalie, {{30, 10}}, true},
      {"an older goalie scoring 275 less 11", oldGoalie, {{30, 11}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RetireData data = OneTeam({c.player});
    Random random = test::Positioned(c.draws);
    const Random start = random;
    EXPECT_EQ(IsRetireCandidate(c.player, 0, data, random), c.candidate);
    EXPECT_EQ(test::DrawsMade(start, random), static_cast<int>(c.draws.size()));
  }
}

TEST(IsRetireCandidate, RZeroAndROneStillCountAsDraws) {
  for (int durability : {0, 1, 2, 3}) {
    TRosPlayer goalie = Veteran("Keeper", kGoalie, 34, 60, 82, 0);
    goalie.Durability = static_cast<uint8_t>(durability);
    Random random;
    IsRetireCandidate(goalie, 0, OneTeam({goalie}), random);
    EXPECT_EQ(test::DrawsMade(Random{}, random), 1);
  }
}

TEST(IsRetireCandidate, TeamGamesAreTheTrueSumOfTheResults) {
  // 200 + 50 + 10 = 260 games: 159 off the score, not the 2 of a sum kept in a byte.
  TRosPlayer p = Veteran("Busy", 0, 34, 50, 82, 0);
  RetireData data = OneTeam({p});
  data.RetireTeams[0] = TeamWithResults("Wolves", 200, 50, 10);
  EXPECT_EQ(data.TeamGames(0), 260);
  Random random;
  EXPECT_FALSE(IsRetireCandidate(p, 0, data, random));
  EXPECT_EQ(data.TeamGames(1), 0);  // a block without a team record
}

TEST(IsTopFiveSkater, RankIsOnePlusThoseRatedStrictlyHigher) {
  const std::vector<TRosPlayer> team = {
      Veteran("Best", 0, 25, 80, 0, 0),       // 85
      Veteran("Tied A", 1, 25, 70, 0, 0),     // 75
      Veteran("Tied B", 2, 25, 70, 0, 0),     //
      Veteran("Tied C", 3, 25, 70, 0, 0),     // equal sums: the offensive weighting, 75 too
      Veteran("Tied D", 0, 25, 70, 0, 0),     //
      Veteran("Tied E", 7, 25, 70, 0, 0),     // rated as a forward
      Veteran("Keeper", kGoalie, 25, 90, 0, 0),  // 87, but never one of the skaters
      Veteran("Sixth", 0, 25, 60, 0, 0),      // rank 8
  };
  RetireData data = OneTeam(team);
  for (size_t slot : {10, 11, 12}) data.RetireRoster[0][slot] = WithAllSkills(test::EmptySlot(), 99);  // not ranked
  const bool expected[] = {true, true, true, true, true, true, false, false};
  for (size_t slot = 0; slot < team.size(); ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(IsTopFiveSkater(slot, 0, data), expected[slot]);
  }
}

// ---- The whole operation, worked by hand -------------------------------------------------

// One slot that is weighed, with what was worked out by hand about it.
struct Weighed {
  size_t team, slot;
  std::string line;  // "Team - Name"; empty when the slot's entry is never written
  int age, contract;
  std::optional<int> score;          // before its draw; nothing for a candidate without a score
  std::optional<uint32_t> drawFrom;  // the score's draw R(n), R(0) included; nothing for none
  int threshold;
  int rating;
  bool topFive;
};

std::string RetireesByHand(const std::vector<Weighed>& weighed, size_t teams, Lcg& lcg) {
  const char* texts[] = {"", " has decided to retire at the age of ",
                         " is unhappy and demands to be traded or he will retire",
                         " is unhappy and has decided to try free agency",
                         " is not happy with the last season, but feels the team needs him"};
  std::vector<std::string> lines(teams);
  for (const Weighed& w : weighed) {
    const int drawn = w.drawFrom ? lcg.R(*w.drawFrom) : 0;
    if (w.score && *w.score - drawn < w.threshold) continue;
    int outcome = 0;
    if (w.age >= 35 || w.rating < 58 || w.rating + lcg.R(40) <= 75) {
      outcome = 1;
    } else {
      outcome = w.contract == 1 ? 3 : w.contract >= 2 ? 2 : 0;
    }
    if (w.topFive) outcome = 4;
    if (outcome == 0 || w.line.empty() || w.team >= teams) continue;
    lines[w.team] += w.line + texts[outcome] + (outcome == 1 ? std::to_string(w.age) : "") + ".\r\n";
  }
  std::string file;
  for (const std::string& team : lines) file += team + "\r\n";
  return file;
}

// Three roster blocks: the Wolves, the Bears (an empty team record lies between them in the
// team file) and a block with no team record at all. A season of 82 games.
struct Retirement : ::testing::Test {
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  std::vector<Weighed> weighed;

  void SetUp() override {
    TTmsTeam wolves = TeamWithResults("Wolves", 40, 30, 12);
    std::memset(wolves.TeamName + 6, ' ', 4);
    TTmsTeam ghosts = TeamWithResults("Ghosts", 1, 1, 1);
    ghosts.TeamName[0] = 0;
    test::WriteRecords(dir / "league.tms", std::vector{wolves, ghosts, TeamWithResults("Bears", 50, 20, 12)});

    TRosPlayer carl = Veteran("Carl Berg", 1, 34, 50, 82, 1);
    carl.PlusMinus = -49;
    TRosPlayer dan = Veteran("Dan Holm", 2, 34, 60, 10, 1);
    dan.Goals = 3;
    dan.Assists = 2;
    TRosPlayer erik = Veteran("Erik Sand", kGoalie, 35, 60, 41, 0);
    erik.Shg = 20;
    TRosPlayer ghost = Veteran("Ghost", 1, 40, 60, 82, 0);
    ghost.Name[0] = 0;
    TRosPlayer zero = Veteran("Goalie Zero", kGoalie, 34, 60, 82, 0);
    zero.Durability = 1;
    zero.Shg = 41;
    std::vector<TRosPlayer> wolvesRoster = {Veteran("Anders Ek", 0, 36, 60, 82, 0),
                                            Veteran("Bo Lund", 3, 34, 70, 82, 2), carl, dan, erik};
    for (const char* star : {"Star One", "Star Two", "Star Three", "Star Four", "Star Five"})
      wolvesRoster.push_back(Veteran(star, 0, 25, 80, 82, 3));
    wolvesRoster.push_back(ghost);
    wolvesRoster.push_back(zero);

    std::vector<TRosPlayer> bearsRoster = {Veteran("Frank Olsen", 0, 34, 75, 82, 0),
                                           Veteran("Gus Dahl", 3, 37, 40, 82, 1), Veteran("Hans Vik", 1, 34, 65, 0, 2)};
    for (const char* kid : {"Kid One", "Kid Two", "Kid Three", "Kid Four"})
      bearsRoster.push_back(Veteran(kid, 0, 22, 65, 82, 2));
    bearsRoster.push_back(Veteran("Ivan Noord", 7, 34, 60, 82, 0));

    test::WriteRecords(ros, std::vector{BlockOf(wolvesRoster), BlockOf(bearsRoster),
                                        BlockOf({Veteran("Lost Soul", 0, 36, 60, 82, 0)})});

    // A skater's score: 10 × age, less 80 × his points a game, 50 × the share of the season
    // he played, 50 × the share his team played and 4 × his contract. A goalie's: 10 × age,
    // less 50 × his wins a game, 70 × his share of the season and 4 × his contract.
    weighed = {
        {0, 0, "Wolves - Anders Ek", 36, 0, 360 - 50 - 50, 15, 238, 65, false},
        {0, 1, "Wolves - Bo Lund", 34, 2, 340 - 50 - 50 - 8, 25, 238, 75, false},
        {0, 2, "Wolves - Carl Berg", 34, 1, 340 + 80 - 50 - 50 - 4, 15, 238, 55, false},  // -0.6 a game
        {0, 3, "Wolves - Dan Holm", 34, 1, 340 - 0 - 6 - 50 - 4, 15, 238, 65, false},     // 0.5 a game is 0
        {0, 4, "Wolves - Erik Sand", 35, 0, 350 - 24 - 35, 30, 265, 58, false},
        {0, 10, "", 40, 0, 400 - 50 - 50, 15, 238, 65, false},  // an empty slot is weighed too
        {0, 11, "Wolves - Goalie Zero", 34, 0, 340 - 25 - 70, 0, 265, 57, false},  // R(0) is a draw
        {1, 0, "Bears - Frank Olsen", 34, 0, 340 - 50 - 50, 15, 238, 80, true},
        {1, 1, "Bears - Gus Dahl", 37, 1, std::nullopt, std::nullopt, 0, 45, false},  // rated under 55
        {1, 2, "Bears - Hans Vik", 34, 2, std::nullopt, std::nullopt, 0, 70, true},   // no games; ties rank 2
        {1, 7, "Bears - Ivan Noord", 34, 0, 340 - 50 - 50, std::nullopt, 238, 65, false},
        {2, 0, "", 36, 0, 360 - 50 - 0, 15, 238, 65, false},  // no team record: no team games
    };
  }

  std::string Written() const {
    const auto bytes = test::ReadBytes(dir / "Retirees.txt");
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(Retirement, FreshStartWritesTheRulesResultDrawForDraw) {
  Random random;
  FindRetirees(ros, 82, dir / "Retirees.txt", random, KeepNothing());
  Lcg lcg;
  EXPECT_EQ(Written(), RetireesByHand(weighed, 2, lcg));
  EXPECT_EQ(random.state(), lcg.state);
}

TEST_F(Retirement, ASecondRunInTheSameSessionContinuesTheSequence) {
  Random random;
  FindRetirees(ros, 82, dir / "Retirees.txt", random, KeepNothing());
  const std::string first = Written();
  FindRetirees(ros, 82, dir / "Retirees.txt", random, KeepNothing());
  Lcg lcg;
  RetireesByHand(weighed, 2, lcg);
  EXPECT_EQ(Written(), RetireesByHand(weighed, 2, lcg));
  EXPECT_NE(Written(), first);
}

TEST_F(Retirement, OnlyTheLatestFilesCount) {
  Random random;
  FindRetirees(ros, 82, dir / "Retirees.txt", random, KeepNothing());
  // A smaller league in another folder: one roster block, and two teams whose second has none.
  ScratchFolder other;
  test::WriteRecords(other / "small.tms",
                     std::vector{TeamWithResults("Owls", 41, 41, 0), TeamWithResults("Larks", 1, 2, 3)});
  // A goalie, who is never one of the five best skaters.
  test::WriteRecords(other / "small.ros", std::vector{BlockOf({Veteran("Only One", kGoalie, 36, 40, 0, 0)})});
  FindRetirees(other / "small.ros", 82, other / "Retirees.txt", random, KeepNothing());
  const auto bytes = test::ReadBytes(other / "Retirees.txt");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "Owls - Only One has decided to retire at the age of 36.\r\n\r\n\r\n");
}

TEST_F(Retirement, AnIncompleteLastBlockIsNotRead) {
  auto bytes = test::ReadBytes(ros);
  bytes.resize(2 * kTeamBlockBytes + kRosRecordSize * 49);  // the third block lacks a slot
  test::WriteBytes(ros, bytes);
  Random random;
  FindRetirees(ros, 82, dir / "Retirees.txt", random, KeepNothing());
  Lcg lcg;
  EXPECT_EQ(Written(), RetireesByHand({weighed.begin(), weighed.end() - 1}, 2, lcg));
  EXPECT_EQ(random.state(), lcg.state);  // Lost Soul drew nothing
}

TEST_F(Retirement, ManyTeamsAndBlocks) {
  std::vector<TTmsTeam> teams;
  std::vector<TeamBlock> blocks;
  for (int t = 0; t < 60; ++t) {
    teams.push_back(TeamWithResults("Team" + std::to_string(t), 41, 41, 0));
    blocks.push_back(BlockOf({Veteran("Old Timer", kGoalie, 36, 40, 0, 0)}));
  }
  test::WriteRecords(dir / "big.tms", teams);
  test::WriteRecords(dir / "big.ros", blocks);
  Random random;
  FindRetirees(dir / "big.ros", 82, dir / "Retirees.txt", random, KeepNothing());
  std::string expected;
  for (int t = 0; t < 60; ++t)
    expected += "Team" + std::to_string(t) + " - Old Timer has decided to retire at the age of 36.\r\n\r\n";
  EXPECT_EQ(Written(), expected);
}

TEST_F(Retirement, AMissingFileEndsItBeforeAnythingIsWritten) {
  Random random;
  const auto find = [&](const std::string& chosen) { FindRetirees(chosen, 82, dir / "Retirees.txt", random, KeepNothing()); };
  EXPECT_EQ(test::FailureText([&] { find(dir / "other.ros"); }), "File not found");
  std::remove((dir / "league.ros").c_str());
  EXPECT_EQ(test::FailureText([&] { find(dir / "league.ros"); }), "File not found");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.tms"});
  EXPECT_EQ(random.state(), 0u);
}

}  // namespace
}  // namespace qvr
