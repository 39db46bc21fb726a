// The database clean-ups, the merge and the skill changes, byte for byte.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "data/file_error.h"
#include "data/record_file.h"
#include "ops/cleanup.h"
#include "ops/merge.h"
#include "ops/skills.h"
#include "operation_fixtures.h"

namespace qvr {
namespace {

using test::DrsRecord;
using test::FileOf;
using test::Player;
using test::ScratchFolder;

// A record whose player slot is empty. The used flag is set separately because a record can be
// empty and still be flagged 0xFFFF, and one case below needs exactly that.
TDrsPlayer EmptyRecord(uint16_t usedFlag = 0) { return DrsRecord(test::EmptySlot(), usedFlag); }

// Appends `tail` filler bytes that don't make up a whole record. The tails used here run from 0 to
// 87 bytes, always less than the 88 bytes of one database record, so they can't be read as a
// further player.
std::vector<char> WithTail(std::vector<char> bytes, size_t tail) {
  bytes.insert(bytes.end(), tail, 'x');
  return bytes;
}

// --- Remove used, zero statistics ---------------------------------------------------------

// A clean-up run one way or the other on `path`: it gives the number of records it counted
// before it rewrote, and tells `handled` after each record.
using CleanUpRun = std::function<size_t(const std::string& path, const std::function<void()>& handled)>;
// Both ways of cleaning up are held to the same expectations, so the tests loop over this table
// instead of being written twice. A further implementation is covered by adding a row.
struct CleanUpWay {
  const char* name;
  CleanUpRun removeUsed, zeroStats;
};

const CleanUpWay kCleanUpWays[] = {
    {"working copy",
     [](const std::string& path, const std::function<void()>& handled) {
       // The copy still holds one entry for each record of the file, including the used and empty
       // ones, since the tests expect `records.size()` to equal the count before the clean-up. The
       // dropping happens in `RewriteDatabase`, which is why `handled` also runs for records that
       // are not written.
       const auto copy = LoadDatabaseWithoutUsedPlayers(path);
       RewriteDatabase(path, copy, KeepNothing(), handled);
       return copy.records.size();
     },
     [](const std::string& path, const std::function<void()>& handled) {
       const auto copy = LoadDatabaseWithZeroedStats(path);
       RewriteDatabase(path, copy, KeepNothing(), handled);
       return copy.records.size();
     }},
    {"streamed",
     [](const std::string& path, const std::function<void()>& handled) {
       StreamedCleanUp cleanUp(path, ClearUsedPlayer);
       // Taken before `Rewrite`, so it is the number of records in the old file and can be
       // compared with the size the working copy reports.
       const size_t count = static_cast<size_t>(cleanUp.count());
       cleanUp.Rewrite(KeepNothing(), handled);
       return count;
     },
     [](const std::string& path, const std::function<void()>& handled) {
       StreamedCleanUp cleanUp(path, ZeroPlayerStats);
       const size_t count = static_cast<size_t>(cleanUp.count());
       cleanUp.Rewrite(KeepNothing(), handled);
       return count;
     }},
};

TEST(RemoveUsedPlayers, KeepsExactlyTheRecordsNeitherUsedNorEmptyInTheirOrder) {
  // 0xFFFF alone marks a used player. The flags 1 and 0xFFFE are there to catch a check that tests
  // for non-zero or for only some of the bits.
  const TDrsPlayer a = DrsRecord(Player("A")), b = DrsRecord(Player("B")), one = DrsRecord(Player("C"), 1),
                   d = DrsRecord(Player("D"), 0xFFFE), used = DrsRecord(Player("U"), 0xFFFF);
  using Records = std::vector<TDrsPlayer>;
  // Enough records to fill the reader many times over, records across the edges of its pieces.
  Records many, manyKept;
  // The used test comes first, so an index that meets both conditions gives a used record: 37
  // leaves 2 when divided by 5 and 4 when divided by 11. Of the 9000 records 1800 are used, 655
  // are empty and 6545 are kept. The number in each kept name makes a lost, doubled or swapped
  // record show up in the byte comparison.
  for (int i = 0; i < 9000; ++i) {
    many.push_back(i % 5 == 2 ? used : i % 11 == 4 ? EmptyRecord() : DrsRecord(Player("M" + std::to_string(i))));
    if (!IsEmpty(many.back()) && many.back().UsedFlag != 0xFFFF) manyKept.push_back(many.back());
  }
  // `want` lists the records left after the clean-up. The tail is not part of it, because the same
  // number of filler bytes is expected behind the result as stood behind the input.
  const struct {
    const char* what;
    Records before;
    size_t tail;
    Records want;
  } cases[] = {
      {"used and empty records go", {a, used, EmptyRecord(), b, used}, 0, {a, b}},
      {"flags other than $FFFF count as neither", {one, used, d}, 0, {one, d}},
      {"a used record whose name was empty", {EmptyRecord(0xFFFF), a}, 0, {a}},
      {"nothing to remove: the same bytes", {a, b, one}, 0, {a, b, one}},
      {"only used players: an empty file", {used, used}, 0, {}},
      {"an empty file stays empty", {}, 0, {}},
      {"an incomplete tail stays at the end", {a, used}, 50, {a}},
      {"a large database", many, 3, manyKept},
  };
  for (const auto& way : kCleanUpWays) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(way.name) + ": " + c.what);
      ScratchFolder dir;
      const std::string drs = dir / "pool.drs";
      test::WriteBytes(drs, WithTail(FileOf(c.before), c.tail));
      int handled = 0;
      // The count is of whole records before anything is dropped: the first case returns 5
      // although 2 records remain, and the case with 50 tail bytes returns 2.
      EXPECT_EQ(way.removeUsed(drs, [&] { ++handled; }), c.before.size());
      EXPECT_EQ(handled, static_cast<int>(c.before.size()));  // written or dropped, each counts
      EXPECT_EQ(test::ReadBytes(drs), WithTail(FileOf(c.want), c.tail));
    }
  }
}

// Offsets in a database record: shirt number 25, condition 33, salary to the end of the season
// statistics 48..68.
TEST(ZeroDrsStats, ResetsExactlyTheContractAndSeasonBytes) {
  // One player carries the used flag, to show that zeroing statistics doesn't also remove used
  // players. Only the empty record may disappear.
  const std::vector<TDrsPlayer> before = {DrsRecord(Player("Skater", 1)), DrsRecord(Player("Goalie", 4), 0xFFFF),
                                          EmptyRecord(), DrsRecord(Player("Last", 3), 7)};
  for (const auto& way : kCleanUpWays) {
    SCOPED_TRACE(way.name);
    ScratchFolder dir;
    const std::string drs = dir / "pool.drs";
    test::WriteRecords(drs, before);
    // The callback passed here is an empty `std::function`, so a rewrite has to check it before
    // calling it. The count is 4, with the empty record included.
    EXPECT_EQ(way.zeroStats(drs, {}), before.size());

    const auto after = test::ReadRecords<TDrsPlayer>(drs);
    // This has to stop the test on failure, because the loop below indexes the three entries of
    // `kept` by the size of `after`.
    ASSERT_EQ(after.size(), 3u);  // the empty record is dropped; the used player stays
    const TDrsPlayer kept[] = {before[0], before[1], before[3]};
    for (size_t i = 0; i < after.size(); ++i) {
      const auto was = test::Bytes(kept[i]);
      const auto now = test::Bytes(after[i]);
      // Every byte is compared, so a write that goes one byte too far is caught as well: offsets
      // 47 and 69 must keep their old values while the 21 bytes between them become 0.
      for (size_t offset = 0; offset < 88; ++offset) {
        char want = was[offset];
        if (offset == 25) want = 10;
        if (offset == 33) want = 100;
        if (offset >= 48 && offset <= 68) want = 0;
        EXPECT_EQ(now[offset], want) << "record " << i << ", offset " << offset;
      }
    }
  }
}

// The failure has to come from loading or from the constructor, before any rewrite starts. A
// read-only file is refused at that point too, though its contents could still be read.
TEST(DatabaseCleanUp, AFileThatCannotBeReadIsLeftAsItWas) {
  ScratchFolder dir;
  EXPECT_EQ(test::FailureText([&] { LoadDatabaseWithZeroedStats(dir / "missing.drs"); }), "File not found");
  EXPECT_EQ(test::FailureText([&] { StreamedCleanUp(dir / "missing.drs", ZeroPlayerStats); }), "File not found");
  test::WriteRecords(dir / "locked.drs", std::vector{DrsRecord(Player("A"), 0xFFFF)});
  test::MakeReadOnly(dir / "locked.drs");
  EXPECT_EQ(test::FailureText([&] { LoadDatabaseWithoutUsedPlayers(dir / "locked.drs"); }), "File access denied");
  EXPECT_EQ(test::FailureText([&] { StreamedCleanUp(dir / "locked.drs", ClearUsedPlayer); }), "File access denied");
  EXPECT_EQ(test::ReadRecords<TDrsPlayer>(dir / "locked.drs").size(), 1u);
  // The folder listing shows that the failed attempts neither created `missing.drs` nor left a
  // temporary file.
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"locked.drs"});
}

// Made and never rewritten, as when the rewrite is not confirmed: nothing is written.
TEST(DatabaseCleanUp, AStreamedCleanUpNotRewrittenChangesNothing) {
  ScratchFolder dir;
  const std::vector<TDrsPlayer> pool = {DrsRecord(Player("A")), DrsRecord(Player("U"), 0xFFFF), EmptyRecord()};
  test::WriteRecords(dir / "pool.drs", pool);
  // The clean-up is a temporary object, destroyed at the end of this statement, so the two checks
  // below also cover what its destructor does. The count of 3 includes the used and the empty
  // record.
  EXPECT_EQ(StreamedCleanUp(dir / "pool.drs", ClearUsedPlayer).count(), 3u);
  EXPECT_EQ(test::ReadBytes(dir / "pool.drs"), FileOf(pool));
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"pool.drs"});
}

// --- Merge --------------------------------------------------------------------------------

TEST(MergeDrs, TheToFilesPlayersThenTheFromFilesWithoutEmptyRecords) {
  const TDrsPlayer a = DrsRecord(Player("A")), b = DrsRecord(Player("B")), c3 = DrsRecord(Player("C")),
                   used = DrsRecord(Player("U"), 0xFFFF);
  using Records = std::vector<TDrsPlayer>;
  // The two files have separate tails because they are treated differently. The 87 bytes after the
  // from-file are one short of a full record, the longest tail that must still be ignored.
  const struct {
    const char* what;
    Records to, from;
    size_t toTail, fromTail;
    Records want;
  } cases[] = {
      {"to-file first, both in their order", {a, EmptyRecord(), b}, {c3, EmptyRecord(), used}, 0, 0, {a, b, c3, used}},
      {"an empty from-file only drops the empty records", {EmptyRecord(), a, EmptyRecord()}, {}, 0, 0, {a}},
      {"into an empty to-file", {}, {b, EmptyRecord(), a}, 0, 0, {b, a}},
      {"duplicates are kept", {a, b}, {b, a}, 0, 0, {a, b, b, a}},
      {"the to-file's incomplete tail stays at its end; the from-file's is never read", {a}, {b}, 10, 87, {a, b}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    test::WriteBytes(dir / "to.drs", WithTail(FileOf(c.to), c.toTail));
    test::WriteBytes(dir / "from.drs", WithTail(FileOf(c.from), c.fromTail));
    const auto fromBefore = test::ReadBytes(dir / "from.drs");
    // The from-file is the first argument and the to-file, which is rewritten, the second.
    // Swapping them would change the wrong file.
    MergeDrs(dir / "from.drs", dir / "to.drs", KeepNothing());
    EXPECT_EQ(test::ReadBytes(dir / "to.drs"), WithTail(FileOf(c.want), c.toTail));
    EXPECT_EQ(test::ReadBytes(dir / "from.drs"), fromBefore);
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"from.drs", "to.drs"}));
  }
}

// With one file in both roles, its records must still be readable as the source while the result
// is being built. The empty record is dropped on both passes, so 3 records become 4, in the order
// A, B, A, B.
TEST(MergeDrs, TheSameFileTwiceHoldsEachPlayerTwice) {
  ScratchFolder dir;
  const std::vector<TDrsPlayer> pool = {DrsRecord(Player("A")), EmptyRecord(), DrsRecord(Player("B"), 0xFFFF)};
  test::WriteRecords(dir / "pool.drs", pool);
  MergeDrs(dir / "pool.drs", dir / "pool.drs", KeepNothing());
  EXPECT_EQ(test::ReadBytes(dir / "pool.drs"), FileOf(std::vector{pool[0], pool[2], pool[0], pool[2]}));
}

// No record is empty, so all 5000 must arrive. The T and F names differ from one another, which
// makes a mistake in order or at the join between the files visible.
TEST(MergeDrs, HoldsAnyNumberOfRecords) {
  ScratchFolder dir;
  std::vector<TDrsPlayer> to, from;
  for (int i = 0; i < 2500; ++i) to.push_back(DrsRecord(Player("T" + std::to_string(i))));
  for (int i = 0; i < 2500; ++i) from.push_back(DrsRecord(Player("F" + std::to_string(i))));
  test::WriteRecords(dir / "to.drs", to);
  test::WriteRecords(dir / "from.drs", from);
  MergeDrs(dir / "from.drs", dir / "to.drs", KeepNothing());
  auto want = to;
  want.insert(want.end(), from.begin(), from.end());
  EXPECT_EQ(test::ReadBytes(dir / "to.drs"), FileOf(want));
}

TEST(MergeDrs, AFileThatCannotBeOpenedLeavesTheToFileUnchanged) {
  const struct {
    const char* what;
    bool toExists, fromExists, toReadOnly, fromReadOnly, failRename;
    const char* want;
  } cases[] = {
      {"missing to-file", false, true, false, false, false, "File not found"},
      {"missing from-file", true, false, false, false, false, "File not found"},
      {"read-only to-file", true, true, true, false, false, "File access denied"},
      {"read-only from-file", true, true, false, true, false, "File access denied"},
      {"the new to-file cannot take the old one's place", true, true, false, false, true, "Disk full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    // The to-file includes an empty record, which a merge would drop, so even a partly successful
    // rewrite would change its bytes.
    if (c.toExists) test::WriteRecords(dir / "to.drs", std::vector{DrsRecord(Player("A")), EmptyRecord()});
    if (c.fromExists) test::WriteRecords(dir / "from.drs", std::vector{DrsRecord(Player("B"))});
    if (c.toReadOnly) test::MakeReadOnly(dir / "to.drs");
    if (c.fromReadOnly) test::MakeReadOnly(dir / "from.drs");
    const auto filesBefore = dir.Files();
    const auto toBefore = c.toExists ? test::ReadBytes(dir / "to.drs") : std::vector<char>{};
    // Returning 0 lets a system call go ahead. Only the rename is made to fail, so the merge gets
    // as far as having its new file ready and then has to remove it. The hook is set after the
    // files are prepared and cleared before they are read back, and it refers to `c`, so it must
    // not outlive this round of the loop.
    os::SetFaultHook([&](os::Call step, const std::string&) { return c.failRename && step == os::Call::Rename ? test::kDiskFull : 0; });
    EXPECT_EQ(test::FailureText([&] { MergeDrs(dir / "from.drs", dir / "to.drs", KeepNothing()); }), c.want);
    os::SetFaultHook({});
    if (c.toExists) {
      EXPECT_EQ(test::ReadBytes(dir / "to.drs"), toBefore);
    }
    EXPECT_EQ(dir.Files(), filesBefore);  // nothing created, no temporary file left
  }
}

// --- Skills -------------------------------------------------------------------------------

TRosPlayer WithSkill(TRosPlayer p, int skill, uint8_t value) {
  // `Skill` gives a reference to the stored byte, with numbers starting at 1. The player was
  // passed by value, so the caller's record is not touched.
  p.Skill(skill) = value;
  return p;
}

TEST(ModifySkills, ChangesOnlyTheChosenSkillOfNonEmptySlots) {
  // With `maxValue` 0 the amount is added and the result held between 0 and 255, so 250 + 10 gives
  // 255. In the rows marked fix, `maxValue` is a ceiling: 96 comes down to 95, while 10 is not
  // raised. The rows with `INT32_MAX` and `INT32_MIN` need a sum that doesn't overflow 32 bits.
  const struct {
    const char* what;
    int skill;
    int32_t amount, maxValue;
    uint8_t value, want;
  } cases[] = {
      {"Passing lowered by one", 8, -1, 0, 60, 59},
      {"raised by two", 1, 2, 0, 60, 62},
      {"an amount of 0 changes nothing", 13, 0, 0, 60, 60},
      {"0 lowered stays 0", 10, -1, 0, 0, 0},
      {"250 raised by 10 is 255", 11, 10, 0, 250, 255},
      {"a huge rise stops at 255", 3, INT32_MAX, 0, 1, 255},
      {"a huge fall stops at 0", 3, INT32_MIN, 0, 254, 0},
      {"fix: above the maximum comes down to it", 11, 95, 95, 96, 95},
      {"fix: the maximum itself stays", 11, 95, 95, 95, 95},
      {"fix: below the maximum stays", 11, 95, 95, 10, 10},
      {"fix: a maximum above 255 changes nothing", 2, 300, 300, 255, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    // The empty slot in the middle starts with the same skill value as its neighbours. It is not
    // adjusted in `want` below, so changing it would fail the comparison.
    const std::vector<TRosPlayer> before = {WithSkill(Player("A"), c.skill, c.value),
                                            WithSkill(test::EmptySlot(), c.skill, c.value),
                                            WithSkill(Player("B", 4), c.skill, c.value)};
    test::WriteRecords(dir / "league.ros", before);
    ModifySkills(dir / "league.ros", c.amount, c.skill, c.maxValue, KeepNothing());
    auto want = before;
    want[0].Skill(c.skill) = c.want;
    want[2].Skill(c.skill) = c.want;
    EXPECT_EQ(test::ReadBytes(dir / "league.ros"), FileOf(want));
  }
}

TEST(ModifySkills, EverySkillNumberIsItsOwnByte) {
  for (int skill = 1; skill <= kSkillCount; ++skill) {
    ScratchFolder dir;
    const TRosPlayer before = Player("A");
    test::WriteRecords(dir / "league.ros", std::vector{before});
    ModifySkills(dir / "league.ros", 1, skill, 0, KeepNothing());
    const auto after = test::Bytes(test::ReadRecords<TRosPlayer>(dir / "league.ros")[0]);
    auto want = test::Bytes(before);
    // Skill n is stored at byte 31 + n, so skill 1 is at 32 and skill 13 at 44. Comparing the
    // whole record also shows when a neighbouring byte was raised instead.
    ++want[static_cast<size_t>(31 + skill)];
    EXPECT_EQ(after, want) << "skill " << skill;
  }
}

TEST(ModifySkills, HoldsAnyNumberOfSlotsAndFailsOnAMissingRoster) {
  ScratchFolder dir;
  std::vector<TRosPlayer> slots(3500, WithSkill(Player("A"), 5, 40));
  test::WriteRecords(dir / "league.ros", slots);
  ModifySkills(dir / "league.ros", 5, 5, 0, KeepNothing());
  const auto after = test::ReadRecords<TRosPlayer>(dir / "league.ros");
  // Stops the test if the size is wrong, since `back()` on an empty vector is undefined. The last
  // slot is the one checked, 40 + 5 = 45, because it would be missed if the work ended early.
  ASSERT_EQ(after.size(), 3500u);
  EXPECT_EQ(after.back().Skill(5), 45);
  EXPECT_EQ(test::FailureText([&] { ModifySkills(dir / "other.drs", 1, 3, 0, KeepNothing()); }), "File not found");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.ros"});
}

TEST(SkillIndexOf, NumbersFieldNamesAndCaptionsInAnyCase) {
  // Numbers count only from 1 to 13. Words must match in full apart from case, so a trailing space
  // is enough to fail, and both spellings, Defense and defence, lead to skill 10.
  const struct { const char* word; std::optional<int> want; } cases[] = {
      {"1", 1},          {"13", 13},          {"3", 3},           {"0", std::nullopt},        {"14", std::nullopt},
      {"-1", std::nullopt}, {"Passing", 8},   {"PASSING", 8},      {"PuckControl", 9},         {"puckcontrol", 9},
      {"Defense", 10},   {"defence", 10},     {"leadership", 13},  {"Strength ", std::nullopt}, {"", std::nullopt},
      {"ExtraRating", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SkillIndexOf(c.word), c.want) << c.word;
}

}  // namespace
}  // namespace qvr
