// Comparing two league files record by record: every changed byte is found under the field
// that holds it, records pair up by their places, the bytes after the last whole record are
// compared too, and files that cannot be compared are refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fixtures.h"
#include "examine/diff.h"
#include "examine/league_file.h"
#include "examine/output.h"
#include "examine_fixtures.h"

namespace qvr::examine {
namespace {

using test::FormatField;
using test::LinesOf;
using test::Reading;

// Works out the decimal text expected for a number field straight from the record's bytes, without
// the code under test, so that a decoding mistake there cannot hide here. A signed field must be
// narrower than 8 bytes, because the sign step shifts a 64-bit one by the field's full width.
std::string Number(const FormatField& f, const std::vector<uint8_t>& bytes) {
  uint64_t value = 0;
  // The lowest byte is stored first, so the loop starts at the highest one: bytes 34 12 give 0x12,
  // then 0x1234, which is 4660. Testing `i` before the decrement lets the unsigned index reach 0
  // and stop without wrapping.
  for (size_t i = f.size; i-- > 0;) value = value << 8 | bytes[f.offset + i];
  // A set top bit means a negative value, two to the power of the field's bits too high: the
  // single byte FE reads as 254, its top bit is set, and 254 - 256 gives -2.
  if (f.reading == Reading::Signed && value >> (8 * f.size - 1))
    return std::to_string(static_cast<int64_t>(value) - (int64_t{1} << (8 * f.size)));
  return std::to_string(value);
}

// Compares two files held in memory and returns the report as one string, so the tests below can
// check its lines without running the command. Without `teams`, a roster place is told by number
// alone, as in "Team 2, slot 1".
std::string DiffText(const LeagueFile& before, const LeagueFile& after,
                     const std::optional<std::vector<TeamLabel>>& teams = std::nullopt) {
  CapturedOutput out;
  WriteDiffText(before, after, Compare(before, after), teams, out.output);
  return out.text;
}

// One byte changed anywhere in a record is found, under the field whose bytes it is, or by its
// offset when no field covers it; nothing else is reported.
TEST(Diff, FindsASingleChangedByteInEveryFieldAndEveryUncoveredByte) {
  for (const RecordKind kind : {RecordKind::Roster, RecordKind::Database, RecordKind::Team}) {
    const std::vector<FormatField> format = test::FormatFields(kind);
    const size_t size = LayoutOf(kind).size;
    const std::vector<uint8_t> old = test::DistinctRecord(size);
    std::vector<uint8_t> other = test::DistinctRecord(size);
    // Flipping a bit in every byte makes this record differ from `old` at every offset, while the
    // changed record differs from `old` at a single one. The pairing therefore has no reason to
    // match the wrong two.
    for (uint8_t& b : other) b = static_cast<uint8_t>(b ^ 0x40);  // a second, unchanged record
    for (size_t k = 0; k < size; ++k) {
      SCOPED_TRACE(LayoutOf(kind).noun + " byte " + std::to_string(k));
      std::vector<uint8_t> changed = old;
      // Flipping the lowest bit is sure to give a different value, whatever the byte held; storing
      // a fixed value could leave it as it was.
      changed[k] ^= 0x01;
      std::vector<uint8_t> bytesBefore = old, bytesAfter = changed;
      bytesBefore.insert(bytesBefore.end(), other.begin(), other.end());
      bytesAfter.insert(bytesAfter.end(), other.begin(), other.end());
      const LeagueFile before{"a", kind, bytesBefore};
      const LeagueFile after{"b", kind, bytesAfter};
      const Comparison c = Compare(before, after);
      // An assertion that stops the test, since the lines below read element 0.
      ASSERT_EQ(c.differences.size(), 1u);
      EXPECT_EQ(c.changed, 1u);
      EXPECT_EQ(c.same, 1u);
      const RecordDifference& d = c.differences[0];
      EXPECT_EQ(d.oldIndex, 0u);
      EXPECT_EQ(d.newIndex, 0u);

      // A field owns the half-open range from its offset up to, but not including, offset plus
      // size. A field at 10 of size 2 owns bytes 10 and 11, and byte 12 belongs to whatever comes
      // next.
      const auto owner = std::find_if(format.begin(), format.end(),
                                      [&](const FormatField& f) { return k >= f.offset && k < f.offset + f.size; });
      const std::vector<std::string> lines = LinesOf(DiffText(before, after));
      ASSERT_GE(lines.size(), 3u);  // the record, its change, the summary
      if (owner == format.end()) {
        EXPECT_TRUE(d.fields.empty());
        // Bytes outside the fields are reported as half-open ranges, so one changed byte at 66 is
        // the pair 66, 67.
        EXPECT_EQ(d.bytes, (std::vector<std::pair<size_t, size_t>>{{k, k + 1}}));
        char hex[32];
        std::snprintf(hex, sizeof hex, "%02X -> %02X", old[k], changed[k]);
        EXPECT_EQ(lines[1], "  Byte " + std::to_string(k) + ": " + hex);
      } else {
        ASSERT_EQ(d.fields.size(), 1u);
        // `d.fields` holds positions in the layout's field table, not names, so the name has to be
        // looked up through the layout of the same kind.
        EXPECT_EQ(LayoutOf(kind).fields[d.fields[0]].name, owner->name);
        EXPECT_TRUE(d.bytes.empty());
        // Numbers are checked with both values, worked out by `Number`. For text and raw bytes
        // only the start of the line is compared, up to the colon after the field's name; how
        // padding in text is shown has its own test further down.
        if (owner->reading == Reading::Unsigned || owner->reading == Reading::Signed)
          EXPECT_EQ(lines[1], "  " + owner->name + ": " + Number(*owner, old) + " -> " + Number(*owner, changed));
        else
          EXPECT_EQ(lines[1].rfind("  " + owner->name + ": ", 0), 0u) << lines[1];
      }
      // The second record is what counts as "1 record the same", which also pins the singular
      // wording.
      EXPECT_EQ(lines.back(), "1 changed, 0 added, 0 removed; 1 record the same.");
    }
  }
}

TEST(Diff, NamesThePlaceOfARosterSlotAndAGoaliesStatisticsByTheirGoalieNames) {
  test::ScratchFolder dir;
  std::vector<TRosPlayer> before(2 * kSlotsPerTeam, test::EmptySlot());
  // Index 52 is the third slot of the second team: 52 / 50 is 1 and 52 % 50 is 2, and both are
  // shown counting from 1.
  before[kSlotsPerTeam + 2] = test::Player("Ola Berg", kGoalie, 30);
  std::vector<TRosPlayer> after = before;
  after[kSlotsPerTeam + 2].Goals = 9;
  after[kSlotsPerTeam + 2].Age = 31;
  test::WriteRecords(dir / "a.ros", before);
  test::WriteRecords(dir / "b.ros", after);
  // The team file shares its folder and base name with a.ros, and the expected title takes "Lynx"
  // from it. No such file is written for b.ros.
  test::WriteRecords(dir / "a.tms", std::vector{test::Team("Hawks", "HAW"), test::Team("Lynx", "LYN")});
  const test::QvrRun run = test::RunQvrHere({"diff", dir / "a.ros", dir / "b.ros"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Goals is set before Age above, yet Age is expected first: the lines follow the order of the
  // fields in the record. Of the 100 slots one changed, which leaves 99. The status stays 0
  // despite the change because `--exit-code` is not given.
  EXPECT_EQ(LinesOf(run.out), (std::vector<std::string>{
                                  "Team 2 Lynx, slot 3: Ola Berg",
                                  "  Age: 30 -> 31",
                                  "  Goals (GoaliePim): 54 -> 9",
                                  "1 changed, 0 added, 0 removed; 99 records the same.",
                              }));
}

TEST(Diff, AFileAgainstItselfIsTheSameWhateverItHolds) {
  test::ScratchFolder dir;
  test::WriteRecords(dir / "league.ros", std::vector{test::Player("Ola Berg"), test::EmptySlot()});
  // Two identical empty records in a database check that duplicates still pair off one to one and
  // are not told as added or removed.
  test::WriteRecords(dir / "league.drs", std::vector{test::DrsRecord(test::Player("A")), test::DrsRecord(test::EmptySlot()),
                                                    test::DrsRecord(test::EmptySlot())});
  // No records at all gives an empty file, which must still be read and compared as a file of 0
  // records.
  test::WriteRecords(dir / "league.tms", std::vector<TTmsTeam>{});
  const struct {
    std::string file;
    std::string summary;
  } cases[] = {
      {"league.ros", "The files are the same: 2 records."},
      {"league.drs", "The files are the same: 3 records."},
      {"league.tms", "The files are the same: 0 records."},
  };
  for (const auto& c : cases) {
    // The empty string stands for a run without the option. It is left out of the arguments below,
    // as passing it on would hand the command an empty argument.
    for (const char* exitCode : {"", "--exit-code"}) {
      std::vector<std::string> args = {"diff", dir / c.file, dir / c.file};
      if (*exitCode) args.push_back(exitCode);
      const test::QvrRun run = test::RunQvrHere(args);
      EXPECT_EQ(run.status, 0) << c.file << run.err;
      EXPECT_EQ(run.out, c.summary + "\n") << c.file;
    }
  }
}

// A database loses records from anywhere and gains them at the end: a removed record must not
// make every later one look changed, also when every record changed besides.
TEST(Diff, DatabaseRecordsPairByWhatTheyHoldNotByTheirPlace) {
  // Builds the raw bytes of one database record. The name and the age are the only things that
  // vary, so each expected line in the cases can be traced to one of them.
  const auto record = [](const std::string& name, uint8_t age) {
    const TDrsPlayer d = test::DrsRecord(test::Player(name, 0, age));
    const auto* p = reinterpret_cast<const uint8_t*>(&d);
    return std::vector<uint8_t>(p, p + sizeof d);
  };
  const auto file = [](const std::string& path, const std::vector<std::vector<uint8_t>>& records) {
    LeagueFile f{path, RecordKind::Database, {}};
    for (const auto& r : records) f.bytes.insert(f.bytes.end(), r.begin(), r.end());
    return f;
  };
  // In the first case B is gone, so old record 4, D, is now at 3 and must pair with it although
  // its age changed too; A, C and E are the 3 that stay the same. In the second no record is left
  // unchanged to align by, and C and D must still find their partners. In the third the extra A
  // equals the first record, and it is the last one that counts as added. Changed and removed
  // records are numbered by their old place, added ones by their new place.
  const struct {
    std::vector<std::vector<uint8_t>> before, after;
    std::vector<std::string> lines;
  } cases[] = {
      {{record("A", 20), record("B", 20), record("C", 20), record("D", 20), record("E", 20)},
       {record("A", 20), record("C", 20), record("D", 21), record("E", 20), record("F", 20)},
       {"Record 2: removed B", "Record 4 (now 3): D", "  Player.Age: 20 -> 21", "Record 5: added F",
        "1 changed, 1 added, 1 removed; 3 records the same."}},
      {{record("A", 20), record("B", 20), record("C", 20), record("D", 20)},
       {record("A", 21), record("C", 21), record("D", 21)},
       {"Record 1: A", "  Player.Age: 20 -> 21", "Record 2: removed B", "Record 3 (now 2): C", "  Player.Age: 20 -> 21",
        "Record 4 (now 3): D", "  Player.Age: 20 -> 21", "3 changed, 0 added, 1 removed; 0 records the same."}},
      {{record("A", 20), record("B", 20)},
       {record("A", 20), record("B", 20), record("A", 20)},
       {"Record 3: added A", "0 changed, 1 added, 0 removed; 2 records the same."}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinesOf(DiffText(file("a.drs", c.before), file("b.drs", c.after))), c.lines);
  }
}

TEST(Diff, RosterSlotsKeepTheirPlacesAndTeamsOnlyOneFileHasAreAddedOrRemoved) {
  // Fills whole teams with a player in the first slot of each and empty slots behind him. The
  // player is named after his index in the file, so the first of team 2 is P50.
  const auto roster = [](size_t teams) {
    LeagueFile f{"a.ros", RecordKind::Roster, {}};
    for (size_t slot = 0; slot < teams * kSlotsPerTeam; ++slot) {
      const TRosPlayer p = slot % kSlotsPerTeam == 0 ? test::Player("P" + std::to_string(slot)) : test::EmptySlot();
      const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
      f.bytes.insert(f.bytes.end(), bytes, bytes + sizeof p);
    }
    return f;
  };
  const std::vector<std::string> removed = LinesOf(DiffText(roster(2), roster(1)));
  // One line for each of the 50 slots of the lost team, empty ones included, and the summary.
  ASSERT_EQ(removed.size(), kSlotsPerTeam + 1);
  EXPECT_EQ(removed[0], "Team 2, slot 1: removed P50");
  EXPECT_EQ(removed[1], "Team 2, slot 2: removed (empty slot)");
  EXPECT_EQ(removed.back(), "0 changed, 0 added, 50 removed; 50 records the same.");
  // The same two files the other way round: what was removed must now be added, under the same
  // place.
  const std::vector<std::string> added = LinesOf(DiffText(roster(1), roster(2)));
  EXPECT_EQ(added[0], "Team 2, slot 1: added P50");
}

TEST(Diff, TextThatDiffersOnlyInPaddingShowsEveryStoredByte) {
  // The fixture pads the 22-byte name with spaces: 3 letters and 19 spaces. Its copy holds zeros
  // in those 19 bytes, so the names read alike and differ only in how they are stored.
  TRosPlayer spaces = test::Player("Ola");
  TRosPlayer zeros = spaces;
  std::memset(zeros.Name + 3, 0, sizeof zeros.Name - 3);
  const auto file = [](const TRosPlayer& p) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
    return LeagueFile{"x.ros", RecordKind::Roster, std::vector<uint8_t>(bytes, bytes + sizeof p)};
  };
  const std::vector<std::string> lines = LinesOf(DiffText(file(spaces), file(zeros)));
  ASSERT_EQ(lines.size(), 3u);
  // Each zero byte is shown as the four characters of its escape. If the padding were trimmed, the
  // line would say that "Ola" became "Ola" and explain nothing.
  std::string padded = "Ola";
  for (int i = 0; i < 19; ++i) padded += "\\x00";
  EXPECT_EQ(lines[1], "  Name: \"Ola" + std::string(19, ' ') + "\" -> \"" + padded + "\"");
}

TEST(Diff, JsonNamesEachChangedFieldAndEachChangedUncoveredByte) {
  test::ScratchFolder dir;
  TTmsTeam team = test::Team("Hawks", "HAW");
  TTmsTeam renamed = team;
  // Copies the seven letters without a closing zero. The name ends properly because the bytes
  // behind them are still the padding that followed "Hawks".
  std::memcpy(renamed.TeamName, "Falcons", 7);
  // The array starts at offset 64, so its element 2 is byte 66 of the record, the offset expected
  // in the JSON below. No field covers it, so it must be listed under "bytes" and not under
  // "fields".
  renamed.Reserved64[2] = 7;
  test::WriteRecords(dir / "a.tms", std::vector{team, team});
  // One team against two: the first pair differs by the edits above, and the second team has no
  // partner and is removed. That is why the summary counts no record as the same.
  test::WriteRecords(dir / "b.tms", std::vector{renamed});
  const test::QvrRun run = test::RunQvrHere({"diff", dir / "a.tms", dir / "b.tms", "--json", "--exit-code"});
  EXPECT_EQ(run.status, 1) << run.err;
  const auto shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["same"], false);
  EXPECT_EQ(shown["summary"], nlohmann::json::parse(R"({"changed":1,"added":0,"removed":1,"same":0})"));
  ASSERT_EQ(shown["records"].size(), 2u);
  const auto& changed = shown["records"][0];
  EXPECT_EQ(changed["change"], "changed");
  EXPECT_EQ(changed["team"], 1);
  EXPECT_EQ(changed["fields"], nlohmann::json::parse(R"({"TeamName":{"old":"Hawks","new":"Falcons"}})"));
  EXPECT_EQ(changed["bytes"], nlohmann::json::parse(R"([{"offset":66,"old":[0],"new":[7]}])"));
  const auto& removed = shown["records"][1];
  EXPECT_EQ(removed["change"], "removed");
  EXPECT_EQ(removed["team"], 2);
  // A removed record has no counterpart to compare with, so its own fields are given under
  // "record".
  EXPECT_EQ(removed["record"]["TeamAbbrev"], "HAW");
}

TEST(Diff, RefusesFilesOfTwoKindsAndFilesItCannotRead) {
  test::ScratchFolder dir;
  const TRosPlayer p = test::Player("Ola Berg");
  test::WriteRecords(dir / "a.ros", std::vector{p, p});
  test::WriteRecords(dir / "a.drs", std::vector{test::DrsRecord(p)});
  // The file exists, though empty, so the refusal must come from its extension and not from a
  // missing file.
  test::WriteBytes(dir / "a.txt", {});
  // Status 2 is for files that cannot be compared because of their kind, status 1 for a file that
  // is not there. With `--exit-code` status 1 also means that the files differ, so the empty
  // output and the error line are what tell the two apart.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string lastError;  // empty: only that standard error says why
  } cases[] = {
      {{"diff", dir / "a.ros", dir / "a.drs"}, 2, ""},
      {{"diff", dir / "a.ros", dir / "a.txt"}, 2, ""},
      {{"diff", dir / "a.ros", dir / "missing.ros"}, 1, "File not found."},
      {{"diff", dir / "missing.ros", dir / "a.ros", "--exit-code"}, 1, "File not found."},
  };
  for (const auto& c : cases) {
    const test::QvrRun run = test::RunQvrHere(c.args);
    EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
    EXPECT_EQ(run.out, "") << testing::PrintToString(c.args);
    EXPECT_FALSE(run.err.empty());
    if (!c.lastError.empty()) {
      EXPECT_EQ(run.LastErrorLine(), c.lastError);
    }
  }
  // The table leaves the wording for mixed kinds open; this checks that the message says which
  // kind a file was taken for.
  const test::QvrRun mixed = test::RunQvrHere({"diff", dir / "a.ros", dir / "a.drs"});
  EXPECT_NE(mixed.err.find("is a roster while"), std::string::npos) << mixed.err;
}

// Every rewrite keeps the bytes after the last whole record, so they are part of what a file
// holds: equal ones are mentioned, and changed ones are told and make the files differ, also
// when every record is the same.
TEST(Diff, ComparesTheBytesAfterTheLastWholeRecord) {
  const TRosPlayer ola = test::Player("Ola Berg", 0, 30);
  TRosPlayer older = ola;
  older.Age = 31;
  const std::vector<char> olaBytes = test::Bytes(ola);
  // None of these bytes is zero, because a string built from a literal would end at the first one.
  const std::string five = "\x01\x02\x03\x04\x05";
  const std::string fiveOther = "\x01\x02\x03\x04\x06";
  const std::string recordStart(olaBytes.begin(), olaBytes.begin() + 5);
  // Lays the records end to end and puts the tail straight behind them. A tail must be shorter
  // than one record, or part of it would count as a record.
  const auto file = [](const std::vector<TRosPlayer>& players, const std::string& tail) {
    LeagueFile f{"x.ros", RecordKind::Roster, {}};
    for (const TRosPlayer& p : players) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
      f.bytes.insert(f.bytes.end(), bytes, bytes + sizeof p);
    }
    f.bytes.insert(f.bytes.end(), tail.begin(), tail.end());
    return f;
  };
  // A plain char may be signed, and a byte of 0x80 or more would then enter the list as a negative
  // number; the cast keeps it between 0 and 255.
  const auto bytesJson = [](const std::string& bytes) {
    nlohmann::json list = nlohmann::json::array();
    for (const char b : bytes) list.push_back(static_cast<uint8_t>(b));
    return list;
  };
  // The line about the tail comes after the records and before the summary. The summary counts
  // whole records alone, so it can read "0 changed" while `differ` is true.
  const struct {
    std::vector<TRosPlayer> before, after;
    std::string tailBefore, tailAfter;
    bool differ;
    std::vector<std::string> lines;
  } cases[] = {
      {{ola, ola}, {ola, ola}, five, five, false,
       {"Both files end in the same 5 bytes that make no whole record.", "The files are the same: 2 records."}},
      {{ola}, {ola}, "x", "x", false,
       {"Both files end in the same byte that makes no whole record.", "The files are the same: 1 record."}},
      {{ola, ola}, {ola, ola}, five, "", true,
       {"The bytes after the last whole record: 5 -> 0", "0 changed, 0 added, 0 removed; 2 records the same."}},
      {{ola}, {ola}, "", "xyz", true,
       {"The bytes after the last whole record: 0 -> 3", "0 changed, 0 added, 0 removed; 1 record the same."}},
      {{ola}, {ola}, five, fiveOther, true,
       {"The bytes after the last whole record: 5 -> 5, their content changed",
        "0 changed, 0 added, 0 removed; 1 record the same."}},
      {{ola}, {older}, five, five, true,
       {"Team 1, slot 1: Ola Berg", "  Age: 30 -> 31", "Both files end in the same 5 bytes that make no whole record.",
        "1 changed, 0 added, 0 removed; 0 records the same."}},
      // The start of a record that a later write completed.
      {{ola}, {ola, ola}, recordStart, "", true,
       {"Team 1, slot 2: added Ola Berg", "The bytes after the last whole record: 5 -> 0",
        "0 changed, 1 added, 0 removed; 1 record the same."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lines));
    const LeagueFile before = file(c.before, c.tailBefore);
    const LeagueFile after = file(c.after, c.tailAfter);
    const Comparison comparison = Compare(before, after);
    // `Same` has to take in the tail as well as the records: with five bytes against none, both
    // records match and the files still differ.
    EXPECT_EQ(comparison.Same(), !c.differ);
    EXPECT_EQ(LinesOf(DiffText(before, after)), c.lines);
    CapturedOutput json;
    WriteDiffJson(before, after, comparison, json.output);
    const auto shown = nlohmann::json::parse(json.text);
    EXPECT_EQ(shown["same"], !c.differ);
    // Comparing the whole object also fails on a key too many. Its "same" speaks of the tail
    // alone: where only Ola's age changed it is true, while the "same" of the whole file is false.
    EXPECT_EQ(shown["tail"], (nlohmann::json{{"same", c.tailBefore == c.tailAfter},
                                             {"oldTrailingBytes", c.tailBefore.size()},
                                             {"newTrailingBytes", c.tailAfter.size()},
                                             {"old", bytesJson(c.tailBefore)},
                                             {"new", bytesJson(c.tailAfter)}}));
  }
}

// The command reads such files as they are and gives status 1 for bytes that differ only there.
TEST(Diff, FilesWithBytesAfterTheirLastRecordAreComparedByTheCommand) {
  test::ScratchFolder dir;
  const TRosPlayer p = test::Player("Ola Berg");
  test::WriteRecords(dir / "a.ros", std::vector{p, p});
  std::vector<char> partial = test::ReadBytes(dir / "a.ros");
  // Growing the vector appends five zero bytes, too few for a record, so the file still holds two
  // whole records.
  partial.resize(partial.size() + 5);
  test::WriteBytes(dir / "partial.ros", partial);
  test::WriteBytes(dir / "copy.ros", partial);
  // The first two cases differ in the same five bytes; the second leaves out `--exit-code` and so
  // ends with 0. The third gives the option for two equal files, where it must not raise the
  // status.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string tailLine;
  } cases[] = {
      {{"diff", dir / "a.ros", dir / "partial.ros", "--exit-code"}, 1, "The bytes after the last whole record: 0 -> 5"},
      {{"diff", dir / "partial.ros", dir / "a.ros"}, 0, "The bytes after the last whole record: 5 -> 0"},
      {{"diff", dir / "partial.ros", dir / "copy.ros", "--exit-code"}, 0,
       "Both files end in the same 5 bytes that make no whole record."},
  };
  for (const auto& c : cases) {
    const test::QvrRun run = test::RunQvrHere(c.args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = LinesOf(run.out);
    // The tail's line and the summary, with nothing about the records, since both of them match.
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0], c.tailLine);
  }
}

TEST(Diff, DifferencesGiveStatusOneOnlyWithExitCode) {
  test::ScratchFolder dir;
  test::WriteRecords(dir / "a.ros", std::vector{test::Player("Ola Berg", 0, 30)});
  test::WriteRecords(dir / "b.ros", std::vector{test::Player("Ola Berg", 0, 31)});
  const test::QvrRun plain = test::RunQvrHere({"diff", dir / "a.ros", dir / "b.ros"});
  const test::QvrRun exitCode = test::RunQvrHere({"diff", dir / "a.ros", dir / "b.ros", "--exit-code"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(exitCode.status, 1);
  // The option may change the status but not a character of the report, so a script can add it
  // without parsing anything new.
  EXPECT_EQ(plain.out, exitCode.out);
  EXPECT_EQ(exitCode.err, "");
  EXPECT_NE(plain.out.find("  Age: 30 -> 31\n"), std::string::npos) << plain.out;
}

}  // namespace
}  // namespace qvr::examine
