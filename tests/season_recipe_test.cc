// The season's recipe made for a league: a script that runs the commissioner's whole year on
// the league's own files, and that the journal takes back as one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/season_recipe.h"
#include "cli/script.h"
#include "data/paths.h"
#include "examine/preview.h"
#include "fixtures.h"
#include "journal/journal.h"
#include "qvr_run.h"

namespace qvr {
namespace {

using test::Qvr;
using test::ScratchFolder;

// Every file of the league folder and what it holds, the memory folder left out unless asked for.
std::map<std::string, std::vector<char>> LeagueBytes(const std::string& folder, bool withMemory = false) {
  std::map<std::string, std::vector<char>> bytes;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(item.path(), folder).generic_string();
    if (name.starts_with(".qvrstuff") && !withMemory) continue;
    if (item.is_regular_file()) bytes[name] = test::ReadBytes(item.path().string());
  }
  return bytes;
}

// The lines of `text` that begin with `start`, that start taken off.
std::vector<std::string> LinesFrom(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(start)) lines.push_back(line.substr(start.size()));
  return lines;
}

TEST(SeasonRecipe, AWholeYearRunsOnASampleLeagueAndIsTakenBackAsOne) {
  ScratchFolder dir;
  const std::string league = dir / "league";
  ASSERT_EQ(Qvr({"sample-league", league, "--teams", "30"}).status, 0);
  const std::string script = dir / "year.qvr";  // outside the league: not one of its files
  const auto before = LeagueBytes(league);

  const std::string text = SeasonRecipeText(JoinPath(league, "league.ros"), "2027");
  std::ofstream(script) << text;
  const test::QvrResult run = Qvr({"run", script});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto after = LeagueBytes(league);
  EXPECT_NE(after, before);
  EXPECT_TRUE(after.contains("2027.skv"));
  EXPECT_TRUE(after.contains("RERATES.ROS"));
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(league) / ".qvrstuff" / "seasons" / "2027"));
  // No site folder: no site step.
  EXPECT_EQ(text.find("\nsite "), std::string::npos);

  const test::QvrResult undo = Qvr({"undo", league});
  ASSERT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(LeagueBytes(league), before);
}

TEST(SeasonRecipe, EachStepIsNamedAndTheSiteComesLastWhereTheLeagueHasOne) {
  ScratchFolder dir;
  const std::string path = dir / "league.ros";
  const std::string roster = ScriptWord(path);  // as the recipe writes it
  std::string text = SeasonRecipeText(path, "2031");
  EXPECT_FALSE(HasSiteFolder(dir.path()));
  std::filesystem::create_directory(dir / "site");
  EXPECT_FALSE(HasSiteFolder(dir.path()));  // a folder of that name that no site was written into
  std::ofstream(dir / "site/.qvr-site-files") << "index.html\n";
  EXPECT_TRUE(HasSiteFolder(dir.path()));
  const std::string withSite = SeasonRecipeText(path, "2031");
  EXPECT_TRUE(withSite.starts_with(text));
  EXPECT_TRUE(withSite.ends_with("site " + roster + " " + ScriptWord(JoinPath(dir.path(), "site")) + "\n")) << withSite;

  // Every command line follows a comment line that names its step; optional steps are commented out.
  std::istringstream lines(withSite);
  std::string line, previous;
  int commands = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && !line.starts_with("#")) {
      ++commands;
      EXPECT_TRUE(previous.starts_with("# ")) << line;
    }
    previous = line;
  }
  EXPECT_GE(commands, 10);
  EXPECT_NE(withSite.find("\nstats-csv " + roster + " --year 2031\n"), std::string::npos);
  EXPECT_NE(withSite.find("\nretire " + roster + " --games 82\n"), std::string::npos);
  EXPECT_NE(withSite.find("\n# dump-overage "), std::string::npos);
  EXPECT_NE(withSite.find("\narchive " + roster + " --season 2031\n"), std::string::npos);
  EXPECT_LT(withSite.find("\narchive "), withSite.find("\nsite "));
}

// The command lines of a recipe, as a script of them would hold them.
std::vector<std::string> CommandLines(const std::string& recipe) {
  std::vector<std::string> lines;
  std::istringstream text(recipe);
  for (std::string line; std::getline(text, line);)
    if (!line.empty() && !line.starts_with("#")) lines.push_back(line);
  return lines;
}

TEST(SeasonRecipe, TheChecklistTellsTheStepsMadeThisSeasonAndNamesTheNext) {
  ScratchFolder dir;
  const std::string league = dir / "league";
  ASSERT_EQ(Qvr({"sample-league", league, "--teams", "30"}).status, 0);
  const std::string recipe = SeasonRecipeText(JoinPath(league, "league.ros"), "2027");
  const std::vector<std::string> lines = CommandLines(recipe);
  std::vector<SeasonStep> steps = RecipeSteps(recipe);
  ASSERT_EQ(steps.size(), lines.size());
  EXPECT_EQ(steps[0].name, "End of the regular season: the statistics for the site's import");
  ASSERT_GE(steps.size(), 3u);
  MarkDone(league, steps);
  EXPECT_EQ(NextStep(steps), 0u);

  const std::string script = dir / "two.qvr";
  std::ofstream(script) << lines[0] << "\n" << lines[1] << "\n";
  const struct {
    const char* what;
    std::vector<std::string> args;  // what runs before the checklist is read
    std::vector<bool> done;         // of the first three steps
  } cases[] = {
      {"two steps as one run", {"run", script}, {true, true, false}},
      {"the run taken back", {"undo", league}, {false, false, false}},
      {"the first step alone", *cli::SplitWords(lines[0]), {true, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::QvrResult ran = Qvr(c.args);
    ASSERT_EQ(ran.status, 0) << ran.err;
    MarkDone(league, steps);
    for (size_t i = 0; i < c.done.size(); ++i) {
      EXPECT_EQ(steps[i].change != 0, c.done[i]) << steps[i].command;
      EXPECT_EQ(steps[i].time.empty(), !c.done[i]);
    }
    const size_t next = static_cast<size_t>(std::find(c.done.begin(), c.done.end(), false) - c.done.begin());
    EXPECT_EQ(NextStep(steps), next);
  }
  EXPECT_EQ(steps[0].name, "End of the regular season: the statistics for the site's import");

  // A season kept since: the year starts again.
  const std::filesystem::path season = std::filesystem::path(league) / ".qvrstuff" / "seasons" / "2027";
  std::filesystem::create_directories(season);
  test::MoveFolderTime(season.string(), 1);
  MarkDone(league, steps);
  EXPECT_EQ(NextStep(steps), 0u);
  EXPECT_EQ(steps[0].change, 0);
}

// qvr season on a sample league: the recipe made on first use, its checklist, its steps run.
struct SeasonCommand : ::testing::Test {
  ScratchFolder dir;
  std::string league = dir / "league";
  void SetUp() override { ASSERT_EQ(Qvr({"sample-league", league, "--teams", "30"}).status, 0); }
  std::vector<std::string> RecipeLines() {
    return CommandLines(ReadText(RecipePathOf(league)));
  }
  static std::string ReadText(const std::string& path) {
    const std::vector<char> bytes = test::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(SeasonCommand, AWholeYearRunsAsOneRunThatOneUndoTakesBack) {
  const auto before = LeagueBytes(league);
  const test::QvrResult run = Qvr({"season", "run", league});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("made the season's recipe " + RecipePathOf(league)), std::string::npos) << run.err;
  EXPECT_NE(LeagueBytes(league), before);
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(league) / ".qvrstuff" / "seasons"));
  const test::QvrResult undo = Qvr({"undo", league});
  ASSERT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(LeagueBytes(league), before);
}

// The year's random sequence goes on from one step to the next, as in one run of the recipe.
TEST_F(SeasonCommand, StepByStepGivesTheBytesOfTheRecipeRunAsOneScript) {
  ScratchFolder other;
  const std::string alone = other / "league";
  ASSERT_EQ(Qvr({"sample-league", alone, "--teams", "30"}).status, 0);
  ASSERT_EQ(Qvr({"season", league}).status, 0);
  // The league's folder as the recipe spells it, full and with forward slashes.
  const auto spelled = [](const std::string& folder) {
    const std::u8string text = std::filesystem::absolute(std::filesystem::u8path(folder)).lexically_normal().generic_u8string();
    return std::string(text.begin(), text.end());
  };
  const std::string from = spelled(league), to = spelled(alone);
  std::string recipe = ReadText(RecipePathOf(league));
  for (size_t at; (at = recipe.find(from)) != std::string::npos;) recipe.replace(at, from.size(), to);
  const std::string script = other / "year.qvr";
  test::WriteBytes(script, std::vector<char>(recipe.begin(), recipe.end()));
  ASSERT_EQ(Qvr({"run", script}).status, 0);
  const std::vector<std::string> lines = RecipeLines();
  ASSERT_GE(lines.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const test::QvrResult step = Qvr({"season", "next", league});
    ASSERT_EQ(step.status, 0) << lines[i] << ": " << step.err;
  }
  EXPECT_EQ(LeagueBytes(league), LeagueBytes(alone));
}

TEST_F(SeasonCommand, TheChecklistAfterTwoStepsNamesTheThirdAndADoneStepIsNotMadeAgain) {
  ASSERT_EQ(Qvr({"season", league}).status, 0);
  const std::vector<std::string> lines = RecipeLines();
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Qvr({"season", "next", league}).status, 0);
  const test::QvrResult list = Qvr({"season", league});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("1. End of the regular season: the statistics for the site's import: done, change "),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("3. Awards: suggestions for the vote: not yet\n"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("next: 3. Awards: suggestions for the vote (" + lines[2] + ")"), std::string::npos)
      << list.out;

  // The steps done are left out of the run.
  const auto Changes = [&] {
    std::vector<journal::Entry> entries = journal::LeagueJournal(league).Entries();
    return entries.size();
  };
  const size_t before = Changes();
  const test::QvrResult rest = Qvr({"season", "run", league});
  ASSERT_EQ(rest.status, 0) << rest.err;
  EXPECT_EQ(rest.err.find("2027.skv") == std::string::npos, true) << "the statistics were written again";
  EXPECT_GT(Changes(), before);
}

TEST_F(SeasonCommand, ABrokenRecipeIsRefusedBeforeAnythingRuns) {
  ASSERT_EQ(Qvr({"season", league}).status, 0);
  const auto before = LeagueBytes(league);
  std::string text = ReadText(RecipePathOf(league));
  text += "zero-hits " + (dir / "missing.ros") + "\n";
  std::ofstream(RecipePathOf(league), std::ios::binary) << text;
  for (const char* action : {"run", "next"}) {
    const test::QvrResult run = Qvr({"season", action, league});
    EXPECT_EQ(run.status, 2) << action << ": " << run.err;
    EXPECT_EQ(LeagueBytes(league), before) << action;
  }
}

// The preview of the rest: the league, its memory and its journal left byte for byte as they
// were, no copy's path said, and the summary the very change lines of the run that follows.
TEST_F(SeasonCommand, APreviewOfTheRestChangesNothingAndTellsWhatTheRunThenChanges) {
  const std::string ros = JoinPath(league, "league.ros"), drs = JoinPath(league, "league.drs");
  // Each step left changes a file of its own; the development before them draws from the
  // year's random sequence, which the rerating goes on with.
  SaveRecipe(league, "# Development\ndevelop " + ScriptWord(ros) + " --age no --contract no\n# Rerate\nrerate-drs " +
                         ScriptWord(drs) + " --age yes\n# Hits\nzero-hits " + ScriptWord(ros) + "\n");
  ASSERT_EQ(Qvr({"season", "next", league}).status, 0);
  const auto before = LeagueBytes(league, /*withMemory=*/true);
  const std::vector<char> database = test::ReadBytes(drs);

  std::map<bool, test::QvrResult> previews;  // by --full
  for (const bool full : {false, true}) {
    std::vector<std::string> args = SeasonArguments("preview", league);
    if (full) args.push_back("--full");
    const test::QvrResult preview = Qvr(args);
    SCOPED_TRACE(full ? "--full" : "summary");
    ASSERT_EQ(preview.status, 0) << preview.err;
    EXPECT_EQ(LeagueBytes(league, true), before);
    EXPECT_EQ(preview.out.find("qvr-preview-"), std::string::npos) << preview.out;
    EXPECT_NE(preview.out.find("Preview: the steps of " + RecipePathOf(league) + " not yet made run on copies"),
              std::string::npos)
        << preview.out;
    EXPECT_TRUE(preview.out.ends_with(std::string(examine::kNothingWritten) + "\n")) << preview.out;
    previews[full] = preview;
  }
  // A line per file it changes, named as the run names it.
  std::vector<std::string> told = LinesFrom(previews[false].out, league + "/");
  std::sort(told.begin(), told.end());
  ASSERT_EQ(told.size(), 2u) << previews[false].out;

  const test::QvrResult run = Qvr({"season", "run", league});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> changed;
  for (const std::string& line : LinesFrom(run.err, "")) {
    constexpr std::string_view kBack = " -- qvr undo takes it back";
    if (line.ends_with(kBack)) changed.push_back(line.substr(0, line.size() - kBack.size()));
  }
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(told, changed) << run.err;

  // Record by record, the database as qvr diff tells the run's: the same players drawn.
  const std::string old = dir / "old.drs";
  test::WriteBytes(old, database);
  const test::QvrResult diff = Qvr({"diff", old, drs});
  const std::string& full = previews[true].out;
  const size_t from = full.find(" (database)\n");
  ASSERT_NE(from, std::string::npos) << full;
  const size_t to = full.find("\n== ", from);
  EXPECT_EQ(full.substr(from + 12, to + 1 - (from + 12)), diff.out);
  EXPECT_GT(diff.out.size(), 1000u);
}

// The end of the year: the archive and the site leave no change in the journal, yet the season
// just kept shows them done until the new season's first step.
TEST_F(SeasonCommand, TheSeasonKeptAndItsSiteShowDoneUntilTheNewSeasonsFirstStep) {
  const std::string site = JoinPath(league, "site");
  ASSERT_EQ(Qvr({"site", JoinPath(league, "league.ros"), site}).status, 0);
  ASSERT_EQ(Qvr({"season", league}).status, 0);
  // The whole year previewed first: nothing changes, the site neither.
  const auto untouched = LeagueBytes(league, true);
  const test::QvrResult preview = Qvr({"season", "preview", league});
  ASSERT_EQ(preview.status, 0) << preview.err;
  EXPECT_NE(preview.out.find("Left out of the preview, which writes no site: " + RecipePathOf(league)), std::string::npos)
      << preview.out;
  // The season the archive would keep is told as such, the memory folder being there already.
  const std::u8string spelled =
      std::filesystem::absolute(std::filesystem::u8path(JoinPath(league, ".qvrstuff/seasons/" + CurrentSeasonLabel(league))))
          .lexically_normal()
          .generic_u8string();
  EXPECT_NE(preview.out.find("\n" + std::string(spelled.begin(), spelled.end()) + ": new, the season kept\n"),
            std::string::npos)
      << preview.out;
  EXPECT_EQ(preview.out.find("a new folder"), std::string::npos) << preview.out;
  EXPECT_EQ(LeagueBytes(league, true), untouched);
  const test::QvrResult year = Qvr({"season", "run", league});
  ASSERT_EQ(year.status, 0) << year.err;

  const size_t count = ReadChecklist(league).steps.size();
  ASSERT_GE(count, 3u);
  const size_t archive = count - 2, siteStep = count - 1;
  const struct {
    const char* what;
    std::function<void()> then;  // what happens before the checklist is read
    bool archived, siteDone, firstDone;
    size_t next;
    bool ended;  // qvr season run says the year is done and changes nothing
  } cases[] = {
      {"a whole year with its site", [] {}, true, true, false, 0, true},
      {"the site older than the season kept",
       [&] {
         test::MoveFolderTime(JoinPath(site, ".qvr-site-files"), -1);
         test::MoveFolderTime(JoinPath(site, "index.html"), -1);
       },
       true, false, false, siteStep, false},
      {"the site written again by the rest of the year",
       [&] {
         const size_t changes = journal::LeagueJournal(league).Entries().size();
         const test::QvrResult rest = Qvr({"season", "run", league});
         ASSERT_EQ(rest.status, 0) << rest.err;
         EXPECT_NE(rest.out.find("A site of "), std::string::npos) << rest.out;
         EXPECT_EQ(journal::LeagueJournal(league).Entries().size(), changes);
       },
       true, true, false, 0, true},
      // The statistics written anew, as the new season's are.
      {"the new season's first step",
       [&] {
         std::filesystem::remove(JoinPath(league, "2027.skv"));
         ASSERT_EQ(Qvr({"season", "next", league}).status, 0);
       },
       false, false, true, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.then();
    const SeasonChecklist list = ReadChecklist(league);
    ASSERT_EQ(list.steps.size(), count);
    EXPECT_EQ(IsDone(list.steps[archive]), c.archived);
    EXPECT_EQ(list.steps[archive].change, 0);
    EXPECT_EQ(list.steps[archive].doneOutsideJournal, c.archived);
    EXPECT_EQ(IsDone(list.steps[siteStep]), c.siteDone);
    EXPECT_EQ(list.steps[0].change != 0, c.firstDone);
    for (size_t i = 1; i < archive; ++i) EXPECT_FALSE(IsDone(list.steps[i])) << list.steps[i].command;
    EXPECT_EQ(list.next, c.next);
    EXPECT_EQ(YearKeptAt(list.steps).has_value(), c.archived);
    const std::string archiveState = StepState(list.steps[archive]);
    if (c.archived) {
      EXPECT_TRUE(archiveState.starts_with("done, at 20")) << archiveState;
    } else {
      EXPECT_EQ(archiveState, "not yet");
    }

    const test::QvrResult shown = Qvr({"season", league});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find(std::to_string(archive + 1) + ". " + list.steps[archive].name + ": " + archiveState + "\n"),
              std::string::npos)
        << shown.out;
    EXPECT_EQ(shown.out.find("the year is done") != std::string::npos, c.ended) << shown.out;
    EXPECT_NE(shown.out.find("next: " + std::to_string(c.next + 1) + ". " + list.steps[c.next].name), std::string::npos)
        << shown.out;
    if (c.ended) {
      const auto before = LeagueBytes(league, true);
      const test::QvrResult rest = Qvr({"season", "run", league});
      ASSERT_EQ(rest.status, 0) << rest.err;
      EXPECT_TRUE(rest.out.starts_with("the year is done: its season was kept at ")) << rest.out;
      EXPECT_NE(rest.out.find("; qvr season next starts the new year"), std::string::npos) << rest.out;
      EXPECT_EQ(LeagueBytes(league, true), before);
    }
  }
}

// The new year draws what the year before drew from the same files: its random sequence starts
// where the recipe starts, not where the kept year's ended.
TEST_F(SeasonCommand, TheNewYearStartsTheRandomSequenceAgain) {
  const std::string ros = JoinPath(league, "league.ros");
  SaveRecipe(league, "# Development\ndevelop " + ScriptWord(ros) + " --age no --contract no\n# Kept\narchive " +
                         ScriptWord(ros) + " --season 2031\n");
  ASSERT_EQ(Qvr({"season", "run", league}).status, 0);
  const auto first = LeagueBytes(league);
  ASSERT_TRUE(first.contains("RERATES.ROS"));
  const test::QvrResult done = Qvr({"season", "run", league});
  EXPECT_TRUE(done.out.starts_with("the year is done")) << done.out;
  const test::QvrResult next = Qvr({"season", "next", league});
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_NE(next.out.find("RERATES.ROS"), std::string::npos) << next.out;
  EXPECT_EQ(LeagueBytes(league), first);
}

TEST(SeasonRecipe, TheSeasonNowFollowsTheNewestKeptYear) {
  ScratchFolder dir;
  std::filesystem::create_directories(std::filesystem::path(dir.path()) / ".qvrstuff" / "seasons" / "2029");
  EXPECT_EQ(CurrentSeasonLabel(dir.path()), "2030");
}

}  // namespace
}  // namespace qvr

namespace qvr {
namespace {

// The second year: its first step moves the recipe's season on, so that its statistics and its
// archive are the new season's and the first year's stay as they were.
TEST_F(SeasonCommand, TheSecondYearNamesTheNextSeason) {
  const std::string ros = JoinPath(league, "league.ros");
  SaveRecipe(league, "# Statistics\nstats-csv " + ScriptWord(ros) + " --year=2031\n# Not this one\nstats-csv " +
                         ScriptWord(ros) + " --year 20311\n# Kept\narchive " + ScriptWord(ros) + " --season 2031\n");
  ASSERT_EQ(Qvr({"season", "run", league}).status, 0);
  const auto first = test::ReadBytes(JoinPath(league, "2031.skv"));
  const test::QvrResult listed = Qvr({"season", league});
  EXPECT_NE(listed.out.find("the recipe's season 2031 then moves on to 2032"), std::string::npos) << listed.out;
  const test::QvrResult next = Qvr({"season", "next", league});
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_NE(next.err.find("now names season 2032 where it named season 2031, which is kept"), std::string::npos) << next.err;
  const std::string recipe = ReadText(RecipePathOf(league));
  EXPECT_NE(recipe.find("--year=2032\n"), std::string::npos) << recipe;
  EXPECT_NE(recipe.find("--season 2032\n"), std::string::npos) << recipe;
  EXPECT_NE(recipe.find("--year 20311\n"), std::string::npos) << "a word that begins with the label is no label";
  ASSERT_EQ(Qvr({"season", "run", league}).status, 0);
  EXPECT_EQ(test::ReadBytes(JoinPath(league, "2031.skv")), first);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(JoinPath(league, "2032.skv"))));
  for (const char* label : {"2031", "2032"})
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(league) / ".qvrstuff" / "seasons" / label)) << label;
}

}  // namespace
}  // namespace qvr
