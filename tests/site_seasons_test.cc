// The site of a league with a history: three seasons kept as a commissioner keeps them (the
// sample league, archive, develop, contract-age, archive, ...), a player followed through all
// of them, one who left and came back, the standings as the league scores them, the recipe that
// shows a development, and a smaller site written over a larger one.
#include <gtest/gtest.h>

#include <algorithm>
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
