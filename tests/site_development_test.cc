// The players' development on the site: without a roster named as the one from before, the
// changes page and the team and player pages compare the roster with the last kept season's;
// a roster named so is compared with instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "data/rating.h"
#include "qvr_run.h"
#include "report_fixtures.h"
#include "site_fixtures.h"
#include "site/html.h"
#include "site/player_tables.h"

namespace qvr::site {
namespace {

namespace fs = std::filesystem;
using test::RunQvr;

constexpr const char* kArrow = " \xE2\x86\x92 ";

bool SkillsDiffer(const TRosPlayer& a, const TRosPlayer& b) {
  for (int k = 1; k <= 13; ++k) {
    if (a.Skill(k) != b.Skill(k)) return true;
  }
  return OverallRating(a) != OverallRating(b);
}

// The part of `page` from the heading of id `id` to the next heading of its level or above.
std::string SectionOf(const std::string& page, const std::string& id) {
  const size_t at = page.find("<h2 id=\"" + id + "\">");
  if (at == std::string::npos) return {};
  const size_t end = page.find("<h2", at + 1);
  return page.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The league with three seasons kept, then a development with ageing taken in: the roster now
// against the one kept, whose copy the test keeps as kept.ros.
struct SiteDevelopment : ::testing::Test {
  static void SetUpTestSuite() {
    dir = new test::ScratchFolder;
    const std::string league = *dir / "league";
    fs::create_directory(test::PathOf(league));
    const std::string ros = test::WriteLeagueWithHistory(league);
    fs::copy_file(test::PathOf(ros), test::PathOf(*dir / "kept.ros"));
    RunQvr({"develop", ros, "--age", "yes", "--contract", "yes"});
    RunQvr({"adopt", league + "/RERATES.ROS"});
    RunQvr({"site", ros, *dir / "site"});
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  static test::ScratchFolder* dir;
};
test::ScratchFolder* SiteDevelopment::dir = nullptr;

TEST_F(SiteDevelopment, WithoutARosterFromBeforeTheSiteComparesWithTheLastKeptSeason) {
  const std::string changes = test::ReadText(*dir / "site/changes.html");
  EXPECT_NE(changes.find("<p class=\"lead\">league.ros since season 2026 was kept, player by player"), std::string::npos);
  EXPECT_TRUE(fs::exists(test::PathOf(*dir / "site/csv/changes-gains.csv")));
  EXPECT_NE(test::ReadText(*dir / "site/index.html").find("href=\"changes.html\""), std::string::npos);

  const auto then = test::ReadRecords<TRosPlayer>(*dir / "kept.ros");
  const auto now = test::ReadRecords<TRosPlayer>(*dir / "league/league.ros");
  size_t checkedTeams = 0, checkedPlayer = 0;
  for (size_t team = 0; team < 4; ++team) {
    SCOPED_TRACE("team " + std::to_string(team + 1));
    // Nobody moved since: each player is in his slot of then under his name.
    size_t developed = 0;
    std::optional<size_t> example;
    for (size_t r = team * kSlotsPerTeam; r < (team + 1) * kSlotsPerTeam; ++r) {
      if (IsEmpty(now[r]) || std::memcmp(now[r].Name, then[r].Name, sizeof now[r].Name) != 0) continue;
      if (!SkillsDiffer(then[r], now[r])) continue;
      ++developed;
      const bool plain = std::all_of(std::begin(now[r].Name), std::end(now[r].Name),
                                     [](char c) { return c == 0 || (c >= ' ' && c < 0x7F && c != '<' && c != '&'); });
      if (!example && plain && OverallRating(then[r]) != OverallRating(now[r])) example = r;
    }
    const std::string page = test::ReadText(*dir / ("site/team-" + std::to_string(team + 1) + ".html"));
    const std::string section = SectionOf(page, "development");
    ASSERT_EQ(section.empty(), developed == 0);
    if (developed == 0) continue;
    ++checkedTeams;
    EXPECT_NE(section.find("since season 2026 was kept"), std::string::npos);
    EXPECT_EQ(Count(section, "<tr><td><a href=\"players/"), developed);
    if (!example) continue;
    // One player's row: his overall and his first changed skill, before and now; and his own page.
    const TRosPlayer& was = then[*example];
    const TRosPlayer& is = now[*example];
    const std::string name(TrimmedField(std::string_view(is.Name, sizeof is.Name)));
    const size_t row = section.find("\">" + name + "</a>");
    ASSERT_NE(row, std::string::npos) << name;
    const std::string line = section.substr(row, section.find("</tr>", row) - row);
    const char* tone = OverallRating(is) > OverallRating(was) ? "up" : "down";
    const std::string overall = std::to_string(OverallRating(was)) + kArrow + "<span class=\"" + tone + "\">" +
                                std::to_string(OverallRating(is)) + "</span>";
    EXPECT_NE(line.find("<td>" + overall), std::string::npos) << line;
    int k = 1;
    while (was.Skill(k) == is.Skill(k)) ++k;
    EXPECT_NE(line.find(std::string(SkillColumn(k).heading) + "</abbr> " + std::to_string(was.Skill(k)) + kArrow), std::string::npos)
        << line;
    const size_t href = section.rfind("href=\"", row) + 6;
    const std::string player = test::ReadText(*dir / ("site/" + section.substr(href, section.find('"', href) - href)));
    EXPECT_NE(SectionOf(player, "development").find("<p>Since season 2026 was kept: overall " + overall), std::string::npos);
    ++checkedPlayer;
  }
  EXPECT_GT(checkedTeams, 1u);
  EXPECT_GT(checkedPlayer, 0u);
}

TEST_F(SiteDevelopment, ARosterNamedAsTheOneFromBeforeIsComparedWithInstead) {
  // The roster now named as the one from before: nothing changed since it, whatever the kept season says.
  fs::copy_file(test::PathOf(*dir / "league/league.ros"), test::PathOf(*dir / "same.ros"));
  RunQvr({"site", *dir / "league/league.ros", *dir / "site-before", "--before", *dir / "same.ros"});
  const std::string changes = test::ReadText(*dir / "site-before/changes.html");
  EXPECT_NE(changes.find("league.ros since the roster same.ros. The files are the same"), std::string::npos);
  for (size_t team = 1; team <= 4; ++team) {
    const std::string page = test::ReadText(*dir / ("site-before/team-" + std::to_string(team) + ".html"));
    EXPECT_EQ(page.find("id=\"development\""), std::string::npos) << team;
    EXPECT_NE(page.find("id=\"moves\""), std::string::npos) << "the moves are still since the kept season";
  }
}

}  // namespace
}  // namespace qvr::site
