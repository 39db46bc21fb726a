// The league's website: the figures its pages show, worked out by hand on small leagues, and
// what the pages say of players, teams and files out of the ordinary.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

#include "report_fixtures.h"
#include "site/changes.h"
#include "site/html.h"
#include "site/leaders.h"
#include "site/league.h"
#include "site/pages.h"
#include "site/site.h"
#include "site/standings.h"

namespace qvr::site {
namespace {

using test::Clean;
using test::ScratchFolder;

// A player whose thirteen skills are all `skill`: a skater is rated skill + 5.
TRosPlayer Rated(const std::string& name, uint8_t position, uint8_t skill) {
  TRosPlayer p = Clean(name, position);
  // Skills are numbered from 1, not 0. Giving all of them one value lets a test choose a rating
  // with a single number: 60 makes a skater rated 65.
  for (int k = 1; k <= 13; ++k) p.Skill(k) = skill;
  return p;
}

// The record starts from Clean, and only these three fields are then set. The goals argument lands
// in a byte that means goals for skaters alone, so passing kGoalie with 20 makes a goalie with 20
// penalty minutes.
TRosPlayer Scorer(const std::string& name, uint8_t position, uint8_t goals, uint8_t assists = 0, int16_t plusMinus = 0) {
  TRosPlayer p = Clean(name, position);
  p.Goals = goals;
  p.Assists = assists;
  p.PlusMinus = plusMinus;
  return p;
}

// Filled by position in the tests, so the field order matters: {"Gil", 20, 1002, 30, 500, 12, 2}
// is 20 games, 1002 minutes, 30 goals against, 500 shots, 12 wins and 2 shutouts. Swapping two
// fields here would compile and silently change the leagues below.
struct Goalie {
  const char* name;
  uint8_t games;
  int16_t minutes;
  int16_t against;
  int16_t shots;
  uint8_t wins;
  uint8_t shutouts;
};

// Minutes and goals against go in through setters, wins and shutouts through functions that return
// a reference into the record. Losses and ties stay as Clean leaves them; KeeperOf sets them when
// a test needs them.
TRosPlayer GoalieOf(const Goalie& g) {
  TRosPlayer p = Clean(g.name, kGoalie);
  p.GamesPlayed = g.games;
  SetGoalieMinutes(p, g.minutes);
  SetGoalsAgainst(p, g.against);
  p.Shots = g.shots;
  Wins(p) = g.wins;
  Shutouts(p) = g.shutouts;
  return p;
}

// Writes the league's files into the scratch folder and loads them back, so the tests read real
// files rather than structures built in memory. Entry i of `players` is the roster block of team
// i, and a shorter list leaves the last teams without a block. The two nullopts mean that there is
// no roster before and no development file.
SiteLeague Load(const ScratchFolder& dir, const std::vector<TTmsTeam>& teams,
                const std::vector<std::vector<TRosPlayer>>& players) {
  return LoadSiteLeague({test::WriteLeague(dir, teams, players), "Test League", std::nullopt, std::nullopt});
}

// A leader's line flattened to plain values, so that a whole table can be compared with a
// written-out list in one EXPECT_EQ. `team` counts from 0 in the team file's order.
struct Row {
  std::string name;
  size_t place;
  std::string figure;
  size_t team;
  friend bool operator==(const Row&, const Row&) = default;
  // GoogleTest prints a failed comparison through this operator, for example as "1. Bob (team 0)
  // 12", instead of as raw bytes.
  friend std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << r.place << ". " << r.name << " (team " << r.team << ") " << r.figure;
  }
};

// A Leader holds a reference to the player, not his name, so the name has to be looked up in the
// league that the table was made from.
std::vector<Row> Rows(const SiteLeague& league, const LeaderTable& table) {
  std::vector<Row> rows;
  for (const Leader& l : table.leaders) rows.push_back({NameText(league.At(l.player)), l.place, l.figure, l.player.team});
  return rows;
}

// The result refers into `tables`, so the caller must keep that vector in a variable for as long
// as the table is used. A heading that isn't there throws, which fails the test with the heading
// named.
const LeaderTable& Table(const std::vector<LeaderTable>& tables, const std::string& heading) {
  for (const LeaderTable& t : tables) {
    if (t.heading == heading) return t;
  }
  throw std::logic_error("no table " + heading);
}

TEST(SiteText, LeagueTextIsEscapedAndBecomesUtf8) {
  const struct {
    std::string stored;
    std::string shown;
  } cases[] = {
      {"Smith & Sons", "Smith &amp; Sons"},
      {"<b>\"O'Neil\"</b>", "&lt;b&gt;&quot;O&#39;Neil&quot;&lt;/b&gt;"},
      {"Jos\xE9 \xD8ster", "Jos\xC3\xA9 \xC3\x98ster"},             // ISO-8859-1 letters
      {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},                              // the ends of the printable upper half
      // Windows' code page 1252 where ISO-8859-1 has control characters: letters and marks.
      {"\x8Aimon \x8E\xE1k", "\xC5\xA0imon \xC5\xBD\xC3\xA1k"},          // Simon Zak with their carons
      {"\x9A\x9E\x8C\x9C\x9F\x83", "\xC5\xA1\xC5\xBE\xC5\x92\xC5\x93\xC5\xB8\xC6\x92"},
      {"\x80 \x85 \x91O\x92 \x96", "\xE2\x82\xAC \xE2\x80\xA6 \xE2\x80\x98O\xE2\x80\x99 \xE2\x80\x93"},
      // Control bytes and the five that the code page leaves unused are unreadable.
      {std::string("a\x01" "b\x7F" "c\x81" "d\0e", 9), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD" "d\xEF\xBF\xBD" "e"},
      {"\x8D\x8F\x90\x9D", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(LeagueText(c.stored), c.shown) << c.stored;
  // The length 8 is given because a string made from the bare literal would end at the first zero
  // byte. Two leading spaces and three trailing zeros go, and the three letters stay.
  EXPECT_EQ(TrimmedLeagueText(std::string("  Kim\0\0\0", 8)), "Kim");
  std::string typed;
  // Typed text is already UTF-8: the two bytes of the letter pass through unchanged, where
  // LeagueText would turn each into a letter of its own. A control byte is spelled out as \x01
  // here, not replaced by the mark for unreadable bytes.
  AppendTypedText(typed, "Liga <\xC3\xB6st>\x01");
  EXPECT_EQ(typed, "Liga &lt;\xC3\xB6st&gt;\\x01");
}

// A name of the code page's own letters, on every page and in every file that shows it.
TEST(SiteText, ANameWithLettersOfWindowsCodePageIsShownWithThem) {
  ScratchFolder dir;
  const std::string stored = "\x8Aimon \x8E\xE1k", shown = "\xC5\xA0imon \xC5\xBD\xC3\xA1k";
  const SiteLeague league = Load(dir, {test::Team("\x8A" "kofja", "SKO")}, {{Clean(stored, 0)}});
  const std::string folder = dir / "site";
  std::filesystem::create_directory(folder);
  WriteSite(league, folder);
  for (const char* file : {"team-1.html", "players/1.html", "players.html", "index.html", "csv/players.csv"}) {
    const std::string text = test::ReadText(folder + "/" + file);
    EXPECT_NE(text.find(shown), std::string::npos) << file;
    // Finding the right name once isn't enough: a second place on the same page could still
    // convert it wrongly, so the replacement character must be absent from the whole file.
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << file << " shows a letter as unreadable";
    // The CSV file has no head element to declare its encoding in, so only the pages are asked for
    // one.
    if (std::string(file).ends_with(".html")) {
      EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos) << file;
    }
  }
  EXPECT_NE(test::ReadText(folder + "/index.html").find(">\xC5\xA0kofja</a>"), std::string::npos) << "the team's name";
}

// The halves in the table are exact in binary, so they are true ties: 71.25 goes down to 71.2 and
// 71.75 up to 71.8, each to the even digit. A value that rounds to zero loses its minus sign, as
// -0.04 does.
TEST(SiteText, NumbersAreRoundedHalfToEvenAndWrittenAlike) {
  const struct {
    long double value;
    int places;
    std::string text;
  } cases[] = {
      {71.25L, 1, "71.2"}, {71.75L, 1, "71.8"}, {0.125L, 2, "0.12"}, {0.375L, 2, "0.38"},
      {-1.25L, 1, "-1.2"}, {-0.04L, 1, "0.0"},  {3, 0, "3"},         {2.5L, 0, "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalText(c.value, c.places), c.text) << static_cast<double>(c.value);
  // A share below 1 is written without its leading zero; a perfect one keeps the 1.
  EXPECT_EQ(SavePercentageText(0.94), ".940");
  EXPECT_EQ(SavePercentageText(1.0), "1.000");
  EXPECT_EQ(GroupedText(3775000), "3,775,000");
  EXPECT_EQ(GroupedText(-1234), "-1,234");
  EXPECT_EQ(GroupedText(999), "999");
  EXPECT_EQ(SignedText(3), "+3");
  EXPECT_EQ(SignedText(0), "0");
  EXPECT_EQ(SignedText(-2), "-2");
}

TEST(SiteLeaders, SkatersRankWithSharedPlacesAndRosterOrderBetweenEquals) {
  ScratchFolder dir;
  // The goalie's byte 53 is his penalty minutes, never goals; the empty slot between Ann and
  // Bob carries 54 in that byte and must not count either. Position 7 is a skater.
  const SiteLeague league = Load(
      dir, {test::Team("Alpha", "ALP"), test::Team("Beta", "BET")},
      {{Scorer("Ann", 0, 10, 1, -3), test::EmptySlot(), Scorer("Bob", 1, 12, 2, 4), Scorer("Gus", kGoalie, 20)},
       {Scorer("Cid", 7, 12, 0, 4), Scorer("Dan", kDefence, 10, 5), Scorer("Eve", 2, 8, 9, -1)}});
  const auto tables = SkaterLeaders(league);
  // Two players sharing place 1 use up place 2, so the next is 3, and after two more the last is
  // 5. Equals stand in order of team and then slot, which is why Bob comes before Cid.
  EXPECT_EQ(Rows(league, Table(tables, "G")),
            (std::vector<Row>{{"Bob", 1, "12", 0}, {"Cid", 1, "12", 1}, {"Ann", 3, "10", 0}, {"Dan", 3, "10", 1},
                              {"Eve", 5, "8", 1}}));
  // Points are goals plus assists: Eve 8 + 9 = 17, Dan 10 + 5 = 15, Bob 12 + 2 = 14. Eve is last
  // in goals and first here, so each table must be sorted by its own figure.
  EXPECT_EQ(Rows(league, Table(tables, "P")),
            (std::vector<Row>{{"Eve", 1, "17", 1}, {"Dan", 2, "15", 1}, {"Bob", 3, "14", 0}, {"Cid", 4, "12", 1},
                              {"Ann", 5, "11", 0}}));
  // Zero and negative figures are ranked in this table, and the sign is part of the text: +4, 0,
  // -1.
  EXPECT_EQ(Rows(league, Table(tables, "+/-")),
            (std::vector<Row>{{"Bob", 1, "+4", 0}, {"Cid", 1, "+4", 1}, {"Dan", 3, "0", 1}, {"Eve", 4, "-1", 1},
                              {"Ann", 5, "-3", 0}}));
}

// Thirteen skaters score 5, 4, 3 and ten times 0. The ten rows take the three scorers and Z0 to
// Z6; Z7, Z8 and Z9 have the same 0 as the last row and are only counted, in moreTied.
TEST(SiteLeaders, TenRowsAtMostAndTheTieAtTheCutIsCounted) {
  ScratchFolder dir;
  std::vector<TRosPlayer> team = {Scorer("P5", 0, 5), Scorer("P4", 0, 4), Scorer("P3", 0, 3)};
  for (int i = 0; i < 10; ++i) team.push_back(Scorer("Z" + std::to_string(i), 0, 0));
  const SiteLeague league = Load(dir, {test::Team("Alpha", "ALP")}, {team});
  const auto tables = SkaterLeaders(league);
  const LeaderTable& goals = Table(tables, "G");
  // This is an ASSERT because the next lines index rows 3 and 9, which would read past the end of
  // a shorter list.
  ASSERT_EQ(goals.leaders.size(), kLeaderRows);
  EXPECT_EQ(Rows(league, goals)[3], (Row{"Z0", 4, "0", 0}));
  EXPECT_EQ(Rows(league, goals)[9], (Row{"Z6", 4, "0", 0}));
  EXPECT_EQ(goals.moreTied, 3u);
  const LeaderTable& assists = Table(tables, "A");
  EXPECT_EQ(assists.moreTied, 3u);  // every one of the thirteen has none
  // With all thirteen level on 0, even the tenth row is at place 1.
  EXPECT_EQ(assists.leaders.back().place, 1u);
}

TEST(SiteLeaders, GoaliesAreRankedAboveTheAwardsThresholdAndOnlyByFiguresTheyHave) {
  ScratchFolder dir;
  // The most minutes are 1002: a quarter is 250.5, which rounds to 250 (halves to even).
  const SiteLeague league = Load(dir, {test::Team("Alpha", "ALP")},
                                 {{GoalieOf({"Gil", 20, 1002, 30, 500, 12, 2}),
                                   GoalieOf({"Hal", 5, 250, 10, 100, 3, 1}),     // exactly the threshold
                                   GoalieOf({"Ike", 6, 249, 1, 90, 20, 5}),      // one minute short
                                   GoalieOf({"Jon", 0, 300, 0, 0, 0, 0}),        // no games
                                   GoalieOf({"Kai", 4, 400, 5, 0, 1, 0})}});     // no shots faced
  const GoalieThreshold threshold = GoalieThresholdOf(league);
  EXPECT_EQ(threshold.mostMinutes, 1002);
  EXPECT_EQ(threshold.minutes, 250);
  // Ike has the most wins and shutouts and, at one goal in 249 minutes, would have the best
  // average among those with a goal against. If the threshold let him through, he would stand out
  // in the tables below.
  const auto tables = GoalieLeaders(league);
  // Minutes decide who qualifies, not games: Jon has no games but 300 minutes, so he is ranked
  // with his 0 wins. He is missing from the average, where his 0 goals against would otherwise
  // lead.
  EXPECT_EQ(Rows(league, Table(tables, "W")),
            (std::vector<Row>{{"Gil", 1, "12", 0}, {"Hal", 2, "3", 0}, {"Kai", 3, "1", 0}, {"Jon", 4, "0", 0}}));
  // 5 / (400 / 60) = 0.75; 30 / (1002 / 60) = 1.796...; 10 / (250 / 60) = 2.4.
  EXPECT_EQ(Rows(league, Table(tables, "GAA")),
            (std::vector<Row>{{"Kai", 1, "0.75", 0}, {"Gil", 2, "1.80", 0}, {"Hal", 3, "2.40", 0}}));
  // (500 - 30) / 500 = .940 and (100 - 10) / 100 = .900. Kai and Jon faced no shots, so there is
  // nothing to divide by and they are left out rather than shown with a zero.
  EXPECT_EQ(Rows(league, Table(tables, "SV%")), (std::vector<Row>{{"Gil", 1, ".940", 0}, {"Hal", 2, ".900", 0}}));
  EXPECT_EQ(Rows(league, Table(tables, "SO")),
            (std::vector<Row>{{"Gil", 1, "2", 0}, {"Hal", 2, "1", 0}, {"Jon", 3, "0", 0}, {"Kai", 3, "0", 0}}));
}

TEST(SiteLeaders, WhenNoGoalieHasMinutesEveryGoalieQualifiesButNoneHasAnAverage) {
  ScratchFolder dir;
  const SiteLeague league =
      Load(dir, {test::Team("Alpha", "ALP")}, {{GoalieOf({"Gil", 3, 0, 4, 0, 2, 0}), GoalieOf({"Hal", 0, 0, 0, 0, 0, 0})}});
  // The most minutes are 0, so the threshold is 0 too and both goalies reach it. The averages
  // would divide by 0 minutes or 0 shots, so those two tables stay empty while wins are still
  // ranked.
  EXPECT_EQ(GoalieThresholdOf(league).minutes, 0);
  const auto tables = GoalieLeaders(league);
  EXPECT_EQ(Rows(league, Table(tables, "W")), (std::vector<Row>{{"Gil", 1, "2", 0}, {"Hal", 2, "0", 0}}));
  EXPECT_TRUE(Table(tables, "GAA").leaders.empty());
  EXPECT_TRUE(Table(tables, "SV%").leaders.empty());
}

// A league out of the ordinary: names that need escaping, a position above 4, empty slots, a
// tie for the fifth best rating, a team without players and one the roster has no block for.
struct OddLeague : ::testing::Test {
  ScratchFolder dir;
  SiteLeague league;

  void SetUp() override {
    TRosPlayer quoted = Rated("Jos\xE9 \"Q\" O'Neil", 0, 60);  // rated 65
    // The literal is in two parts because B is a hex digit: written together, the escape would run
    // on into the name.
    TRosPlayer control = Rated("Bad\x01" "Byte", 1, 50);     // 55
    TRosPlayer seven = Rated("Seven", 7, 50);                  // 55
    TRosPlayer goalie = Rated("Gil", kGoalie, 53);             // 51 x 53 / 53 = 51
    const std::vector<TRosPlayer> alpha = {quoted, test::EmptySlot(), control, seven, goalie,
                                           Rated("Tie One", 3, 45), Rated("Tie Two", 3, 45), Rated("Low", 2, 30)};
    // These slots exist but hold nobody, unlike the third team, which gets no list at all. The
    // front page tells the two cases apart. It counts 100 slots for the two lists given, so each
    // list becomes a block of 50 however short it is.
    std::vector<TRosPlayer> empty(3, test::EmptySlot());
    league = Load(dir, {test::Team("A&B <Ca>", "A&B"), test::Team("Empty", "EMP"), test::Team("Ghosts", "GHO")},
                  {alpha, empty});
  }
  // Writes the whole site and returns one of its files. It can be called more than once in a test,
  // since create_directory doesn't fail on a folder that is already there.
  std::string Written(const std::string& name) {
    const std::string folder = dir / "site";
    std::filesystem::create_directory(folder);
    WriteSite(league, folder);
    return test::ReadText(folder + "/" + name);
  }
};

TEST_F(OddLeague, TheTeamPageEscapesEveryNameAndLabelsEveryPosition) {
  // Teams count from 0 in the code and from 1 in file names: team 0 here is the page team-1.html.
  const std::string page = TeamPage(league, 0);
  EXPECT_NE(page.find("<h1>A&amp;B &lt;Ca&gt;</h1>"), std::string::npos);
  EXPECT_NE(page.find(">Jos\xC3\xA9 &quot;Q&quot; O&#39;Neil"), std::string::npos);
  EXPECT_NE(page.find(">Bad\xEF\xBF\xBD" "Byte"), std::string::npos);
  // The two checks for raw text catch a place that shows the name without conversion or escaping
  // even when another place on the page has it right.
  EXPECT_EQ(page.find("Jos\xE9"), std::string::npos);
  EXPECT_EQ(page.find("\"Q\""), std::string::npos);
  EXPECT_NE(page.find("<span class=\"pos\">7</span>"), std::string::npos);
  // Position 7 is no goalie: he is listed before the goalies' heading, among the skaters.
  EXPECT_LT(page.find(">Seven"), page.find("<h2>Goalies</h2>"));
  EXPECT_GT(page.find(">Gil<"), page.find("<h2>Goalies</h2>"));
}

TEST_F(OddLeague, EmptySlotsAreLeftOutAndTheFiveBestAreMarked) {
  const std::string page = TeamPage(league, 0);
  // Slot 2 is empty; slots 1 and 3 to 8 hold players. Ratings: 65, 55, 55, 51, 50, 50, 35:
  // the fifth place goes to the first of the two rated 50.
  const struct {
    int slot;
    bool listed;
    bool best;
  } cases[] = {{1, true, true},  {2, false, false}, {3, true, true},  {4, true, true},
               {5, true, true},  {6, true, true},   {7, true, false}, {8, true, false}};
  for (const auto& c : cases) {
    // The closing quote belongs to the search text, so that slot 1 can't be found in the row of a
    // slot such as 10. The check for the best relies on the class following the id directly in the
    // tag.
    const std::string id = "<tr id=\"p" + std::to_string(c.slot) + "\"";
    EXPECT_EQ(page.find(id) != std::string::npos, c.listed) << c.slot;
    EXPECT_EQ(page.find(id + " class=\"best\">") != std::string::npos, c.best) << c.slot;
  }
}

TEST_F(OddLeague, TeamsWithoutPlayersOrWithoutSlotsSaySo) {
  EXPECT_NE(TeamPage(league, 1).find("This team has no players."), std::string::npos);
  // A team beyond the roster's end gets both notes: it has no slots, and so no players either. The
  // second team has slots and is tested only for the note on players.
  const std::string ghosts = TeamPage(league, 2);
  EXPECT_NE(ghosts.find("The roster holds no slots for this team"), std::string::npos);
  EXPECT_NE(ghosts.find("This team has no players."), std::string::npos);
  const std::string index = IndexPage(league);
  EXPECT_NE(index.find("1 team has fewer than 50 slots"), std::string::npos);
  // The awards read 50 slots for each named team and would read past the roster's end.
  EXPECT_NE(index.find("The awards need 50 roster slots for each of the 3 named teams, and the roster holds 100."),
            std::string::npos);
  EXPECT_NE(index.find("<a href=\"team-3.html\">Ghosts</a>"), std::string::npos);
}

TEST_F(OddLeague, TheSameLeagueGivesTheSameBytes) {
  const std::string first = Written("index.html");
  // Each listed file is read, the whole site is written again over the old one, and the file must
  // come back byte for byte. Output that depended on the run, such as an unstable order, would
  // fail here.
  for (const std::string& name : ListedFiles(dir / "site")) {
    const std::string once = test::ReadText(dir / "site/" + name);
    WriteSite(league, dir / "site");
    EXPECT_EQ(test::ReadText(dir / "site/" + name), once) << name;
  }
  EXPECT_EQ(Written("index.html"), first);
}

// The first day of a season: nobody has a figure, no team has played. Nobody is ranked among
// the zeros; one game played, and the leaders and candidates are there.
TEST(SiteLeaders, BeforeTheFirstGameNobodyIsRankedAndThePagesSaySo) {
  // The same league is built twice, differing only in one game. Most checks below compare a search
  // result with `played` or `!played`, so one line tests that a text is there in one case and gone
  // in the other.
  for (const bool played : {false, true}) {
    SCOPED_TRACE(played ? "one game played" : "no game played");
    ScratchFolder dir;
    std::vector<TRosPlayer> alpha, beta;
    for (int i = 0; i < 12; ++i) {
      // i % 4 gives positions 0 to 3, all skaters. Each team's one goalie is added after the loop.
      alpha.push_back(Clean("A" + std::to_string(i), static_cast<uint8_t>(i % 4)));
      beta.push_back(Clean("B" + std::to_string(i), static_cast<uint8_t>(i % 4)));
    }
    alpha.push_back(Clean("Keeper A", kGoalie));
    beta.push_back(Clean("Keeper B", kGoalie));
    // The hits are cleared so that they can't count as a figure before the first game. The loop
    // goes over pointers because a braced list of the vectors themselves would hold copies, and
    // the zeros would be lost.
    for (auto* team : {&alpha, &beta}) {
      for (TRosPlayer& p : *team) p.Hits = 0;
    }
    std::vector<TTmsTeam> teams = {test::Team("Alpha", "ALP"), test::Team("Beta", "BET")};
    if (played) {
      // One skater has a game and a goal, Alpha gets a win and Beta a loss. The goalies still have
      // no minutes, so the threshold that the page states is 0.
      alpha[3].GamesPlayed = 1;
      alpha[3].Goals = 1;
      teams[0].TeamResults[0] = 1;
      teams[1].TeamResults[1] = 1;
    }
    const SiteLeague league = Load(dir, teams, {alpha, beta});
    const std::string index = IndexPage(league);
    // A section: from its heading to the next of its rank.
    const auto section = [&](const std::string& heading) {
      // The search for the next heading starts one character on, or it would find this one again.
      // For the last section it finds nothing, and substr cuts the oversized length off at the
      // page's end. A missing heading gives an empty string, in which no note is found.
      const size_t at = index.find(heading);
      return at == std::string::npos ? std::string() : index.substr(at, index.find("<h2", at + 1) - at);
    };
    const std::string noGames = "<p class=\"note\">No games played yet.</p>";
    EXPECT_EQ(section("<h2 id=\"leaders\">").find(noGames) != std::string::npos, !played) << "the leaders";
    EXPECT_EQ(section("<h2 id=\"awards\">").find(noGames) != std::string::npos, !played) << "the award candidates";
    EXPECT_EQ(index.find("<h4>Goals</h4>") != std::string::npos, played);
    if (played) {
      // One has a goal and nobody an assist: a count's 0 leads in nothing.
      const size_t goals = index.find("<h4>Goals</h4>");
      // Only the Goals card is cut out, up to its closing tag, because zeros elsewhere on the page
      // are legitimate.
      const std::string card = index.substr(goals, index.find("</section>", goals) - goals);
      EXPECT_NE(card.find(">A3</a>"), std::string::npos);
      EXPECT_EQ(card.find("<td class=\"n\">0</td></tr>"), std::string::npos) << card;
      EXPECT_EQ(card.find("more with"), std::string::npos) << card;
      EXPECT_NE(index.find("<h4>Assists</h4>\n<p class=\"note\">Nobody has any assists.</p>"), std::string::npos);
    }
    EXPECT_EQ(index.find("at least 0 minutes") != std::string::npos, played) << "only a goalie who played qualifies";
    EXPECT_EQ(index.find("<h3>Kelm Trophy</h3>") != std::string::npos, played);
    // The standings' places: none for a team that has not played.
    const std::string placed = "<tr><td class=\"n\">1</td>", unplaced = "<tr><td class=\"n\">\xE2\x80\x93</td>";
    EXPECT_EQ(index.find(placed) != std::string::npos, played);
    EXPECT_EQ(index.find(unplaced) != std::string::npos, !played);
    EXPECT_EQ(index.find("No games played yet: the teams are in the team file's order.") != std::string::npos, !played);
  }
}

TEST(SiteAwards, EachPlaceLinksToThePlayersPage) {
  ScratchFolder dir;
  // The scores are set directly, so the order is fixed without working out an award formula: 90
  // puts Cid ahead of Ann's 40, although Ann comes first in the roster.
  TRosPlayer best = Clean("Cid", 0);
  best.AwardScore = 90;
  TRosPlayer next = Clean("Ann", kDefence);
  next.AwardScore = 40;
  const SiteLeague league = Load(dir, {test::Team("Alpha", "ALP"), test::Team("Beta", "BET")},
                                 {{test::EmptySlot(), next}, {test::EmptySlot(), test::EmptySlot(), best}});
  // Both sizes are asserted before the elements are read. Two players are ranked, since the empty
  // slots must not become candidates.
  ASSERT_EQ(league.awards.results.size(), 7u);
  ASSERT_EQ(league.awards.players[0].size(), 2u);
  // A PlayerRef is a team and a slot, both counted from 0: {1, 2} is the third slot of Beta. The
  // empty slots before him count here, though not in the page numbers below.
  EXPECT_EQ(league.awards.players[0][0], (PlayerRef{1, 2}));
  EXPECT_EQ(league.awards.players[0][1], (PlayerRef{0, 1}));
  const std::string index = IndexPage(league);
  const size_t kelm = index.find("<h3>Kelm Trophy</h3>");
  ASSERT_NE(kelm, std::string::npos);
  // Pages are numbered by first appearance in the roster: Ann is the first player, Cid the second.
  const size_t first = index.find("<a href=\"players/2.html\">Cid</a>", kelm);
  const size_t second = index.find("<a href=\"players/1.html\">Ann</a>", kelm);
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(first, second);
  // Both links lie between this trophy's heading and the next one's, so neither can come from
  // another award.
  EXPECT_LT(second, index.find("<h3>Mirtan Trophy</h3>"));
}

// A player's name with the change in his rating, in a form that can be compared and printed.
struct Seen {
  std::string name;
  int rise;
  friend bool operator==(const Seen&, const Seen&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Seen& s) { return os << s.name << " " << s.rise; }
};

TEST(SiteChanges, PlayersAreFollowedFromTheRosterBeforeToTheRosterNow) {
  ScratchFolder dir;
  const std::vector<TTmsTeam> teams = {test::Team("Alpha", "ALP"), test::Team("Beta", "BET")};
  TRosPlayer older = Rated("Zed", 0, 50);
  older.Age = 30;
  older.Contract = 2;
  const std::vector<std::vector<TRosPlayer>> before = {
      {Rated("Xan", 0, 50), Rated("Yul", 0, 60), older, Rated("Wes", 3, 55), Rated("Vic", 2, 40)},
      {Rated("Quin", 1, 45)}};
  // A copy with only age and contract changed, so the rating stays the same and the player must
  // show up under ageOrContract alone.
  TRosPlayer aged = older;
  aged.Age = 31;
  aged.Contract = 1;
  const std::vector<std::vector<TRosPlayer>> now = {
      {Rated("Xan", 0, 56), Rated("Yul", 0, 58), aged, test::EmptySlot(), test::EmptySlot()},
      {Rated("Quin", 1, 45), Rated("Wes", 3, 55), Rated("Uma", 1, 50)}};
  test::WriteLeague(dir, teams, before);
  // WriteLeague uses the same file name each time, so the first roster has to be moved away before
  // the second is written, or it would be overwritten.
  std::filesystem::rename(dir / "league.ros", dir / "before.ros");
  const std::string roster = test::WriteLeague(dir, teams, now);
  const SiteLeague league = LoadSiteLeague({roster, "", dir / "before.ros", std::nullopt});
  const Changes changes = CompareRosters(league);

  // The lists in Changes hold indices into changes.players, not players. This turns such a list
  // into names and rises, keeping its order.
  const auto seen = [&](const std::vector<size_t>& rows) {
    std::vector<Seen> list;
    for (const size_t i : rows)
      list.push_back({NameText(league.At(changes.players[i].now)), changes.players[i].Rise()});
    return list;
  };
  std::vector<size_t> everyone(changes.players.size());
  for (size_t i = 0; i < everyone.size(); ++i) everyone[i] = i;
  // Players found in both rosters, in the order of the roster now: Wes comes last because he is
  // now in Beta. Uma has no record before and Vic none now, so neither has a rise. Xan's is 61 -
  // 55 = 6.
  EXPECT_EQ(seen(everyone), (std::vector<Seen>{{"Xan", 6}, {"Yul", -2}, {"Zed", 0}, {"Quin", 0}, {"Wes", 0}}));
  EXPECT_EQ(seen(changes.gains), (std::vector<Seen>{{"Xan", 6}}));
  EXPECT_EQ(seen(changes.losses), (std::vector<Seen>{{"Yul", -2}}));
  EXPECT_EQ(seen(changes.bigRises), (std::vector<Seen>{{"Xan", 6}}));
  EXPECT_EQ(seen(changes.ageOrContract), (std::vector<Seen>{{"Zed", 0}}));

  // Players now in the roster come first, in its order, and the one who left follows.
  ASSERT_EQ(changes.moves.size(), 3u);
  // Wes moved from Alpha to Beta, Uma arrived in Beta, Vic left Alpha.
  EXPECT_EQ(changes.moves[0].now, (PlayerRef{1, 1}));
  // Team 0 is a real team, so "no team" is an empty optional, as for Uma below, and never a 0.
  EXPECT_EQ(changes.moves[0].fromTeam, 0u);
  EXPECT_EQ(changes.moves[0].toTeam, 1u);
  EXPECT_EQ(changes.moves[1].now, (PlayerRef{1, 2}));
  EXPECT_FALSE(changes.moves[1].fromTeam);
  EXPECT_FALSE(changes.moves[2].now);
  // Vic has no place in the roster now and is known by his record in the one before, counted from
  // 0: he was the fifth.
  EXPECT_EQ(changes.moves[2].oldRecord, 4u);
  EXPECT_EQ(changes.moves[2].fromTeam, 0u);

  const std::string page = ChangesPage(league);
  EXPECT_NE(page.find("<h2>Rises of 5 or more</h2>"), std::string::npos);
  EXPECT_EQ(page.find("<h2 id=\"breakthroughs\">"), std::string::npos) << "only the development says who broke through";
  EXPECT_NE(page.find("data-sort=\"Vic\">Vic</td>"), std::string::npos);  // left: no page to link to
}

// A development of more players than a page would once show: every gain and every loss is
// listed, on the page and in its CSV file, and the headline counts players, not roster slots.
TEST(SiteChanges, EveryGainAndLossIsListedAndTheHeadlineCountsPlayers) {
  ScratchFolder dir;
  const std::vector<TTmsTeam> teams = {test::Team("Alpha", "ALP"), test::Team("Beta", "BET")};
  std::vector<TRosPlayer> alphaBefore, alphaNow;
  for (uint8_t i = 0; i < 14; ++i) {
    const std::string name = "P" + std::to_string(i);
    alphaBefore.push_back(Rated(name, 0, 50));
    // Twelve rise by 1 to 12, two fall by 1 and 2.
    alphaNow.push_back(Rated(name, 0, static_cast<uint8_t>(i < 12 ? 51 + i : 49 - (i - 12))));
  }
  test::WriteLeague(dir, teams, {alphaBefore, {Rated("Stays", 1, 40), Rated("Goes", 1, 40)}});
  std::filesystem::rename(dir / "league.ros", dir / "before.ros");
  // Goes left Beta; Signed came into a slot that was empty.
  const std::string roster =
      test::WriteLeague(dir, teams, {alphaNow, {Rated("Stays", 1, 40), test::EmptySlot(), Rated("Signed", 2, 45)}});
  const SiteLeague league = LoadSiteLeague({roster, "", dir / "before.ros", std::nullopt});
  CsvFiles csvs;
  const std::string page = ChangesPage(league, &csvs);
  // The 15 are the fourteen P players and Stays, who didn't change. Goes is the one who left and
  // Signed the one who arrived; slots that are empty in both rosters count for nothing.
  EXPECT_NE(page.find("player by player: 15 players in both, of whom 14 changed; 1 arrived, 1 left and 0 moved to "
                      "another team."),
            std::string::npos);
  EXPECT_EQ(page.find("more rated"), std::string::npos) << "nobody is left out";
  // Counts the plain row tags between two headings. The table's heading row is one of them, hence
  // the + 1 in the checks. When no more rows are found, the position is the largest possible value
  // and the loop ends.
  const auto rows = [&](const std::string& from, const std::string& to) {
    const size_t begin = page.find(from), end = page.find(to);
    size_t count = 0;
    for (size_t at = page.find("<tr>", begin); at < end; at = page.find("<tr>", at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(rows("<h2 id=\"gains\">", "<h2 id=\"losses\">"), 12u + 1) << "every gain, and the heading's row";
  EXPECT_EQ(rows("<h2 id=\"losses\">", "<h2>Rises of"), 2u + 1);
  const auto csv = std::find_if(csvs.begin(), csvs.end(), [](const auto& f) { return f.first == "csv/changes-gains.csv"; });
  ASSERT_NE(csv, csvs.end());
  std::vector<std::string> gains;
  // Starts after the first line break, so the column names are skipped, and takes the text after
  // each line's last comma, which is the rise. The last line has to end in a line break too,
  // because that is what brings `at` to the file's size and stops the loop.
  for (size_t at = csv->second.find("\r\n") + 2; at < csv->second.size(); at = csv->second.find("\r\n", at) + 2) {
    const std::string line = csv->second.substr(at, csv->second.find("\r\n", at) - at);
    gains.push_back(line.substr(line.rfind(',') + 1));
  }
  EXPECT_EQ(gains, (std::vector<std::string>{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
}

TEST(SiteFiles, OnlyTheSitesOwnNamesAreTakenForPages) {
  const struct {
    const char* name;
    bool site;
  } cases[] = {{"index.html", true},        {"team-1.html", true},         {"team-255.html", true},
               {"team-0.html", false},      {"team-01.html", false},       {"team-.html", false},
               {"team-1.htm", false},       {"league.ros", false},         {"style.css", true},
               {"sort.js", true},           {"changes.html", true},        {"free-agents.html", true},
               {"players.html", true},      {"payroll.html", true},        {"history.html", true},
               {"season-2026.html", true},  {"season-2026-27.html", true}, {"season-.html", false},
               {"season-A.html", false},    {"players/3.html", true},      {"players/03.html", false},
               {"players/x.html", false},   {"players/3.htm", false},      {"csv/standings.csv", true},
               {"csv/Notes.csv", false},    {"csv/a/b.csv", false},        {".qvr-site-files", true},
               {"notes.txt", false},        {"players/../league.ros", false}};
  for (const auto& c : cases) EXPECT_EQ(IsSiteFileName(c.name), c.site) << c.name;
  // Every name the site may write is one of its own, and each is named once.
  const std::vector<std::string> names = SiteFiles(2, {"season-2026.html"}, 3);
  for (const std::string& name : names) EXPECT_TRUE(IsSiteFileName(name)) << name;
  // A set drops repeats, so equal sizes mean that no name occurs twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const char* name : {"team-2.html", "season-2026.html", "players/3.html", "csv/team-2-payroll.csv",
                           "csv/season-2026-standings.csv", "index.html"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // Three player pages were asked for, so the numbers stop at 3.
  EXPECT_EQ(std::find(names.begin(), names.end(), "players/4.html"), names.end());
  EXPECT_EQ(names.back(), kListFile);
}

// The results go in the team file's order: wins, losses, then the third count, which the league
// may score as ties or otherwise. The short name is the first three letters.
TTmsTeam WithResults(const std::string& name, std::array<uint8_t, 3> results) {
  TTmsTeam team = test::Team(name, name.substr(0, 3));
  std::copy(results.begin(), results.end(), std::begin(team.TeamResults));
  return team;
}

// The games are fixed at 10 and need not match the results given: 10, 5 and 3 make 18. What the
// standings tests look at are the three results and the goals against.
TRosPlayer KeeperOf(uint8_t wins, uint8_t losses, uint8_t ties, int16_t against) {
  TRosPlayer g = GoalieOf({"Keeper", 10, 600, against, 300, wins, 0});
  Losses(g) = losses;
  Ties(g) = ties;
  return g;
}

// Alpha: 10-5-3 and Gamma: 9-2-5 have 23 points at 2, 0 and 1, Gamma in fewer games; Beta has
// 11-6-0. At 3, 0 and 1 Alpha and Beta have 33 each, Beta in fewer games. Beta's goalie says
// 11-5-0: the team file and he disagree.
struct Standings3 : ::testing::Test {
  ScratchFolder dir;
  SiteLeague league;
  void SetUp() override {
    league = Load(dir, {WithResults("Alpha", {10, 5, 3}), WithResults("Beta", {11, 6, 0}), WithResults("Gamma", {9, 2, 5})},
                  {{Scorer("A1", 0, 12), Scorer("A2", 3, 4), KeeperOf(10, 5, 3, 40)},
                   {Scorer("B1", 0, 20), KeeperOf(11, 5, 0, 33)},
                   {Scorer("C1", 1, 7), KeeperOf(9, 2, 5, 21)}});
  }
  // Works out the standings with the scoring given, not with the league's own, so one loaded
  // league serves several scorings.
  std::vector<std::pair<std::string, int64_t>> Order(const ResultScoring& scoring) const {
    std::vector<std::pair<std::string, int64_t>> order;
    for (const Standing& s : Standings(league, scoring)) order.emplace_back(TeamName(league, s.team), s.points);
    return order;
  }
};

TEST_F(Standings3, AreOrderedByPointsAsTheLeagueScoresItsResults) {
  using Order = std::vector<std::pair<std::string, int64_t>>;
  // The alias above hides the fixture's method of the same name, so the method has to be called
  // through `this`. An empty scoring means 2, 0 and 1: Gamma 18 + 5 = 23, Alpha 20 + 3 = 23, Beta
  // 22.
  EXPECT_EQ(this->Order({}), (Order{{"Gamma", 23}, {"Alpha", 23}, {"Beta", 22}}));
  std::string problem;
  const auto threePoints = ReadResultScoring("W=3,L=0,T=1", problem);
  ASSERT_TRUE(threePoints) << problem;
  EXPECT_EQ(this->Order(*threePoints), (Order{{"Beta", 33}, {"Alpha", 33}, {"Gamma", 32}}));
  // The labels name the three counts in the file's order, so the second is now worth a point and
  // the third nothing: Beta 22 + 6 = 28, Alpha 20 + 5 = 25, Gamma 18 + 2 = 20.
  const auto overtime = ReadResultScoring("W=2,OTL=1,L=0", problem);
  ASSERT_TRUE(overtime) << problem;
  EXPECT_EQ(this->Order(*overtime), (Order{{"Beta", 28}, {"Alpha", 25}, {"Gamma", 20}}));
  const std::vector<Standing> standings = Standings(league, {});
  const Standing& alpha = standings[1];
  EXPECT_EQ(alpha.games, 18);
  EXPECT_EQ(alpha.goalsFor, 16);      // the skaters' goals; the goalie's byte is his penalty minutes
  EXPECT_EQ(alpha.goalsAgainst, 40);  // the goalie's goals against
  // The share is of the points that could have been won: 18 games at 2 points make 36.
  EXPECT_DOUBLE_EQ(*alpha.share, 23.0 / 36.0);
  // In turn: too few counts, too many, a value that isn't a number, an empty label, a value too
  // large and a negative one.
  for (const char* wrong : {"W=2,L=0", "W=2,L=0,T=1,X=1", "W=2,L=zero,T=1", "=2,L=0,T=1", "W=100,L=0,T=1", "W=-1,L=0,T=1"})
    EXPECT_FALSE(ReadResultScoring(wrong, problem)) << wrong;
}

TEST_F(Standings3, ThePageLabelsTheCountsAndSaysWhichTeamsDisagreeWithTheirGoalies) {
  std::string problem;
  // The page takes its scoring from the league, so it is set there before the page is made.
  league.scoring = *ReadResultScoring("W=3,L=0,T=1", problem);
  const std::string index = IndexPage(league);
  const size_t standings = index.find("<h2 id=\"standings\">");
  ASSERT_NE(standings, std::string::npos);
  EXPECT_NE(index.find("<th scope=\"col\" class=\"n\" title=\"W: 3 points each\">W</th>", standings), std::string::npos);
  EXPECT_LT(index.find(">Beta</a>", standings), index.find(">Alpha</a>", standings));
  EXPECT_NE(index.find("Points: W 3, L 0, T 1."), std::string::npos);
  // The literals are split after each dash because the digits that follow are hex digits and would
  // be read as part of the escape. Beta's losses differ, 6 against 5, and that alone is enough to
  // name the team.
  EXPECT_NE(index.find("not what its goalies' own wins, losses and ties add up to: Beta 11\xE2\x80\x93" "6\xE2\x80\x93" "0 in "
                       "the team file, 11\xE2\x80\x93" "5\xE2\x80\x93" "0 by its goalies."),
            std::string::npos)
      << index;
  EXPECT_EQ(index.find("Alpha 10"), std::string::npos) << "Alpha's goalie agrees";
  // 11 + 6 = 17 games and 11 x 3 = 33 points: the team page counts by the league's scoring and by
  // the team file, not by the goalie's 5 losses.
  EXPECT_NE(TeamPage(league, 1).find("W 11 \xC2\xB7 L 6 \xC2\xB7 T 0: 17 games, 33 points"), std::string::npos);
}

}  // namespace
}  // namespace qvr::site
