// The league's players on the site from season to season: a player who left keeps a page the
// all-time list links to, so that every page of the site is reached from the front page; a
// free agent links to his own page only; two players of one name who change teams keep their
// own careers.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "qvr_run.h"
#include "report_fixtures.h"
#include "site_fixtures.h"
#include "site/page_parts.h"
#include "site/site.h"

namespace qvr::site {
namespace {

namespace fs = std::filesystem;
using test::RunQvr;
using test::SetName;

// The first player of a team's block.
size_t FirstOf(const std::vector<TRosPlayer>& roster, size_t team) {
  for (size_t r = team * kSlotsPerTeam;; ++r) {
    if (!IsEmpty(roster.at(r))) return r;
  }
}

constexpr const char* kTwin = "Tomas Twin";
constexpr const char* kLetGo = "Lasse Letgo";

// The sample league of `teams` teams through a season's end and what comes after it: the
// season kept as 2024, everyone a year older, two players of one name (a Czech centre and a
// Slovak defenceman) trading places, one player let go into the database (where a namesake who
// never played in the league is too), the oldest dumped, and the first game of the new season.
// The site shows what changed since the season was kept. Gives the roster's path.
std::string TurnoverLeague(const std::string& folder, int teams) {
  RunQvr({"sample-league", folder, "--teams", std::to_string(teams)});
  const std::string ros = folder + "/league.ros", drs = folder + "/league.drs";
  auto roster = test::ReadRecords<TRosPlayer>(ros);
  const size_t centre = FirstOf(roster, 0), defenceman = FirstOf(roster, 1);
  const size_t letGo = FirstOf(roster, 2);
  for (const size_t r : {centre, defenceman}) SetName(roster[r], kTwin);
  roster[centre].Position = 0;
  roster[centre].Age = 25;
  std::memcpy(roster[centre].Nationality, "CZE", 3);
  roster[defenceman].Position = kDefence;
  roster[defenceman].Age = 28;
  std::memcpy(roster[defenceman].Nationality, "SVK", 3);
  SetName(roster[letGo], kLetGo);
  test::WriteRecords(ros, roster);
  RunQvr({"archive", ros, "--season", "2024"});
  fs::copy_file(test::PathOf(ros), test::PathOf(folder + "/before.ros"));

  RunQvr({"contract-age", ros, "--age", "up", "--contract", "down"});
  roster = test::ReadRecords<TRosPlayer>(ros);
  std::swap(roster[centre], roster[defenceman]);
  auto pool = test::ReadRecords<TDrsPlayer>(drs);
  pool.push_back(test::DrsRecord(roster[letGo]));
  TRosPlayer namesake = roster[letGo];
  std::memcpy(namesake.Nationality, "NOR", 3);
  namesake.Height = static_cast<uint8_t>(namesake.Height + 7);
  pool.push_back(test::DrsRecord(namesake));
  test::WriteRecords(drs, pool);
  roster[letGo].Name[0] = 0;
  roster[FirstOf(roster, 3)].GamesPlayed = 1;
  test::WriteRecords(ros, roster);
  RunQvr({"dump-overage", ros, "--cutoff", "35"});
  return ros;
}

// The page a link of page `from` leads to, from the site's folder: a player's page takes its
// links from the site's folder, as its base says.
std::string Target(const std::string& from, const std::string& base, std::string href) {
  href = href.substr(0, href.find('#'));
  if (href.empty()) return from;
  for (const auto& [entity, text] : {std::pair{"&amp;", "&"}, {"&#39;", "'"}, {"&quot;", "\""}}) {
    for (size_t at = href.find(entity); at != std::string::npos; at = href.find(entity)) href.replace(at, std::strlen(entity), text);
  }
  return (fs::path(base.empty() ? fs::path(from).parent_path() : fs::path(base)) / href).lexically_normal().generic_string();
}

// Every file reached from the front page, link by link.
std::set<std::string> Reached(const std::string& site) {
  std::set<std::string> reached = {kIndexFile};
  std::deque<std::string> pages = {kIndexFile};
  while (!pages.empty()) {
    const std::string page = pages.front();
    pages.pop_front();
    if (!page.ends_with(".html")) continue;
    const std::string text = test::ReadText(site + "/" + page);
    std::string base;
    if (const size_t at = text.find("<base href=\""); at != std::string::npos) {
      const size_t start = at + 12;
      base = (fs::path(page).parent_path() / text.substr(start, text.find('"', start) - start)).lexically_normal().generic_string();
      if (base == ".") base = "./";
    }
    for (const std::string attribute : {" href=\"", " src=\""}) {
      for (size_t at = text.find(attribute); at != std::string::npos; at = text.find(attribute, at + 1)) {
        const size_t start = at + attribute.size();
        if (text.compare(at - 5, 5, "<base") == 0) continue;
        const std::string target = Target(page, base, text.substr(start, text.find('"', start) - start));
        if (reached.insert(target).second) pages.push_back(target);
      }
    }
  }
  return reached;
}

TEST(SitePlayers, EveryFileTheSiteWritesIsReachedFromTheFrontPage) {
  const struct {
    int teams;
    bool turnover;
  } cases[] = {{12, false}, {12, true}, {30, true}, {255, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.teams) + (c.turnover ? " teams, a season on" : " teams"));
    test::ScratchFolder dir;
    std::vector<std::string> args;
    if (c.turnover) {
      const std::string ros = TurnoverLeague(dir / "league", c.teams);
      args = {"site", ros, dir / "site", "--before", dir / "league/before.ros"};
    } else {
      RunQvr({"sample-league", dir / "league", "--teams", std::to_string(c.teams)});
      args = {"site", dir / "league/league.ros", dir / "site"};
    }
    RunQvr(args);
    const std::set<std::string> reached = Reached(dir / "site");
    const std::vector<std::string> listed = ListedFiles(dir / "site");
    size_t pages = 0;
    for (const std::string& name : listed) {
      EXPECT_TRUE(reached.contains(name)) << name << " is written and no page leads to it";
      pages += name.starts_with("players/") ? 1 : 0;
    }
    EXPECT_GT(pages, static_cast<size_t>(c.teams) * 20);
    EXPECT_EQ(fs::exists(test::PathOf(dir / "site/all-players.html")), c.turnover);
    EXPECT_EQ(fs::exists(test::PathOf(dir / "site/changes.html")), c.turnover);
    EXPECT_EQ(fs::exists(test::PathOf(dir / "site/history.html")), c.turnover);
  }
}

struct Turnover : ::testing::Test {
  test::ScratchFolder dir;
  std::string out = dir / "site";
  void SetUp() override {
    const std::string ros = TurnoverLeague(dir / "league", 12);
    RunQvr({"site", ros, out});
  }
  // A field of a player's page as it shows it: "Age" gives "31".
  std::string FieldOf(const std::string& page, const std::string& field) const {
    const std::string text = test::ReadText(out + "/" + page);
    const std::string mark = "<span>" + field + "</span> <b>";
    const size_t at = text.find(mark);
    if (at == std::string::npos) return "(no " + field + ")";
    const size_t start = at + mark.size();
    return text.substr(start, text.find("</b>", start) - start);
  }
};

// A free agent's row: his name, linked or not, then his position, nationality and age.
struct AgentRow {
  std::string page;  // empty: no link
  std::string name, position, nation, age;
};

std::vector<AgentRow> AgentRows(const std::string& pool) {
  std::vector<AgentRow> rows;
  const size_t body = pool.find("<tbody>");
  const auto between = [&](size_t& at, const std::string& open, const std::string& close) {
    const size_t start = pool.find(open, at) + open.size();
    at = pool.find(close, start);
    return pool.substr(start, at - start);
  };
  for (size_t at = pool.find("<tr><td>", body); at != std::string::npos; at = pool.find("<tr><td>", at)) {
    AgentRow row;
    at += 8;
    if (pool.compare(at, 9, "<a href=\"") == 0) {
      row.page = between(at, "<a href=\"", "\"");
      row.name = between(at, ">", "</a>");
    } else {
      row.name = pool.substr(at, pool.find("<td>", at) - at);
    }
    row.position = between(at, "\">", "</span>");
    row.nation = between(at, "<td>", "<td>");
    row.age = between(at, "<td>", "<td>");
    rows.push_back(row);
  }
  return rows;
}

TEST_F(Turnover, EachFreeAgentLinksToHisOwnPageAndANamesakeToNone) {
  const std::vector<AgentRow> rows = AgentRows(test::ReadText(out + "/free-agents.html"));
  ASSERT_GT(rows.size(), 50u);
  size_t linked = 0;
  std::vector<AgentRow> letGo;
  for (const AgentRow& row : rows) {
    if (row.name == kLetGo) letGo.push_back(row);
    if (row.page.empty()) continue;
    SCOPED_TRACE(row.name + " -> " + row.page);
    ++linked;
    const std::string page = test::ReadText(out + "/" + row.page);
    EXPECT_NE(page.find("<h1>" + row.name + "</h1>"), std::string::npos);
    EXPECT_EQ(FieldOf(row.page, "Age"), row.age);
    EXPECT_EQ(FieldOf(row.page, "Nationality"), row.nation);
    EXPECT_NE(page.find("free agent</a> in league.drs"), std::string::npos) << "his page says where he is now";
  }
  ASSERT_EQ(letGo.size(), 2u);
  EXPECT_EQ(linked, 1u) << "only the player let go is a player of the league";
  EXPECT_NE(letGo[0].page.empty(), letGo[1].page.empty()) << "of the two of his name, only he links";
  EXPECT_EQ(test::ReadText(out + "/free-agents.html").find("has the name of a player"), std::string::npos)
      << "the namesake's record is not his: no doubt to tell of";
}

TEST_F(Turnover, TwoPlayersOfOneNameWhoTradedPlacesKeepTheirOwnCareers) {
  // Each twin's page: his nationality, his team now, and his line of 2024 with the other team.
  std::map<std::string, std::string> teamNowOf;  // by nationality
  const std::string players = test::ReadText(out + "/all-players.html");
  for (size_t at = players.find(">" + std::string(kTwin) + "</a>"); at != std::string::npos;
       at = players.find(">" + std::string(kTwin) + "</a>", at + 1)) {
    const size_t href = players.rfind("href=\"", at) + 6;
    const std::string page = players.substr(href, players.find('"', href) - href);
    const std::string text = test::ReadText(out + "/" + page);
    const std::string nation = FieldOf(page, "Nationality");
    const size_t lead = text.find("<p class=\"lead\">");
    const size_t team = text.find("href=\"team-", lead) + 6;
    teamNowOf[nation] = text.substr(team, text.find('"', team) - team);
    const size_t career = text.find("<h2 id=\"career\">");
    ASSERT_NE(career, std::string::npos) << page;
    const size_t kept = text.find(">2024</a>", career);
    ASSERT_NE(kept, std::string::npos) << page;
    const size_t then = text.find("href=\"team-", kept) + 6;
    EXPECT_NE(text.substr(then, text.find('"', then) - then), teamNowOf[nation]) << nation << ": he changed teams";
    EXPECT_EQ(text.find("cannot always tell him from"), std::string::npos) << "their records tell them apart";
  }
  EXPECT_EQ(teamNowOf, (std::map<std::string, std::string>{{"CZE", "team-2.html"}, {"SVK", "team-1.html"}}));
}

}  // namespace
}  // namespace qvr::site
