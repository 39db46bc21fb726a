/*
 * Checks the roster buttons and the wording of the dialogs with scripted answers in place of a
 * person. A test queues the chosen files and answers, calls the button, then compares the outcome,
 * the recorded questions and errors, and the roster read back from disk. The queues must be filled
 * before the call, as the button draws on them while it runs.
 */
#include <gtest/gtest.h>

#include "app/buttons.h"
#include "app/questions.h"
#include "fixtures.h"

namespace qvr {
namespace {

using test::Player;
using test::ScratchFolder;

// The recorded form of a question is its caption, a bar and its text, so one comparison covers
// both.
const std::string kAgeQuestion =
    "Modify?|Do you wish to increase (Yes) or decrease (no) every player's age by one? Else press cancel.";
const std::string kContractQuestion =
    "Modify?|Do you wish to increase (Yes) or decrease (no) every player's contract by one? Else press cancel.";

struct ButtonFixture : ::testing::Test {
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  Session session;
  test::ScriptedDialogs dialogs;

  void SetUp() override {
    // The tests count from this record: age 30, contract 2, hits 40.
    TRosPlayer p = Player("Ola Berg", 0, 30);
    p.Contract = 2;
    p.Hits = 40;
    test::WriteRecords(ros, std::vector{p, test::EmptySlot()});
  }
  TRosPlayer First() const { return test::ReadRecords<TRosPlayer>(ros)[0]; }
};

TEST_F(ButtonFixture, ContractAndAgeAsksBothQuestionsWhateverTheFirstAnswer) {
  // The cases share one file and build on each other, so their order matters: age/contract 30/2
  // goes to 31/3, 30/2, 30/3 and 31/3, where two cancels leave it.
  const struct { Answer age, contract; int wantAge, wantContract; } cases[] = {
      {Answer::Yes, Answer::Yes, 31, 3},    {Answer::No, Answer::No, 30, 2},  // back where we were
      {Answer::Cancel, Answer::Yes, 30, 3}, {Answer::Yes, Answer::Cancel, 31, 3},
      {Answer::Cancel, Answer::Cancel, 31, 3},
  };
  for (const auto& c : cases) {
    // Drops what the previous case recorded, so that asked holds this case's two questions alone.
    dialogs = {};
    dialogs.files = {ros};
    dialogs.answers = {c.age, c.contract};
    EXPECT_EQ(ContractAgeButton(session, dialogs), Outcome::Done);
    EXPECT_EQ(dialogs.fileTypes, std::vector{FileType::Roster});
    EXPECT_EQ(dialogs.asked, (std::vector{kAgeQuestion, kContractQuestion}));
    EXPECT_EQ(First().Age, c.wantAge);
    EXPECT_EQ(First().Contract, c.wantContract);
    EXPECT_TRUE(dialogs.messages.empty());
  }
  EXPECT_EQ(session.currentFolder, dir.path());
}

TEST_F(ButtonFixture, AFailureEndsTheButtonWithTheErrorBox) {
  dialogs.files = {dir / "missing.ros"};
  // One answer is enough: the age edit runs, and fails, before the contract question comes up.
  dialogs.answers = {Answer::Yes};
  EXPECT_EQ(ContractAgeButton(session, dialogs), Outcome::Failed);
  // The box shows the text with a full stop, which FileError::text() itself lacks.
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"File not found."});
  EXPECT_EQ(dialogs.asked, std::vector{kAgeQuestion});  // the contract question is never asked
}

TEST_F(ButtonFixture, CancellingTheFileDialogDoesNothing) {
  // One cancelled choice for each of the two button calls below.
  dialogs.files = {std::nullopt, std::nullopt};
  EXPECT_EQ(ContractAgeButton(session, dialogs), Outcome::Cancelled);
  EXPECT_EQ(ZeroHitsButton(session, dialogs), Outcome::Cancelled);
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(int{First().Hits}, 40);
}

TEST_F(ButtonFixture, ZeroHitsRunsWithoutQuestionsOrMessages) {
  dialogs.files = {ros};
  EXPECT_EQ(ZeroHitsButton(session, dialogs), Outcome::Done);
  EXPECT_EQ(int{First().Hits}, 0);
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST(Questions, ConfirmRewriteIsTheStatusProgressQuestion) {
  test::ScriptedDialogs dialogs;
  // Answers are used up in order: Yes for the first call, No for the second.
  dialogs.answers = {Answer::Yes, Answer::No};
  EXPECT_TRUE(ConfirmRewrite(dialogs));
  EXPECT_FALSE(ConfirmRewrite(dialogs));
  EXPECT_EQ(dialogs.asked[0], "Status Progress|Will now rewrite the file. OK?");
}

TEST(Questions, ExactTextsOfTheFixedDialogs) {
  using namespace questions;
  // The space after the question mark is part of the text, here and in kDecreaseCondition.
  EXPECT_EQ(kUnsuspend.text,
            "Contractless players suspended 99 games. Do you wish to unsuspend \"99-players\" who have a contract? ");
  EXPECT_EQ(kDecreaseCondition.text, "Do you wish to decrease condition on unsigned players to 95? ");
  EXPECT_TRUE(kChangeAge.withCancel);
  EXPECT_FALSE(kChangeAge.questionIcon);
  EXPECT_TRUE(kConfirmRewrite.questionIcon);
  EXPECT_EQ(kConfirmRewrite.caption, "Status Progress");
  EXPECT_EQ(kCutoffAge.defaultText, "20");
}

}  // namespace
}  // namespace qvr
