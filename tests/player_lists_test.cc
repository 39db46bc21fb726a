// The three player lists: ineligible rookies, nations with ratings, and names with positions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "failures.h"
#include "report_fixtures.h"
#include "reports/player_lists.h"

namespace qvr {
namespace {

using test::FailureText;
using test::ScratchFolder;

// Writes small league files into a scratch folder, runs one list over them and compares the whole
// output file, byte for byte, with the text wanted. The league files hold deliberately odd
// records, such as zero bytes in an abbreviation, unknown positions and empty slots, to pin down
// what is trimmed and what is copied as stored. The failure tests put "old" in the output file
// first, or make sure none is there, and then check that a failed list leaves it so. GoogleTest
// builds a new fixture for each test, so no files are handed on through it.
struct PlayerLists : ::testing::Test {
  ScratchFolder dir;
  // Must stay below dir: members are initialised in the order they are declared, and this one uses
  // dir.
  std::string out = dir / "out.txt";
};

// The count is stored in one byte, so games must lie between 0 and 255.
TRosPlayer Rookie(const std::string& name, int games, uint16_t flag = kRookie) {
  TRosPlayer p = test::Clean(name);
  p.RookieFlag = flag;
  p.GamesPlayed = static_cast<uint8_t>(games);
  return p;
}

// Both conditions are tried at their edges. 21 games are listed and 20 are not, and 255 is listed,
// which a signed byte would read as -1. Per Holm and Age Dal have games enough but other flags:
// 0xFFFE shows that a flag which is merely not zero does not make a rookie. The lines follow the
// order of teams and slots.
TEST_F(PlayerLists, IneligibleRookiesAreRookiesWithMoreThanTwentyGames) {
  // The abbreviation needs its length given, or the string would end at the zero byte after "W".
  const std::string ros = test::WriteLeague(
      dir, {test::Team("Wolves", std::string("W\0 ", 3)), test::Team("", ""), test::Team("Bears", "BEA")},
      {{test::EmptySlot(), Rookie(" Ola Berg ", 21), Rookie("Kim Lund", 20), Rookie("Per Holm", 82, 0xFFFE)},
       {Rookie("Jon Ek", 255)},
       {Rookie("Ulf Moe", 40), Rookie("Age Dal", 90, 0)}});
  ListIneligibleRookies(ros, out, KeepNothing());
  EXPECT_EQ(test::ReadText(out), test::CrLf({"Ola Berg, " + std::string("W\0 ", 3),  // abbreviation as stored
                                             "Jon Ek, " + std::string(3, '\0'),     // an empty team record is a team
                                             "Ulf Moe, BEA"}));
}

TEST_F(PlayerLists, NationsListNameLabelRatingNationalityAndTeamAsStored) {
  // Skill is numbered from 1 here, so the loop runs from 1 to 13 and not from 0.
  const auto allSkills = [](TRosPlayer p, int value) {
    for (int k = 1; k <= 13; ++k) p.Skill(k) = static_cast<uint8_t>(value);
    return p;
  };
  TRosPlayer centre = allSkills(test::Clean(" Ola Berg"), 50);
  // All three bytes are copied, the zero included, because the list must write the nationality
  // back unchanged.
  std::memcpy(centre.Nationality, "SW\0", 3);
  TRosPlayer goalie = allSkills(test::Clean("Kim Lund", kGoalie), 50);
  std::memcpy(goalie.Nationality, "FIN", 3);
  TRosPlayer odd = allSkills(test::Clean("Odd Pos", 7), 99);  // rated as a forward
  std::memcpy(odd.Nationality, "N  ", 3);
  const std::string ros = test::WriteLeague(dir, {test::Team("Wolves", "WO "), test::Team("Bears", "BEA")},
                                            {{centre, test::EmptySlot(), goalie}, {odd}});
  ListPlayerNations(ros, out, KeepNothing());
  // The same skills of 50 rate a centre 55 and a goalie 48, so the position decides the formula.
  // Skills of 99 give 104: the rating is not held to 99 or 100. Position 7 has no label and
  // appears as its number. Kim Lund comes after an empty slot and still gets the first team's
  // abbreviation.
  EXPECT_EQ(test::ReadText(out), test::CrLf({"Ola Berg;C;55;" + std::string("SW\0", 3) + ";WO ",
                                             "Kim Lund;G;48;FIN;WO ", "Odd Pos;7;104;N  ;BEA"}));
}

TEST_F(PlayerLists, NamesPositionsListEveryWholeDatabaseRecord) {
  TDrsPlayer zero;
  // With every byte zero the position is 0, which the list shows as C, and the name is empty, so
  // the line is just " (C)".
  std::memset(&zero, 0, sizeof zero);
  TRosPlayer odd = test::Player("Odd Pos", 9);
  TRosPlayer nameless = test::Player("", 1);
  std::memset(nameless.Name, 0, sizeof nameless.Name);
  // An empty record is listed too, with whatever its name bytes hold after the leading 0.
  std::vector<TDrsPlayer> records = {test::DrsRecord(test::Player("  Ola Berg", 3)),
                                     test::DrsRecord(test::Player("Kim Lund", kGoalie), kUsedPlayer),
                                     test::DrsRecord(nameless), test::DrsRecord(test::EmptySlot()), zero,
                                     test::DrsRecord(odd)};
  test::WriteRecords(dir / "pool.drs", records);
  auto bytes = test::ReadBytes(dir / "pool.drs");
  bytes.resize(bytes.size() + 40, 'x');  // a torn last record is not read
  test::WriteBytes(dir / "pool.drs", bytes);
  // The 40 bytes left over cause neither a line nor a failure, unlike a roster that is a byte
  // short, which makes the other two lists fail.
  ListNamesPositions(dir / "pool.drs", out, KeepNothing());
  EXPECT_EQ(test::ReadText(out), test::CrLf({"Ola Berg (D)", "Kim Lund (G)", " (LW)", "host (LW)", " (C)", "Odd Pos (9)"}));
}

TEST_F(PlayerLists, NoTeamsGiveEmptyRosterLists) {
  const std::string ros = test::WriteLeague(dir, {}, {});
  for (auto list : {ListIneligibleRookies, ListPlayerNations}) {
    // The earlier text shows that an empty list still replaces the file, and does not merely leave
    // it unwritten.
    test::WriteBytes(out, {'o', 'l', 'd'});
    list(ros, out, KeepNothing());
    EXPECT_EQ(test::ReadText(out), "");
  }
}

// The rookie list opens the roster before the team file, the nation list the other way
// round; both create their output only once their inputs are open.
TEST_F(PlayerLists, InputsAreOpenedInTheirOrderBeforeTheOutputIsCreated) {
  using List = void (*)(const std::string&, const std::string&, FileKeeper&);
  const struct {
    const char* what;
    List list;
    const char* text;
  } cases[] = {
      {"rookies", ListIneligibleRookies, "File access denied"},  // the read-only roster first
      {"nations", ListPlayerNations, "File not found"},          // the missing team file first
  };
  // The roster is read-only and no league.tms is written, so each input fails with a text of its
  // own, and the text tells which one was opened first.
  test::WriteRecords(dir / "league.ros", test::TeamSlots({Rookie("A B", 30)}));
  ::chmod((dir / "league.ros").c_str(), 0444);
  for (const auto& c : cases) {
    // Written anew for each case, so that the check below speaks of this call alone.
    test::WriteBytes(out, {'o', 'l', 'd'});
    EXPECT_EQ(FailureText([&] { c.list(dir / "league.ros", out, KeepNothing()); }), c.text) << c.what;
    EXPECT_EQ(test::ReadText(out), "old") << c.what;
  }
  EXPECT_EQ(FailureText([&] { ListNamesPositions(dir / "none.drs", out, KeepNothing()); }), "File not found");
  EXPECT_EQ(test::ReadText(out), "old");
}

TEST_F(PlayerLists, AShortRosterLeavesTheEarlierListOrNone) {
  const std::string ros = test::WriteLeague(dir, {test::Team("Wolves", "WOL"), test::Team("Bears", "BEA")},
                                            {{Rookie("Ola Berg", 30)}, {Rookie("Kim Lund", 30)}});
  auto bytes = test::ReadBytes(ros);
  // One byte less leaves the last slot of the second team incomplete. The files still open, so the
  // failure comes while reading, later than in the test above, and the output must be untouched
  // even then.
  bytes.resize(bytes.size() - 1);
  test::WriteBytes(ros, bytes);
  EXPECT_EQ(FailureText([&] { ListIneligibleRookies(ros, out, KeepNothing()); }), "Read beyond end of file");
  // No partial list may remain, although Ola Berg of the first team qualifies for it and his
  // record is whole.
  EXPECT_FALSE(std::filesystem::exists(out));
  test::WriteBytes(out, {'o', 'l', 'd'});
  EXPECT_EQ(FailureText([&] { ListPlayerNations(ros, out, KeepNothing()); }), "Read beyond end of file");
  EXPECT_EQ(test::ReadText(out), "old");
}

}  // namespace
}  // namespace qvr
