// The outputs page's buttons: the file type each asks for, the year box, the messages in
// order, where the outputs go, and what a failure stops.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/report_buttons.h"
#include "report_fixtures.h"

namespace qvr {
namespace {

using test::ScratchFolder;

// Calls the report buttons as plain functions, with dialogs that answer from a script, and checks
// what was asked, shown and written. SetUp writes a small league of two teams into a folder. A
// test then queues answers in dialogs.files and dialogs.inputs, calls a button with the session,
// and compares its Outcome, the recorded messages and errors, and the names Outputs finds. Buttons
// called in a loop share the folder and the dialogs, so the loops reset the dialogs before each
// call and, where the listing matters, delete earlier outputs.
struct ReportButtons : ::testing::Test {
  ScratchFolder dir;
  std::string folder = dir / "season";  // not the folder the tests run in
  // Built from folder, which is built from dir, so these members must stay declared in this order.
  std::string ros = folder + "/league.ros";
  Session session;
  test::ScriptedDialogs dialogs;

  void SetUp() override {
    std::filesystem::create_directory(folder);
    TRosPlayer rookie = test::Clean("Ola Berg");
    rookie.RookieFlag = kRookie;
    rookie.GamesPlayed = 30;
    test::WriteRecords(folder + "/league.tms", std::vector{test::Team("Wolves", "WOL"), test::Team("Bears", "BEA")});
    auto slots = test::TeamSlots({rookie});
    const auto second = test::TeamSlots({test::Clean("Kim Lund", kGoalie)});
    // The slots of Bears follow the 50 of Wolves, the order the teams have in league.tms, so the
    // roster holds 100 records.
    slots.insert(slots.end(), second.begin(), second.end());
    test::WriteRecords(ros, slots);
    test::WriteRecords(folder + "/league.drs", std::vector{test::DrsRecord(test::Clean("Per Holm", kDefence))});
  }
  std::vector<std::string> Outputs() const {
    std::vector<std::string> names;
    for (const auto& name : std::filesystem::directory_iterator(folder)) {
      const std::string file = name.path().filename();
      if (file == ".qvrstuff") continue;  // the league's journal
      // rfind from position 0 asks whether the name begins with "league.", which leaves out the
      // input files. league.xml and league.csv begin that way too and are let back in by name;
      // leagueStats.xml passes by itself, as it has an S where the dot would be.
      if (file.rfind("league.", 0) != 0 || file == "league.xml" || file == "league.csv") names.push_back(file);
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with the tables.
    std::sort(names.begin(), names.end());
    return names;
  }
};

using Button = Outcome (*)(Session&, Dialogs&);

TEST_F(ReportButtons, EachWritesItsFileIntoTheChosenFilesFolderAndSaysSo) {
  const struct {
    const char* what;
    Button button;
    FileType type;
    const char* chosen;
    std::vector<std::string> messages;  // "@" stands for the chosen file's folder
    std::vector<std::string> outputs;
  } cases[] = {
      {"Awards", AwardsButton, FileType::Roster, "league.ros", {"File called Awards.txt created."}, {"Awards.txt"}},
      {"Output Name/Pos", NamesPositionsButton, FileType::Database, "league.drs",
       {"A list has been written with name and position. namespos.txt"}, {"namespos.txt"}},
      {"Output Nation", NationsButton, FileType::Roster, "league.ros",
       {"A file called playernations.txt has been created."}, {"playernations.txt"}},
      {"Rookie-games", RookieGamesButton, FileType::Roster, "league.ros",
       {"A list has been created with ineligible rookies. nomorerookie.txt"}, {"nomorerookie.txt"}},
      {"To XML", ToXmlButton, FileType::Roster, "league.ros",
       {"A file called @/league.xml has been created.", "A file called @/leagueStats.xml has been created."},
       {"league.xml", "leagueStats.xml"}},
      {"ROS -> CSV", RosCsvButton, FileType::Roster, "league.ros", {"A file called @/league.csv has been created."},
       {"league.csv"}},
  };
  for (const auto& c : cases) {
    // The listing at the end must show this button's files only, so those of the case before are
    // removed first.
    for (const std::string& name : Outputs()) std::filesystem::remove(folder + "/" + name);
    dialogs = {};
    session = {};
    dialogs.files = {folder + "/" + c.chosen};
    EXPECT_EQ(c.button(session, dialogs), Outcome::Done) << c.what;
    EXPECT_EQ(dialogs.fileTypes, std::vector{c.type}) << c.what;
    std::vector<std::string> messages;
    for (std::string message : c.messages) {
      if (const auto at = message.find('@'); at != std::string::npos) message.replace(at, 1, folder);
      messages.push_back(message);
    }
    EXPECT_EQ(dialogs.messages, messages) << c.what;
    EXPECT_TRUE(dialogs.errors.empty()) << c.what;
    EXPECT_TRUE(dialogs.asked.empty()) << c.what;
    EXPECT_EQ(Outputs(), c.outputs) << c.what;
  }
}

TEST_F(ReportButtons, TheYearBoxNamesTheStatisticsFileOrCancels) {
  const std::string box = "Enter the year for this season.|Please enter the year that these stats belong to.";
  // Leading digits count and the rest is dropped, so 2001x gives 2001, while text that yields 0 or
  // no number cancels. 99999999999 does not fit in 32 bits and is answered with an ordinary
  // message.
  const struct {
    std::optional<std::string> typed;  // nothing: Cancel
    std::vector<std::string> messages;
    std::vector<std::string> outputs;
  } cases[] = {
      {"2002", {}, {"2002.skv"}},
      {"2001x", {}, {"2001.skv"}},
      {"-5", {}, {"-5.skv"}},
      {"0", {"Operation Cancelled"}, {}},
      {"", {"Operation Cancelled"}, {}},
      {"abc", {"Operation Cancelled"}, {}},
      {std::nullopt, {"Operation Cancelled"}, {}},  // Cancel gives back the default text, 0
      {"99999999999", {"The number is too large."}, {}},
  };
  for (const auto& c : cases) {
    for (const std::string& name : Outputs()) std::filesystem::remove(folder + "/" + name);
    dialogs = {};
    dialogs.files = {ros};
    dialogs.inputs = {c.typed};
    // Backing out at the year box still counts as Done; Outcome::Cancelled is what a cancelled
    // file dialog gives.
    EXPECT_EQ(StatsCsvButton(session, dialogs), Outcome::Done);
    EXPECT_EQ(dialogs.asked, std::vector{box});
    EXPECT_EQ(dialogs.messages, c.messages) << c.typed.value_or("Cancel");
    EXPECT_EQ(Outputs(), c.outputs) << c.typed.value_or("Cancel");
    for (const std::string& output : c.outputs) {  // the year read leads every line
      // The output 2001.skv gives "2001;", which must open the file.
      const std::string year = output.substr(0, output.find(".skv")) + ";";
      EXPECT_EQ(test::ReadText(folder + "/" + output).substr(0, year.size()), year);
    }
  }
}

TEST_F(ReportButtons, ACancelledFileDialogDoesNothing) {
  for (Button button : {AwardsButton, NamesPositionsButton, StatsCsvButton, NationsButton, RookieGamesButton,
                        ToXmlButton, RosCsvButton}) {
    dialogs = {};
    // An empty optional makes the scripted dialog answer Cancel; StatsCsvButton must then not go
    // on to its year box.
    dialogs.files = {std::nullopt};
    EXPECT_EQ(button(session, dialogs), Outcome::Cancelled);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(dialogs.messages.empty());
  }
  EXPECT_TRUE(Outputs().empty());
}

TEST_F(ReportButtons, AFailureShowsTheErrorBoxAndNothingAfterIt) {
  std::filesystem::remove(folder + "/league.tms");
  // NamesPositionsButton is not in this list, as it works from a .drs file. StatsCsvButton comes
  // separately below because it needs a scripted year to get past its box.
  for (Button button : {AwardsButton, NationsButton, RookieGamesButton, ToXmlButton, RosCsvButton}) {
    dialogs = {};
    dialogs.files = {ros};
    EXPECT_EQ(button(session, dialogs), Outcome::Failed);
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"File not found."});
    EXPECT_TRUE(dialogs.messages.empty());
  }
  dialogs = {};
  dialogs.files = {ros};
  dialogs.inputs = {"2002"};
  EXPECT_EQ(StatsCsvButton(session, dialogs), Outcome::Failed);
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"File not found."});
  EXPECT_TRUE(Outputs().empty());
}

TEST_F(ReportButtons, AnOutputNobodyMayWriteIsNotReplaced) {
  const struct {
    Button button;
    const char* chosen;
    const char* output;
  } cases[] = {
      {AwardsButton, "league.ros", "Awards.txt"},
      {NamesPositionsButton, "league.drs", "namespos.txt"},
      {RosCsvButton, "league.ros", "league.csv"},
  };
  for (const auto& c : cases) {
    const std::string output = folder + "/" + c.output;
    test::WriteBytes(output, {'o', 'l', 'd'});
    // The folder stays writable, so on POSIX a rename over this file would succeed; the button has
    // to heed the permission of the file itself.
    std::filesystem::permissions(output, std::filesystem::perms::owner_read);
    dialogs = {};
    dialogs.files = {folder + "/" + c.chosen};
    EXPECT_EQ(c.button(session, dialogs), Outcome::Failed) << c.output;
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"File access denied."}) << c.output;
    EXPECT_TRUE(dialogs.messages.empty()) << c.output;
    EXPECT_EQ(test::ReadText(output), "old") << c.output;
  }
}

TEST_F(ReportButtons, ToXmlWritesNeitherFileFromAShortRoster) {
  auto bytes = test::ReadBytes(ros);
  // With one byte gone the last of the 100 records cannot be read whole. The 99 before it are
  // intact, so an output left from a roster read only in part would show up in the listing below.
  bytes.resize(bytes.size() - 1);  // the second team is one slot short
  test::WriteBytes(ros, bytes);
  dialogs.files = {ros};
  EXPECT_EQ(ToXmlButton(session, dialogs), Outcome::Failed);
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Read beyond end of file."});
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(Outputs().empty());
}

}  // namespace
}  // namespace qvr
