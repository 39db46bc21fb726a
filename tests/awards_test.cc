// Award suggestions: which players each trophy lists, in the order the ranking sort leaves
// them, and "Awards.txt" byte for byte. Expected orders are worked by hand from the sort.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "data/file_error.h"
#include "report_fixtures.h"
#include "reports/award_candidate.h"
#include "reports/awards.h"
#include "reports/ranking.h"

namespace qvr {
namespace {

using test::ScratchFolder;

TAwardCandidate Candidate(const std::string& name, uint8_t position) {
  TAwardCandidate c;
  std::memcpy(c.Name, name.data(), std::min(name.size(), sizeof c.Name));
  c.Position = position;
  return c;
}

TAwardCandidate Skater(const std::string& name, uint8_t position, int goals, int assists, int score, bool rookie) {
  TAwardCandidate c = Candidate(name, position);
  c.Goals = static_cast<uint8_t>(goals);
  c.Assists = static_cast<uint8_t>(assists);
  c.AwardScore = static_cast<int16_t>(score);
  c.IsRookie = rookie;
  return c;
}

TAwardCandidate Goalie(const std::string& name, int games, int minutes, int shots, int goalsAgainst, int shutouts) {
  TAwardCandidate c = Candidate(name, kGoalie);
  c.GamesPlayed = static_cast<uint8_t>(games);
  c.GoalieMinutes = static_cast<int16_t>(minutes);
  c.Shots = static_cast<int16_t>(shots);
  c.GoalsAgainst = static_cast<int16_t>(goalsAgainst);
  c.Shutouts = static_cast<uint8_t>(shutouts);
  return c;
}

// Each award's places, as names.
std::vector<std::vector<std::string>> Placings(const std::vector<AwardResult>& awards) {
  std::vector<std::vector<std::string>> placings;
  for (const AwardResult& award : awards) {
    auto& names = placings.emplace_back();
    for (const TAwardCandidate& c : award.placed) names.push_back(std::string(c.Name, strnlen(c.Name, sizeof c.Name)));
  }
  return placings;
}

TEST(SelectAwards, SkaterAwardsKeepTheTieOrderOfTheirSorts) {
  // A goalie's penalty minutes sit in the goals byte; without minutes he still qualifies,
  // as the threshold is then 0.
  const std::vector<TAwardCandidate> table = {
      Skater("A", 0, 5, 0, 10, false), Skater("B", kDefence, 4, 3, 20, true), Skater("C", kDefence, 3, 4, 20, false),
      Skater("D", 1, 0, 1, 10, true),  Skater("E", kGoalie, 9, 0, 30, false),
  };
  const auto placings = Placings(SelectAwards(table));
  const std::vector<std::vector<std::string>> want = {
      {"E", "B", "C"},  // scores 10 20 20 10 30 sort to E B C D A: the goalie leads, B stays ahead of C
      {"B", "C"},       // only two defencemen
      {"E"},            // the one goalie
      {"A", "B", "C"},  // goals sort to E A B C D; the goalie is passed over
      {"C", "B", "A"},  // points 7 for both B and C, yet B with more goals ends behind C
      {"B", "D"},       // the rookies, in score order
      {"E"},
  };
  EXPECT_EQ(placings, want);
}

TEST(SelectAwards, GoalieAwardsRankQualifiedGoaliesBySumOfPlaces) {
  TAwardCandidate skater = Skater("S", kDefence, 1, 1, 1, false);
  skater.GoalieMinutes = 9000;  // a skater's plus/minus: not minutes for the threshold
  const std::vector<TAwardCandidate> table = {
      skater,
      Goalie("g1", 50, 3000, 1500, 150, 2),  // .900, 3.00
      Goalie("g2", 60, 4000, 2000, 150, 5),  // .925, 2.25
      Goalie("g3", 20, 1000, 0, 40, 5),      // no shots faced: save percentage 0; 2.40
      Goalie("g4", 0, 1200, 900, 90, 0),     // no games: both keys 0
      Goalie("g5", 30, 999, 500, 10, 9),     // below a quarter of 4000 minutes
  };
  const auto placings = Placings(SelectAwards(table));
  // Save percentage: g2 g1 g3 g4 (places 1-4); average: g4 g2 g3 g1; shutouts: g3 g2 g1 g4.
  // Sums: g2 1+2+2 = 5, g3 3+3+1 = 7, g1 2+4+3 = 9, g4 4+1+4 = 9.
  EXPECT_EQ(placings[2], (std::vector<std::string>{"g2", "g3", "g1"}));  // DOLMAR
  EXPECT_EQ(placings[6], (std::vector<std::string>{"g4", "g2", "g3"}));  // BALSTERO
}

// Goalies without games have equal keys, so the goalie lists keep load order and show just
// who qualifies: those with at least a quarter of the most minutes, rounded half to even.
TEST(SelectAwards, GoalieThresholdIsAQuarterOfTheMostMinutesRoundedHalfToEven) {
  const struct {
    int p, q, most;
    std::vector<std::string> want;
  } cases[] = {
      {2, 1, 10, {"p", "m"}},        // 2.5 -> 2
      {4, 3, 14, {"p", "m"}},        // 3.5 -> 4
      {2, 1, 6, {"p", "m"}},         // 1.5 -> 2
      {0, -1, 2, {"p", "m"}},        // 0.5 -> 0
      {0, 0, 1, {"p", "q", "m"}},    // 0.25 -> 0
      {-5, -3, -1, {}},              // the most starts from 0: no one reaches it
  };
  for (const auto& c : cases) {
    const std::vector<TAwardCandidate> table = {Goalie("p", 0, c.p, 0, 0, 0), Goalie("q", 0, c.q, 0, 0, 0),
                                                Goalie("m", 0, c.most, 0, 0, 0)};
    const auto placings = Placings(SelectAwards(table));
    EXPECT_EQ(placings[6], c.want) << c.most;
    EXPECT_EQ(placings[2], c.want) << c.most;
  }
}

// Leagues of thousands with ties everywhere: the skater awards are the first places of the
// whole rankings, whether only the best few are ranked (keys spread wide, or one far ahead) or
// all (few distinct keys, or a filter that lets only one player through).
TEST(SelectAwards, LargeLeaguesPlaceAsTheWholeRankingsDo) {
  std::mt19937 random(20260104);
  const struct {
    int rookieEvery;
    int keys;  // distinct goals, assists and scores
  } leagues[] = {{3, 12}, {5000, 12}, {3, 200}, {7, 120}};
  for (const auto& league : leagues) {
    std::vector<TAwardCandidate> table;
    for (int k = 0; k < 4000; ++k) {
      const uint8_t position = static_cast<uint8_t>(random() % 5);
      const int goals = static_cast<int>(random() % static_cast<unsigned>(league.keys));
      const int assists = static_cast<int>(random() % static_cast<unsigned>(league.keys));
      const int score = static_cast<int>(random() % static_cast<unsigned>(league.keys)) - 2;
      table.push_back(Skater(std::to_string(k), position, goals, assists, score, k % league.rookieEvery == 1));
    }
    Ranking byScore = TableOrder(table.size());
    SortByAwardScore(table, byScore);
    Ranking byGoals = TableOrder(table.size());
    SortByGoals(table, byGoals);
    Ranking byPoints = byGoals;
    SortByPoints(table, byPoints);
    const auto firstThree = [&](const Ranking& list, const std::function<bool(const TAwardCandidate&)>& keep) {
      std::vector<std::string> names;
      for (const uint32_t position : list) {
        if (names.size() < kAwardPlaces && keep(table[position])) names.push_back(table[position].Name);
      }
      return names;
    };
    const auto anyone = [](const TAwardCandidate&) { return true; };
    const auto skater = [](const TAwardCandidate& c) { return c.Position != kGoalie; };
    const auto placings = Placings(SelectAwards(table));
    EXPECT_EQ(placings[0], firstThree(byScore, anyone));
    EXPECT_EQ(placings[1], firstThree(byScore, [](const TAwardCandidate& c) { return c.Position == kDefence; }));
    EXPECT_EQ(placings[3], firstThree(byGoals, skater));
    EXPECT_EQ(placings[4], firstThree(byPoints, skater));
    EXPECT_EQ(placings[5], firstThree(byScore, [](const TAwardCandidate& c) { return c.IsRookie; }));
  }
}

struct AwardsFile : ::testing::Test {
  ScratchFolder dir;
  std::string awards = dir / "Awards.txt";
};

TRosPlayer RosterSkater(const std::string& name, uint8_t position, int goals, int assists, int score) {
  TRosPlayer p = test::Clean(name, position);
  p.Goals = static_cast<uint8_t>(goals);
  p.Assists = static_cast<uint8_t>(assists);
  p.AwardScore = static_cast<int16_t>(score);
  return p;
}

TEST_F(AwardsFile, IsSevenAwardsOfThreeLinesWithNamesTrimmedAndTeamNamesAsStored) {
  TRosPlayer ola = RosterSkater("  Ola Berg", 0, 30, 10, 50);
  ola.RookieFlag = kRookie;
  TRosPlayer kim = RosterSkater("Kim Lund", kGoalie, 2, 0, 5);
  kim.GamesPlayed = 40;
  SetGoalieMinutes(kim, 2400);
  SetGoalsAgainst(kim, 100);
  kim.Shots = 1000;
  Shutouts(kim) = 3;
  TRosPlayer per = RosterSkater("Per Holm", kDefence, 10, 35, 40);
  TRosPlayer jon = RosterSkater("Jon Ek", 7, 31, 0, 45);  // a position without a label is no goalie
  const std::string ros =
      test::WriteLeague(dir,
                        {test::Team("Wolves    ", "WOL"), test::Team("", "XXX"), test::Team("Bears", "BEA")},
                        {{test::EmptySlot(), ola, kim},
                         {per, jon},
                         {RosterSkater("Ghost Star", 0, 99, 99, 999)}});  // the third block is never read

  WriteAwards(ros, awards, KeepNothing());

  const std::string wolves = "Wolves    ";
  const std::string bears("Bears\0\0\0\0\0", 10);
  EXPECT_EQ(test::ReadText(awards), test::CrLf({
                                        "---      KELM TROPHY      ---", "",
                                        "Ola Berg, " + wolves, "Jon Ek, " + bears, "Per Holm, " + bears, "",
                                        "---     MIRTAN TROPHY     ---", "",
                                        "Per Holm, " + bears, "", "", "",
                                        "---     DOLMAR TROPHY     ---", "",
                                        "Kim Lund, " + wolves, "", "", "",
                                        "--- GRANVOLDSTRAAK TROPHY ---", "",
                                        "Jon Ek, " + bears, "Ola Berg, " + wolves, "Per Holm, " + bears, "",
                                        "---    TORVENIK TROPHY    ---", "",
                                        "Per Holm, " + bears, "Ola Berg, " + wolves, "Jon Ek, " + bears, "",
                                        "---     PEMBRO TROPHY     ---", "",
                                        "Ola Berg, " + wolves, "", "", "",
                                        "---    BALSTERO TROPHY    ---", "",
                                        "Kim Lund, " + wolves, "", "", "",
                                    }));
}

TEST_F(AwardsFile, ALeagueWithoutNamedTeamsGivesEveryAwardEmptyPlaces) {
  test::WriteRecords(dir / "league.tms", std::vector{test::Team("", "AAA"), test::Team("", "BBB")});
  test::WriteBytes(dir / "league.ros", {});  // nothing is read from it
  WriteAwards(dir / "league.ros", awards, KeepNothing());
  std::vector<std::string> lines;
  for (const char* header : {"---      KELM TROPHY      ---", "---     MIRTAN TROPHY     ---",
                             "---     DOLMAR TROPHY     ---", "--- GRANVOLDSTRAAK TROPHY ---",
                             "---    TORVENIK TROPHY    ---", "---     PEMBRO TROPHY     ---",
                             "---    BALSTERO TROPHY    ---"}) {
    lines.insert(lines.end(), {header, "", "", "", "", ""});
  }
  EXPECT_EQ(lines.size(), 42u);
  EXPECT_EQ(test::ReadText(awards), test::CrLf(lines));
}

// More teams and players than any fixed table would hold, and more goalies than a 16-bit sum
// of three places can count: every goalie is equal, so the first three loaded must win.
TEST_F(AwardsFile, HasNoLimitOnTeamsCandidatesOrRankSums) {
  std::vector<TTmsTeam> teams;
  std::vector<std::vector<TRosPlayer>> players;
  for (int t = 0; t < 240; ++t) {
    teams.push_back(test::Team("T" + std::to_string(t + 1), "ABB"));
    auto& team = players.emplace_back();
    for (int s = 0; s < 50; ++s) team.push_back(test::Clean("G" + std::to_string(t * 50 + s + 1), kGoalie));
  }
  players.back().back() = RosterSkater("Late Star", 0, 0, 0, 1);
  test::WriteLeague(dir, teams, players);
  WriteAwards(dir / "league.ros", awards, KeepNothing());
  const std::string text = test::ReadText(awards);
  const std::string t1 = std::string("T1") + std::string(8, '\0');
  EXPECT_NE(text.find("---      KELM TROPHY      ---\r\n\r\nLate Star, T240" + std::string(6, '\0') + "\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("---     DOLMAR TROPHY     ---\r\n\r\nG1, " + t1 + "\r\nG2, " + t1 + "\r\nG3, " + t1 + "\r\n"),
            std::string::npos);
}

TEST_F(AwardsFile, ALoadFailureLeavesAnEarlierAwardsFileAlone) {
  const std::vector<char> earlier = {'o', 'l', 'd'};
  const struct {
    const char* what;
    void (*spoil)(const std::string& ros, const std::string& tms);
    const char* text;
  } cases[] = {
      {"no team file", [](const std::string&, const std::string& tms) { std::remove(tms.c_str()); },
       "File not found"},
      {"no roster", [](const std::string& ros, const std::string&) { std::remove(ros.c_str()); }, "File not found"},
      {"read-only team file", [](const std::string&, const std::string& tms) { ::chmod(tms.c_str(), 0444); },
       "File access denied"},
      {"read-only roster", [](const std::string& ros, const std::string&) { ::chmod(ros.c_str(), 0444); },
       "File access denied"},
      {"roster short of a team's 50 slots",
       [](const std::string& ros, const std::string&) {
         auto bytes = test::ReadBytes(ros);
         bytes.resize(bytes.size() - 1);
         test::WriteBytes(ros, bytes);
       },
       "Read beyond end of file"},
  };
  for (const auto& c : cases) {
    const std::string tms = dir / "league.tms";
    for (const std::string& file : {tms, dir / "league.ros"}) ::chmod(file.c_str(), 0644);
    const std::string ros = test::WriteLeague(dir, {test::Team("Wolves", "WOL")}, {{test::Clean("A B")}});
    c.spoil(ros, tms);
    test::WriteBytes(awards, earlier);
    try {
      WriteAwards(ros, awards, KeepNothing());
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const FileError& error) {
      EXPECT_EQ(error.text(), c.text) << c.what;
    }
    EXPECT_EQ(test::ReadBytes(awards), earlier) << c.what;
  }
}

}  // namespace
}  // namespace qvr
