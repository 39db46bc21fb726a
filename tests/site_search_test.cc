// The search box of every page and the index it looks in: every team and every player of the
// careers, each name read back by a script as the league's files hold it, markup and all; the
// box's form on every page, going to a list whose filter takes its words; and the long lists,
// written whole as text that the site's script makes into their tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "qvr_run.h"
#include "report_fixtures.h"
#include "site_fixtures.h"
#include "site/assets.h"
#include "site/html.h"
#include "site/league.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/site.h"

namespace qvr::site {
namespace {

namespace fs = std::filesystem;

// The five references of the pages' escaping read as their characters, as the site's script does.
std::string Decoded(std::string text) {
  for (const auto& [entity, plain] :
       {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}}) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string_view(entity).size(), plain);
  }
  return text;
}

// The strings of the index in their order, as the script reads them: a doubled backslash is
// one, and the references are their characters.
std::vector<std::string> IndexStrings(const std::string& script) {
  std::vector<std::string> strings;
  bool inside = false;
  std::string text;
  // The comment at the top holds no quote.
  for (size_t i = script.find("var qvrSearch"); i < script.size(); ++i) {
    const char c = script[i];
    if (!inside) {
      if (c == '"') inside = true;
      continue;
    }
    if (c == '\\') {
      text += script.at(++i);
    } else if (c == '"') {
      strings.push_back(Decoded(text));
      text.clear();
      inside = false;
    } else {
      text += c;
    }
  }
  return strings;
}

struct Shell {
  int status = -1;
  std::string output;
};

Shell RunShell(const std::string& command) {
  Shell run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[512];
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) run.output += chunk;
  run.status = ::pclose(pipe);
  return run;
}

// A league of names with markup, quotes, backslashes, letters of code page 1252 and a control
// byte, a team without a name and a player without one.
struct SiteSearchIndex : ::testing::Test {
  test::ScratchFolder dir;
  const std::vector<TRosPlayer> players = {
      test::Clean("<script>x</script>"), test::Clean("Back\\slash \"Q\" O'Hara"), test::Clean("J\xFCrgen M\xFCller"),
      test::Clean(std::string("\x8Aimon \x8E\xE1k & Co\x01", 16)), test::Clean("")};
  SiteLeague league;
  std::string script;
  void SetUp() override {
    test::WriteLeague(dir, {test::Team("<T&T>\\", "\"'\\"), test::Team("", ""), test::Team("\xC5rhus", "\xC5RH")},
                      {{players[0], players[1], test::EmptySlot(), players[2]}, {players[3]}, {players[4]}});
    league = LoadSiteLeague({dir / "league.ros", "Liga", std::nullopt, std::nullopt});
    script = SearchIndex(league);
  }
};

TEST_F(SiteSearchIndex, TheSearchIndexHoldsEveryTeamAndPlayerAsTheFilesNameThem) {
  ASSERT_EQ(league.careers.size(), players.size());
  EXPECT_EQ(script.find('<'), std::string::npos) << "every name is escaped";
  // Teams, then careers: each a name and what tells it from its namesakes.
  std::vector<std::string> wanted;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    wanted.push_back(PlainTeamName(league, t));
    wanted.push_back(LeagueUtf8(TrimmedField(league.teams[t].abbrev)));
  }
  const std::vector<std::string> strings = IndexStrings(script);
  ASSERT_EQ(strings.size(), wanted.size() + 2 * league.careers.size());
  for (size_t i = 0; i < wanted.size(); ++i) EXPECT_EQ(strings[i], wanted[i]) << i;
  EXPECT_EQ(strings[2], "Team 2") << "a team without a name is named as its page names it";
  for (size_t c = 0; c < league.careers.size(); ++c) {
    const seasons::CareerLine& line = league.careers[c].back();
    const TRosPlayer& p = league.roster[line.record];
    const std::string name = PlainName(p).empty() ? "(no name)" : PlainName(p);
    EXPECT_EQ(strings[wanted.size() + 2 * c], name) << c;
    const std::string detail = strings[wanted.size() + 2 * c + 1];
    const std::string team = LeagueUtf8(TrimmedField(league.teams[line.record / kSlotsPerTeam].abbrev));
    EXPECT_TRUE(detail.starts_with(PositionLabel(p.Position) + " \xC2\xB7 " + (team.empty() ? "Team" : team)))
        << detail;
  }
}

// The same strings to a real script engine, where there is one.
TEST_F(SiteSearchIndex, AScriptEngineReadsTheSearchIndexAlike) {
  const std::vector<std::string> strings = IndexStrings(script);
  ASSERT_EQ(strings.size(), 2 * (league.teams.size() + league.careers.size()));
  if (RunShell("command -v node > /dev/null 2>&1").status != 0) GTEST_SKIP() << "no node to run the index in";
  const std::string file = dir / "search-index.js";
  test::WriteBytes(file, std::vector<char>(script.begin(), script.end()));
  const Shell node = RunShell(
      "node -e 'const vm = require(\"vm\"); const c = {}; "
      "vm.runInNewContext(require(\"fs\").readFileSync(process.argv[1], \"utf8\"), c); "
      "const all = [].concat(...c.qvrSearch.teams, ...c.qvrSearch.players); "
      "process.stdout.write(JSON.stringify(all.length) + \"\\n\" + all.join(\"\\n\") + \"\\n\")' '" + file + "'");
  ASSERT_EQ(node.status, 0) << node.output;
  std::vector<std::string> read;
  for (size_t at = node.output.find('\n') + 1; at < node.output.size(); at = node.output.find('\n', at) + 1)
    read.push_back(Decoded(node.output.substr(at, node.output.find('\n', at) - at)));
  EXPECT_EQ(node.output.substr(0, node.output.find('\n')), std::to_string(strings.size()));
  EXPECT_EQ(read, strings);
}

// Every page's header holds the one search box; without the script its words go to the page
// of every player, whose filter box the site's script fills with them.
TEST(SiteSearch, EveryPageHasTheBoxAndItsFormGoesToAListThatFilters) {
  const struct {
    bool history;
    const char* list;
  } cases[] = {{true, kAllPlayersFile}, {false, kPlayersFile}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    test::ScratchFolder dir;
    const std::string league = dir / "league";
    fs::create_directory(test::PathOf(league));
    std::string ros = league + "/league.ros";
    if (c.history) ros = test::WriteLeagueWithHistory(league);
    else test::RunQvr({"sample-league", league, "--teams", "3"});
    test::RunQvr({"site", ros, dir / "site"});
    const std::string form = std::string("<form class=\"search\" action=\"") + c.list + "\" role=\"search\">";
    size_t pages = 0;
    for (const auto& entry : fs::recursive_directory_iterator(test::PathOf(dir / "site"))) {
      if (entry.path().extension() != ".html") continue;
      const std::string page = test::ReadText(test::Utf8Of(entry.path()));
      SCOPED_TRACE(test::Utf8Of(entry.path()));
      const size_t at = page.find(form);
      ASSERT_NE(at, std::string::npos);
      EXPECT_EQ(page.find("<form class=\"search\"", at + 1), std::string::npos) << "one box a page";
      EXPECT_LT(page.find("<header"), at);
      EXPECT_LT(at, page.find("</header>"));
      EXPECT_NE(page.find("name=\"q\""), std::string::npos);
      const size_t index = page.find("<script src=\"search-index.js\" defer></script>");
      EXPECT_LT(index, page.find("<script src=\"sort.js\" defer></script>")) << "the index before the script using it";
      ++pages;
    }
    EXPECT_GT(pages, 20u);
    EXPECT_NE(test::ReadText(dir / (std::string("site/") + c.list)).find("data-filter=\""), std::string::npos);
    EXPECT_NE(SortScript().find("[?&]q="), std::string_view::npos) << "the filter reads the words of the address";
  }
}

// The players', all-time players' and free agents' lists: every row of each, inside the text
// the script makes the table from, the filter box naming that table and the CSV link after it.
TEST(SiteSearch, TheLongListsAreWrittenWholeAsTextForTheScript) {
  test::ScratchFolder dir;
  const std::string league = dir / "league";
  fs::create_directory(test::PathOf(league));
  const std::string ros = test::WriteLeagueWithHistory(league);
  test::RunQvr({"site", ros, dir / "site"});
  const SiteLeague read = LoadSiteLeague({ros, "", std::nullopt, league + "/league.drs"});
  size_t rostered = 0;
  for (const TRosPlayer& p : read.roster) rostered += IsEmpty(p) ? 0 : 1;
  const struct {
    const char* page;
    const char* table;
    size_t rows;
  } cases[] = {{kPlayersFile, "players-table", rostered},
               {kAllPlayersFile, "all-players-table", read.careers.size()},
               {kPoolFile, "pool-table", read.database->players.size()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string page = test::ReadText(dir / (std::string("site/") + c.page));
    const size_t start = page.find(kLongListStart), end = page.find(kLongListEnd);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(page.find(kLongListStart, start + 1), std::string::npos);
    const std::string list = page.substr(start, end - start);
    EXPECT_NE(list.find(std::string("<table id=\"") + c.table + "\" class=\"sortable"), std::string::npos);
    EXPECT_LT(page.find(std::string("data-filter=\"") + c.table + "\""), start);
    size_t rows = 0;
    for (size_t at = list.find("<tr><td"); at != std::string::npos; at = list.find("<tr><td", at + 1)) ++rows;
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(list.find("</noscript"), std::string::npos);
    EXPECT_GT(page.find("<p class=\"csv\">"), end) << "the CSV link shows with the script too";
    EXPECT_EQ(page.find("<tr><td", end), std::string::npos) << "no row outside the list";
  }
}

}  // namespace
}  // namespace qvr::site
