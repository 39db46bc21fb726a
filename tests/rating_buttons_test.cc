// The Retire, Development and Re Rate DRS buttons: the order of dialogs, questions and
// messages, what a cancel or a refused number does, and how a failure ends them.
#include <gtest/gtest.h>

#include <filesystem>

#include <cstdio>

#include "app/questions.h"
#include "app/rating_buttons.h"
#include "fixtures.h"
#include "rating_support.h"

namespace qvr {
namespace {

using test::Player;
using test::ReadBytes;
using test::ReadRecords;
using test::ScratchFolder;
using test::WriteRecords;

// The expected texts join caption and prompt with a bar, the form in which the scripted dialogs
// keep `asked`. Whole strings are compared, so a reworded prompt has to be changed here too.
const std::string kGamesBox =
    "Enter Games in one season.|Please enter the amount of games your league simulates per season.";
const std::string kDevelopAge =
    "Age players as well?|Rerates done. Do you wish to age the players by one year as well?";
const std::string kDevelopContract = "Contract decrease?|Do you wish to lower the contracts of the players?";
const std::string kRerateAge =
    "Age players as well?|Rerates done. Do you wish to age the players in the unassigned list by one year as well?";
const std::string kRetireesCreated = "File called Retirees.txt created.";
const std::string kReratesWritten = "Rerates written to a file named RERATES.ROS";

// Everything the person saw, in the order they saw it.
struct LoggingDialogs : test::ScriptedDialogs {
  // One list for questions, inputs, messages and error boxes, so that their order against each
  // other can be checked. The file dialog is not overridden and leaves no entry; the tests look at
  // it through `fileTypes`.
  std::vector<std::string> log;
  // The entry is made before the base is called; the base still supplies the scripted answer and
  // keeps its own record in `asked`. The other overrides follow the same pattern.
  Answer Ask(const Question& question) override {
    log.push_back("ask " + std::string(question.caption));
    return ScriptedDialogs::Ask(question);
  }
  std::optional<std::string> Input(const InputBox& box) override {
    log.push_back("input " + std::string(box.caption));
    return ScriptedDialogs::Input(box);
  }
  void Message(const std::string& text) override {
    log.push_back("message " + text);
    ScriptedDialogs::Message(text);
  }
  void ErrorBox(const std::string& text, const std::string& file) override {
    log.push_back("error " + text);
    ScriptedDialogs::ErrorBox(text, file);
  }
};

// A one-team league: a youngster in slot 0, the veteran in slot 1, empty slots after them, and a
// database with one unassigned and one drafted player. `dir` must stay the first member, because
// `ros` and `drs` are built from it and members are initialised in order of declaration.
struct RatingButtons : ::testing::Test {
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  std::string drs = dir / "league.drs";
  Session session;
  LoggingDialogs dialogs;

  void SetUp() override {
    TRosPlayer veteran = test::WithAllSkills(Player("Old Guard", 0, 36), 60);
    veteran.GamesPlayed = 60;
    veteran.Goals = 0;
    veteran.Assists = 0;
    veteran.PlusMinus = 0;
    veteran.Contract = 2;
    TRosPlayer youngster = test::WithAllSkills(Player("New Kid", 0, 20), 40);
    youngster.GamesPlayed = 70;
    // Already at 0, so lowering the contracts shows that the value stops there.
    youngster.Contract = 0;
    std::vector<TRosPlayer> roster(kSlotsPerTeam, test::EmptySlot());
    roster[0] = youngster;
    roster[1] = veteran;
    WriteRecords(ros, roster);
    TTmsTeam wolves = test::Team("Wolves", "WOL");
    // 40 + 30 + 12 makes 82 team games, a full season at the default answer of 82.
    wolves.TeamResults[0] = 40;
    wolves.TeamResults[1] = 30;
    wolves.TeamResults[2] = 12;
    WriteRecords(dir / "league.tms", std::vector{wolves});
    WriteRecords(drs, std::vector{test::DrsRecord(Player("Free Agent", 1, 19)),
                                  test::DrsRecord(Player("Drafted", 1, 19), kUsedPlayer)});
  }
  std::string Retirees() const {
    // Read as raw bytes, so that the carriage returns in the line ends take part in the
    // comparison.
    const auto bytes = ReadBytes(dir / "Retirees.txt");
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(RatingButtons, RetireReadsTheGamesPerSeasonAfterTheFile) {
  const struct {
    std::optional<std::string> typed;
    const char* shown;  // the one message
    bool runs;
  } cases[] = {
      {"82", "File called Retirees.txt created.", true},
      {std::nullopt, "File called Retirees.txt created.", true},  // Cancel gives back the default text, 82
      {"82 games", "File called Retirees.txt created.", true},
      {"$52", "File called Retirees.txt created.", true},
      {"255", "File called Retirees.txt created.", true},
      {"0", "Operation Cancelled", false},
      {"", "Operation Cancelled", false},
      {"many", "Operation Cancelled", false},
      {"256", "The games per season must be a number from 1 to 255.", false},  // never taken modulo 256
      {"338", "The games per season must be a number from 1 to 255.", false},
      {"-82", "The games per season must be a number from 1 to 255.", false},
      {"99999999999", "The number is too large.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.value_or("Cancel"));
    // A file left by the case before would spoil the count below: a run leaves the three league
    // files plus Retirees.txt, a refusal just the three.
    std::remove((dir / "Retirees.txt").c_str());
    dialogs = {};
    dialogs.files = {ros};
    dialogs.inputs = {c.typed};
    // A new session has random state 0, and the first draw turns that into 0 × 134775813 + 1 = 1.
    // A non-zero state at the end therefore proves that a score was drawn.
    Session fresh;
    // A cancelled or refused number still ends as Done; the Cancelled outcome belongs to the file
    // dialog.
    EXPECT_EQ(RetireButton(fresh, dialogs), Outcome::Done);
    EXPECT_EQ(dialogs.fileTypes, std::vector{FileType::Roster});
    EXPECT_EQ(dialogs.log,
              (std::vector<std::string>{"input Enter Games in one season.", std::string("message ") + c.shown}));
    EXPECT_EQ(dialogs.asked, std::vector{kGamesBox});
    EXPECT_EQ(dir.Files().size(), c.runs ? 4u : 3u);
    EXPECT_EQ(fresh.random.state() != 0, c.runs);  // the veteran's score drew
  }
}

TEST_F(RatingButtons, RetireUsesTheNumberTyped) {
  // At 34 with 60 games played and a team that played 82: 340 - 37 - 50 = 253 less R(15) in a
  // season of 82 games, always a candidate; 340 - 73 - 100 in one of 41, never.
  std::vector<TRosPlayer> roster = ReadRecords<TRosPlayer>(ros);
  roster[1].Age = 34;
  roster[1].Contract = 0;
  WriteRecords(ros, roster);
  const std::string listed =
      "Wolves - Old Guard is not happy with the last season, but feels the team needs him.\r\n\r\n";
  // $52 and 0x52 are both hexadecimal for 5 × 16 + 2 = 82, and the word after "82 games" is
  // ignored, so the first four cases must list the same man. With 41 nobody qualifies and the file
  // holds a single line end.
  const struct { const char* typed; std::string file; } cases[] = {
      {"82", listed}, {"$52", listed}, {"0x52", listed}, {"82 games", listed}, {"41", "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs = {};
    dialogs.files = {ros};
    dialogs.inputs = {std::string(c.typed)};
    Session fresh;
    EXPECT_EQ(RetireButton(fresh, dialogs), Outcome::Done);
    EXPECT_EQ(Retirees(), c.file);
    EXPECT_EQ(fresh.currentFolder, dir.path());
  }
}

TEST_F(RatingButtons, RetireEndsWithTheErrorBoxWhenAFileIsMissing) {
  std::remove((dir / "league.tms").c_str());
  dialogs.files = {ros};
  dialogs.inputs = {"82"};
  EXPECT_EQ(RetireButton(session, dialogs), Outcome::Failed);
  // The number is asked for before the missing team file is noticed, so the input comes first in
  // the log. The failed run must not leave a Retirees.txt behind.
  EXPECT_EQ(dialogs.log, (std::vector<std::string>{"input Enter Games in one season.", "error File not found."}));
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"league.drs", "league.ros"}));
}

TEST_F(RatingButtons, DevelopmentAsksBothQuestionsAndActsOnTheChosenRoster) {
  // Starting from age 36 and contract 2, the four combinations show that each answer changes its
  // own field and leaves the other alone.
  const struct { Answer age, contract; int wantAge, wantContract; } cases[] = {
      {Answer::Yes, Answer::Yes, 37, 1},
      {Answer::No, Answer::No, 36, 2},
      {Answer::No, Answer::Yes, 36, 1},
      {Answer::Yes, Answer::No, 37, 2},
  };
  const auto original = ReadBytes(ros);
  for (const auto& c : cases) {
    // The round before may have aged the players and lowered contracts in this same file, so each
    // round starts from the saved bytes.
    test::WriteBytes(ros, original);
    dialogs = {};
    dialogs.files = {ros};
    dialogs.answers = {c.age, c.contract};
    EXPECT_EQ(DevelopmentButton(session, dialogs), Outcome::Done);
    EXPECT_EQ(dialogs.fileTypes, std::vector{FileType::Roster});
    // The message comes before both questions, so RERATES.ROS is already written when they are
    // answered. That is why the answers reach only the chosen roster.
    EXPECT_EQ(dialogs.log, (std::vector<std::string>{"message " + kReratesWritten, "ask Age players as well?",
                                                     "ask Contract decrease?"}));
    EXPECT_EQ(dialogs.asked, (std::vector{kDevelopAge, kDevelopContract}));
    const TRosPlayer chosen = ReadRecords<TRosPlayer>(ros)[1];
    EXPECT_EQ(chosen.Age, c.wantAge);
    EXPECT_EQ(chosen.Contract, c.wantContract);
    EXPECT_EQ(ReadRecords<TRosPlayer>(ros)[0].Contract, 0);  // never below 0
    const TRosPlayer developed = ReadRecords<TRosPlayer>(dir / "RERATES.ROS")[1];
    EXPECT_EQ(developed.Age, 36);  // the developed copy keeps the old age and contract
    EXPECT_EQ(developed.Contract, 2);
  }
}

TEST_F(RatingButtons, DevelopmentThatFailsAsksNothing) {
  std::remove(ros.c_str());
  dialogs.files = {ros};
  EXPECT_EQ(DevelopmentButton(session, dialogs), Outcome::Failed);
  EXPECT_EQ(dialogs.log, std::vector<std::string>{"error File not found."});
  // A successful development also writes bt.txt; its absence shows that the failure came before
  // any output.
  EXPECT_FALSE(std::filesystem::exists(dir / "bt.txt"));
}

TEST_F(RatingButtons, RerateDrsAgesOnlyOnYes) {
  const struct { Answer age; int wantAge; } cases[] = {{Answer::Yes, 20}, {Answer::No, 19}};
  const auto original = ReadBytes(drs);
  // The button rewrites league.drs in place, so the expected result is worked out from a copy it
  // does not touch.
  test::WriteBytes(dir / "original.drs", original);
  for (const auto& c : cases) {
    test::WriteBytes(drs, original);
    dialogs = {};
    dialogs.files = {drs};
    dialogs.answers = {c.age};
    Session fresh;
    EXPECT_EQ(RerateDrsButton(fresh, dialogs), Outcome::Done);
    EXPECT_EQ(dialogs.fileTypes, std::vector{FileType::Database});
    EXPECT_EQ(dialogs.log, std::vector<std::string>{"ask Age players as well?"});
    EXPECT_EQ(dialogs.asked, std::vector{kRerateAge});
    // Starts at state 0 like the fresh session, so both draw the same numbers as long as the order
    // of draws agrees.
    test::Lcg lcg;
    std::vector<TDrsPlayer> expected =
        test::DatabaseGrownByHand(test::ReadRecords<TDrsPlayer>(dir / "original.drs"), lcg);
    ASSERT_EQ(expected.size(), 1u);  // the drafted player is gone
    // The helper grows skills but leaves the age alone, so the age is set afterwards. Growth in
    // both cases goes by the old age of 19, which adds R(3) + 1, that is 1 to 3, to each of the
    // first 11 skills.
    expected[0].Player.Age = static_cast<uint8_t>(c.wantAge);
    // The whole file is compared with one record, so a leftover drafted player or stray bytes at
    // the end would fail too.
    EXPECT_EQ(ReadBytes(drs), test::Bytes(expected[0]));
    EXPECT_EQ(fresh.random.state(), lcg.state);
  }
}

TEST_F(RatingButtons, RerateDrsThatFailsDoesNotAskAboutAgeing) {
  // This file does not exist, and no answer is scripted because no question may come.
  dialogs.files = {dir / "other.drs"};
  EXPECT_EQ(RerateDrsButton(session, dialogs), Outcome::Failed);
  EXPECT_EQ(dialogs.log, std::vector<std::string>{"error File not found."});
}

TEST_F(RatingButtons, CancellingTheFileDialogDoesNothing) {
  dialogs.files = {std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(RetireButton(session, dialogs), Outcome::Cancelled);
  EXPECT_EQ(DevelopmentButton(session, dialogs), Outcome::Cancelled);
  EXPECT_EQ(RerateDrsButton(session, dialogs), Outcome::Cancelled);
  EXPECT_TRUE(dialogs.log.empty());
  // State 0 means that not one number was drawn by any of the three buttons.
  EXPECT_EQ(session.random.state(), 0u);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"league.drs", "league.ros", "league.tms"}));
}

TEST_F(RatingButtons, TheButtonsOfOneSessionShareOneSequence) {
  // The dialogs hand out the files in this order, so it must match the order of the button calls
  // below.
  dialogs.files = {drs, ros};
  dialogs.answers = {Answer::No};
  dialogs.inputs = {"82"};
  // Read before the button rewrites the file, since the hand calculation needs the old skills and
  // ages.
  const std::vector<TDrsPlayer> database = ReadRecords<TDrsPlayer>(drs);
  EXPECT_EQ(RerateDrsButton(session, dialogs), Outcome::Done);
  test::Lcg lcg;
  // The returned records are not needed; the call only moves `lcg` past the draws the rerate
  // makes.
  test::DatabaseGrownByHand(database, lcg);
  EXPECT_EQ(session.random.state(), lcg.state);
  EXPECT_EQ(RetireButton(session, dialogs), Outcome::Done);
  // Old Guard, 36, played 60 of 82 games: 360 - 37 - 50 - 8 = 265, less R(15). He is a candidate
  // whatever the draw, and one of his team's two players, so among its five best.
  lcg.R(15);
  EXPECT_EQ(session.random.state(), lcg.state);
  EXPECT_EQ(Retirees(), "Wolves - Old Guard is not happy with the last season, but feels the team needs him.\r\n\r\n");
}

}  // namespace
}  // namespace qvr
