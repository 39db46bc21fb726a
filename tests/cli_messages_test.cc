// What qvr says when a command line or a file lets it down, and what it says it worked on: the
// option meant where one was misspelt, help that is there where an error points to it, and a
// file failure's file, what was being done with it and why, before the failure's own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/os_file.h"
#include "data/paths.h"
#include "failures.h"
#include "fixtures.h"
#include "qvr_run.h"
#include "sample/sample_league.h"
#include "seasons/season_label.h"

namespace qvr {
namespace {

using test::Qvr;
using test::QvrResult;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::string& text, const std::string& wanted) { return text.find(wanted) != std::string::npos; }

// The system's own code for a refused access, as the fault hook answers in it.
#ifdef _WIN32
constexpr int kAccessDenied = 5;  // ERROR_ACCESS_DENIED
#else
constexpr int kAccessDenied = EACCES;
#endif

struct LeagueFixture : ::testing::Test {
  test::ScratchFolder dir;
  std::string league = dir / "L";
  std::string L(const std::string& name) const { return JoinPath(league, name); }
  void SetUp() override {
    std::filesystem::create_directory(league);
    WriteSampleLeague(league, 2, 10, KeepNothing());
  }
};

// --- A misspelt option ---------------------------------------------------------------------------

// An option misspelt is named with the one meant, also where the one meant must be given: the
// parse then finds that one missing, but the misspelling is what to mend.
TEST_F(LeagueFixture, AMisspeltRequiredOptionIsNamedWithTheOneMeant) {
  const std::string ros = L("league.ros");
  const std::string drs = L("league.drs");
  const auto before = test::ReadBytes(ros);
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"stats-csv", ros, "--yaer", "2026"}, "qvr: unknown option --yaer; did you mean --year?\n"},
      {{"stats-csv", ros, "--yaer=2026"}, "qvr: unknown option --yaer; did you mean --year?\n"},
      {{"stats-csv", "--yera", "2026", ros}, "qvr: unknown option --yera; did you mean --year?\n"},
      {{"skills", drs, "mod", "--bye", "1"}, "qvr: unknown option --bye; did you mean --by?\n"},
      {{"skills", drs, "mod-all", "--bye=-1"}, "qvr: unknown option --bye; did you mean --by?\n"},
      {{"skills", drs, "fix", "--mx", "90"}, "qvr: unknown option --mx; did you mean --max?\n"},
      {{"skills", drs, "fix", "--skill", "2", "--maxx", "90"}, "qvr: unknown option --maxx; did you mean --max?\n"},
      // Nothing near it: the option left out is what can be mended.
      {{"stats-csv", ros, "--frobnicate", "2026"}, "qvr: --year is required (qvr stats-csv --help tells what it takes)\n"},
      {{"stats-csv", ros}, "qvr: --year is required (qvr stats-csv --help tells what it takes)\n"},
      {{"skills", drs, "mod"}, "qvr: --by is required (qvr skills mod --help tells what it takes)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const QvrResult run = Qvr(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_EQ(test::ReadBytes(ros), before);
  EXPECT_FALSE(std::filesystem::exists(L("2026.skv")));

  // A script's line is checked the same way, before anything runs.
  std::ofstream(L("season.qvr")) << "zero-hits " << ros << "\nstats-csv " << ros << " --yaer 2026\n";
  const QvrResult script = Qvr({"run", L("season.qvr")});
  EXPECT_EQ(script.status, 2);
  EXPECT_TRUE(Has(script.err, "season.qvr:2: unknown option --yaer; did you mean --year?")) << script.err;
  EXPECT_EQ(test::ReadBytes(ros), before);
}

// --- Help where an error points to it ------------------------------------------------------------

// The help an error points to is the one of the pass, with the FILE that comes before it in its
// usage, whether the FILE is given or not; an option that must be given has no default text.
TEST_F(LeagueFixture, ThePassesHelpIsWhereTheErrorPointsToIt) {
  for (const std::string pass : {"mod", "mod-all", "fix"}) {
    SCOPED_TRACE(pass);
    const QvrResult refused = Qvr({"skills", L("league.drs"), pass});
    ASSERT_EQ(refused.status, 2);
    const auto open = refused.err.find("(qvr ");
    const auto close = refused.err.find(" --help tells", open);
    ASSERT_TRUE(open != std::string::npos && close != std::string::npos) << refused.err;
    std::vector<std::string> pointed;
    std::istringstream words(refused.err.substr(open + 5, close - open - 5));
    for (std::string word; words >> word;) pointed.push_back(word);
    pointed.push_back("--help");
    EXPECT_EQ(pointed, (std::vector<std::string>{"skills", pass, "--help"}));

    const QvrResult help = Qvr(pointed);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Has(help.out, "Usage: qvr skills FILE " + pass + " [OPTIONS]\n")) << help.out;
    const std::string option = pass == "fix" ? "--max" : "--by";
    EXPECT_TRUE(Has(help.out, "  " + option + " TEXT REQUIRED")) << help.out;
    EXPECT_FALSE(Has(help.out, "default text")) << help.out;
    EXPECT_FALSE(Has(help.out, "Subcommands:")) << "the help of skills itself";
    EXPECT_EQ(Qvr({"skills", L("league.drs"), pass, "--help"}).out, help.out);
  }
  // The command's own help is as it was, and so is an option's default where it may be left out.
  EXPECT_TRUE(Has(Qvr({"skills", "--help"}).out, "Usage: qvr skills [OPTIONS] FILE SUBCOMMAND"));
  EXPECT_TRUE(Has(Qvr({"retire", "--help"}).out, "(default text: 82)"));
  EXPECT_FALSE(Has(Qvr({"stats-csv", "--help"}).out, "default text"));
}

// --- A file failure -------------------------------------------------------------------------------

// A file failure is said on the line before its text: which file, what the command was doing
// with it and why it failed, as far as what is there now tells it; the error box's text stays
// the last line, and the command ends with status 1.
TEST_F(LeagueFixture, AFileFailureNamesTheFileWhatWasDoneWithItAndWhy) {
  std::filesystem::create_directory(dir / "Teamless");
  std::filesystem::copy_file(L("league.ros"), dir / "Teamless/league.ros");
  std::filesystem::create_directory(dir / "ReadOnly");
  for (const char* name : {"league.ros", "league.tms", "league.drs"})
    std::filesystem::copy_file(L(name), dir / ("ReadOnly/" + std::string(name)));
  const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                        std::filesystem::perms::others_read;
  std::filesystem::permissions(dir / "ReadOnly/league.ros", readOnly);
  std::filesystem::create_directory(L("folder.ros"));
  // Any file made in the league's folder but its league files is refused, as a folder of
  // somebody else's refuses it.
  const std::string folder = league;
  const auto refuseNewFiles = [folder](os::Call call, const std::string& path) {
    return call == os::Call::Open && FolderOfPath(path) == folder && !KindOfName(path) ? kAccessDenied : 0;
  };

  const struct {
    std::string what;
    std::vector<std::string> args;
    std::string said;
    std::string last;
    bool refusingNewFiles = false;
  } cases[] = {
      {"a missing folder", {"zero-hits", dir / "nowhere/league.ros"},
       "qvr: failed on " + dir / "nowhere/league.ros" + " while rewriting the roster: the folder " + dir / "nowhere" +
           " does not exist",
       "Invalid filename."},
      // The awards open the team file first.
      {"a missing folder further up", {"awards", dir / "nowhere/deeper/league.ros"},
       "qvr: failed on " + dir / "nowhere/deeper/league.tms" + " while reading the team file: the folder " +
           dir / "nowhere" + " does not exist",
       "Invalid filename."},
      {"a folder that refuses new files", {"awards", L("league.ros")},
       "qvr: failed on " + L("Awards.txt") + " while writing it: the folder " + league +
           " does not let a file be made in it",
       "File access denied.", true},
      {"a missing team file", {"awards", dir / "Teamless/league.ros"},
       "qvr: failed on " + dir / "Teamless/league.tms" + " while reading the team file: it does not exist",
       "File not found."},
      {"a read-only roster", {"zero-hits", dir / "ReadOnly/league.ros"},
       "qvr: failed on " + dir / "ReadOnly/league.ros" + " while rewriting the roster: it is read-only",
       "File access denied."},
      {"a read-only roster that is only read", {"awards", dir / "ReadOnly/league.ros"},
       "qvr: failed on " + dir / "ReadOnly/league.ros" +
           " while reading the roster: it is read-only, and a league file is opened for writing even to be read",
       "File access denied."},
      {"the roster of a database's base name, missing", {"zero-hits", dir / "Teamless/other.drs"},
       "qvr: failed on " + dir / "Teamless/other.ros" + " while rewriting the roster of " + dir / "Teamless/other.drs" +
           ": it does not exist",
       "File not found."},
      {"a folder in the roster's place", {"zero-hits", L("folder.ros")},
       "qvr: failed on " + L("folder.ros") + " while rewriting the roster: it is a folder, not a file",
       "File access denied."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QvrResult run;
    if (c.refusingNewFiles) {
      test::SeamGuard guard(refuseNewFiles);
      run = Qvr(c.args);
    } else {
      run = Qvr(c.args);
    }
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_GE(lines.size(), 2u) << run.err;
    EXPECT_EQ(lines.back(), c.last);
    EXPECT_EQ(lines[lines.size() - 2], c.said);
    for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with("qvr: ")) << lines[i];
  }
  EXPECT_FALSE(std::filesystem::exists(L("Awards.txt")));
  std::filesystem::permissions(dir / "ReadOnly/league.ros", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

// The causes, one by one, as what is at the path tells them; a text that says its cause itself
// gets none.
TEST(FailureCause, IsToldByWhatIsThereNow) {
  test::ScratchFolder dir;
  test::WriteRecords(dir / "league.ros", std::vector{test::Player("Jan Ek")});
  std::filesystem::create_directory(dir / "folder");
  const struct {
    std::string text;
    std::string path;
    bool onlyRead;
    std::string cause;
  } cases[] = {
      {"File not found", dir / "gone.ros", false, "it does not exist"},
      {"File not found.", dir / "gone.ros", false, "it does not exist"},
      {"Invalid filename", dir / "no/where/x.ros", false, "the folder " + dir / "no" + " does not exist"},
      {"Invalid filename", dir / "league.ros/x.ros", false, dir / "league.ros" + " is a file, not a folder"},
      {"File access denied", dir / "folder", false, "it is a folder, not a file"},
      {"File access denied", dir / "new.txt", false, "the folder " + dir.path() + " does not let a file be made in it"},
      {"Read beyond end of file", dir / "league.ros", false, "it ends before the last record that is read from it"},
      {"Disk full", dir / "league.ros", false, ""},
      {"Too many open files", dir / "league.ros", true, ""},
      {"File not found", "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " " + c.path);
    EXPECT_EQ(FailureCause(c.text, c.path, c.onlyRead), c.cause);
  }
  EXPECT_EQ(FailureCause("File access denied", "new.txt"), "the current folder does not let a file be made in it");
}

// --- What a command worked on ----------------------------------------------------------------------

// A command that works on the roster (or database) of FILE's base name, as its button does when
// another league file is chosen, says so before its change lines; not when FILE is that file,
// nor with --quiet. The reports that read FILE itself as a roster refuse another kind, as their
// window's dialog, preset to rosters, reads the file chosen itself.
TEST_F(LeagueFixture, ACommandSaysWhichFileItWorkedOnWhereItIsNotTheOneGiven) {
  const std::string ros = L("league.ros");
  const std::string drs = L("league.drs");
  const std::string tms = L("league.tms");
  const std::string onRoster = "qvr: worked on " + ros + ", the roster of ";
  const struct {
    std::vector<std::string> args;
    std::string said;  // empty: no such line
  } cases[] = {
      {{"zero-hits", drs}, onRoster + drs},
      {{"holdouts", tms, "--unsuspend", "yes", "--condition", "no"}, onRoster + tms},
      {{"contract-age", drs, "--age", "up", "--contract", "cancel"}, onRoster + drs},
      {{"awards", drs}, onRoster + drs},
      {{"retire", tms, "--games", "82"}, onRoster + tms},
      {{"skills", drs, "mod", "--by", "1"}, onRoster + drs},
      {{"rerate-drs", ros, "--age", "no"}, "qvr: worked on " + drs + ", the player database of " + ros},
      {{"zero-hits", ros}, ""},
      {{"awards", ros}, ""},
      {{"rerate-drs", drs, "--age", "no"}, ""},
      // The site reads its roster itself, and the database beside it too.
      {{"site", ros, dir / "site"}, ""},
      {{"archive", ros, "--season", "2026"}, ""},
      {{"--quiet", "zero-hits", drs}, ""},
      {{"awards", drs, "--quiet"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const QvrResult run = Qvr(c.args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    const auto worked = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("qvr: worked on"); });
    if (c.said.empty()) {
      EXPECT_EQ(worked, lines.end()) << run.err;
      continue;
    }
    ASSERT_NE(worked, lines.end()) << run.err;
    EXPECT_EQ(*worked, c.said);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("qvr: "); }), 1)
        << run.err;
    // Before every line that says what changed.
    for (auto line = lines.begin(); line != worked; ++line) EXPECT_TRUE(line->starts_with("qvr: ")) << *line;
  }
  for (const std::string command : {"stats-csv", "xml", "nations", "rookie-games", "ros-csv", "ros-to-drs"}) {
    std::vector<std::string> args{command, drs};
    if (command == "stats-csv") args.insert(args.end(), {"--year", "2026"});
    const QvrResult refused = Qvr(args);
    EXPECT_EQ(refused.status, 2) << command;
    EXPECT_EQ(refused.err, "qvr: " + drs + " is a player database; " + command + " works on a roster (.ros).\n");
  }
}

// --- A kept season ---------------------------------------------------------------------------------

TEST(SeasonNamed, SaysSeasonOnce) {
  const struct {
    std::string label;
    std::string named;
  } cases[] = {
      {"2026", "Season 2026"}, {"Season 9", "Season 9"}, {"season 9", "season 9"},
      {"SEASON 10", "SEASON 10"}, {"Seasonal", "Season Seasonal"}, {"Season", "Season Season"},
      {"9 Season", "Season 9 Season"},
  };
  for (const auto& c : cases) EXPECT_EQ(seasons::SeasonNamed(c.label), c.named) << c.label;
}

TEST_F(LeagueFixture, AKeptSeasonIsCalledByItsLabelOnce) {
  const QvrResult kept = Qvr({"archive", L("league.ros"), "--season", "Season 9"});
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_TRUE(kept.out.starts_with("Season 9 is kept in ")) << kept.out;
  const QvrResult again = Qvr({"archive", L("league.ros"), "--season", "Season 9"});
  EXPECT_EQ(again.LastErrorLine(), "Season 9 is kept already.");
  const QvrResult year = Qvr({"archive", L("league.ros"), "--season", "2026"});
  EXPECT_TRUE(year.out.starts_with("Season 2026 is kept in ")) << year.out;
}

}  // namespace
}  // namespace qvr
