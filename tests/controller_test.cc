// The controller both windows forward to, driven with scripted dialogs and a window face that
// notes what it was told: the hint line after a button, Ctrl+Z and the History page.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/controller.h"
#include "app/season_recipe.h"
#include "data/paths.h"
#include "fixtures.h"
#include "qvr_run.h"
#include "sample/sample_league.h"

namespace qvr {
namespace {

struct NotedFace : WindowFace {
  std::vector<std::string> said;  // what the window was asked to do, in order
  std::string hint, title, text, skillFile;
  void BlockInput(bool blocked) override { said.push_back(blocked ? "block" : "unblock"); }
  void ShowHint(const std::string& shown) override { hint = shown, said.push_back("hint"); }
  void ShowSkillWindow(const std::string& file) override { skillFile = file, said.push_back("skills"); }
  void ShowHistory() override { said.push_back("history"); }
  void ShowText(const std::string& t, const std::string& shown) override { title = t, text = shown; }
  void Close() override { said.push_back("close"); }
  void KeepLeagues(const std::vector<std::string>& kept) override { leagues = kept; }
  std::vector<std::string> leagues;  // as the window's settings would keep them
  // qvr, run in this process as the window would start it; what the person saves in the editor.
  std::vector<std::vector<std::string>> ran;
  ProgramResult RunQvr(const std::vector<std::string>& args) override {
    ran.push_back(args);
    const test::QvrResult result = test::Qvr(args);
    return {result.status, result.out + result.err};
  }
  std::optional<std::string> edited;
  std::string editing;  // the text the editor was opened with
  std::optional<std::string> EditText(const std::string& t, const std::string& shown) override {
    title = t, editing = shown;
    return edited;
  }
  void ShowSeason() override { said.push_back("season"); }
};

class ControllerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
    ros = dir / "league.ros";
    original = test::ReadBytes(ros);
  }
  void Press(const char* name, std::optional<std::string> file = std::nullopt) {
    if (file) dialogs.files.push_back(*file);
    controller.Press(*FindButton(name));
  }

  test::ScratchFolder dir;
  std::string ros;
  std::vector<char> original;
  test::ScriptedDialogs dialogs;
  NotedFace face;
  Controller controller{face, dialogs, dir.path()};
};

TEST_F(ControllerFixture, AButtonThatChangedFilesSaysSoOnTheHintLineAndCtrlZTakesItBack) {
  Press("Button10", ros);  // 0-hits
  EXPECT_EQ(face.said, (std::vector<std::string>{"block", "unblock", "hint", "history"}));
  EXPECT_TRUE(face.hint.starts_with("league.ros: ") && face.hint.ends_with(" (Hits) -- Ctrl+Z takes it back"))
      << face.hint;
  ASSERT_NE(test::ReadBytes(ros), original);

  // Ctrl+Z asks, naming the change; No leaves the roster as it is.
  dialogs.answers = {Answer::No};
  controller.Undo();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_NE(dialogs.asked[0].find("Take back change 1 (0-hits: " + ros + ")?"), std::string::npos) << dialogs.asked[0];
  EXPECT_NE(test::ReadBytes(ros), original);
  dialogs.answers = {Answer::Yes};
  controller.Undo();
  EXPECT_EQ(test::ReadBytes(ros), original);
  EXPECT_TRUE(face.hint.starts_with("Taken back: league.ros: ")) << face.hint;
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ControllerFixture, TheHistoryPageListsNewestFirstAndShowsWhatAChangeDid) {
  EXPECT_TRUE(controller.HistoryRows().empty());
  Press("Button10", ros);
  dialogs.answers = {Answer::Yes, Answer::Cancel};
  Press("Button17", ros);  // Contract & Age: ages up, contracts left alone
  const auto rows = controller.HistoryRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].number, 2);
  EXPECT_EQ(rows[0].command, "Contract & Age: " + ros);
  EXPECT_TRUE(rows[0].undoable);
  EXPECT_EQ(rows[1].number, 1);
  EXPECT_EQ(controller.HistoryFolder(), dir.path());

  // "What changed" with nothing chosen says so; with a change chosen it shows its records.
  Press("btnWhatChanged");
  EXPECT_EQ(dialogs.messages.back(), "Choose a change in the list first.");
  controller.ChooseChange(1);
  Press("btnWhatChanged");
  EXPECT_EQ(face.title, "What changed: change 1");
  // One line a player, with the fields that changed.
  EXPECT_NE(face.text.find(", slot 1: "), std::string::npos) << face.text;
  EXPECT_NE(face.text.find(" (Hits "), std::string::npos) << face.text;
  EXPECT_EQ(face.text.find("\n  Hits: "), std::string::npos) << face.text;

  // The page's Undo takes back the newest change when it is the one chosen.
  controller.ChooseChange(2);
  dialogs.answers = {Answer::Yes};
  Press("btnUndo");
  // The undo is named by the change it took back, and so by the file chosen for it.
  EXPECT_EQ(controller.HistoryRows().front().command, "undo of 2: Undo: Contract & Age: " + ros);
  EXPECT_EQ(controller.HistoryRows()[1].state, "taken back by 3");
}

// The list's columns show a change's command and files only in part: the hint line says the
// change the person picks whole, and a list filled again leaves what a button said alone.
TEST_F(ControllerFixture, AChangePickedInTheListIsSaidWholeOnTheHintLine) {
  Press("Button10", ros);  // 0-hits
  dialogs.answers = {Answer::Yes, Answer::Cancel};
  Press("Button17", ros);  // Contract & Age
  dialogs.answers = {Answer::Yes};
  controller.ChooseChange(2);
  Press("btnUndo");
  const std::string takenBack = face.hint;
  ASSERT_TRUE(takenBack.starts_with("Taken back: ")) << takenBack;

  // A window filling its list chooses without a word.
  controller.ChooseChange(3);
  EXPECT_EQ(face.hint, takenBack);
  EXPECT_EQ(controller.ChosenChange(), 3);

  const auto rows = HistoryListRows(controller.HistoryRows(), dir.path());
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    int number;
    std::string said;
  } picks[] = {
      {2, "Change 2: Contract & Age: league.ros (taken back by 3) -- " + rows[1].files},
      {1, "Change 1: 0-hits: league.ros -- " + rows[2].files},
      {3, "Change 3: undo of 2: Undo: Contract & Age: league.ros -- " + rows[0].files},
  };
  for (const auto& pick : picks) {
    controller.PickChange(pick.number);
    EXPECT_EQ(controller.ChosenChange(), pick.number);
    EXPECT_EQ(face.hint, pick.said);
    EXPECT_EQ(controller.Hint(), pick.said);
  }
  EXPECT_TRUE(rows[2].files.starts_with("league.ros: ") && rows[2].files.ends_with(" (Hits)")) << rows[2].files;

  // Nothing picked (a click beside the rows), or a change no longer kept: the line stays.
  const std::string said = face.hint;
  controller.PickChange(0);
  EXPECT_EQ(controller.ChosenChange(), 0);
  controller.PickChange(99);
  EXPECT_EQ(face.hint, said);
}

TEST_F(ControllerFixture, WithTheJournalTurnedOffAChangeIsSaidButNotKept) {
  controller.KeepJournal(false);
  Press("Button10", ros);
  EXPECT_TRUE(face.hint.starts_with("league.ros: ")) << face.hint;
  EXPECT_EQ(face.hint.find("Ctrl+Z"), std::string::npos);
  EXPECT_TRUE(controller.HistoryRows().empty());
  controller.Undo();
  EXPECT_EQ(dialogs.errors.size(), 1u);  // nothing to take back
}

TEST_F(ControllerFixture, ModifySkillsShowsTheSkillWindowAndExitClosesTheWindow) {
  Press("Button9", dir / "league.drs");
  EXPECT_EQ(face.skillFile, dir / "league.drs");
  Press("Button16");
  EXPECT_EQ(face.said.back(), "close");
  // A pass of the skill window is a change like any other.
  controller.PressSkillPass(SkillPass::ModAll, SkillWindow{dir / "league.drs", 3, "1", "95"});
  EXPECT_TRUE(face.hint.ends_with(" -- Ctrl+Z takes it back")) << face.hint;
  // The journal names it by the file chosen for the window.
  EXPECT_EQ(controller.HistoryRows().front().command, "Modify Skills, Mod All: " + dir / "league.drs");
  // Ctrl+Z in the skill window asks about its last pass and takes it back.
  dialogs.answers = {Answer::Yes};
  controller.UndoSkillPass(SkillWindow{dir / "league.drs", 3, "1", "95"});
  ASSERT_FALSE(dialogs.asked.empty());
  EXPECT_NE(dialogs.asked.back().find("Take back change 1 (Modify Skills, Mod All: "), std::string::npos)
      << dialogs.asked.back();
  EXPECT_EQ(test::ReadBytes(ros), original);
}

// A pass of the skill window made again on the same roster within the season is a repeat of
// the skills step, as qvr skills is: the window asks first, qvr says so and goes on.
TEST(ControllerSkillPasses, APassMadeAgainThisSeasonIsAskedAboutAsQvrSkillsIs) {
  enum class By { Window, Qvr };
  const struct {
    const char* what;
    By first, then;
    bool kept;   // a season kept between the two
    bool again;  // the second is noticed as a repeat
  } cases[] = {
      {"two passes of the window", By::Window, By::Window, false, true},
      {"qvr skills, then a pass of the window", By::Qvr, By::Window, false, true},
      {"a pass of the window, then qvr skills", By::Window, By::Qvr, false, true},
      {"a pass of the window in the season before", By::Window, By::Window, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchFolder dir;
    WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
    const std::string drs = dir / "league.drs", ros = dir / "league.ros";
    test::ScriptedDialogs dialogs;
    NotedFace face;
    Controller controller{face, dialogs, dir.path()};
    const SkillWindow window{drs, 3, "1", "95"};
    // Each pass adds 1 to every skill, so that a pass made tells in the roster's bytes.
    const auto make = [&](By by) {
      if (by == By::Window) {
        controller.PressSkillPass(SkillPass::ModAll, window);
        return std::string();
      }
      const test::QvrResult run = test::Qvr({"skills", drs, "mod-all", "--by", "1"});
      EXPECT_EQ(run.status, 0) << run.err;
      return run.err;
    };
    make(c.first);
    const std::vector<char> once = test::ReadBytes(ros);
    ASSERT_EQ(controller.HistoryRows().size(), 1u);
    if (c.kept) {
      const std::string season = dir / ".qvrstuff/seasons/2026";
      std::filesystem::create_directories(season);
      test::MoveFolderTime(season, 1);
    }
    if (c.then == By::Window) {
      // No: the roster stays as the first pass left it, and the journal keeps nothing more.
      dialogs.answers = {Answer::No};
      make(By::Window);
      if (c.again) {
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_TRUE(dialogs.asked[0].starts_with("Made already|Modify Skills of these files was already made today at "))
            << dialogs.asked[0];
        EXPECT_TRUE(dialogs.asked[0].ends_with(" (change 1). Do it again?")) << dialogs.asked[0];
        EXPECT_EQ(test::ReadBytes(ros), once);
        EXPECT_EQ(controller.HistoryRows().size(), 1u);
        // Yes: made again.
        dialogs.answers = {Answer::Yes};
        make(By::Window);
        EXPECT_EQ(dialogs.asked.size(), 2u);
      } else {
        EXPECT_TRUE(dialogs.asked.empty()) << dialogs.asked.front();
        EXPECT_EQ(dialogs.answers.size(), 1u);  // left unasked
      }
      EXPECT_NE(test::ReadBytes(ros), once);
      EXPECT_EQ(controller.HistoryRows().size(), 2u);
      EXPECT_EQ(controller.HistoryRows().front().command, "Modify Skills, Mod All: " + drs);
    } else {
      const std::string err = make(By::Qvr);
      EXPECT_EQ(err.find("qvr: skills of these files was already made at ") != std::string::npos, c.again) << err;
      EXPECT_NE(test::ReadBytes(ros), once);
    }
  }
}

// The failures a commissioner meets most: the error box keeps the failure's own text and says
// which file and why, and a roster nobody may write is found before anything is asked.
TEST_F(ControllerFixture, AFailureSaysWhichFileAndWhyBeforeAnyQuestion) {
  const struct {
    const char* label;
    const char* remove;    // a league file taken away first
    const char* readOnly;  // a league file nobody may write
    const char* button;
    std::string file;
    std::optional<SkillPass> pass;
    const char* error;
    std::string cause;
  } cases[] = {
      {"To XML, no team file", "league.tms", nullptr, "Button18", ros, {}, "File not found.",
       "The team file league.tms is missing beside league.ros."},
      {"a skill pass, no roster", "league.ros", nullptr, "Button9", dir / "league.drs", SkillPass::ModSkill,
       "File not found.", "The roster league.ros is missing beside league.drs."},
      {"Contract & Age, read-only roster", nullptr, "league.ros", "Button17", ros, {}, "File access denied.",
       "league.ros is read-only."},
      {"Dump Overage, read-only roster", nullptr, "league.ros", "Button11", ros, {}, "File access denied.",
       "league.ros is read-only."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    test::ScratchFolder league;
    WriteSampleLeague(league.path(), 2, 12, KeepNothing());
    if (c.remove != nullptr) std::filesystem::remove(league / c.remove);
    if (c.readOnly != nullptr)
      std::filesystem::permissions(league / c.readOnly, std::filesystem::perms::owner_write |
                                                            std::filesystem::perms::group_write |
                                                            std::filesystem::perms::others_write,
                                   std::filesystem::perm_options::remove);
    const std::string file = league / FileNameOfPath(c.file);
    test::ScriptedDialogs scripted;
    NotedFace noted;
    Controller window(noted, scripted, league.path());
    scripted.files = {file};
    scripted.answers = {Answer::Yes, Answer::Yes};
    scripted.inputs = {"20"};
    window.Press(*FindButton(c.button));
    if (c.pass) window.PressSkillPass(*c.pass, SkillWindow{file, 3, "1", "95"});
    EXPECT_EQ(scripted.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(scripted.causes, std::vector<std::string>{c.cause});
    EXPECT_TRUE(scripted.asked.empty()) << scripted.asked.front();
    EXPECT_EQ(noted.hint, kHintText);
  }
}

// What a merge did, as the windows show it: one line a player it brought in, not a line a field.
TEST_F(ControllerFixture, WhatAMergeDidIsOneLineAPlayer) {
  const std::string from = dir / "pool.drs";
  std::filesystem::copy_file(dir / "league.drs", from);
  const size_t players = test::ReadBytes(from).size() / sizeof(TDrsPlayer);
  dialogs.files = {from, dir / "league.drs"};
  Press("Button3");  // Merge DRS
  ASSERT_TRUE(dialogs.errors.empty());
  controller.ChooseChange(controller.HistoryRows().front().number);
  Press("btnWhatChanged");
  const std::string& text = face.text;
  size_t added = 0;
  for (size_t at = text.find(": added "); at != std::string::npos; at = text.find(": added ", at + 1)) ++added;
  EXPECT_GT(added, 0u) << text;
  EXPECT_LE(added, players);
  EXPECT_EQ(text.find("\n  "), std::string::npos) << "no field on a line of its own: " << text;
  EXPECT_NE(text.find("league.drs: "), std::string::npos) << text;
}

TEST_F(ControllerFixture, APressThatChangedNothingSaysSo) {
  dialogs.answers = {Answer::Cancel, Answer::Cancel};
  Press("Button17", ros);  // Contract & Age, both cancelled
  EXPECT_EQ(face.hint, "league.ros: nothing changed");
  EXPECT_EQ(test::ReadBytes(ros), original);
  Press("Button10", ros);  // 0-hits
  Press("Button10", ros);  // the hits are 0 already
  EXPECT_EQ(face.hint, "league.ros: nothing changed");
}

// The page shows the league worked on, not the folder of whatever file was chosen last: a
// press that fails elsewhere leaves it, one that works there moves it, and the leagues worked
// on are kept for the next start.
TEST_F(ControllerFixture, TheHistoryPageKeepsItsLeagueThroughAFailedPressElsewhere) {
  Press("Button10", ros);
  EXPECT_EQ(controller.HistoryFolder(), dir.path());
  EXPECT_EQ(face.leagues, std::vector<std::string>{dir.path()});

  test::ScratchFolder other;
  WriteSampleLeague(other.path(), 2, 12, KeepNothing());
  // A folder that holds a database alone.
  std::filesystem::remove(other / "league.ros");
  std::filesystem::remove(other / "league.tms");
  Press("Button10", other / "league.drs");  // 0-hits: the roster of its base name is not there
  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(controller.HistoryFolder(), dir.path());
  ASSERT_EQ(controller.HistoryRows().size(), 1u);
  dialogs.answers = {Answer::Yes};
  controller.Undo();
  EXPECT_EQ(test::ReadBytes(ros), original);

  dialogs.answers = {Answer::No};
  Press("Button4", other / "league.drs");  // Re Rate DRS works there: the page moves with it
  EXPECT_EQ(controller.HistoryFolder(), other.path());
  EXPECT_EQ(face.leagues, (std::vector<std::string>{other.path(), dir.path()}));

  // Started with no file, the window offers the leagues kept, the last one shown.
  NotedFace next;
  Controller again(next, dialogs, {}, face.leagues);
  EXPECT_EQ(again.HistoryFolder(), other.path());
  EXPECT_EQ(again.Leagues(), face.leagues);
  again.ChooseLeague(dir.path());
  EXPECT_EQ(again.HistoryFolder(), dir.path());
  EXPECT_EQ(next.leagues, (std::vector<std::string>{dir.path(), other.path()}));
  // With nothing kept, no league is shown and Ctrl+Z says how to choose one.
  Controller fresh(next, dialogs);
  EXPECT_EQ(fresh.HistoryFolder(), "");
  EXPECT_TRUE(fresh.HistoryRows().empty());
  fresh.Undo();
  EXPECT_EQ(dialogs.messages.back(), kNoLeagueYet);
}

}  // namespace
}  // namespace qvr

namespace qvr {
namespace {

// The Season page: the checklist of the page's league, its steps made by qvr as the window
// starts it, the recipe edited and kept.
TEST_F(ControllerFixture, TheSeasonPageListsTheYearAndMakesItsStepsThroughQvr) {
  SeasonView view = controller.SeasonOf();
  ASSERT_GE(view.rows.size(), 3u);
  EXPECT_NE(view.league.find(RecipePathOf(dir.path())), std::string::npos) << view.league;
  EXPECT_EQ(view.rows[0].step, "1. End of the regular season: the statistics for the site's import");
  EXPECT_EQ(view.rows[0].state, "not yet");
  EXPECT_TRUE(view.rows[0].next);

  Press("btnSeasonNext");
  ASSERT_EQ(face.ran.size(), 1u);
  EXPECT_EQ(face.ran[0], SeasonArguments("next", dir.path()));
  EXPECT_EQ(face.title, kSeasonResultTitle);
  view = controller.SeasonOf();
  EXPECT_TRUE(view.rows[0].state.starts_with("done, change 1 at ")) << view.rows[0].state;
  EXPECT_TRUE(view.rows[1].next);
  EXPECT_EQ(controller.HistoryRows().size(), 1u);
  // A step chosen in the list is said whole on the hint line, with its command.
  controller.PickStep(1);
  EXPECT_EQ(face.hint, view.rows[1].step + ": not yet, the next -- " + view.rows[1].command);
  EXPECT_TRUE(view.rows[1].command.starts_with("qvr xml ")) << view.rows[1].command;
  controller.PickStep(99);
  EXPECT_EQ(face.hint, view.rows[1].step + ": not yet, the next -- " + view.rows[1].command);

  // A preview changes nothing; the editor's Cancel keeps the recipe, Save keeps what it holds.
  const auto before = test::ReadBytes(ros);
  Press("btnSeasonPreview");
  EXPECT_EQ(face.ran.back(), SeasonArguments("preview", dir.path()));
  // What qvr told of the rest, shown as it said it.
  EXPECT_NE(face.text.find("Preview: the steps of " + RecipePathOf(dir.path()) + " not yet made run on copies"),
            std::string::npos)
      << face.text;
  EXPECT_EQ(test::ReadBytes(ros), before);
  EXPECT_EQ(controller.HistoryRows().size(), 1u);
  Press("btnSeasonRecipe");
  EXPECT_NE(face.editing.find("# Awards: suggestions for the vote"), std::string::npos);
  face.edited = "# Only the hits\nzero-hits " + ros + "\n";
  Press("btnSeasonRecipe");
  view = controller.SeasonOf();
  ASSERT_EQ(view.rows.size(), 1u);
  EXPECT_EQ(view.rows[0].step, "1. Only the hits");
  EXPECT_TRUE(dialogs.errors.empty());
}

}  // namespace
}  // namespace qvr
