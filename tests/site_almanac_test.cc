// The almanac of a league with three seasons kept, each of its own games and figures: career
// leaders, single-season records and champions against what the test counts from the kept files
// itself, the winners a league enters beside one season and the candidates of the others; the
// moves of each team since the last season; the managers and the commissioner's note; and the
// front page's line on what changed since the last site.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "app/site_flow.h"
#include "qvr_run.h"
#include "report_fixtures.h"
#include "site_fixtures.h"

namespace qvr::site {
namespace {

using qvr::FilePlan;
using qvr::SiteOptions;
using qvr::SitePlan;

namespace fs = std::filesystem;
using test::Qvr;
using test::RunQvr;

const char* const kLabels[] = {"2024", "2025", "2026"};
constexpr const char* kHostile = "<b>Jo & \"Ray\"</b>";
constexpr const char* kHostileEscaped = "&lt;b&gt;Jo &amp; &quot;Ray&quot;&lt;/b&gt;";

void WriteText(const std::string& path, const std::string& text) { test::WriteBytes(path, {text.begin(), text.end()}); }

bool Has(const std::string& text, const std::string& wanted) { return text.find(wanted) != std::string::npos; }

std::string Trimmed(const char* bytes, size_t size) {
  std::string text(bytes, size);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// A stored name as the site's CSV files spell it: letters of code page 1252 from 160 up are
// those of Latin-1, the only ones these leagues hold.
std::string Utf8Name(const char* bytes, size_t size) {
  std::string utf8;
  for (const char c : Trimmed(bytes, size)) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (b >> 6));
      utf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return utf8;
}

// The rows of a CSV file the site wrote (no field here holds a comma), without its header.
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

// A player as the test follows him from season to season: his name and what the league never
// changes of his record. The sample league's namesakes differ in these.
std::string KeyOf(const TRosPlayer& p) {
  return std::string(p.Name, sizeof p.Name) + std::string(p.Nationality, 3) + char(p.Hand) + char(p.Height);
}

// Three seasons, each with its own games and figures: the teams play 20, 40 and 60 games, and
// every skater's and goalie's figures are changed by the season, so that no season repeats
// another. Between them, the development taken and the players aged, as a commissioner does.
std::string ThreeSeasonLeague(const std::string& folder) {
  RunQvr({"sample-league", folder, "--teams", "6"});
  const std::string ros = folder + "/league.ros", tms = folder + "/league.tms";
  for (size_t season = 0; season < 3; ++season) {
    if (season > 0) {
      RunQvr({"develop", ros, "--age", "no", "--contract", "no"});
      test::WriteBytes(ros, test::ReadBytes(folder + "/RERATES.ROS"));
      RunQvr({"contract-age", ros, "--age", "up", "--contract", "down"});
    }
    auto teams = test::ReadRecords<TTmsTeam>(tms);
    for (size_t t = 0; t < teams.size(); ++t) {
      const uint8_t games = static_cast<uint8_t>(20 * (season + 1));
      teams[t].TeamResults[0] = static_cast<uint8_t>((games / 2 + t * (season + 1)) % games);
      teams[t].TeamResults[1] = static_cast<uint8_t>(games - teams[t].TeamResults[0] - t % 3);
      teams[t].TeamResults[2] = static_cast<uint8_t>(t % 3);
    }
    test::WriteRecords(tms, teams);
    auto roster = test::ReadRecords<TRosPlayer>(ros);
    for (size_t r = 0; r < roster.size(); ++r) {
      TRosPlayer& p = roster[r];
      if (p.Name[0] == 0) continue;
      p.GamesPlayed = static_cast<uint8_t>(20 * (season + 1) - r % 7);
      p.Goals = static_cast<uint8_t>((r * 7 + season * 13) % 41);
      p.Assists = static_cast<uint8_t>((r * 11 + season * 5) % 47);
      p.Shg = static_cast<uint8_t>((r * 3 + season * 7) % 29);  // a goalie's wins
      p.Ppg = static_cast<uint8_t>((r + season) % 6);           // a goalie's shutouts
    }
    // A name of Windows' code page, as the league's files hold it, in the second season.
    if (season == 1) test::SetName(roster[2], "J\xFCrgen M\xFCller");
    test::WriteRecords(ros, roster);
    RunQvr({"archive", ros, "--season", kLabels[season]});
  }
  return ros;
}

// Each figure's totals over the kept seasons, counted from the kept rosters, and the best single
// season of each.
struct Counted {
  std::map<std::string, std::map<std::string, int64_t>> careers;  // figure -> player key -> total
  std::map<std::string, int64_t> best;                            // figure -> best single season
  std::map<std::string, std::set<std::string>> bestBy;            // figure -> "name season"
  std::map<std::string, std::string> nameOf;                      // key -> trimmed name
};

Counted CountKept(const std::string& folder) {
  Counted c;
  for (const char* label : kLabels) {
    const auto roster = test::ReadRecords<TRosPlayer>(folder + "/.qvrstuff/seasons/" + label + "/league.ros");
    for (const TRosPlayer& p : roster) {
      if (p.Name[0] == 0) continue;
      const bool goalie = p.Position == kGoalie;
      const std::map<std::string, int64_t> figures =
          goalie ? std::map<std::string, int64_t>{{"Wins", p.Shg}, {"Shutouts", p.Ppg}, {"Goalie games", p.GamesPlayed}}
                 : std::map<std::string, int64_t>{{"Points", p.Goals + p.Assists}, {"Goals", p.Goals},
                                                  {"Assists", p.Assists}, {"Games", p.GamesPlayed}};
      c.nameOf[KeyOf(p)] = Utf8Name(p.Name, sizeof p.Name);
      for (const auto& [figure, value] : figures) {
        c.careers[figure][KeyOf(p)] += value;
        if (value > c.best[figure]) c.bestBy[figure].clear();
        if (value >= c.best[figure]) {
          c.best[figure] = value;
          c.bestBy[figure].insert(Utf8Name(p.Name, sizeof p.Name) + " " + label);
        }
      }
    }
  }
  return c;
}

// The first placed of each trophy as the awards report ranks a kept season's roster, run on a
// copy of its files.
std::map<std::string, std::string> ReportedFirsts(const test::ScratchFolder& dir, const std::string& league,
                                                  const std::string& label) {
  const std::string copy = dir / ("awards-" + label);
  fs::create_directory(test::PathOf(copy));
  for (const char* file : {"league.ros", "league.tms"}) {
    fs::copy_file(test::PathOf(league + "/.qvrstuff/seasons/" + label + "/" + file), test::PathOf(copy + "/" + file));
    fs::permissions(test::PathOf(copy + "/" + file), fs::perms::owner_write, fs::perm_options::add);
  }
  RunQvr({"awards", copy + "/league.ros"});
  std::map<std::string, std::string> firsts;
  std::istringstream lines(test::ReadText(copy + "/Awards.txt"));
  std::string trophy;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("---")) {
      trophy = line.substr(3, line.size() - 6);
      trophy.erase(0, trophy.find_first_not_of(' '));
      trophy.erase(trophy.find_last_not_of(' ') + 1);
      std::transform(trophy.begin(), trophy.end(), trophy.begin(), [](char ch) { return static_cast<char>(std::toupper(ch)); });
    } else if (!trophy.empty() && !line.empty() && !firsts.contains(trophy)) {
      firsts[trophy] = line.substr(0, line.find(','));
    }
  }
  return firsts;
}

struct Almanac : ::testing::Test {
  test::ScratchFolder dir;
  std::string league = dir / "league";
  std::string ros;
  std::string out = dir / "site";

  void SetUp() override {
    fs::create_directory(test::PathOf(league));
    ros = ThreeSeasonLeague(league);
  }
};

TEST_F(Almanac, CareerLeadersAndRecordsAreThoseTheKeptFilesCount) {
  RunQvr({"site", ros, out});
  const Counted counted = CountKept(league);
  // Career leaders: each card's figures, best first, are the largest totals counted, and its
  // first placed is a player of the largest.
  std::map<std::string, std::vector<std::pair<std::string, int64_t>>> cards;  // figure -> (name, total)
  for (const std::string kind : {"skaters", "goalies"}) {
    for (const auto& row : CsvRows(out + "/csv/almanac-career-" + kind + ".csv")) {
      const std::string figure = kind == "goalies" && row.at(0) == "Games" ? "Goalie games" : row.at(0);
      cards[figure].emplace_back(row.at(2), std::stoll(row.at(4)));
    }
  }
  for (const char* figure : {"Points", "Goals", "Assists", "Games", "Wins", "Shutouts", "Goalie games"}) {
    SCOPED_TRACE(figure);
    std::vector<int64_t> totals;
    for (const auto& [key, total] : counted.careers.at(figure)) totals.push_back(total);
    std::sort(totals.rbegin(), totals.rend());
    const auto& card = cards[figure];
    ASSERT_GE(card.size(), 10u);
    for (size_t i = 0; i < card.size(); ++i) EXPECT_EQ(card[i].second, totals[i]) << "place " << i + 1;
    std::set<std::string> best;
    for (const auto& [key, total] : counted.careers.at(figure)) {
      if (total == totals[0]) best.insert(counted.nameOf.at(key));
    }
    EXPECT_TRUE(best.contains(card[0].first)) << card[0].first;
  }
  // Single-season records: the best season of each figure, with every holder and his season.
  const std::map<std::string, std::string> titles = {
      {"Points in a season", "Points"},        {"Goals in a season", "Goals"},
      {"Assists in a season", "Assists"},      {"Goalie wins in a season", "Wins"},
      {"Goalie shutouts in a season", "Shutouts"}};
  std::map<std::string, std::set<std::string>> holders;
  for (const auto& row : CsvRows(out + "/csv/almanac-records.csv")) {
    if (!titles.contains(row.at(0))) continue;
    EXPECT_EQ(std::stoll(row.at(1)), counted.best.at(titles.at(row.at(0)))) << row.at(0);
    holders[titles.at(row.at(0))].insert(row.at(2) + " " + row.at(3));
  }
  for (const auto& [title, figure] : titles) EXPECT_EQ(holders[figure], counted.bestBy.at(figure)) << title;
  // Champions: the best regular season of each, as its own standings rank it.
  const auto champions = CsvRows(out + "/csv/almanac-champions.csv");
  ASSERT_EQ(champions.size(), 3u);
  for (size_t s = 0; s < 3; ++s) {
    const auto teams = test::ReadRecords<TTmsTeam>(league + "/.qvrstuff/seasons/" + kLabels[s] + "/league.tms");
    int64_t most = -1;
    std::set<std::string> best;
    for (const TTmsTeam& t : teams) {
      const int64_t points = 2 * t.TeamResults[0] + t.TeamResults[2];
      if (points > most) best.clear();
      if (points >= most) {
        most = points;
        best.insert(Trimmed(t.TeamName, sizeof t.TeamName));
      }
    }
    EXPECT_EQ(champions[s].at(0), kLabels[s]);
    EXPECT_TRUE(best.contains(champions[s].at(1))) << champions[s].at(1);
    EXPECT_EQ(std::stoll(champions[s].at(3)), most);
    EXPECT_EQ(champions[s].at(4), "best regular season");
  }
  // The front page says when: the roster holds the last season kept still, of 60 games.
  EXPECT_TRUE(Has(test::ReadText(out + "/index.html"), "<p class=\"when\">Season 2026 \xC2\xB7 60 games played"));
  EXPECT_TRUE(Has(test::ReadText(out + "/index.html"), "href=\"almanac.html\""));
}

TEST_F(Almanac, EnteredWinnersAreShownAsChosenAndTheOtherSeasonsCandidatesAsSuggested) {
  // The 2025 winners: a trophy of the awards report for a player of a name of his own, the
  // league's own trophy for one whose name the records hold twice, and its champion.
  auto roster = test::ReadRecords<TRosPlayer>(league + "/.qvrstuff/seasons/2025/league.ros");
  std::map<std::string, int> names;
  for (const TRosPlayer& p : roster) names[Trimmed(p.Name, sizeof p.Name)] += p.Name[0] != 0;
  const auto only = std::find_if(names.begin(), names.end(), [](const auto& n) { return n.second == 1; });
  ASSERT_NE(only, names.end());
  const auto teams = test::ReadRecords<TTmsTeam>(league + "/league.tms");
  const std::string champion = Trimmed(teams.back().TeamName, sizeof teams.back().TeamName);
  const std::string winners = dir / "winners.txt";
  WriteText(winners, "# chosen by the vote of the managers\n\nkelm trophy: " + only->first +
                                "\nMost Loyal: " + kHostile + "\nMost Valuable: J\xC3\xBCrgen M\xC3\xBCller\nChampion: " +
                                champion + "\n");
  RunQvr({"archive", ros, "--season", "2025", "--winners", winners});
  EXPECT_EQ(test::ReadText(league + "/.qvrstuff/seasons/2025/winners.txt"), test::ReadText(winners));
  RunQvr({"site", ros, out});
  const auto rows = CsvRows(out + "/csv/almanac-awards.csv");
  std::map<std::string, std::map<std::string, std::vector<std::string>>> bySeason;  // season -> trophy -> row
  for (const auto& row : rows) bySeason[row.at(0)][row.at(1)] = row;
  ASSERT_EQ(bySeason.size(), 3u);
  EXPECT_EQ(bySeason["2025"]["Kelm Trophy"].at(2), only->first);
  EXPECT_EQ(bySeason["2025"]["Kelm Trophy"].at(4), "chosen by the league");
  EXPECT_EQ(bySeason["2025"]["Most Loyal"].at(4), "chosen by the league");
  for (const char* label : {"2024", "2026"}) {
    SCOPED_TRACE(label);
    const std::map<std::string, std::string> firsts = ReportedFirsts(dir, league, label);
    ASSERT_EQ(bySeason[label].size(), firsts.size());
    for (const auto& [trophy, row] : bySeason[label]) {
      std::string upper = trophy;
      std::transform(upper.begin(), upper.end(), upper.begin(), [](char ch) { return static_cast<char>(std::toupper(ch)); });
      EXPECT_EQ(row.at(2), firsts.at(upper)) << trophy;
      EXPECT_EQ(row.at(4), "suggested") << trophy;
    }
  }
  const std::string almanac = test::ReadText(out + "/almanac.html");
  // The one player of the name is linked to his page, the hostile name is text.
  std::string page;
  for (const auto& row : CsvRows(out + "/csv/careers.csv")) {
    if (row.at(1) == only->first && row.at(2) == "2025") page = "players/" + row.at(0) + ".html";
  }
  ASSERT_FALSE(page.empty());
  EXPECT_TRUE(Has(almanac, "<a href=\"" + page + "\">" + only->first + "</a>")) << page;
  EXPECT_TRUE(Has(almanac, kHostileEscaped));
  // The winner typed in UTF-8 is the player whose name the roster holds in code page 1252.
  EXPECT_TRUE(Has(almanac, "\">J\xC3\xBCrgen M\xC3\xBCller</a></td><td><a href=\"team-1.html\""));
  EXPECT_FALSE(Has(almanac, kHostile));
  // The season's own page lists them too; the others have none.
  const std::string season = test::ReadText(out + "/season-2025.html");
  EXPECT_TRUE(Has(season, "<h2 id=\"winners\">Chosen by the league</h2>\n<ul class=\"names\"><li>kelm trophy: <a href=\"" +
                              page + "\">" + only->first + "</a> ("));
  EXPECT_TRUE(Has(season, std::string("<li>Most Loyal: ") + kHostileEscaped + "</li>"));
  EXPECT_FALSE(Has(test::ReadText(out + "/season-2024.html"), "Chosen by the league"));
  const auto champions = CsvRows(out + "/csv/almanac-champions.csv");
  EXPECT_EQ(champions.at(1).at(1), champion);
  EXPECT_EQ(champions.at(1).at(4), "chosen by the league");
}

TEST(AlmanacArchive, WinnersAreKeptWithANewSeasonOrGivenToAKeptOneAndAFileOfOtherLinesIsRefused) {
  test::ScratchFolder dir;
  RunQvr({"sample-league", dir / "league"});
  const std::string ros = dir / "league/league.ros";
  const std::string good = dir / "good.txt", bad = dir / "bad.txt";
  WriteText(good, "Kelm Trophy: Someone\r\n");
  WriteText(bad, "Kelm Trophy: Someone\nno colon here\n");
  const std::string seasons = dir / "league/.qvrstuff/seasons";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* kept;  // the winners.txt of 2024 afterwards; nullptr for none
  } cases[] = {
      {"a file of other lines", {"archive", ros, "--season", "2024", "--winners", bad}, 1, nullptr},
      {"a new season", {"archive", ros, "--season", "2024", "--winners", good}, 0, "Kelm Trophy: Someone\r\n"},
      {"for a kept one", {"archive", ros, "--season", "2024", "--winners", bad}, 1, "Kelm Trophy: Someone\r\n"},
      {"given again", {"archive", ros, "--season", "2024", "--winners", dir / "again.txt"}, 0, "Pembro Trophy: X\n"},
      {"without --season", {"archive", ros, "--list", "--winners", good}, 2, "Pembro Trophy: X\n"},
      {"the season again without --replace", {"archive", ros, "--season", "2024"}, 2, "Pembro Trophy: X\n"},
      {"replaced without winners", {"archive", ros, "--season", "2024", "--replace"}, 0, nullptr},
  };
  WriteText(dir / "again.txt", "Pembro Trophy: X\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::QvrResult run = Qvr(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string kept = seasons + "/2024/winners.txt";
    if (c.kept) EXPECT_EQ(test::ReadText(kept), c.kept);
    else EXPECT_FALSE(fs::exists(test::PathOf(kept)));
    // Nothing is left beside the season's own files, a failed copy of the winners neither.
    if (!fs::exists(test::PathOf(seasons + "/2024"))) continue;
    for (const auto& entry : fs::directory_iterator(test::PathOf(seasons + "/2024"))) {
      const std::string name = test::Utf8Of(entry.path().filename());
      EXPECT_TRUE(name == "league.ros" || name == "league.tms" || name == "league.drs" || name == "season.txt" ||
                  name == "winners.txt")
          << name;
    }
  }
  EXPECT_TRUE(fs::exists(test::PathOf(seasons + "/2024/league.ros")));
}

// The files the league's own words come from are read as the plan says, so that a script's
// check knows them before anything runs, and so is the winners file of each kept season.
TEST(AlmanacPlan, TheSiteReadsTheManagersTheNoteAndEachKeptSeasonsWinners) {
  test::ScratchFolder dir;
  RunQvr({"sample-league", dir / "league"});
  const std::string ros = dir / "league/league.ros";
  WriteText(dir / "w.txt", "Kelm Trophy: Someone\n");
  RunQvr({"archive", ros, "--season", "2024", "--winners", dir / "w.txt"});
  RunQvr({"archive", ros, "--season", "2025"});
  SiteOptions options;
  options.folder = dir / "site";
  options.managers = dir / "managers.txt";
  options.note = dir / "note.txt";
  const FilePlan plan = SitePlan(ros, options);
  const auto reads = [&](const std::string& path) {
    return std::find(plan.reads.begin(), plan.reads.end(), path) != plan.reads.end();
  };
  EXPECT_TRUE(reads(options.managers));
  EXPECT_TRUE(reads(options.note));
  const std::string seasons = dir / "league/.qvrstuff/seasons/";
  EXPECT_TRUE(reads(seasons + "2024/winners.txt"));
  EXPECT_FALSE(reads(seasons + "2025/winners.txt"));
  EXPECT_TRUE(reads(seasons + "2025/league.ros")) << "as before";
}

// After the last season: a player moves from the second team to the first, one is signed from
// the pool by the third, one of the fourth is released.
struct Moves : Almanac {
  std::string moved, signed_, released;
  std::vector<std::string> teamNames;

  void MakeMoves() {
    auto roster = test::ReadRecords<TRosPlayer>(ros);
    auto pool = test::ReadRecords<TDrsPlayer>(league + "/league.drs");
    const auto empty = [&](size_t team) {
      size_t s = team * kSlotsPerTeam;
      while (roster[s].Name[0] != 0) ++s;
      return s;
    };
    const auto filled = [&](size_t team) {
      size_t s = team * kSlotsPerTeam;
      while (roster[s].Name[0] == 0) ++s;
      return s;
    };
    const size_t from = filled(1);
    moved = Trimmed(roster[from].Name, sizeof roster[from].Name);
    roster[empty(0)] = roster[from];
    roster[from].Name[0] = 0;
    const auto agent = std::find_if(pool.begin(), pool.end(), [](const TDrsPlayer& d) { return d.UsedFlag == 0 && d.Player.Name[0] != 0; });
    ASSERT_NE(agent, pool.end());
    signed_ = Trimmed(agent->Player.Name, sizeof agent->Player.Name);
    // As the pool holds him after its old season is cleared: no figures.
    TRosPlayer& signing = roster[empty(2)] = agent->Player;
    signing.GamesPlayed = signing.Goals = signing.Assists = signing.Ppg = signing.Shg = signing.Gwg = signing.Gtg = 0;
    signing.PlusMinus = signing.Pim = signing.Shots = signing.Hits = 0;
    signing.GoalStreak = signing.PointStreak = 0;
    const size_t gone = filled(3);
    released = Trimmed(roster[gone].Name, sizeof roster[gone].Name);
    roster[gone].Name[0] = 0;
    test::WriteRecords(ros, roster);
    for (const TTmsTeam& t : test::ReadRecords<TTmsTeam>(league + "/league.tms"))
      teamNames.push_back(Trimmed(t.TeamName, sizeof t.TeamName));
  }
};

TEST_F(Moves, EachTeamListsWhoArrivedAndWhoLeftAndTheFrontPageCountsThem) {
  RunQvr({"site", ros, out});
  const std::string quiet = test::ReadText(out + "/index.html");
  EXPECT_FALSE(Has(quiet, "Since the last site")) << "nothing to compare a first site with";
  MakeMoves();
  RunQvr({"site", ros, out});
  const auto team = [&](int t) { return test::ReadText(out + "/team-" + std::to_string(t) + ".html"); };
  const auto section = [](const std::string& page, const char* heading) {
    const size_t at = page.find(std::string("<h3>") + heading + "</h3>");
    if (at == std::string::npos) return std::string();
    return page.substr(at, page.find("</ul>", at) - at);
  };
  EXPECT_TRUE(Has(team(1), "<h2 id=\"moves\">Moves since season 2026</h2>"));
  EXPECT_TRUE(Has(section(team(1), "Arrived"), moved + "</a> "));
  EXPECT_TRUE(Has(section(team(1), "Arrived"), " from <a href=\"team-2.html\">" + teamNames[1] + "</a>"));
  EXPECT_TRUE(Has(section(team(2), "Left"), moved + "</a> "));
  EXPECT_TRUE(Has(section(team(2), "Left"), " to <a href=\"team-1.html\">" + teamNames[0] + "</a>"));
  EXPECT_TRUE(Has(section(team(3), "Arrived"), signed_ + "</a> "));
  EXPECT_TRUE(Has(section(team(3), "Arrived"), "signed from the pool"));
  EXPECT_TRUE(Has(section(team(4), "Left"), released + "</a> "));
  EXPECT_TRUE(Has(section(team(4), "Left"), " released"));
  EXPECT_TRUE(Has(team(5), "No player arrived or left since season 2026."));
  EXPECT_TRUE(Has(test::ReadText(out + "/index.html"),
                  "<p class=\"since\">Since the last site: no games played, 3 players moved, no players developed.</p>"));
  // Again over the same site: nothing since, and nothing said. Then a game and a development.
  RunQvr({"site", ros, out});
  EXPECT_FALSE(Has(test::ReadText(out + "/index.html"), "Since the last site"));
  auto teams = test::ReadRecords<TTmsTeam>(league + "/league.tms");
  ++teams[0].TeamResults[0];
  test::WriteRecords(league + "/league.tms", teams);
  auto roster = test::ReadRecords<TRosPlayer>(ros);
  for (size_t r : {size_t{0} * kSlotsPerTeam, size_t{4} * kSlotsPerTeam}) {
    while (roster[r].Name[0] == 0) ++r;
    ++roster[r].Speed;
  }
  test::WriteRecords(ros, roster);
  RunQvr({"site", ros, out});
  EXPECT_TRUE(Has(test::ReadText(out + "/index.html"),
                  "<p class=\"since\">Since the last site: 1 game played, no players moved, 2 players developed.</p>"));
}

TEST_F(Moves, ManagersAndTheNoteAreShownEscapedAndTheSameLeagueGivesTheSameBytes) {
  MakeMoves();
  const std::string managers = dir / "managers.txt", note = dir / "note.txt";
  WriteText(managers, teamNames[0] + ": " + kHostile + "\n" + teamNames[2] + ": Pat Plain\nNo Such Team: X\n");
  WriteText(note, std::string("Welcome, ") + kHostile + ".\r\nThe draft is on Monday.\r\n\r\n\r\nGood luck.\r\n");
  const std::vector<std::string> options = {"--managers", managers, "--note", note};
  std::vector<std::string> args = {"site", ros, out};
  args.insert(args.end(), options.begin(), options.end());
  RunQvr(args);
  const std::string index = test::ReadText(out + "/index.html");
  EXPECT_TRUE(Has(index, "<h2 id=\"note\">From the commissioner</h2>\n<p>Welcome, " + std::string(kHostileEscaped) +
                             ".<br>\nThe draft is on Monday.</p>\n<p>Good luck.</p>\n"));
  EXPECT_TRUE(Has(index, "title=\"General manager\">GM</th>"));
  EXPECT_TRUE(Has(index, "<td>" + std::string(kHostileEscaped) + "</td>"));
  EXPECT_TRUE(Has(index, "The managers file names &quot;No Such Team&quot;, no team of the league."));
  EXPECT_TRUE(Has(test::ReadText(out + "/team-1.html"), "General manager: <b>" + std::string(kHostileEscaped) + "</b>"));
  EXPECT_TRUE(Has(test::ReadText(out + "/team-3.html"), "General manager: <b>Pat Plain</b>"));
  EXPECT_FALSE(Has(test::ReadText(out + "/team-2.html"), "General manager"));
  for (const auto& entry : fs::recursive_directory_iterator(test::PathOf(out))) {
    if (entry.path().extension() != ".html") continue;
    EXPECT_FALSE(Has(test::ReadText(test::Utf8Of(entry.path())), kHostile)) << entry.path();
  }
  // The same league, options and previous site give the same bytes.
  const auto files = [](const std::string& folder) {
    std::map<std::string, std::string> bytes;
    for (const auto& entry : fs::recursive_directory_iterator(test::PathOf(folder))) {
      if (entry.is_regular_file())
        bytes[test::Utf8Of(entry.path().lexically_relative(test::PathOf(folder)))] = test::ReadText(test::Utf8Of(entry.path()));
    }
    return bytes;
  };
  const std::string again = dir / "again";
  args[2] = again;
  RunQvr(args);
  EXPECT_TRUE(files(out) == files(again));
  RunQvr(args);
  const auto twice = files(again);
  args[2] = out;
  RunQvr(args);
  EXPECT_TRUE(files(out) == twice);
}

}  // namespace
}  // namespace qvr::site
