// Adopting a development: the developed ratings taken into the roster slot by slot where the
// slot holds the same player, every other byte as the roster has it; the operation on records
// built here, the button's flow with scripted dialogs, and `qvr adopt` on a sample league
// developed and aged by `qvr develop`.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/buttons.h"
#include "data/paths.h"
#include "data/file_keeper.h"
#include "journal/journal.h"
#include "ops/adopt.h"
#include "operation_fixtures.h"
#include "qvr_run.h"
#include "sample/sample_league.h"

namespace qvr {
namespace {

using test::Player;
using test::Qvr;
using test::ScratchFolder;
using Records = std::vector<TRosPlayer>;

// `player` as a development might rate him: every rating byte moved, nothing else.
TRosPlayer Developed(TRosPlayer player) {
  for (size_t at = kRatingsOffset; at < kRatingsOffset + kRatingsSize; ++at) reinterpret_cast<uint8_t*>(&player)[at] += 7;
  return player;
}

// `roster` with the ratings of `developed` in the slots given, every other slot as it is.
Records WithRatings(Records roster, const Records& developed, const std::vector<size_t>& slots) {
  for (const size_t slot : slots) TakeRatings(roster[slot], developed[slot]);
  return roster;
}

// --- The operation ---------------------------------------------------------------------------------

TEST(Adoption, TakesTheFourteenRatingBytesAndNothingElse) {
  const TRosPlayer before = Player("Somebody");
  TRosPlayer developed = Developed(before);
  developed.Age = 40;
  developed.Contract = 9;
  TRosPlayer player = before;
  TakeRatings(player, developed);
  const auto* got = reinterpret_cast<const uint8_t*>(&player);
  for (size_t at = 0; at < sizeof player; ++at) {
    const bool rating = at >= offsetof(TRosPlayer, Intensity) && at <= offsetof(TRosPlayer, ExtraRating);
    const auto* from = reinterpret_cast<const uint8_t*>(rating ? &developed : &before);
    EXPECT_EQ(got[at], from[at]) << "byte " << at;
  }
}

// The roster as some other command left it after the development: each case changes the
// roster's slots, and says which slots then hold another player than the development rated.
TEST(Adoption, LeavesEachSlotThatHoldsAnotherPlayerAndListsIt) {
  const Records rated = {Player("Anders"), Player("Bo"), Player("Carl"), test::EmptySlot(), Player("Dag")};
  Records developed;
  for (const TRosPlayer& player : rated) developed.push_back(Developed(player));
  const struct {
    const char* what;
    std::function<void(Records&)> change;
    std::vector<size_t> left;  // slots from 0
    uint64_t players;
  } cases[] = {
      {"aged since", [](Records& r) { for (TRosPlayer& p : r) ++p.Age; }, {}, 4},
      {"two players swapped", [](Records& r) { std::swap(r[0], r[1]); }, {0, 1}, 4},
      {"a player gone", [](Records& r) { r[2].Name[0] = 0; }, {2}, 3},
      {"a player signed into the empty slot", [](Records& r) { r[3] = Player("Erik"); }, {3}, 5},
      {"a name changed in one byte after its end", [](Records& r) { r[4].Name[21] = 'x'; }, {4}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    Records roster = rated;
    c.change(roster);
    test::WriteRecords(dir / "league.ros", roster);
    test::WriteRecords(dir / "RERATES.ROS", developed);
    const auto adoption = AdoptDevelopment(dir / "RERATES.ROS", dir / "league.ros", KeepNothing());
    ASSERT_TRUE(adoption);
    std::vector<size_t> taken;
    std::vector<uint64_t> listed;
    for (size_t slot = 0; slot < roster.size(); ++slot) {
      if (std::find(c.left.begin(), c.left.end(), slot) == c.left.end()) taken.push_back(slot);
    }
    EXPECT_EQ(test::ReadBytes(dir / "league.ros"), test::FileOf(WithRatings(roster, developed, taken)));
    for (const LeftSlot& left : adoption->left) listed.push_back(left.slot - 1);
    EXPECT_EQ(listed, std::vector<uint64_t>(c.left.begin(), c.left.end()));
    for (const LeftSlot& left : adoption->left) {
      const TRosPlayer& now = roster[left.slot - 1];
      EXPECT_EQ(left.name, IsEmpty(now) ? "" : NameText(now));
    }
    EXPECT_EQ(adoption->players, c.players);
    // The empty slot that both files hold is no player, though it takes its capped ratings.
    const auto leftPlayers = std::count_if(c.left.begin(), c.left.end(), [&](size_t slot) { return !IsEmpty(roster[slot]); });
    EXPECT_EQ(adoption->took, c.players - static_cast<uint64_t>(leftPlayers));
  }
}

TEST(Adoption, RefusesFilesOfAnotherNumberOfRecordsAndKeepsTheBytesAfterTheLast) {
  ScratchFolder dir;
  const Records roster = test::Slots(20);
  Records developed;
  for (const TRosPlayer& player : roster) developed.push_back(Developed(player));
  test::WriteRecords(dir / "RERATES.ROS", Records(developed.begin(), developed.end() - 1));
  test::WriteRecords(dir / "league.ros", roster);
  EXPECT_FALSE(AdoptDevelopment(dir / "RERATES.ROS", dir / "league.ros", KeepNothing()));
  EXPECT_EQ(test::ReadBytes(dir / "league.ros"), test::FileOf(roster));

  // The development writes whole records only: a roster's partial record at its end is no slot
  // of it, and stays where it is.
  test::WriteRecords(dir / "RERATES.ROS", developed);
  std::vector<char> withTail = test::FileOf(roster);
  withTail.insert(withTail.end(), {'t', 'a', 'i', 'l'});
  test::WriteBytes(dir / "league.ros", withTail);
  ASSERT_TRUE(AdoptDevelopment(dir / "RERATES.ROS", dir / "league.ros", KeepNothing()));
  std::vector<char> expected = test::FileOf(developed);
  expected.insert(expected.end(), {'t', 'a', 'i', 'l'});
  EXPECT_EQ(test::ReadBytes(dir / "league.ros"), expected);
}

// --- The button's flow ------------------------------------------------------------------------------

struct AdoptFlow : ::testing::Test {
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  std::string rerates = dir / "RERATES.ROS";
  Records roster = test::Slots(50);
  Records developed;
  Session session;
  test::ScriptedDialogs dialogs;

  void SetUp() override {
    for (const TRosPlayer& player : roster) developed.push_back(Developed(player));
    // The first team's first twelve slots moved round by one: another player in each.
    std::rotate(roster.begin(), roster.begin() + 1, roster.begin() + 12);
    test::WriteRecords(ros, roster);
    test::WriteRecords(rerates, developed);
  }
};

TEST_F(AdoptFlow, AsksForTheDevelopedRosterThenTheRosterAndSaysWhatItTookAndLeft) {
  dialogs.files = {rerates, ros};
  EXPECT_EQ(AdoptButton(session, dialogs), Outcome::Done);
  EXPECT_EQ(dialogs.fileTypes, (std::vector{FileType::Roster, FileType::Roster}));
  EXPECT_EQ(dialogs.titles, (std::vector<std::string>{kDevelopedTitle, kAdoptIntoTitle}));
  // Slot 4 (P3) is empty in the developed file; slot 3 holds it now, so both are left.
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0], "33 of 43 players took their developed ratings from RERATES.ROS.");
  EXPECT_EQ(dialogs.messages[1],
            "Left as they are (another player in the slot): 1 P1, 2 P2, 3 (empty), 4 P4, 5 P5, 6 P6, 7 P7, 8 P8, "
            "9 P9, 10 (empty) and 2 more.");
  EXPECT_TRUE(dialogs.errors.empty());
  std::vector<size_t> taken;
  for (size_t slot = 12; slot < roster.size(); ++slot) taken.push_back(slot);
  EXPECT_EQ(test::ReadBytes(ros), test::FileOf(WithRatings(roster, developed, taken)));
}

TEST_F(AdoptFlow, EndsWithTheErrorBoxWhenTheFilesDifferInLengthAndChangesNothing) {
  test::WriteRecords(rerates, Records(developed.begin(), developed.end() - 1));
  dialogs.files = {rerates, ros};
  EXPECT_EQ(AdoptButton(session, dialogs), Outcome::Refused);
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"RERATES.ROS and league.ros differ in length: RERATES.ROS is "
                                                     "not the development of league.ros. Nothing was changed."});
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(test::ReadBytes(ros), test::FileOf(roster));
}

TEST_F(AdoptFlow, ACancelledDialogEndsItBeforeAnythingIsRead) {
  for (const auto& files : {std::vector<std::optional<std::string>>{std::nullopt},
                            std::vector<std::optional<std::string>>{rerates, std::nullopt}}) {
    dialogs.files = {files.begin(), files.end()};
    EXPECT_EQ(AdoptButton(session, dialogs), Outcome::Cancelled);
  }
  EXPECT_TRUE(dialogs.messages.empty() && dialogs.errors.empty());
  EXPECT_EQ(test::ReadBytes(ros), test::FileOf(roster));
}

// --- qvr adopt on a league that qvr develop developed and aged -------------------------------------

struct AdoptCommand : ::testing::Test {
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  std::string rerates = dir / "RERATES.ROS";
  Records aged;
  Records developed;

  void SetUp() override {
    WriteSampleLeague(dir.path(), 3, 10, KeepNothing());
    const Records before = test::ReadRecords<TRosPlayer>(ros);
    const auto run = Qvr({"develop", ros, "--age", "yes", "--contract", "yes"});
    ASSERT_EQ(run.status, 0) << run.err;
    aged = test::ReadRecords<TRosPlayer>(ros);
    developed = test::ReadRecords<TRosPlayer>(rerates);
    // What the test stands on: the roster is aged and its contracts lowered, the developed
    // file keeps the old ages and contracts, and the ratings differ.
    ASSERT_EQ(developed.size(), before.size());
    for (size_t slot = 0; slot < before.size(); ++slot) {
      ASSERT_EQ(developed[slot].Age, before[slot].Age);
      ASSERT_EQ(developed[slot].Contract, before[slot].Contract);
    }
    ASSERT_NE(test::FileOf(aged), test::FileOf(before));
    ASSERT_NE(Adopted(aged), test::FileOf(aged));
  }

  // The roster's bytes with every slot's ratings the developed file's.
  std::vector<char> Adopted(const Records& roster) const {
    std::vector<size_t> every(roster.size());
    for (size_t slot = 0; slot < every.size(); ++slot) every[slot] = slot;
    return test::FileOf(WithRatings(roster, developed, every));
  }

  size_t Changes() const { return journal::LeagueJournal(dir.path()).Entries().size(); }
};

TEST_F(AdoptCommand, TakesTheDevelopedRatingsIntoTheAgedRosterAndUndoTakesThemBack) {
  const auto run = Qvr({"adopt", rerates});
  ASSERT_EQ(run.status, 0) << run.err;
  size_t players = 0;
  for (const TRosPlayer& player : aged) players += IsEmpty(player) ? 0 : 1;
  EXPECT_EQ(run.out, std::to_string(players) + " of " + std::to_string(players) +
                         " players took their developed ratings from RERATES.ROS.\n");
  EXPECT_NE(run.err.find("league.ros: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("(Intensity, "), std::string::npos) << run.err;
  // Byte for byte: the ratings are the developed file's, ages, contracts and all else the
  // aged roster's.
  const Records adopted = test::ReadRecords<TRosPlayer>(ros);
  ASSERT_EQ(adopted.size(), aged.size());
  for (size_t slot = 0; slot < adopted.size(); ++slot) {
    const auto* got = reinterpret_cast<const uint8_t*>(&adopted[slot]);
    for (size_t at = 0; at < sizeof(TRosPlayer); ++at) {
      const bool rating = at >= kRatingsOffset && at < kRatingsOffset + kRatingsSize;
      const auto* from = reinterpret_cast<const uint8_t*>(rating ? &developed[slot] : &aged[slot]);
      ASSERT_EQ(got[at], from[at]) << "slot " << slot << ", byte " << at;
    }
  }
  EXPECT_EQ(test::ReadBytes(rerates), test::FileOf(developed)) << "only read";

  const auto undo = Qvr({"undo", ros});
  ASSERT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(test::ReadBytes(ros), test::FileOf(aged));
}

// The roster found by default is one of the files a preview copies: the league keeps its bytes.
TEST_F(AdoptCommand, APreviewAdoptsIntoACopyOfTheRosterItFinds) {
  // Under a name in lower case: where the system ignores case, the preview copies a file whose
  // extension is in capitals once more as the roster of its base name, onto the first copy.
  const std::string developedCopy = dir / "developed.ros";
  std::filesystem::copy_file(rerates, developedCopy);
  const auto run = Qvr({"preview", "--full", "adopt", developedCopy});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Preview: adopt runs on copies of the league files."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" players took their developed ratings from developed.ros."), std::string::npos) << run.out;
  // What the copy of the roster became is told, under the name it was found by; the league's
  // own roster is as it was.
  const std::string found = "== " + JoinPath(FolderOfPath(developedCopy), "league.ros") + " (roster)\n";
  const auto told = run.out.find(found);
  ASSERT_NE(told, std::string::npos) << run.out;
  EXPECT_FALSE(run.out.substr(told).starts_with(found + "The files are the same")) << run.out;
  EXPECT_EQ(test::ReadBytes(ros), test::FileOf(aged));
  EXPECT_EQ(test::ReadBytes(rerates), test::FileOf(developed));
}

TEST_F(AdoptCommand, ListsTheSlotsOfAReorderedRosterAndLeavesThem) {
  // A player of the first team and one of the second traded since the development.
  const auto player = [&](size_t from) {
    size_t slot = from;
    while (IsEmpty(aged.at(slot))) ++slot;
    return slot;
  };
  const size_t a = player(1);
  const size_t b = player(kSlotsPerTeam);
  Records reordered = aged;
  std::swap(reordered[a], reordered[b]);
  test::WriteRecords(ros, reordered);
  const auto run = Qvr({"adopt", rerates});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nLeft as they are (another player in the slot): " + std::to_string(a + 1) + " " +
                         NameText(reordered[a]) + ", " + std::to_string(b + 1) + " " + NameText(reordered[b]) + ".\n"),
            std::string::npos)
      << run.out;
  std::vector<size_t> taken;
  for (size_t slot = 0; slot < reordered.size(); ++slot) {
    if (slot != a && slot != b) taken.push_back(slot);
  }
  EXPECT_EQ(test::ReadBytes(ros), test::FileOf(WithRatings(reordered, developed, taken)));
}

TEST_F(AdoptCommand, RefusesAShorterFileWithStatusTwoAndChangesNothing) {
  test::WriteRecords(rerates, Records(developed.begin(), developed.end() - 1));
  const size_t changes = Changes();
  const auto run = Qvr({"adopt", rerates});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.LastErrorLine(),
            "RERATES.ROS and league.ros differ in length: RERATES.ROS is not the development of league.ros. Nothing "
            "was changed.");
  EXPECT_EQ(test::ReadBytes(ros), test::FileOf(aged));
  EXPECT_EQ(Changes(), changes);
}

// Without --into the roster is the league's in the developed file's folder: the one roster
// there with a team file of its base name.
TEST_F(AdoptCommand, FindsTheLeaguesRosterBesideTheDevelopedFileOrNamesTheCandidates) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> copies;  // from, to, in the league's folder
    std::vector<std::string> into;
    int status;
    std::string said;  // the last line of standard error, for a refusal
  } cases[] = {
      {"the league's roster", {}, {}, 0, ""},
      {"a roster without a team file beside it", {{"league.ros", "old.ros"}}, {}, 0, ""},
      {"two leagues",
       {{"league.ros", "b.ros"}, {"league.tms", "b.tms"}},
       {},
       2,
       "qvr: 2 rosters in DIR have a team file (.tms) of their base name: DIR/b.ros, DIR/league.ros; name the one "
       "meant with --into ROSTER"},
      {"two leagues, one named", {{"league.ros", "b.ros"}, {"league.tms", "b.tms"}}, {"--into", "ROS"}, 0, ""},
      {"no team file", {{"league.tms", ""}}, {}, 2,
       "qvr: no roster in DIR has a team file (.tms) of its base name; name the one meant with --into ROSTER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder league;
    for (const char* name : {"league.ros", "league.tms", "RERATES.ROS"})
      std::filesystem::copy_file(dir / name, league / name);
    for (const auto& [from, to] : c.copies) {
      if (to.empty()) std::filesystem::remove(league / from);
      else std::filesystem::copy_file(league / from, league / to);
    }
    std::vector<std::string> args{"adopt", league / "RERATES.ROS"};
    for (const std::string& arg : c.into) args.push_back(arg == "ROS" ? league / "league.ros" : arg);
    const auto run = Qvr(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // The rosters are named as the folder is written, with its own separator.
    const std::string folder = FolderOfPath(league / "RERATES.ROS");
    std::string said = c.said;
    for (const char* name : {"b.ros", "league.ros"}) {
      const std::string written = std::string("DIR/") + name;
      if (const auto at = said.find(written); at != std::string::npos) said.replace(at, written.size(), JoinPath(folder, name));
    }
    if (const auto at = said.find("DIR"); at != std::string::npos) said.replace(at, 3, folder);
    if (c.status != 0) {
      EXPECT_EQ(run.LastErrorLine(), said);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(test::ReadBytes(league / "league.ros"), test::FileOf(aged));
      continue;
    }
    EXPECT_EQ(test::ReadBytes(league / "league.ros"), Adopted(aged));
    for (const auto& [from, to] : c.copies) {
      if (!to.empty()) {
        EXPECT_EQ(test::ReadBytes(league / to), test::ReadBytes(dir / from)) << to << " is left alone";
      }
    }
  }
}

}  // namespace
}  // namespace qvr
