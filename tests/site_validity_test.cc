// Every page of the site is valid HTML to a validator and every chart is well-formed SVG to an
// XML parser, on the sample league, on a league of awkward names and on a league with three
// seasons kept. Both tools come from Debian's packages (tidy, libxml2-utils); without them the
// test says so and is skipped. (The Nu HTML checker runs in site/vnu_test.sh.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "qvr_run.h"
#include "report_fixtures.h"
#include "site_fixtures.h"
#include "sample/sample_league.h"
#include "site/league.h"
#include "site/site.h"

namespace qvr::site {
namespace {

struct Run {
  int status = -1;
  std::string output;
};

Run Shell(const std::string& command) {
  Run run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[512];
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) run.output += chunk;
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool Installed(const std::string& tool) { return Shell("command -v " + tool).status == 0; }

// tidy knows HTML5 but not every attribute of inline SVG or of ARIA 1.1 (`aria-current`,
// `href` on an SVG link), which it calls proprietary; every other warning counts.
void ExpectValidPages(const std::string& folder) {
  size_t charts = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string path = test::Utf8Of(entry.path());
    if (entry.path().extension() != ".html") continue;
    const Run tidy = Shell("tidy -q -e --warn-proprietary-attributes no '" + path + "'");
    EXPECT_EQ(tidy.status, 0) << path << "\n" << tidy.output;
    EXPECT_EQ(tidy.output, "") << path;
    const std::string page = test::ReadText(path);
    for (size_t at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1)) {
      const size_t end = page.find("</svg>", at);
      ASSERT_NE(end, std::string::npos) << path;
      const std::string svg = path + "." + std::to_string(++charts) + ".svg";
      const std::string chart = page.substr(at, end + 6 - at);
      test::WriteBytes(svg, std::vector<char>(chart.begin(), chart.end()));
      const Run xmllint = Shell("xmllint --noout '" + svg + "'");
      EXPECT_EQ(xmllint.status, 0) << svg << "\n" << xmllint.output;
    }
  }
  EXPECT_GT(charts, 0u);
}

struct SitePages : ::testing::Test {
  void SetUp() override {
    for (const char* tool : {"tidy", "xmllint"}) {
      if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed (Debian packages tidy and libxml2-utils)";
    }
  }
  test::ScratchFolder dir;
};

TEST_F(SitePages, TheSampleLeaguesPagesAreValid) {
  WriteSampleLeague(dir.path(), 6, 40, KeepNothing());
  // The roster before: some players rated lower and younger, one slot emptied, one filled.
  auto before = test::ReadRecords<TRosPlayer>(dir / "league.ros");
  for (size_t i = 0; i < before.size(); i += 7) {
    before[i].Age = static_cast<uint8_t>(before[i].Age - 1);
    for (int k = 1; k <= 13; ++k) before[i].Skill(k) = static_cast<uint8_t>(before[i].Skill(k) * 9 / 10);
  }
  std::swap(before[0], before[49]);
  test::WriteRecords(dir / "before.ros", before);
  const SiteLeague league =
      LoadSiteLeague({dir / "league.ros", "Sample & Co", dir / "before.ros", dir / "league.drs"});
  const std::string folder = dir / "site";
  std::filesystem::create_directory(folder);
  WriteSite(league, folder);
  ExpectValidPages(folder);
}

TEST_F(SitePages, PagesOfAwkwardNamesAreValid) {
  TRosPlayer odd = test::Clean(std::string("<a href='x'>&amp;\x01\x85\xE9\"", 21), 7);
  TRosPlayer goalie = test::Clean(std::string("Nul\0l Keeper", 12), kGoalie);
  test::WriteLeague(dir, {test::Team("<T&T>\"'", "<&>"), test::Team(std::string("\x01\x02", 2), ""),
                          test::Team("Beyond", "BEY")},
                    {{odd, test::EmptySlot(), goalie}, {}});
  test::WriteRecords(dir / "league.drs", std::vector{test::DrsRecord(odd), test::DrsRecord(test::EmptySlot())});
  const SiteLeague league = LoadSiteLeague({dir / "league.ros", "<Liga> \"&\" \xFF", std::nullopt, dir / "league.drs"});
  const std::string folder = dir / "site";
  std::filesystem::create_directory(folder);
  WriteSite(league, folder);
  ExpectValidPages(folder);
}

TEST_F(SitePages, PagesOfALeagueWithAHistoryAreValidAndEscapeItsNames) {
  const std::string league = dir / "league";
  std::filesystem::create_directory(league);
  const std::string ros = test::WriteLeagueWithHistory(league);
  ASSERT_EQ(test::Qvr({"develop", ros, "--age", "no", "--contract", "no"}).status, 0);
  // The league's own words, in the almanac, the standings, the team pages and the front page.
  const auto write = [&](const std::string& name, const std::string& text) {
    test::WriteBytes(dir / name, {text.begin(), text.end()});
    return dir / name;
  };
  const std::string winners = write("winners.txt", "Kelm Trophy: <i>Liga</i> & \"x\"\nChampion: <T>\n");
  ASSERT_EQ(test::Qvr({"archive", ros, "--season", "2025", "--winners", winners}).status, 0);
  const std::string managers = write("managers.txt", "caribou: <b>&amp;</b> \"GM\"\nNo team: x\n");
  const std::string note = write("note.txt", "<p>Hello</p> & \"all\"\n\nA second <paragraph>.\n");
  const std::string folder = dir / "site";
  const test::QvrResult run = test::Qvr({"site", league + "/RERATES.ROS", folder, "--before", ros, "--breakthroughs",
                                         league + "/bt.txt", "--title", "Liga <&> \"Norte\"", "--managers", managers,
                                         "--note", note});
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectValidPages(folder);
  size_t named = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".html") continue;
    const std::string page = test::ReadText(test::Utf8Of(entry.path()));
    EXPECT_EQ(page.find("<b>O'Neil"), std::string::npos) << entry.path();
    EXPECT_EQ(page.find("Liga <&>"), std::string::npos) << entry.path();
    named += page.find("&lt;b&gt;O&#39;Neil &amp; &quot;Sons&quot;&lt;/b&gt;") != std::string::npos;
  }
  EXPECT_GT(named, 4u) << "his team's page, his own, the players' index, the seasons'";
}

}  // namespace
}  // namespace qvr::site
