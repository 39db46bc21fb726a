// A report button added the way every plain report button is: its operation, its flow with the
// plan it declares, and its one entry, with nothing else edited. Registered here for the test's
// length, it is a command of qvr with its help, its check before it runs, its place in a script,
// a preview, the manual page, the completion, the guide and the README's lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/button_list.h"
#include "app/flow.h"
#include "cli/tools/docs.h"
#include "data/record_file.h"
#include "data/records.h"
#include "data/text_file.h"
#include "fixtures.h"
#include "qvr_run.h"
#include "sample/sample_league.h"

namespace qvr {
namespace {

// --- What a new report brings: its operation, its flow and plan, its entry ------------------------

// The operation: how many slots of the roster hold a player, in a text file.
void CountPlayers(const std::string& roster, const std::string& output, FileKeeper& keeper) {
  RecordReader slots(roster, kRosRecordSize);
  size_t players = 0;
  TRosPlayer slot;
  while (!slots.AtEnd()) {
    slots.Read(slot);
    if (!IsEmpty(slot)) ++players;
  }
  TextFile file(output);
  file.WriteLine(std::to_string(players) + " players");
  file.Commit(keeper);
}

FilePlan CountPlayersPlan(const PlanRequest& request) {
  return {.chosen = {{request.files[0], FileType::Roster}}, .creates = {request.OutputPath("Players.txt")}};
}

int flowRuns = 0;

Outcome CountPlayersButton(Session& session, Dialogs& dialogs) {
  ++flowRuns;
  const auto path = ChooseFile(session, dialogs, FileType::Roster);
  if (!path) return Outcome::Cancelled;
  const FilePlan plan = CountPlayersPlan({{*path}, session.currentFolder});
  return RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    CountPlayers(*path, plan.creates[0], keeper);
    dialogs.Message("File called Players.txt created.");
  });
}

// The Outputs page has a free place, the third of its last row.
constexpr ButtonEntry kCountPlayers{"btnCountPlayers", Page::Outputs, 3, 3, "Count", "Counts the roster's players.",
                                    true, ButtonRole::Flow, CountPlayersButton, CountPlayersPlan, "count-players",
                                    "Count: the number of players on the roster, in Players.txt",
                                    "Writes Players.txt into the folder of FILE. Changes no league file."};

bool Has(const std::string& text, const std::string& wanted) { return text.find(wanted) != std::string::npos; }

struct NewButton : ::testing::Test {
  test::ScratchFolder dir;
  std::string ros = dir / "league.ros";
  void SetUp() override {
    WriteSampleLeague(dir.path(), 2, 20, KeepNothing());
    flowRuns = 0;
  }
  std::string Players() const {
    if (!std::filesystem::exists(dir / "Players.txt")) return "";
    const std::vector<char> bytes = test::ReadBytes(dir / "Players.txt");
    return std::string(bytes.begin(), bytes.end());
  }
};

// The flow's own test, as the test of any button's flow is written.
TEST_F(NewButton, ItsFlowCountsTheChosenRostersPlayersIntoItsFolder) {
  Session session;
  test::ScriptedDialogs dialogs;
  dialogs.files = {ros, std::nullopt};
  ASSERT_EQ(CountPlayersButton(session, dialogs), Outcome::Done);
  EXPECT_EQ(dialogs.fileTypes, std::vector{FileType::Roster});
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"File called Players.txt created."});
  size_t players = 0;
  for (const TRosPlayer& slot : test::ReadRecords<TRosPlayer>(ros)) players += IsEmpty(slot) ? 0 : 1;
  EXPECT_EQ(Players(), std::to_string(players) + " players\r\n");
  EXPECT_EQ(CountPlayersButton(session, dialogs), Outcome::Cancelled);
}

TEST_F(NewButton, IsACommandOfQvrFromItsEntryAlone) {
  const ExtraButton added(kCountPlayers);

  const test::QvrResult help = test::Qvr({"--help"});
  EXPECT_TRUE(Has(help.out, "count-players") && Has(help.out, "Count: the number of players on the roster"))
      << help.out;
  const test::QvrResult own = test::Qvr({"count-players", "--help"});
  EXPECT_EQ(own.status, 0);
  EXPECT_TRUE(Has(own.out, "FILE") && Has(own.out, "Writes Players.txt into the folder of FILE.")) << own.out;

  // Its command runs its flow once, and its declared plan is the check before it runs.
  const test::QvrResult run = test::Qvr({"count-players", ros});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "File called Players.txt created.\n");
  EXPECT_EQ(flowRuns, 1);
  const std::string counted = Players();
  EXPECT_TRUE(counted.ends_with(" players\r\n")) << counted;
  std::filesystem::remove(dir / "Players.txt");
  const test::QvrResult refused = test::Qvr({"count-players", dir / "league.drs"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "qvr: " + dir / "league.drs" + " is a player database; count-players works on a roster (.ros).\n");
  EXPECT_EQ(flowRuns, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "Players.txt"));

  // A line of a script, and a preview on copies.
  std::ofstream(dir / "count.qvr") << "count-players " << ros << "\n";
  const test::QvrResult script = test::Qvr({"run", dir / "count.qvr"});
  EXPECT_EQ(script.status, 0) << script.err;
  EXPECT_EQ(flowRuns, 2);
  EXPECT_EQ(Players(), counted);
  std::filesystem::remove(dir / "Players.txt");
  const test::QvrResult preview = test::Qvr({"preview", "--full", "count-players", ros});
  EXPECT_EQ(preview.status, 0) << preview.err;
  EXPECT_TRUE(Has(preview.out, "Would create") && Has(preview.out, "Players.txt")) << preview.out;
  EXPECT_FALSE(std::filesystem::exists(dir / "Players.txt"));

  // Every document that lists the commands lists it, with the file its dialog opens.
  const std::vector<docs::CommandDoc> commands = docs::Commands();
  const auto doc = std::find_if(commands.begin(), commands.end(),
                                [](const docs::CommandDoc& d) { return d.name == "count-players"; });
  ASSERT_NE(doc, commands.end());
  EXPECT_EQ(doc->group, "Outputs");
  EXPECT_EQ(doc->button, "Count");
  ASSERT_EQ(doc->positionals.size(), 1u);
  EXPECT_EQ(doc->positionals[0].extensions, std::vector<std::string>{"ros"});
  EXPECT_TRUE(doc->previewable);
  EXPECT_TRUE(Has(docs::QvrManPage("@COMMANDS@\n"), "count\\-players"));
  EXPECT_TRUE(Has(docs::QvrstuffManPage("@BUTTONS@\n"), "count\\-players"));
  EXPECT_TRUE(Has(docs::BashCompletion(), "_qvr_positionals['count-players']='ros'"));
  EXPECT_TRUE(Has(docs::UserGuide("@BUTTONS@\n"), "Counts the roster's players."));
  EXPECT_TRUE(Has(docs::ReadmeCommands(), "qvr count-players FILE "));
  EXPECT_TRUE(Has(docs::ReadmeChanges(), "| count-players | Writes Players.txt into the folder of FILE."));
  EXPECT_TRUE(Has(docs::ExampleCommands(), "count-players league.ros\n"));
}

TEST_F(NewButton, IsGoneWithItsEntry) {
  { const ExtraButton added(kCountPlayers); }
  const test::QvrResult run = test::Qvr({"count-players", ros});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(flowRuns, 0);
}

}  // namespace
}  // namespace qvr
