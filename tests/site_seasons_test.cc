// The site of a league with a history: three seasons kept as a commissioner keeps them (the
// sample league, archive, develop, contract-age, archive, ...), a player followed through all
// of them, one who left and came back, the standings as the league scores them, the recipe that
// shows a development, and a smaller site written over a larger one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <sstream>

#include "qvr_run.h"
#include "report_fixtures.h"
#include "sample/sample_league.h"
#include "site_fixtures.h"
#include "site/league.h"
#include "site/pages.h"
#include "site/site.h"
#include "site/standings.h"

namespace qvr::site {
namespace {

namespace fs = std::filesystem;
using test::Qvr;

void RunQvr(const std::vector<std::string>& args) {
  const test::QvrResult run = Qvr(args);
  ASSERT_EQ(run.status, 0) << args[0] << ": " << run.err;
}

bool Has(const std::string& text, const std::string& wanted) { return text.find(wanted) != std::string::npos; }

// The rows of a CSV file the site wrote (no field holds a comma here), without its header.
std::vector<std::vector<std::string>> CsvRows(const std::string& path) {
  std::string text = test::ReadText(path);
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  rows.erase(rows.begin());
  return rows;
}

struct ThreeSeasons : ::testing::Test {
  test::ScratchFolder dir;
  std::string league = dir / "league";
  std::string ros;
  std::string out = dir / "site";

  void SetUp() override {
    fs::create_directory(test::PathOf(league));
    ros = test::WriteLeagueWithHistory(league);
  }
  // The rows of careers.csv of the player of that name: page, name, season, team, ...
  std::vector<std::vector<std::string>> CareerOf(const std::string& name) const {
    std::vector<std::vector<std::string>> rows;
    for (auto& row : CsvRows(out + "/csv/careers.csv")) {
      if (row.at(1) == name) rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(ThreeSeasons, TheHistoryListsTheSeasonsAndAPlayerHasALinePerSeasonWithTotals) {
  RunQvr({"site", ros, out});
  const std::string history = test::ReadText(out + "/history.html");
  const size_t first = history.find("href=\"season-2024.html\""), second = history.find("href=\"season-2025.html\""),
               third = history.find("href=\"season-2026.html\"");
  ASSERT_NE(third, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  for (const char* page : {"season-2024.html", "season-2025.html", "season-2026.html"})
    EXPECT_TRUE(Has(test::ReadText(out + "/" + page), "<h2 id=\"standings\">Standings</h2>")) << page;

  // The roster now holds the season kept last: no line of its own.
  const auto pat = CareerOf(test::kPat);
  ASSERT_EQ(pat.size(), 3u);
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(pat[s][0], pat[0][0]) << "one page for all his seasons";
    EXPECT_EQ(pat[s][2], std::to_string(2024 + s));
    EXPECT_EQ(pat[s][7], std::to_string(test::kPatGames[s]));
    EXPECT_EQ(pat[s][8], std::to_string(test::kPatGoals[s]));
    EXPECT_EQ(pat[s][10], std::to_string(test::kPatGoals[s] + test::kPatAssists[s]));
  }
  const std::string page = test::ReadText(out + "/players/" + pat[0][0] + ".html");
  EXPECT_TRUE(Has(page, "<base href=\"../\">"));
  EXPECT_TRUE(Has(page, "<a href=\"season-2025.html\">2025</a>"));
  // Totals: 225 games, 60 goals, 50 assists, 110 points.
  EXPECT_TRUE(Has(page, "<tfoot><tr><th>Total</th><td>3 seasons</td><td></td><td></td><td class=\"n\">225</td>"
                        "<td class=\"n\">60</td><td class=\"n\">50</td><td class=\"n\">110</td>"))
      << page;
  EXPECT_TRUE(Has(page, "The roster holds the figures of season 2026 still"));
}

TEST_F(ThreeSeasons, APlayerWhoLeftAndCameBackKeepsOneCareer) {
  RunQvr({"site", ros, out});
  const auto quinn = CareerOf(test::kQuinn);
  ASSERT_EQ(quinn.size(), 2u);
  EXPECT_EQ(quinn[0][0], quinn[1][0]);
  EXPECT_EQ(quinn[0][2], "2024");
  EXPECT_EQ(quinn[1][2], "2026");
  EXPECT_EQ(quinn[0][8], std::to_string(test::kQuinnGoals[0]));
  EXPECT_EQ(quinn[1][8], std::to_string(test::kQuinnGoals[2]));
  // His page is linked from his team of now.
  const std::string third = test::ReadText(out + "/team-3.html");
  EXPECT_TRUE(Has(third, "<a href=\"players/" + quinn[0][0] + ".html\">Quinn Backagain</a>"));
}

TEST_F(ThreeSeasons, ANewSeasonInTheRosterIsALineOfItsOwnAndTeamsShowEachSeason) {
  auto roster = test::ReadRecords<TRosPlayer>(ros);
  roster[1].GamesPlayed = 5;  // the first games of 2027
  test::WriteRecords(ros, roster);
  RunQvr({"site", ros, out});
  const auto pat = CareerOf(test::kPat);
  ASSERT_EQ(pat.size(), 4u);
  EXPECT_EQ(pat[3][2], "Now");
  EXPECT_EQ(pat[3][7], "5");
  const std::string team = test::ReadText(out + "/team-1.html");
  const size_t seasons = team.find("<h2 id=\"seasons\">Season by season</h2>");
  ASSERT_NE(seasons, std::string::npos);
  for (const char* label : {">2024</a>", ">2025</a>", ">2026</a>", ">Now</td>"})
    EXPECT_TRUE(Has(team.substr(seasons), label)) << label;
}

// A season kept with its scoring is scored so on every site after it, whatever the league
// scores now; one kept before its rules were (or with rules that cannot be read) by the first.
TEST(SiteScoring, AKeptSeasonKeepsTheScoringItWasPlayedUnder) {
  test::ScratchFolder dir;
  const std::string league = dir / "league", ros = league + "/league.ros", out = dir / "site";
  RunQvr({"sample-league", league, "--teams", "4"});
  const auto rules = [&](const std::string& label) { return league + "/.qvrstuff/seasons/" + label + "/season.txt"; };
  const auto writable = [&](const std::string& label) {
    for (const std::string& path : {league + "/.qvrstuff/seasons/" + label, rules(label)})
      fs::permissions(test::PathOf(path), fs::perms::owner_write, fs::perm_options::add);
  };
  RunQvr({"archive", ros, "--season", "2022"});
  writable("2022");
  fs::remove(test::PathOf(rules("2022")));  // kept before seasons kept their rules
  RunQvr({"archive", ros, "--season", "2023"});
  writable("2023");
  test::WriteBytes(rules("2023"), {'r', 'e', 's', 'u', 'l', 't', 's', '=', 'W', '=', '2', '\n'});
  RunQvr({"archive", ros, "--season", "2024"});
  RunQvr({"archive", ros, "--season", "2025", "--results", "W=3,L=0,OTL=1"});
  EXPECT_EQ(test::ReadText(rules("2024")), "# How this season was played: the names and points of the team file's "
                                           "three result counts, in its order.\nresults=W=2,L=0,T=1\n");
  EXPECT_EQ(Qvr({"archive", ros, "--list"}).out.find("season.txt"), std::string::npos) << "no league file";
  RunQvr({"site", ros, out, "--results", "W=3,L=0,OTL=1"});
  const struct {
    std::string csv;
    std::string third;
    std::array<int64_t, 3> points;
  } cases[] = {
      {"season-2022-standings.csv", "T", {2, 0, 1}},
      {"season-2023-standings.csv", "T", {2, 0, 1}},
      {"season-2024-standings.csv", "T", {2, 0, 1}},
      {"season-2025-standings.csv", "OTL", {3, 0, 1}},
      {"standings.csv", "OTL", {3, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.csv);
    const std::string text = test::ReadText(out + "/csv/" + c.csv);
    EXPECT_NE(text.find("Place,Team,GP,W,L," + c.third + ",Pts,"), std::string::npos);
    const auto rows = CsvRows(out + "/csv/" + c.csv);
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows) {
      const int64_t points = std::stoll(row[3]) * c.points[0] + std::stoll(row[4]) * c.points[1] + std::stoll(row[5]) * c.points[2];
      EXPECT_EQ(row[6], std::to_string(points)) << row[1];
    }
  }
  const std::string history = test::ReadText(out + "/history.html");
  EXPECT_NE(history.find("The rules kept with season 2023 cannot be read"), std::string::npos);
  EXPECT_EQ(history.find("season 2022 cannot"), std::string::npos) << "no rules kept is no fault";
  // A team's seasons are headed as the league names its counts now, and say which were not.
  EXPECT_NE(test::ReadText(out + "/team-1.html").find("Seasons scored otherwise, their counts in the same order: 2022: W 2, "
                                                      "L 0, T 1; 2023: W 2, L 0, T 1; 2024: W 2, L 0, T 1."),
            std::string::npos);
}

TEST_F(ThreeSeasons, TheSameLeagueGivesTheSameBytes) {
  RunQvr({"site", ros, out});
  RunQvr({"site", ros, dir / "again"});
  const auto files = [](const std::string& folder) {
    std::map<std::string, std::vector<char>> bytes;
    for (const auto& entry : fs::recursive_directory_iterator(test::PathOf(folder))) {
      if (entry.is_regular_file())
        bytes[test::Utf8Of(entry.path().lexically_relative(test::PathOf(folder)))] = test::ReadBytes(test::Utf8Of(entry.path()));
    }
    return bytes;
  };
  const auto first = files(out), second = files(dir / "again");
  EXPECT_GT(first.size(), 100u);
  EXPECT_TRUE(first == second);
}

}  // namespace
}  // namespace qvr::site

namespace qvr::site {
namespace {

// A season labelled "Season 9" is called so, not "Season Season 9", on its page and in its title.
TEST(SiteSeasonNames, ALabelThatNamesTheSeasonIsNotNamedTwice) {
  test::ScratchFolder dir;
  const std::string league = dir / "league", ros = league + "/league.ros", out = dir / "site";
  RunQvr({"sample-league", league, "--teams", "4"});
  RunQvr({"archive", ros, "--season", "Season 9"});
  RunQvr({"site", ros, out});
  bool named = false;
  for (const auto& page : fs::directory_iterator(test::PathOf(out))) {
    if (page.path().extension() != ".html") continue;
    const std::string text = test::ReadText(page.path().string());
    EXPECT_EQ(text.find("Season Season"), std::string::npos) << page.path();
    named = named || text.find("<h1>Season 9</h1>") != std::string::npos;
  }
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace qvr::site
