// Every link of the site leads somewhere: each page, stylesheet, script, CSV file and form target that a page
// names is there, and each anchor it points to is an id of the page it names. Pages in a folder
// of the site take their links from the site's own folder, as their base says.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "qvr_run.h"
#include "report_fixtures.h"
#include "site_fixtures.h"

namespace qvr::site {
namespace {

namespace fs = std::filesystem;

std::string Unescaped(std::string value) {
  for (const auto& [from, to] : {std::pair{"&amp;", "&"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}}) {
    for (size_t at = value.find(from); at != std::string::npos; at = value.find(from, at + 1)) value.replace(at, std::string(from).size(), to);
  }
  return value;
}

struct Page {
  std::set<std::string> ids;
  std::vector<std::string> links;
  std::string base;  // the folder its links start from, from the site's folder
};

std::map<std::string, Page> ReadPages(const std::string& folder) {
  static const std::regex id("\\sid=\"([^\"]*)\""), link("\\s(?:href|src|action)=\"([^\"]*)\""),
      base("<base href=\"([^\"]*)\">");
  std::map<std::string, Page> pages;
  for (const auto& entry : fs::recursive_directory_iterator(test::PathOf(folder))) {
    if (entry.path().extension() != ".html") continue;
    const std::string name = test::Utf8Of(entry.path().lexically_relative(test::PathOf(folder)).generic_string());
    std::string text = test::ReadText(test::Utf8Of(entry.path()));
    Page page;
    std::smatch found;
    const bool based = std::regex_search(text, found, base);
    const std::string baseHref = based ? found[1].str() : "";
    if (based) text.erase(static_cast<size_t>(found.position(0)), static_cast<size_t>(found.length(0)));
    for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it) page.ids.insert(Unescaped((*it)[1]));
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
      page.links.push_back(Unescaped((*it)[1]));
    const fs::path folderOfPage = fs::path(name).parent_path();
    page.base = (based ? (folderOfPage / baseHref).lexically_normal() : folderOfPage).generic_string();
    if (page.base == "." || page.base == "./") page.base.clear();
    pages[name] = std::move(page);
  }
  return pages;
}

TEST(SiteLinks, EveryLinkAndAnchorOfEveryPageResolves) {
  test::ScratchFolder dir;
  const std::string league = dir / "league";
  fs::create_directory(test::PathOf(league));
  const std::string ros = test::WriteLeagueWithHistory(league);
  // The almanac's winners of a season, one of them a player's, and a team's moves: Pat moves
  // from the first team to the second.
  const std::string winners = dir / "winners.txt";
  const std::string text = std::string("Kelm Trophy: ") + test::kPat + "\nChampion: Nobody\n";
  test::WriteBytes(winners, {text.begin(), text.end()});
  ASSERT_EQ(test::Qvr({"archive", ros, "--season", "2025", "--winners", winners}).status, 0);
  auto roster = test::ReadRecords<TRosPlayer>(ros);
  std::swap(roster[1], roster[kSlotsPerTeam + 49]);
  test::WriteRecords(ros, roster);
  ASSERT_EQ(test::Qvr({"develop", ros, "--age", "no", "--contract", "no"}).status, 0);
  const std::string out = dir / "site";
  const test::QvrResult run = test::Qvr({"site", league + "/RERATES.ROS", out, "--before", ros, "--breakthroughs",
                                         league + "/bt.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::map<std::string, Page> pages = ReadPages(out);
  size_t links = 0, anchors = 0;
  for (const auto& [name, page] : pages) {
    for (const std::string& href : page.links) {
      SCOPED_TRACE(name + ": " + href);
      ASSERT_EQ(href.find("://"), std::string::npos) << "nothing is fetched from anywhere";
      const size_t hash = href.find('#');
      const std::string path = href.substr(0, hash);
      const std::string target =
          path.empty() ? name : (fs::path(page.base) / path).lexically_normal().generic_string();
      ASSERT_FALSE(target.starts_with("..")) << "a link out of the site";
      EXPECT_TRUE(fs::is_regular_file(test::PathOf(out + "/" + target))) << target;
      ++links;
      if (hash == std::string::npos) continue;
      const auto linked = pages.find(target);
      ASSERT_NE(linked, pages.end()) << "an anchor in what is no page";
      EXPECT_TRUE(linked->second.ids.contains(href.substr(hash + 1)));
      ++anchors;
    }
  }
  EXPECT_GT(pages.size(), 100u);
  EXPECT_GT(links, 10 * pages.size()) << "every page links its navigation, and most pages their players";
  EXPECT_GT(anchors, 20u);
  const std::string almanac = test::ReadText(out + "/almanac.html");
  EXPECT_NE(almanac.find(std::string("\">") + test::kPat + "</a></td><td><a href=\"team-1.html\""), std::string::npos);
  EXPECT_NE(test::ReadText(out + "/team-2.html").find(" from <a href=\"team-1.html\">"), std::string::npos);
}

}  // namespace
}  // namespace qvr::site
