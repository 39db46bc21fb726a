// The plans the buttons declare: each flow makes the very plan its entry declares, and the
// league files of the chosen file's base name are worked out there, once, for the work.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/button_list.h"
#include "app/flow.h"
#include "app/quiet_dialogs.h"
#include "data/paths.h"
#include "fixtures.h"
#include "sample/sample_league.h"

namespace qvr {
namespace {

// Dialogs that choose the files given, answer Yes and type each box's example answer.
struct ExampleDialogs : QuietDialogs {
  explicit ExampleDialogs(std::vector<std::string> files) : files_(std::move(files)) {}
  std::optional<std::string> ChooseFile(FileType, std::string_view) override {
    if (next_ >= files_.size()) return std::nullopt;
    return files_[next_++];
  }
  Answer Ask(const Question&) override { return Answer::Yes; }
  std::optional<std::string> Input(const InputBox& box) override { return ExampleOf(box); }
  static std::string ExampleOf(const InputBox& box) {
    for (const ButtonEntry& entry : PushButtons()) {
      for (const AnswerEntry& answer : entry.answers) {
        if (answer.box == &box) return answer.example;
      }
    }
    return std::string(box.defaultText);
  }

 private:
  std::vector<std::string> files_;
  size_t next_ = 0;
};

std::vector<std::string> FilesFor(const test::ScratchFolder& dir, std::span<const FileArgument> arguments) {
  std::vector<std::string> files;
  for (const FileArgument& file : arguments) {
    const bool first = &file == &arguments.front() && arguments.size() > 1;
    files.push_back(dir / ((first ? "other" : "league") + std::string(ExtensionOf(file.kind))));
  }
  return files;
}

void ExpectSamePlan(const FilePlan& made, const FilePlan& declared) {
  EXPECT_EQ(made.Inputs(), declared.Inputs());
  EXPECT_EQ(made.Changes(), declared.Changes());
  EXPECT_EQ(made.folders, declared.folders);
  EXPECT_EQ(made.kept, declared.kept);
  ASSERT_EQ(made.chosen.size(), declared.chosen.size());
  for (size_t i = 0; i < made.chosen.size(); ++i) EXPECT_EQ(made.chosen[i].kind, declared.chosen[i].kind);
}

TEST(Plans, EachFlowMakesThePlanItsEntryDeclares) {
  const auto typed = [](const InputBox& box) -> std::optional<std::string> { return ExampleDialogs::ExampleOf(box); };
  for (const ButtonEntry& entry : PushButtons()) {
    if (!MakesItsCommand(entry)) continue;
    SCOPED_TRACE(entry.command);
    test::ScratchFolder dir;
    WriteSampleLeague(dir.path(), 2, 20, KeepNothing());
    std::filesystem::copy_file(dir / "league.drs", dir / "other.drs");
    std::filesystem::copy_file(dir / "league.ros", dir / "other.ros");
    const std::vector<std::string> files = FilesFor(dir, entry.files);
    std::vector<FilePlan> made;
    SetPlanObserver([&](const FilePlan& plan) { made.push_back(plan); });
    Session session;
    ExampleDialogs dialogs(files);
    if (entry.role == ButtonRole::SkillWindow) {
      SkillWindow window;
      ASSERT_EQ(ModifySkillsButton(session, dialogs, window), Outcome::Done);
      for (const SkillPassEntry& pass : SkillPasses()) {
        made.clear();
        ASSERT_EQ(pass.flow(session, dialogs, window), Outcome::Done) << pass.subcommand;
        ASSERT_EQ(made.size(), 1u) << pass.subcommand;
        const auto declared = PlanOf(pass, window.FileName, [&](const InputBox& box) -> std::optional<std::string> {
          return &box == &questions::kModifyBy ? window.modifyBy : window.maxValue;
        });
        ASSERT_TRUE(declared) << pass.subcommand;
        ExpectSamePlan(made[0], *declared);
      }
    } else {
      ASSERT_NE(entry.plan, nullptr) << "a button that makes its command declares its plan";
      ASSERT_EQ(entry.flow(session, dialogs), Outcome::Done);
      ASSERT_EQ(made.size(), 1u);
      const auto declared = PlanOf(entry, files, typed);
      ASSERT_TRUE(declared);
      ExpectSamePlan(made[0], *declared);
    }
    SetPlanObserver({});
  }
}

// The questions a flow asks are the ones its entry gives options for, in the entry's order:
// qvr asks those left out in that order before the work starts, so none is left for the work.
TEST(Plans, EachFlowAsksTheQuestionsItsEntryDeclaresInTheirOrder) {
  struct Recorded : ExampleDialogs {
    using ExampleDialogs::ExampleDialogs;
    Answer Ask(const Question& question) override {
      asked.push_back(&question);
      return Answer::Yes;
    }
    std::vector<const Question*> asked;
  };
  for (const ButtonEntry& entry : PushButtons()) {
    if (!MakesItsCommand(entry) || entry.role != ButtonRole::Flow) continue;
    SCOPED_TRACE(entry.command);
    test::ScratchFolder dir;
    WriteSampleLeague(dir.path(), 2, 20, KeepNothing());
    std::filesystem::copy_file(dir / "league.drs", dir / "other.drs");
    std::filesystem::copy_file(dir / "league.ros", dir / "other.ros");
    Session session;
    Recorded dialogs(FilesFor(dir, entry.files));
    ASSERT_EQ(entry.flow(session, dialogs), Outcome::Done);
    std::vector<const Question*> declared;
    for (const AnswerEntry& answer : entry.answers) {
      if (answer.question != nullptr) declared.push_back(answer.question);
    }
    EXPECT_EQ(dialogs.asked, declared);
  }
}

// Where the work is on the league's roster or database, the plan names the one of the chosen
// file's base name, whichever league file was chosen, and the work is given that file: the
// other league files stay as they are.
TEST(Plans, TheLeagueFileOfTheChosenBaseNameIsWorkedOutByThePlan) {
  const struct {
    PlanFunction plan;
    const char* chosen;
    std::vector<std::string> wanted;  // what it rewrites, or else reads
  } cases[] = {
      {RosterEditPlan, "league.drs", {"league.ros"}},
      {RosterEditPlan, "league.tms", {"league.ros"}},
      {SkillPassPlan, "league.drs", {"league.ros"}},
      {DevelopmentPlan, "league.dat", {"league.ros"}},
      {RerateDrsPlan, "league.ros", {"league.drs"}},
      {AwardsPlan, "league.tms", {"league.ros", "league.tms"}},
      {RetirePlan, "league.drs", {"league.tms", "league.ros"}},
  };
  test::ScratchFolder dir;
  WriteSampleLeague(dir.path(), 2, 20, KeepNothing());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    const FilePlan plan = c.plan({{dir / c.chosen}, dir.path()});
    std::vector<std::string> named = plan.rewrites.empty() ? plan.reads : plan.rewrites;
    for (std::string& file : named) file = FileNameOfPath(file);
    EXPECT_EQ(named, c.wanted);
  }

  for (const char* chosen : {"league.drs", "league.tms"}) {
    SCOPED_TRACE(chosen);
    const auto before = test::ReadRecords<TRosPlayer>(dir / "league.ros");
    const auto drs = test::ReadBytes(dir / "league.drs");
    const auto tms = test::ReadBytes(dir / "league.tms");
    Session session;
    test::ScriptedDialogs dialogs;
    dialogs.files = {dir / chosen};
    dialogs.answers = {Answer::Yes, Answer::Cancel};
    ASSERT_EQ(ContractAgeButton(session, dialogs), Outcome::Done);
    const auto after = test::ReadRecords<TRosPlayer>(dir / "league.ros");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      if (IsEmpty(before[i])) continue;
      EXPECT_EQ(after[i].Age, before[i].Age + 1) << i;
    }
    EXPECT_EQ(test::ReadBytes(dir / "league.drs"), drs);
    EXPECT_EQ(test::ReadBytes(dir / "league.tms"), tms);
  }
}

}  // namespace
}  // namespace qvr
