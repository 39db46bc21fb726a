// Listing a league file as tables for a terminal of 100 columns.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "data/records.h"
#include "fixtures.h"
#include "examine/display_text.h"
#include "examine_fixtures.h"

namespace qvr::examine {
namespace {

using test::LinesOf;
using test::QvrRun;
using test::RunQvrHere;

// Splits at any run of whitespace, so tests can compare table cells without knowing column widths.
// A full name comes out as two words.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Players at the ends of every range, with names made of control bytes and escape sequences.
std::vector<TRosPlayer> ExtremePlayers() {
  TRosPlayer skater;
  // Sets every byte to 255, so signed fields hold -1 unless they are set below.
  std::memset(&skater, 0xFF, sizeof skater);
  // The copy fills all 22 bytes of the name and leaves no terminator. The literal is broken after
  // \x9B because the digits of "31m" would otherwise be read as part of the hex escape.
  std::memcpy(skater.Name, "\x1B[2J\x1B]0;x\x07\x9B" "31m\x7F\x01\x02\x03\x04\x05\x06\x0E\x0F\x10", 22);
  skater.Position = kDefence;
  // The lowest 16-bit value is also the longest to print, six characters with its sign, which
  // strains the column widths.
  skater.PlusMinus = -32768;
  skater.Pim = -32768;
  TRosPlayer goalie;
  // Byte fields read 128 here, and two-byte signed fields read 0x8080, which is -32640.
  std::memset(&goalie, 0x80, sizeof goalie);
  goalie.Position = kGoalie;
  // Copied after the edits above, so it keeps the extreme numbers and differs only in its position
  // and the first byte of its name.
  TRosPlayer unknown = skater;
  unknown.Position = 255;
  unknown.Name[0] = 'Z';
  return {skater, goalie, unknown};
}

// Passes only newlines among the control characters. The number in the message is widened to int,
// since an unsigned char would be printed as the raw character.
void ExpectNoRawControlByte(const std::string& out) {
  for (size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    EXPECT_FALSE(byte < 0x20 && byte != '\n') << "control byte " << int{byte} << " at " << i;
    EXPECT_NE(byte, 0x7F) << "at " << i;
    // In UTF-8 the controls U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F, so U+009B is C2
    // 9B. The pair has to be checked together, because a byte such as 0x9B is also a legitimate
    // continuation byte of other characters.
    if (byte == 0xC2 && i + 1 < out.size()) {
      EXPECT_FALSE(static_cast<unsigned char>(out[i + 1]) < 0xA0) << "at " << i;
    }
  }
}

TEST(Show, EveryTableFitsAHundredColumnsAndShowsNoRawControlByte) {
  test::ScratchFolder dir;
  const std::vector<TRosPlayer> players = ExtremePlayers();
  // One full team, with the three extreme players in its first slots and the rest empty.
  std::vector<TRosPlayer> roster(kSlotsPerTeam, test::EmptySlot());
  std::copy(players.begin(), players.end(), roster.begin());
  test::WriteRecords(dir / "league.ros", roster);
  TTmsTeam team;
  // Escape bytes fill the whole team record, so any field the listing shows beyond the name and
  // abbreviation would bring them out as well.
  std::memset(&team, 0x1B, sizeof team);
  // Ten bytes, the whole field without a terminator. The literal is split because B, C, D and E
  // are hex digits and would extend \x07.
  std::memcpy(team.TeamName, "A\x1B[2J\x07" "BCDE", sizeof team.TeamName);
  std::memcpy(team.TeamAbbrev, "\x9B" "ZZ", sizeof team.TeamAbbrev);
  test::WriteRecords(dir / "league.tms", std::vector{team, team});
  std::vector<TDrsPlayer> database;
  // More than 999 records give record numbers of four digits. The players repeat every 3 records
  // and the flags every 2, so within 6 records each player has appeared with both flags.
  for (int i = 0; i < 1200; ++i) database.push_back(test::DrsRecord(players[i % players.size()], i % 2 ? 0xFFFF : 0x1234));
  test::WriteRecords(dir / "league.drs", database);
  for (const char* file : {"league.ros", "league.tms", "league.drs"}) {
    const QvrRun run = RunQvrHere({"show", dir / file});
    ASSERT_EQ(run.status, 0) << file << run.err;
    for (const std::string& line : LinesOf(run.out)) {
      EXPECT_LE(DisplayWidth(line), 100u) << line;
    }
    ExpectNoRawControlByte(run.out);
    // The JSON form is held to the same rule on control bytes, but not to the width.
    ExpectNoRawControlByte(RunQvrHere({"show", dir / file, "--json"}).out);
  }
  // The name shows its bytes as escapes, cut to its column.
  const QvrRun roster_ = RunQvrHere({"show", dir / "league.ros"});
  // Each escape counts as the four characters it is shown in, so the expected text is 22 columns
  // wide: 21 of the name and a ~ where the cut falls, just before the m of "31m".
  EXPECT_NE(roster_.out.find(" [2J\\x1B]0;x\\x07\\x9B31~ "), std::string::npos) << roster_.out;
}

TEST(Show, ARosterTeamByTeamWithTheNamesOfTheTeamFileOfTheSameBaseName) {
  test::ScratchFolder dir;
  std::vector<TRosPlayer> roster(2 * kSlotsPerTeam, test::EmptySlot());
  TRosPlayer ola = test::Player("Ola Berg", 1, 30);
  ola.Contract = 2;
  // Slots are shown counting from 1 within their team, so index kSlotsPerTeam + 2 is slot 3 of
  // team 2, and + 7 below is slot 8.
  roster[kSlotsPerTeam + 2] = ola;
  roster[kSlotsPerTeam + 7] = test::Player("Per Holm", kGoalie, 24);
  roster[4] = test::Player("Jan Ek", 3, 19);
  test::WriteRecords(dir / "league.ros", roster);
  test::WriteRecords(dir / "league.tms", std::vector{test::Team("Hawks", "HAW"), test::Team("Lynx", "LYN")});
  // The same roster with no other.tms beside it, for the headings without names at the end.
  test::WriteRecords(dir / "other.ros", roster);

  const QvrRun whole = RunQvrHere({"show", dir / "league.ros"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::vector<std::string> lines = LinesOf(whole.out);
  // Compares whole lines, so a heading with anything before or after the wanted text does not
  // count.
  const auto has = [&](const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
  };
  // Only occupied slots are counted, and a single one takes the singular "player".
  EXPECT_TRUE(has("Team 1 Hawks (HAW): 1 player")) << whole.out;
  EXPECT_TRUE(has("Team 2 Lynx (LYN): 2 players")) << whole.out;
  const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Ola Berg") != std::string::npos; });
  ASSERT_NE(row, lines.end());
  // The name takes two words, so the first six words reach as far as the contract. Position 1 is
  // shown as LW.
  const std::vector<std::string> words = Words(*row);
  // Slot, name, position, age, contract.
  EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + 6),
            (std::vector<std::string>{"3", "Ola", "Berg", "LW", "30", "2"}));
  // The goalie has a table of his own, whose columns read his bytes by their goalie names.
  const auto goalieHeader = std::find_if(row, lines.end(), [](const std::string& l) { return l.find("Goalie") != std::string::npos; });
  ASSERT_NE(goalieHeader, lines.end());
  // The search began at Ola's row, so this header comes after the skaters of team 2. The line
  // right below it must be the goalie's, in slot 8.
  EXPECT_NE(goalieHeader->find("GA"), std::string::npos);
  EXPECT_EQ(Words(*(goalieHeader + 1))[0], "8");

  const QvrRun one = RunQvrHere({"show", dir / "league.ros", "--team", "2"});
  EXPECT_EQ(one.out.find("Jan Ek"), std::string::npos);
  EXPECT_NE(one.out.find("Ola Berg"), std::string::npos);
  // The / binds tighter than the +, so the path is joined first and then set into the heading.
  EXPECT_EQ(LinesOf(one.out)[0], "Roster " + dir / "league.ros" + ": team 2 of 2");
  // Without a team file the teams go by their numbers.
  const std::vector<std::string> numbered = LinesOf(RunQvrHere({"show", dir / "other.ros"}).out);
  EXPECT_NE(std::find(numbered.begin(), numbered.end(), "Team 2: 2 players"), numbered.end());
}

TEST(Show, ADatabaseListsItsPlayersByRecordNumberAndMarksTheUsedOnes) {
  test::ScratchFolder dir;
  // The empty record counts among the 3 records but not among the 2 players. It still takes number
  // 1, which is why the players are listed as 2 and 3, and only the flag 0xFFFF earns a star.
  test::WriteRecords(dir / "league.drs", std::vector{test::DrsRecord(test::EmptySlot()),
                                                     test::DrsRecord(test::Player("Ola Berg"), 0xFFFF),
                                                     test::DrsRecord(test::Player("Jan Ek"), 0)});
  const QvrRun run = RunQvrHere({"show", dir / "league.drs"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = LinesOf(run.out);
  EXPECT_EQ(lines[0], "Database " + dir / "league.drs" + ": 3 records, 2 players, 1 marked used (*)");
  // Stops the test here if rows are lacking, before the rows are indexed below.
  ASSERT_EQ(lines.size(), 5u);  // the heading, a blank line, the column titles, two players
  EXPECT_EQ(Words(lines[3])[0], "2*");
  EXPECT_EQ(Words(lines[4])[0], "3");
}

TEST(Show, RefusesWhatItCannotShow) {
  test::ScratchFolder dir;
  // A single record is far from a full team, yet the message expected below says that the roster
  // has only team 1, so a team that is merely begun counts.
  test::WriteRecords(dir / "league.ros", std::vector{test::Player("Ola Berg")});
  test::WriteRecords(dir / "league.drs", std::vector{test::DrsRecord(test::Player("Ola Berg"))});
  test::WriteRecords(dir / "twelve.ros", std::vector<TRosPlayer>(12 * kSlotsPerTeam, test::EmptySlot()));
  test::WriteRecords(dir / "empty.ros", std::vector<TRosPlayer>{});
  // Status 2 is for a wrong command line and 1 for a file that cannot be opened. For a missing
  // file, team 0 is still a command line error, since no roster could have it, while team 2 gets
  // as far as the file and reports that instead.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string lastError;
  } cases[] = {
      // A team the roster does not have is a wrong command line, with the teams it has.
      {{"show", dir / "twelve.ros", "--team", "13"}, 2, "qvr: team 13: the roster has teams 1 to 12"},
      {{"show", dir / "twelve.ros", "--team", "0"}, 2, "qvr: team 0: the roster has teams 1 to 12"},
      {{"show", dir / "twelve.ros", "--team", "-1"}, 2, "qvr: team -1: the roster has teams 1 to 12"},
      {{"show", dir / "league.ros", "--team", "2"}, 2, "qvr: team 2: the roster has only team 1"},
      {{"show", dir / "empty.ros", "--team", "1"}, 2, "qvr: team 1: the roster has no team"},
      {{"show", dir / "missing.ros", "--team", "0"}, 2, "qvr: team 0: teams count from 1"},
      {{"show", dir / "league.drs", "--team", "1"}, 2, ""},
      {{"show", dir / "league.txt"}, 2, ""},
      {{"show", dir / "missing.ros"}, 1, "File not found."},
      {{"show", dir / "missing.ros", "--team", "2"}, 1, "File not found."},
      {{"show", dir.path() + "/gone/league.ros"}, 1, "Invalid filename."},
  };
  for (const auto& c : cases) {
    const QvrRun run = RunQvrHere(c.args);
    EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
    // A refusal must leave standard output empty, so that a caller never takes half a listing for
    // a whole one.
    EXPECT_EQ(run.out, "") << testing::PrintToString(c.args);
    // Cases without a text are held to their status and empty output alone.
    if (!c.lastError.empty()) {
      EXPECT_EQ(run.LastErrorLine(), c.lastError);
    }
  }
  // The highest team is still accepted, even though all its slots are empty, which fixes the upper
  // end of the range refused above.
  EXPECT_EQ(RunQvrHere({"show", dir / "twelve.ros", "--team", "12"}).status, 0);
}

TEST(Show, AWriteProtectedFileStillShows) {
  test::ScratchFolder dir;
  test::WriteRecords(dir / "league.ros", std::vector{test::Player("Ola Berg")});
  // With only read permission left, a listing that opened the file for writing too would fail. A
  // user whom permissions do not bind, such as root, would not notice the difference.
  ASSERT_EQ(::chmod((dir / "league.ros").c_str(), 0444), 0);
  const QvrRun run = RunQvrHere({"show", dir / "league.ros"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Ola Berg"), std::string::npos);
}

// The bytes after the last whole record are in no table, yet every rewrite keeps them: every
// listing of the file ends by saying they are there, and the JSON gives them.
TEST(Show, BytesAfterTheLastWholeRecordAreToldInEveryListing) {
  test::ScratchFolder dir;
  std::vector<TRosPlayer> roster(2 * kSlotsPerTeam, test::EmptySlot());
  // The first slot of team 2, which leaves team 1 without players, so its listing must carry the
  // notice even with nobody to show.
  roster[kSlotsPerTeam] = test::Player("Ola Berg");
  test::WriteRecords(dir / "two.ros", roster);
  std::vector<char> one = test::ReadBytes(dir / "two.ros");
  // This byte is 127, the number the JSON tail must give below. two.ros itself stays whole and
  // serves as the counterexample.
  one.push_back('\x7F');
  test::WriteBytes(dir / "one.ros", one);
  std::vector<char> ten = test::ReadBytes(dir / "two.ros");
  for (char b = 1; b <= 10; ++b) ten.push_back(b);
  test::WriteBytes(dir / "ten.ros", ten);
  std::vector<char> database = test::Bytes(test::DrsRecord(test::Player("Jan Ek")));
  // A database record is 88 bytes, 2 of flag and 86 of player, so 87 is the longest tail that
  // still makes no record.
  database.resize(database.size() + 87, 'x');
  test::WriteBytes(dir / "league.drs", database);
  const std::string plural =
      "bytes of the file make no whole record; no operation reads them as a record, and every rewrite keeps them "
      "as they are.";
  const struct {
    std::vector<std::string> args;
    std::string lastLine;
  } cases[] = {
      {{"show", dir / "ten.ros"}, "The last 10 " + plural},
      {{"show", dir / "ten.ros", "--team", "1"}, "The last 10 " + plural},
      {{"show", dir / "ten.ros", "--team", "2"}, "The last 10 " + plural},
      {{"show", dir / "one.ros", "--team", "2"},
       "The last byte of the file makes no whole record; no operation reads it as a record, and every rewrite keeps "
       "it as it is."},
      {{"show", dir / "league.drs"}, "The last 87 " + plural},
  };
  for (const auto& c : cases) {
    const QvrRun run = RunQvrHere(c.args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = LinesOf(run.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), c.lastLine);
    // A blank line must set the notice apart from the table above it.
    EXPECT_EQ(lines[lines.size() - 2], "");
  }
  // A file of whole records says nothing of the kind.
  EXPECT_EQ(RunQvrHere({"show", dir / "two.ros"}).out.find("no whole record"), std::string::npos);

  // Without --team the JSON lists both teams in full, empty slots included, although only one slot
  // holds a player.
  const struct {
    std::string file;
    std::vector<std::string> options;
    size_t records;
    nlohmann::json tail;
  } json[] = {
      {"ten.ros", {}, 2 * kSlotsPerTeam, nlohmann::json::parse("[1,2,3,4,5,6,7,8,9,10]")},
      {"ten.ros", {"--team", "1"}, kSlotsPerTeam, nlohmann::json::parse("[1,2,3,4,5,6,7,8,9,10]")},
      {"one.ros", {}, 2 * kSlotsPerTeam, nlohmann::json::parse("[127]")},
      {"two.ros", {}, 2 * kSlotsPerTeam, nlohmann::json::array()},
  };
  for (const auto& c : json) {
    std::vector<std::string> args = {"show", dir / c.file, "--json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const QvrRun run = RunQvrHere(args);
    SCOPED_TRACE(testing::PrintToString(args));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto shown = nlohmann::json::parse(run.out);
    // The count is of the whole file and stays at two teams under --team 1, while the records
    // listed shrink to one team.
    EXPECT_EQ(shown["recordCount"], 2 * kSlotsPerTeam);
    EXPECT_EQ(shown["records"].size(), c.records);
    EXPECT_EQ(shown["trailingBytes"], c.tail.size());
    // For two.ros this asks for an empty array and a count of 0, so the tail must be present even
    // when there is nothing in it.
    EXPECT_EQ(shown["tail"], c.tail);
  }
}

}  // namespace
}  // namespace qvr::examine
