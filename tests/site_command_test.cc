// `qvr site`: the whole site written into its folder, the free agents from the database found
// beside the roster or named, and files that would be used wrongly refused before anything is
// made.
#include <gtest/gtest.h>

#include <filesystem>

#include "qvr_run.h"
#include "report_fixtures.h"
#include "data/text.h"
#include "site/site.h"

namespace qvr::site {
namespace {

using test::Qvr;
using test::QvrResult;

// gtest builds a new fixture for each test, so no test sees another's files. The members are
// initialised in the order they are declared: dir must stay above the paths made from it, and
// league above ros. SetUp leaves the folder named by out unmade, and tests that expect a refusal
// rely on its absence.
struct SiteCommand : ::testing::Test {
  test::ScratchFolder dir;
  std::string league = dir / "league";
  std::string ros = league + "/league.ros";
  std::string out = dir / "site";

  void SetUp() override {
    std::filesystem::create_directory(league);
    test::WriteRecords(league + "/league.tms", std::vector{test::Team("Wolves", "WOL"), test::Team("Bears", "BEA")});
    // The slots of the Wolves come first, then those of the Bears, in the order of league.tms.
    // Three players are named, the last of them a Bear, and the first test expects a page
    // players/3.html.
    std::vector<TRosPlayer> roster = test::TeamSlots({test::Clean("Ola Berg"), test::Clean("Kim Lund", kGoalie)});
    const auto bears = test::TeamSlots({test::Clean("Per Holm", kDefence)});
    roster.insert(roster.end(), bears.begin(), bears.end());
    test::WriteRecords(ros, roster);
    test::WriteRecords(league + "/league.drs", std::vector{test::DrsRecord(test::Clean("Free Agent", 2)),
                                                           test::DrsRecord(test::Clean("Used One", 1), kUsedPlayer)});
  }
  // The files in the site's folder and its folders, by their names there: "players/1.html".
  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    // Iterating over a missing folder would throw, so one that was never made counts as holding no
    // files. An empty result therefore does not tell a missing folder from an empty one.
    if (!std::filesystem::exists(out)) return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
      // The name is worked out from the path's text alone, so a symbolic link is listed under its
      // own name and not its target's.
      if (!entry.is_directory())
        names.push_back(test::Utf8Of(entry.path().lexically_relative(test::PathOf(out)).generic_string()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SiteCommand, WritesEveryPageAndLeavesOtherFilesInTheFolderAlone) {
  std::filesystem::create_directory(out);
  test::WriteBytes(out + "/notes.txt", {'k', 'e', 'e', 'p'});
  // This old front page must be replaced, which the title looked for further down shows, while
  // notes.txt must keep its text.
  test::WriteBytes(out + "/index.html", {'o', 'l', 'd'});
  const QvrResult run = Qvr({"site", ros, out, "--title", "Liga Norte"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The site's list names every file it wrote, and it wrote nothing else; the count is theirs.
  std::vector<std::string> listed = ListedFiles(out);
  EXPECT_EQ(run.out, "A site of " + std::to_string(listed.size()) + " files has been written to " + out +
                         "; its front page is " + out + "/index.html.\n");
  // SiteFiles is taken as the names a site of this size may have, not those it must have, so only
  // membership is checked.
  const std::vector<std::string> possible = SiteFiles(2, {}, 3);
  for (const std::string& name : listed)
    EXPECT_NE(std::find(possible.begin(), possible.end(), name), possible.end()) << name;
  for (const char* page : {"index.html", "team-2.html", "players/3.html", "players.html", "csv/standings.csv"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), page), listed.end()) << page;
  // These two are added only now, because the count and the membership check above are about the
  // listed files alone; the list does not name itself.
  listed.insert(listed.end(), {"notes.txt", kListFile});
  EXPECT_EQ(Written(), Sorted(listed));
  EXPECT_EQ(test::ReadText(out + "/notes.txt"), "keep");
  const std::string index = test::ReadText(out + "/index.html");
  EXPECT_NE(index.find("<title>Liga Norte</title>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"team-2.html\">Bears</a>"), std::string::npos);
  // The database beside the roster gives the free agents: its unassigned players only.
  const std::string pool = test::ReadText(out + "/free-agents.html");
  // The brackets ask for the name as the whole text of an element. The used player is searched for
  // without them, so that he is missed in no form.
  EXPECT_NE(pool.find(">Free Agent<"), std::string::npos);
  EXPECT_EQ(pool.find("Used One"), std::string::npos);
  // Without a roster from before or a list of breakthroughs no page would link to the changes.
  EXPECT_FALSE(std::filesystem::exists(test::PathOf(out + "/changes.html")));
}

TEST_F(SiteCommand, TheDatabaseAndTheRosterBeforeCanBeNamed) {
  const std::string other = dir / "pool.drs";
  test::WriteRecords(other, std::vector{test::DrsRecord(test::Clean("Elsewhere", 0))});
  const std::string before = dir / "before.ros";
  // A copy under another path is not refused as the same file named twice, yet it holds no
  // changes, so the changes page must say that the files are the same.
  std::filesystem::copy_file(ros, before);
  const QvrResult run = Qvr({"site", ros, out, "--database", other, "--before", before});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string pool = test::ReadText(out + "/free-agents.html");
  EXPECT_NE(pool.find(">Elsewhere<"), std::string::npos);
  EXPECT_EQ(pool.find("Free Agent"), std::string::npos);
  EXPECT_NE(test::ReadText(out + "/changes.html").find("The files are the same"), std::string::npos);
}

TEST_F(SiteCommand, WithoutADatabaseThePoolPageSaysSoAndIsNotOffered) {
  std::filesystem::remove(league + "/league.drs");
  ASSERT_EQ(Qvr({"site", ros, out}).status, 0);
  EXPECT_NE(test::ReadText(out + "/free-agents.html").find("No player database was found"), std::string::npos);
  EXPECT_EQ(test::ReadText(out + "/index.html").find("href=\"free-agents.html\""), std::string::npos);
}

TEST_F(SiteCommand, FilesUsedWronglyAreRefusedBeforeAnythingIsMade) {
  const std::string inside = out + "/index.html";
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"site", league + "/league.drs", out}, "league.drs is a player database; site works on a roster (.ros)."},
      {{"site", ros, out, "--before", ros}, "are the same file; site needs two different files."},
      {{"site", ros, out, "--database", ros}, "league.ros is a roster; site works on a player database (.drs)."},
      {{"site", inside, out}, "a file that site reads; its output would replace it."},
  };
  for (const auto& c : cases) {
    // Each case starts without the folder, so finding it afterwards means that this very run made
    // it.
    std::filesystem::remove_all(out);
    if (c.args[1] == inside) {
      std::filesystem::create_directory(out);
      std::filesystem::copy_file(ros, inside);
      // The roster lies in the output folder under the front page's own name. Its team file goes
      // along under the same stem, as league.tms stands beside league.ros, so that a missing team
      // file is not what stops the run.
      std::filesystem::copy_file(league + "/league.tms", out + "/index.tms");
    }
    const QvrResult run = Qvr(c.args);
    // Status 2 stands for arguments that are refused; a file that is missing or cannot be used as
    // a list of breakthroughs gives 1 in the tests below.
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    if (c.args[1] == inside) {
      EXPECT_EQ(Written(), (std::vector<std::string>{"index.html", "index.tms"}));
    } else {
      EXPECT_FALSE(std::filesystem::exists(out)) << c.says;
    }
  }
}

// A page of the site that is a link to a league file would have written the page over the
// league: every page the site may write is checked before anything is read, team pages too.
TEST_F(SiteCommand, APageThatIsALinkToALeagueFileIsRefusedAndTheLeagueKeepsItsBytes) {
  for (const char* page : {"team-2.html", "team-1.html", "index.html"}) {
    for (const char* target : {"/league.ros", "/league.tms"}) {
      // remove_all deletes a link and not the file it points to, so the league survives from one
      // round to the next.
      std::filesystem::remove_all(out);
      std::filesystem::create_directory(out);
      std::error_code made;
      // The overload with an error code does not throw, so a system that cannot make links leads
      // to a skip and not to a failure.
      std::filesystem::create_symlink(league + target, out + "/" + page, made);
      // Making one takes a privilege on Windows, and some systems only say they made one.
      if (made || !std::filesystem::is_symlink(out + "/" + page)) GTEST_SKIP() << "symbolic links cannot be made here";
      const auto before = test::ReadBytes(league + target);
      const QvrResult run = Qvr({"site", ros, out});
      EXPECT_EQ(run.status, 2) << page << " -> " << target << ": " << run.err;
      EXPECT_NE(run.err.find("a file that site reads; its output would replace it."), std::string::npos) << run.err;
      EXPECT_EQ(test::ReadBytes(league + target), before) << page << " -> " << target;
      EXPECT_EQ(Written(), std::vector<std::string>{page});
    }
  }
}

TEST_F(SiteCommand, AMissingLeagueFileFailsWithItsTextAndWritesNoPage) {
  for (const char* missing : {"/league.tms", "/league.ros"}) {
    std::filesystem::remove_all(out);
    const std::string moved = dir / "moved";
    std::filesystem::rename(league + missing, moved);
    const QvrResult run = Qvr({"site", ros, out});
    // The file is put back before anything is checked, so that the next round and the last run
    // find the league whole even when a check fails.
    std::filesystem::rename(moved, league + missing);
    EXPECT_EQ(run.status, 1) << missing;
    EXPECT_EQ(test::LastLine(run.err), "File not found.") << missing;
    EXPECT_EQ(Written(), std::vector<std::string>{}) << missing;
  }
  // A database that is named must exist, unlike the one looked for beside the roster, whose
  // absence only changes what the pool page says.
  const QvrResult run = Qvr({"site", ros, out, "--database", dir / "none.drs"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(test::LastLine(run.err), "File not found.");
}

// The README's recipe for what a development changed: the developed ratings are in RERATES.ROS,
// which has no team file of its own, and the roster the development read is the one before.
TEST(SiteRecipe, TheChangesOfADevelopmentShowTheDevelopedPlayersAndItsOwnBreakthroughs) {
  test::ScratchFolder dir;
  ASSERT_EQ(Qvr({"sample-league", dir / "league"}).status, 0);
  const std::string league = dir / "league";
  // Ages and contracts are left alone here, so the page must count 0 players with another age or
  // contract, while the number rated higher must not be 0.
  ASSERT_EQ(Qvr({"develop", league + "/league.ros", "--age", "no", "--contract", "no"}).status, 0);
  const std::string out = dir / "site";
  for (const bool namedTeams : {false, true}) {
    SCOPED_TRACE(namedTeams ? "--teams" : "the league's team file found");
    std::vector<std::string> args = {"site", league + "/RERATES.ROS", out, "--before", league + "/league.ros",
                                     "--breakthroughs", league + "/bt.txt"};
    if (namedTeams) args.insert(args.end(), {"--teams", league + "/league.tms"});
    const QvrResult run = Qvr(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string changes = test::ReadText(out + "/changes.html");
    EXPECT_EQ(changes.find("<li><b>0</b>rated higher</li>"), std::string::npos) << "the development shows";
    EXPECT_NE(changes.find("<li><b>0</b>with another age or contract</li>"), std::string::npos);
    EXPECT_NE(changes.find("<h2>Rises of 5 or more</h2>"), std::string::npos);
    // Exactly the players of bt.txt, in its order.
    const std::string bt = test::ReadText(league + "/bt.txt");
    std::vector<std::string> listed;
    // Each entry takes 24 bytes with the name in the first 22, so the names start at 0, 24, 48 and
    // so on until a line of 15 dashes ends the list. The dashes have to be there: once the
    // position is past the end of the text, compare throws.
    for (size_t at = 0; bt.compare(at, 15, "---------------") != 0; at += 24) listed.push_back(TrimmedText(bt.substr(at, 22)));
    ASSERT_FALSE(listed.empty()) << "the sample league's development has breakthroughs";
    std::vector<std::string> shown;
    const std::string csv = test::ReadText(out + "/csv/changes-breakthroughs.csv");
    // The first row holds the headings, so reading starts after its line end. A row's name runs to
    // its first comma. Each row has to end in a carriage return and line feed: after the last one
    // the position equals the size and the loop stops.
    for (size_t at = csv.find("\r\n") + 2; at < csv.size(); at = csv.find("\r\n", at) + 2) shown.push_back(csv.substr(at, csv.find(',', at) - at));
    EXPECT_EQ(shown, listed);
    EXPECT_NE(changes.find("the development's own list: " + std::to_string(listed.size()) + " breakthrough"),
              std::string::npos);
  }
  const QvrResult notAList = Qvr({"site", league + "/RERATES.ROS", out, "--breakthroughs", league + "/league.tms"});
  EXPECT_EQ(notAList.status, 1);
  EXPECT_EQ(test::LastLine(notAList.err), "league.tms is not a list of breakthroughs as the development writes it.");
}

TEST_F(SiteCommand, ResultsAreScoredAsTheLeagueSaysAndAWrongScoringIsRefused) {
  const QvrResult run = Qvr({"site", ros, out, "--results", "W=3,OTL=1,L=0"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string index = test::ReadText(out + "/index.html");
  EXPECT_NE(index.find("title=\"OTL: 1 points each\">OTL</th>"), std::string::npos);
  EXPECT_NE(index.find("Points: W 3, OTL 1, L 0."), std::string::npos);
  // OTL is left out, which is the only difference from the scoring accepted above. The run gets a
  // folder of its own because the first one has already made out.
  const QvrResult wrong = Qvr({"site", ros, dir / "other", "--results", "W=3,L=0"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_FALSE(std::filesystem::exists(test::PathOf(dir / "other")));
}

// A 12-team league's site written where a 255-team league's was: no page of the larger league
// is left, and every file the site did not write stays, whatever its name.
TEST(SiteOverSite, ASmallerLeagueLeavesNoPageOfTheLargerAndEveryForeignFile) {
  test::ScratchFolder dir;
  const std::string out = dir / "site";
  ASSERT_EQ(Qvr({"sample-league", dir / "big", "--teams", "255"}).status, 0);
  ASSERT_EQ(Qvr({"site", dir / "big/league.ros", out}).status, 0);
  ASSERT_TRUE(std::filesystem::exists(test::PathOf(out + "/team-255.html")));
  // Two of these, team-999.html and players/99999.html, have the form of the site's own pages, so
  // clearing old pages by the pattern of their names would delete them.
  const std::vector<std::string> foreign = {"notes.txt", "team-999.html", "players/notes.txt", "csv/mine.csv",
                                            "players/99999.html"};
  for (const std::string& name : foreign) test::WriteBytes(out + "/" + name, {'m', 'i', 'n', 'e'});
  ASSERT_EQ(Qvr({"sample-league", dir / "small", "--teams", "12"}).status, 0);
  ASSERT_EQ(Qvr({"site", dir / "small/league.ros", out}).status, 0);
  const std::vector<std::string> listed = ListedFiles(out);
  std::vector<std::string> there;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(test::PathOf(out))) {
    if (entry.is_regular_file())
      there.push_back(test::Utf8Of(entry.path().lexically_relative(test::PathOf(out)).generic_string()));
  }
  std::sort(there.begin(), there.end());
  std::vector<std::string> want = listed;
  want.insert(want.end(), foreign.begin(), foreign.end());
  want.push_back(kListFile);
  std::sort(want.begin(), want.end());
  // Equality checks both directions: a page left from the 255 teams would be one name too many,
  // and a foreign file removed one too few.
  EXPECT_EQ(there, want);
  EXPECT_TRUE(std::filesystem::exists(test::PathOf(out + "/team-12.html")));
  EXPECT_FALSE(std::filesystem::exists(test::PathOf(out + "/team-13.html")));
  for (const std::string& name : foreign) EXPECT_EQ(test::ReadText(out + "/" + name), "mine") << name;
}

}  // namespace
}  // namespace qvr::site
