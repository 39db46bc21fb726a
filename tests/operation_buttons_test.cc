// The flows of the conversion, holdouts, dump overage, clean-up, merge and skill buttons:
// what they ask, in which order, what they say, and what the progress bar does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/buttons.h"
#include "app/history.h"
#include "app/repeats.h"
#include "app/questions.h"
#include "data/paths.h"
#include "data/record_file.h"
#include "operation_fixtures.h"

namespace qvr {
namespace {

using test::DrsRecord;
using test::Player;
using test::ScratchFolder;

// The scripted dialogs record a question as its caption, a bar and its text, so these constants
// must match the flows' wording to the letter, trailing space included.
const std::string kUnsuspendQuestion =
    "Unsuspend as well?|Contractless players suspended 99 games. Do you wish to unsuspend \"99-players\" who have a "
    "contract? ";
const std::string kConditionQuestion =
    "Decrease Condition?|Do you wish to decrease condition on unsigned players to 95? ";
// The cutoff is typed into an input box, yet it is recorded in the same asked list as the Yes/No
// questions, in the same caption-bar-text form.
const std::string kCutoffBox = "Enter Cutoff Age.|Please enter the age which is considered the oldest possible.";
const std::string kConfirmQuestion = "Status Progress|Will now rewrite the file. OK?";

// Scripted dialogs that also keep one log of everything in the order it happened.
struct LoggingDialogs : test::ScriptedDialogs {
  // One entry per call, in call order, until a test assigns dialogs = {}. Message has no override
  // here, so messages are checked through their own list and leave no entry in this one.
  std::vector<std::string> log;

  // Each override logs before it hands over to the scripted base, so a dialog that is then
  // cancelled still leaves its entry.
  std::optional<std::string> ChooseFile(FileType type, std::string_view title) override {
    log.push_back("file");
    return ScriptedDialogs::ChooseFile(type, title);
  }
  Answer Ask(const Question& question) override {
    log.push_back("ask");
    return ScriptedDialogs::Ask(question);
  }
  void ErrorBox(const std::string& text, const std::string& file) override {
    log.push_back("error");
    ScriptedDialogs::ErrorBox(text, file);
  }
  void ShowProgress() override {
    log.push_back("show");
    ScriptedDialogs::ShowProgress();
  }
  // The maximum goes into the entry, so that a test can hold the bar's range to the number of
  // records: four records give "range 4".
  void SetProgressRange(int maximum) override {
    log.push_back("range " + std::to_string(maximum));
    ScriptedDialogs::SetProgressRange(maximum);
  }
  void StepProgress() override {
    log.push_back("step");
    ScriptedDialogs::StepProgress();
  }
  void HideProgress() override {
    log.push_back("hide");
    ScriptedDialogs::HideProgress();
  }
};

using test::SeamGuard;

// The file's identity: an atomic rewrite gives it a new one, so an unchanged one proves nothing was written.
ino_t Inode(const std::string& path) {
  // The word struct is needed because the function stat hides the type of the same name. A failed
  // call gives 0, so two missing files would compare as equal; compare only files known to exist.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The paths are only names: no file exists until a test writes it, and a test of a missing file
// relies on that. dir must stay declared above the paths, which are built from it. The session
// lives through a whole test, so what one click leaves in it is seen by the next.
struct FlowFixture : ::testing::Test {
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  std::string tms = dir / "league.tms";
  std::string drs = dir / "league.drs";
  Session session;
  LoggingDialogs dialogs;
};

// --- ROS -> DRS ---------------------------------------------------------------------------

TEST_F(FlowFixture, RosToDrsWritesNewDrsBesideTheRosterAndSaysSo) {
  // The conversion needs the team file beside the roster; the next test leaves it out and gets a
  // failure.
  test::WriteTeams(tms, 1);
  test::WriteRecords(ros, test::Slots(50));
  dialogs.files = {ros};
  EXPECT_EQ(RosToDrsButton(session, dialogs), Outcome::Done);
  EXPECT_EQ(dialogs.fileTypes, std::vector{FileType::Roster});
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"New DRS saved as new.drs"});
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(std::filesystem::exists(dir / "new.drs"));
  // The flow must build the path from the chosen roster's folder. A bare file name would land in
  // the working directory of the test process, which this line would catch.
  EXPECT_FALSE(std::filesystem::exists("new.drs")) << "written into the process's folder";
}

TEST_F(FlowFixture, RosToDrsEndsOnAFailureWithTheErrorBoxAndNoMessage) {
  test::WriteRecords(ros, test::Slots(50));  // no team file
  dialogs.files = {ros};
  EXPECT_EQ(RosToDrsButton(session, dialogs), Outcome::Failed);
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"File not found."});
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "new.drs"));
}

// --- Holdouts -----------------------------------------------------------------------------

TEST_F(FlowFixture, HoldoutsAsksBothQuestionsWhateverTheFirstAnswer) {
  // The unsigned player starts at 2 games, so a 99 found afterwards was written by the button. The
  // signed one starts with a leftover 99, which only a Yes to the first question clears.
  TRosPlayer unsigned_ = Player("Unsigned");
  unsigned_.Contract = 0;
  unsigned_.Suspension = 2;
  unsigned_.Condition = 100;
  TRosPlayer signed_ = Player("Signed");
  signed_.Contract = 3;
  signed_.Suspension = 99;
  signed_.Condition = 100;
  // Lowering the condition goes by the suspension left after the first answer. With Yes and Yes
  // the signed player drops to 0 games first and keeps condition 100; with No and Yes he still has
  // 99 and falls to 95 along with the unsigned one.
  const struct {
    Answer unsuspend, condition;
    uint8_t signedSuspension, signedCondition, unsignedCondition;
  } cases[] = {
      {Answer::Yes, Answer::Yes, 0, 100, 95},
      {Answer::Yes, Answer::No, 0, 100, 100},
      {Answer::No, Answer::Yes, 99, 95, 95},  // still marked, so lowered too
      {Answer::No, Answer::No, 99, 100, 100},
  };
  for (const auto& c : cases) {
    test::WriteRecords(ros, std::vector{unsigned_, signed_});
    // Assigning fresh dialogs empties the recorded lists and the log. Without it each case would
    // also see the questions of the cases before it.
    dialogs = {};
    dialogs.files = {ros};
    dialogs.answers = {c.unsuspend, c.condition};
    EXPECT_EQ(HoldoutsButton(session, dialogs), Outcome::Done);
    EXPECT_EQ(dialogs.fileTypes, std::vector{FileType::Roster});
    EXPECT_EQ(dialogs.asked, (std::vector{kUnsuspendQuestion, kConditionQuestion}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.log, (std::vector<std::string>{"file", "ask", "ask"}));  // no progress bar
    const auto after = test::ReadRecords<TRosPlayer>(ros);
    // The unsigned player is marked with 99 in all four cases: neither answer prevents the marking
    // itself.
    EXPECT_EQ(after[0].Suspension, 99);
    EXPECT_EQ(after[0].Condition, c.unsignedCondition);
    EXPECT_EQ(after[1].Suspension, c.signedSuspension);
    EXPECT_EQ(after[1].Condition, c.signedCondition);
  }
}

// The file is looked at before the questions, so a user is not asked about a roster that cannot be
// opened.
TEST_F(FlowFixture, HoldoutsOnAMissingRosterAsksNothing) {
  dialogs.files = {ros};
  EXPECT_EQ(HoldoutsButton(session, dialogs), Outcome::Failed);
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"File not found."});
  EXPECT_TRUE(dialogs.asked.empty());
}

// --- Dump overage -------------------------------------------------------------------------

TEST_F(FlowFixture, DumpOverageRunsOnlyOnAnAcceptedCutoff) {
  // The two ages lie on either side of the default cutoff of 20. The comparison is strict: at 20
  // the player of 21 goes and the player of 20 stays, while at 21 both stay.
  std::vector<TRosPlayer> slots = test::Slots(50);
  slots[0].Age = 21;
  slots[1].Age = 20;
  // Text that gives no number or gives 0 counts as Cancel, while a number outside 1 to 255 gets a
  // message of its own. 276 matters because it would become 20 if it were cut down to a byte, and
  // so pass for a valid age.
  const struct {
    const char* what;
    std::optional<std::string> typed;  // nothing: Cancel
    std::vector<std::string> messages;
    bool runs;
    uint8_t cutoff;
  } cases[] = {
      {"OK on the default", "20", {"New DRS saved as OverAge.drs"}, true, 20},
      {"trailing letters are ignored", "21x", {"New DRS saved as OverAge.drs"}, true, 21},
      {"the largest age", "255", {"New DRS saved as OverAge.drs"}, true, 255},
      {"Cancel", std::nullopt, {"Operation Cancelled"}, false, 0},
      {"0", "0", {"Operation Cancelled"}, false, 0},
      {"letters", "abc", {"Operation Cancelled"}, false, 0},
      {"nothing", "", {"Operation Cancelled"}, false, 0},
      {"above 255", "276", {"The cutoff age must be a number from 1 to 255."}, false, 0},
      {"negative", "-5", {"The cutoff age must be a number from 1 to 255."}, false, 0},
      {"beyond 32 bits", "99999999999", {"The number is too large."}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder of its own for each case: an OverAge.drs left by an earlier case would spoil the
    // list of files expected when nothing runs.
    ScratchFolder league;
    test::WriteTeams(league / "league.tms", 1);
    test::WriteRecords(league / "league.ros", slots);
    const ino_t before = Inode(league / "league.ros");
    dialogs = {};
    dialogs.files = {league / "league.ros"};
    dialogs.inputs = {c.typed};
    // Once a roster is chosen, a cancelled or refused cutoff still ends as Done, with the message
    // telling the user what happened. Only cancelling the file dialog gives Cancelled, as the next
    // test shows.
    EXPECT_EQ(DumpOverageButton(session, dialogs), Outcome::Done);
    EXPECT_EQ(dialogs.asked, std::vector{kCutoffBox});
    EXPECT_EQ(dialogs.messages, c.messages);
    if (c.runs) {
      size_t moved = 0;
      // The expected count is worked out from the slots in memory with the same strict comparison,
      // not read back from the roster the button has changed.
      for (const auto& p : slots) moved += p.Age > c.cutoff;
      EXPECT_EQ(test::ReadRecords<TDrsPlayer>(league / "OverAge.drs").size(), moved);
    } else {
      // Two checks are needed: the list shows that no file was added, and the inode that the
      // roster was not replaced by an identical copy.
      EXPECT_EQ(league.Files(), (std::vector<std::string>{"league.ros", "league.tms"}));
      EXPECT_EQ(Inode(league / "league.ros"), before);
    }
  }
}

TEST_F(FlowFixture, DumpOverageAsksForNoCutoffWhenTheDialogIsCancelled) {
  dialogs.files = {std::nullopt};
  EXPECT_EQ(DumpOverageButton(session, dialogs), Outcome::Cancelled);
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(dialogs.messages.empty());
}

// --- Remove used, 0-stats -----------------------------------------------------------------

using CleanUpButton = Outcome (*)(Session&, Dialogs&);

// One situation for either clean-up button. The four flags set the scene: no file chosen, a name
// that does not exist, a file without write permission, or a rename that fails. The remaining
// fields are what must come of it.
struct CleanUpCase {
  const char* what;
  std::vector<TDrsPlayer> records;
  std::optional<Answer> confirm;  // nothing: the question is never reached
  bool cancelDialog, missing, readOnly, failRename;
  Outcome outcome;
  // Chooses the final check: the number of records kept if true, the very same bytes as before if
  // false.
  bool rewritten;
  std::vector<std::string> errors;
};

// Derives the log from the case. Four records and a Yes give show, file, range 4, ask, four steps,
// hide; an empty file gives range 0, ask and no step. A file that is missing or read-only fails
// before the range is set. An error box comes while the bar is still showing, so hide is the last
// entry on every path.
std::vector<std::string> ExpectedLog(const CleanUpCase& c) {
  std::vector<std::string> log = {"show", "file"};
  if (!c.cancelDialog && !c.missing && !c.readOnly) {
    log.push_back("range " + std::to_string(c.records.size()));
    log.push_back("ask");
    // An empty confirm compares unequal to Yes, so no steps are added. A failing rewrite has all
    // its steps, since the failure comes at the rename, after every record was handled.
    if (c.confirm == Answer::Yes) log.insert(log.end(), c.records.size(), "step");
  }
  if (!c.errors.empty()) log.push_back("error");
  log.push_back("hide");
  return log;
}

TEST_F(FlowFixture, CleanUpsConfirmAndShowTheirProgressFromBeforeTheDialogToTheEnd) {
  // The four records are chosen so that the two buttons give different results on the same pool:
  // Remove Used must leave 2 and 0-stats 3.
  const std::vector<TDrsPlayer> pool = {DrsRecord(Player("A")), DrsRecord(Player("U"), 0xFFFF),
                                        DrsRecord(test::EmptySlot()), DrsRecord(Player("B"))};
  const std::vector<CleanUpCase> cases = {
      {"Yes rewrites", pool, Answer::Yes, false, false, false, false, Outcome::Done, true, {}},
      {"No leaves the file", pool, Answer::No, false, false, false, false, Outcome::Done, false, {}},
      {"an empty file is still asked about", {}, Answer::Yes, false, false, false, false, Outcome::Done, true, {}},
      {"cancelled dialog", pool, std::nullopt, true, false, false, false, Outcome::Cancelled, false, {}},
      {"missing file", pool, std::nullopt, false, true, false, false, Outcome::Failed, false, {"File not found."}},
      {"read-only file", pool, std::nullopt, false, false, true, false, Outcome::Failed, false,
       {"File access denied."}},
      {"a failing rewrite", pool, Answer::Yes, false, false, false, true, Outcome::Failed, false, {"Disk full."}},
  };
  const struct { const char* name; CleanUpButton button; size_t keptOfPool; } buttons[] = {
      {"Remove Used", RemoveUsedButton, 2},
      {"0-stats in DRS", ZeroStatsButton, 3},
  };
  for (const auto& b : buttons) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(b.name) + ": " + c.what);
      ScratchFolder league;
      const std::string path = league / "pool.drs";
      test::WriteRecords(path, c.records);
      // The permission is taken away only after the records are written, and before the bytes and
      // the file list are noted for the later comparison.
      if (c.readOnly) test::MakeReadOnly(path);
      const auto bytesBefore = test::ReadBytes(path);
      const auto filesBefore = league.Files();
      dialogs = {};
      // Wrapping the path in std::optional gives both branches of the choice one type. For a
      // missing file the dialog names other.drs while pool.drs still exists, so the checks below
      // also show that the neighbour was left alone.
      dialogs.files = {c.cancelDialog ? std::nullopt : std::optional(c.missing ? league / "other.drs" : path)};
      // An answer is scripted only where the question is expected.
      if (c.confirm) dialogs.answers = {*c.confirm};
      Outcome outcome;
      {
        // The hook returns 0 to let a system call go on, or an error to make it fail. Failing the
        // rename hits the rewrite at its last moment, with the new contents written but not yet in
        // place. The block ends the guard before the results are checked.
        SeamGuard guard([&](os::Call step, const std::string&) { return c.failRename && step == os::Call::Rename ? test::kDiskFull : 0; });
        outcome = b.button(session, dialogs);
      }
      EXPECT_EQ(outcome, c.outcome);
      EXPECT_EQ(dialogs.log, ExpectedLog(c));
      EXPECT_EQ(dialogs.errors, c.errors);
      EXPECT_FALSE(dialogs.progressVisible);
      EXPECT_TRUE(dialogs.messages.empty());
      EXPECT_EQ(dialogs.asked, c.confirm ? std::vector{kConfirmQuestion} : std::vector<std::string>{});
      EXPECT_EQ(dialogs.fileTypes, std::vector{FileType::Database});
      EXPECT_EQ(league.Files(), filesBefore);  // no temporary file, nothing else created
      if (c.rewritten) {
        // For the pool the count depends on the button; an empty file is rewritten and stays
        // empty.
        EXPECT_EQ(test::ReadRecords<TDrsPlayer>(path).size(), c.records.empty() ? 0 : b.keptOfPool);
      } else {
        EXPECT_EQ(test::ReadBytes(path), bytesBefore);
      }
    }
  }
}

// --- Merge --------------------------------------------------------------------------------

TEST_F(FlowFixture, MergeAsksForTheFromFileThenTheToFileWithTheirTitles) {
  const std::vector<TDrsPlayer> to = {DrsRecord(Player("A"))}, from = {DrsRecord(Player("B"))};
  const struct {
    const char* what;
    std::deque<std::optional<std::string>> files;
    size_t dialogsShown;
    Outcome outcome;
    std::vector<TDrsPlayer> want;
    std::vector<std::string> errors;
  } cases[] = {
      {"both chosen", {dir / "from.drs", dir / "to.drs"}, 2, Outcome::Done, {to[0], from[0]}, {}},
      {"first cancelled", {std::nullopt}, 1, Outcome::Cancelled, to, {}},
      {"second cancelled", {dir / "from.drs", std::nullopt}, 2, Outcome::Cancelled, to, {}},
      {"missing from-file", {dir / "none.drs", dir / "to.drs"}, 2, Outcome::Failed, to, {"File not found."}},
  };
  const std::vector<std::string> titles = {"Select a source file (from-file)", "Select a destination file (to-file)"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are written anew for each case, because the first case adds a record to to.drs.
    test::WriteRecords(dir / "to.drs", to);
    test::WriteRecords(dir / "from.drs", from);
    dialogs = {};
    dialogs.files = c.files;
    EXPECT_EQ(MergeDrsButton(session, dialogs), c.outcome);
    // Takes as many titles as dialogs were expected: after a cancelled first dialog only the
    // source title may appear. The missing from-file still has 2, since both files are chosen
    // before either is opened.
    EXPECT_EQ(dialogs.titles, std::vector(titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(c.dialogsShown)));
    EXPECT_EQ(dialogs.fileTypes, std::vector(c.dialogsShown, FileType::Database));
    // Comparing whole files also fixes the order: the from-file's records go behind those already
    // there, and the from-file itself is not changed.
    EXPECT_EQ(test::ReadBytes(dir / "to.drs"), test::FileOf(c.want));
    EXPECT_EQ(test::ReadBytes(dir / "from.drs"), test::FileOf(from));
    EXPECT_EQ(dialogs.errors, c.errors);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.asked.empty());
  }
}

// A merge made again on the same files this season is asked about first, by its caption and
// the change that made it; one taken back, or made before the last kept season, is not.
TEST_F(FlowFixture, MergeMadeAgainOnTheSameFilesAsksFirst) {
  const std::vector<TDrsPlayer> to = {DrsRecord(Player("A"))}, from = {DrsRecord(Player("B"))};
  const std::string toPath = dir / "to.drs", fromPath = dir / "from.drs";
  test::WriteRecords(toPath, to);
  test::WriteRecords(fromPath, from);
  // The caption names the step when it is looked up as a repeat, and the question put to the user
  // begins with it.
  session.doing = "Merge DRS";
  session.doingNamesFiles = false;
  // Runs one merge with exactly the answers it should use up; a leftover answer means a question
  // did not come. The list asked is returned by value, so it outlasts the reset at the next call.
  // Done is expected even when the answer is No.
  const auto merge = [&](std::deque<Answer> answers) {
    dialogs = {};
    dialogs.files = {fromPath, toPath};
    dialogs.answers = std::move(answers);
    EXPECT_EQ(MergeDrsButton(session, dialogs), Outcome::Done);
    EXPECT_TRUE(dialogs.answers.empty()) << "a question left unasked";
    return dialogs.asked;
  };
  EXPECT_EQ(merge({}), std::vector<std::string>{});
  const std::vector<char> once = test::ReadBytes(toPath);
  EXPECT_EQ(once, test::FileOf(std::vector{to[0], from[0]}));

  const std::optional<Repeat> repeat = FindRepeat(dir.path(), "Merge DRS: " + fromPath, {toPath});
  ASSERT_TRUE(repeat);
  EXPECT_EQ(repeat->change, 1);
  // The text holds the time of the first merge, so it is built from the repeat that was found. The
  // two checks that follow hold the fixed wording on either side of the time.
  const std::vector<std::string> asked = {"Made already|" + RepeatQuestionText(*repeat)};
  EXPECT_TRUE(asked[0].starts_with("Made already|Merge DRS of these files was already made today at ")) << asked[0];
  EXPECT_TRUE(asked[0].ends_with(" (change 1). Do it again?")) << asked[0];

  // No: nothing is written, nor kept in the journal.
  EXPECT_EQ(merge({Answer::No}), asked);
  EXPECT_EQ(test::ReadBytes(toPath), once);
  // Yes: merged again, as asked.
  EXPECT_EQ(merge({Answer::Yes}), asked);
  // The merge does not drop duplicates: B is now there twice, which is why a repeat is worth a
  // question.
  EXPECT_EQ(test::ReadBytes(toPath), test::FileOf(std::vector{to[0], from[0], from[0]}));
  // Another step on the same files, or the same step on other files, is no repeat.
  EXPECT_FALSE(FindRepeat(dir.path(), "qvr rerate-drs " + toPath, {toPath}));
  EXPECT_FALSE(FindRepeat(dir.path(), "Merge DRS: " + toPath, {fromPath}));

  // The last merge taken back, the one before still stands and is asked about.
  test::ScriptedDialogs undoDialogs;
  // Undo takes the newest change first. This one removes the second B and leaves change 1
  // standing; the next takes back change 1, after which a merge runs without a question again.
  ASSERT_EQ(UndoFlow(session, undoDialogs, UndoRequest{dir.path()}), Outcome::Done);
  const std::optional<Repeat> standing = FindRepeat(dir.path(), "Merge DRS", {toPath});
  ASSERT_TRUE(standing);
  EXPECT_EQ(standing->change, 1);
  ASSERT_EQ(UndoFlow(session, undoDialogs, UndoRequest{dir.path()}), Outcome::Done);
  EXPECT_FALSE(FindRepeat(dir.path(), "Merge DRS", {toPath}));
  EXPECT_EQ(merge({}), std::vector<std::string>{});

  // A season kept since: the merge before it is of another season.
  const std::filesystem::path season = std::filesystem::path(dir.path()) / ".qvrstuff" / "seasons" / "2026";
  std::filesystem::create_directories(season);
  // The merge made just above is still in the file. It stops counting as a repeat only because the
  // season folder now exists with its time moved by 1.
  test::MoveFolderTime(season.string(), 1);
  EXPECT_FALSE(FindRepeat(dir.path(), "Merge DRS", {toPath}));
  EXPECT_EQ(merge({}), std::vector<std::string>{});
}

// --- Skill window -------------------------------------------------------------------------

TEST_F(FlowFixture, ModifySkillsHandsTheChosenFileToTheWindow) {
  SkillWindow window;
  window.FileName = "earlier.drs";
  // Two clicks draw on one queue: the first is cancelled and must leave the earlier name in the
  // window, the second hands over the new one. The file named is never created, so choosing it
  // does not require that it exists.
  dialogs.files = {std::nullopt, drs};
  EXPECT_EQ(ModifySkillsButton(session, dialogs, window), Outcome::Cancelled);
  EXPECT_EQ(window.FileName, "earlier.drs");
  EXPECT_EQ(ModifySkillsButton(session, dialogs, window), Outcome::Done);
  EXPECT_EQ(window.FileName, drs);
  EXPECT_EQ(dialogs.fileTypes, (std::vector{FileType::Database, FileType::Database}));
  // A fresh window's defaults, which the first case of the next test uses as its input.
  EXPECT_EQ(SkillWindow{}.SelectedSkill, 3);
  EXPECT_EQ(SkillWindow{}.modifyBy, "-1");
  EXPECT_EQ(SkillWindow{}.maxValue, "95");
}

TEST_F(FlowFixture, SkillButtonsReadTheirBoxAndChangeTheRosterOfTheFilesBaseName) {
  using Click = Outcome (*)(Session&, Dialogs&, const SkillWindow&);
  TRosPlayer player = Player("A");
  // Thirteen different values, so that a change made to the wrong skill cannot go unnoticed.
  for (int k = 1; k <= 13; ++k) player.Skill(k) = static_cast<uint8_t>(90 + k);  // 91..103
  // Only Fix heeds the maximum: Passing goes from 98 to 102 and Mod All takes skill 13 from 103 to
  // 105, both past 95. Fix brings skill 11 down from 101 to 95, hence -6, and leaves the other
  // skills above 95 alone. Mod All ignores the selected skill and Fix ignores the modifyBy box.
  const struct {
    const char* what;
    Click click;
    int skill;
    std::string modifyBy, maxValue;
    std::vector<int> change;  // per skill 1..13, the change expected
    std::vector<std::string> messages;
  } cases[] = {
      {"Mod Skill with the defaults", ModSkillClick, 3, "-1", "95", {0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
      {"Mod Skill on Passing", ModSkillClick, 8, "+4", "95", {0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}, {}},
      {"Mod Skill with no number", ModSkillClick, 8, " x", "95", std::vector<int>(13, 0), {}},
      {"Mod Skill, far too much", ModSkillClick, 8, "99999999999", "95", std::vector<int>(13, 0),
       {"The number is too large."}},
      {"Mod All", ModAllClick, 3, "2", "95", std::vector<int>(13, 2), {}},
      {"Mod All with nothing typed", ModAllClick, 3, "", "95", std::vector<int>(13, 0), {}},
      {"Fix Scoring at 95", FixClick, 11, "-1", "95", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -6, 0, 0}, {}},
      {"Fix at 0 changes nothing", FixClick, 11, "-1", "0", std::vector<int>(13, 0), {}},
      {"Fix below 0 is refused", FixClick, 11, "-1", "-3", std::vector<int>(13, 0),
       {"The maximum value cannot be below 0."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The empty second slot is there to show that no button touches it; its bytes are compared
    // before and after.
    test::WriteRecords(ros, std::vector{player, test::EmptySlot()});
    const auto emptyBefore = test::Bytes(test::ReadRecords<TRosPlayer>(ros)[1]);
    const ino_t before = Inode(ros);
    dialogs = {};
    // The window holds league.drs, which is never written here. The buttons swap the extension and
    // work on league.ros.
    const SkillWindow window{drs, c.skill, c.modifyBy, c.maxValue};
    EXPECT_EQ(c.click(session, dialogs, window), Outcome::Done);
    EXPECT_EQ(dialogs.messages, c.messages);
    EXPECT_TRUE(dialogs.asked.empty());
    const auto after = test::ReadRecords<TRosPlayer>(ros);
    TRosPlayer want = player;
    // Skills count from 1 and the list of changes from 0, hence k - 1. The sum is an int and is
    // cast back to the byte the record stores.
    for (int k = 1; k <= 13; ++k) want.Skill(k) = static_cast<uint8_t>(player.Skill(k) + c.change[k - 1]);
    EXPECT_EQ(test::Bytes(after[0]), test::Bytes(want));
    EXPECT_EQ(test::Bytes(after[1]), emptyBefore);
    // Only the refused boxes are held to the inode. A change of 0 that gives no message need only
    // leave the same contents.
    if (!c.messages.empty()) {
      EXPECT_EQ(Inode(ros), before) << "a refused box must write nothing";
    }
  }
}

TEST_F(FlowFixture, ModAllStopsAtTheFirstFailingPass) {
  TRosPlayer player = Player("A");
  test::WriteRecords(ros, std::vector{player});
  int renames = 0;
  Outcome outcome;
  {
    // The roster's own renames: the journal's records are put in place by renames too.
    SeamGuard guard([&](os::Call step, const std::string& path) {
      // The order of the conditions matters: the counter goes up only for a rename of the roster,
      // so journal renames do not shift which pass fails. Mod All rewrites the roster once per
      // skill, so the third rename belongs to skill 3.
      return step == os::Call::Rename && FileNameOfPath(path) == FileNameOfPath(ros) && ++renames == 3 ? test::kDiskFull
                                                                                                       : 0;
    });
    outcome = ModAllClick(session, dialogs, SkillWindow{ros, 3, "1", "95"});
  }
  EXPECT_EQ(outcome, Outcome::Failed);
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Disk full."});
  // Still 3, so no pass was tried after the one that failed.
  EXPECT_EQ(renames, 3);
  const TRosPlayer after = test::ReadRecords<TRosPlayer>(ros)[0];
  // The passes already made are not rolled back: skills 1 and 2 keep their +1, and skills 3 to 13
  // are as they were.
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(after.Skill(k), player.Skill(k) + (k <= 2 ? 1 : 0)) << "skill " << k;

  dialogs = {};
  // The base name gives other.ros, which does not exist in the folder, so the click fails with the
  // error box.
  EXPECT_EQ(ModSkillClick(session, dialogs, SkillWindow{dir / "other.drs", 3, "-1", "95"}), Outcome::Failed);
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"File not found."});
}

}  // namespace
}  // namespace qvr
