// The roster operations byte for byte: conversion to a database, holdouts, dump overage.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "data/file_error.h"
#include "data/record_file.h"
#include "ops/conversion.h"
#include "ops/holdouts.h"
#include "ops/overage.h"
#include "operation_fixtures.h"

namespace qvr {
namespace {

using test::FileOf;
using test::Player;
using test::ScratchFolder;

// A league folder with a roster of `slots` and a team file of `teams` teams; either can be left out.
struct League {
  // Declared before the two paths, since members are initialised in declaration order and both
  // paths are built from it.
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  std::string tms = dir / "league.tms";

  // A missing file and an empty one are different cases: nullopt writes no file at all, while zero
  // teams still calls WriteTeams. The tail is appended after the last whole record and only when
  // there is a roster, so tailBytes has no effect without slots.
  League(std::optional<size_t> teams, const std::optional<std::vector<TRosPlayer>>& slots, size_t tailBytes = 0) {
    if (teams) test::WriteTeams(tms, *teams);
    if (slots) {
      auto bytes = FileOf(*slots);
      bytes.insert(bytes.end(), tailBytes, 'x');
      test::WriteBytes(ros, bytes);
    }
  }
  std::string Out(const std::string& name) const { return dir / name; }
};

// The count is capped at the vector's size, so asking for more slots than there are gives them all
// rather than running past the end.
std::vector<TRosPlayer> Prefix(const std::vector<TRosPlayer>& slots, size_t count) {
  return {slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(std::min(count, slots.size()))};
}

// Every non-empty slot as an unassigned database record, in order.
std::vector<TDrsPlayer> NonEmptyAsDatabase(const std::vector<TRosPlayer>& slots) {
  std::vector<TDrsPlayer> records;
  // A slot counts as empty by the first byte of its name alone; the other fields of such a slot
  // may well hold values.
  for (const TRosPlayer& p : slots)
    if (p.Name[0] != 0) records.push_back(test::DrsRecord(p, 0));
  return records;
}

// Seam hook for one test.
using test::SeamGuard;

// --- ROS -> DRS ---------------------------------------------------------------------------

TEST(RosToDrs, WritesTheNonEmptySlotsOfTheTeamsInRosterOrder) {
  // Fifty slots are exactly one team's. With none of them filled, the conversion must still
  // succeed and write a database of no records.
  std::vector<TRosPlayer> allEmpty(50, test::EmptySlot());
  const struct {
    const char* what;
    // Fifty slots belong to each team, so 1 team with 120 slots converts only slots 0 to 49. The
    // last case needs 256 * 50 = 12800 slots: a team count held in one byte would wrap to 0 there
    // and convert nobody.
    size_t teams;
    std::vector<TRosPlayer> slots;
    size_t tailBytes;
  } cases[] = {
      {"two teams", 2, test::Slots(100), 0},
      {"a team file without records", 0, test::Slots(100), 0},
      {"slots beyond the teams' are not read", 1, test::Slots(120), 0},
      {"every slot empty", 1, allEmpty, 0},
      {"an incomplete tail is never read", 2, test::Slots(100), 40},
      {"more teams than a byte counts", 256, test::Slots(256 * 50), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    League league(c.teams, c.slots, c.tailBytes);
    // Taken before the conversion, to show below that the roster is only read.
    const auto rosterBefore = test::ReadBytes(league.ros);
    RosToDrs(league.ros, league.Out("new.drs"), KeepNothing());
    // The limit of teams * 50 applies before empty slots are dropped. An empty slot therefore uses
    // up one of its team's places and does not pull in a player from beyond the teams' slots.
    EXPECT_EQ(test::ReadBytes(league.Out("new.drs")), FileOf(NonEmptyAsDatabase(Prefix(c.slots, c.teams * 50))));
    EXPECT_EQ(test::ReadBytes(league.ros), rosterBefore);
  }
}

TEST(RosToDrs, ARecordIsTwoZeroBytesAndTheRosterSlotUnchanged) {
  League league(1, test::Slots(50));
  RosToDrs(league.ros, league.Out("new.drs"), KeepNothing());
  const auto roster = test::ReadBytes(league.ros);
  const auto database = test::ReadBytes(league.Out("new.drs"));
  // One database record is 2 + 86 = 88 bytes. This has to be an ASSERT, because the lines below
  // index and iterate into the buffer.
  ASSERT_GE(database.size(), 88u);
  EXPECT_EQ(database[0], 0);
  EXPECT_EQ(database[1], 0);
  EXPECT_TRUE(std::equal(roster.begin(), roster.begin() + 86, database.begin() + 2));
}

// A failure leaves the earlier output of that name, or none: never the players converted so far.
TEST(RosToDrs, AFailureLeavesTheEarlierOutputOrNone) {
  // Three bytes are no whole number of 88-byte records, so this content can't be mistaken for
  // converted players.
  const std::vector<char> old{'o', 'l', 'd'};
  const struct {
    const char* what;
    std::optional<size_t> teams;
    // An absent value means no roster file, which must fail differently from a short one. With 2
    // teams, 99 slots and a 40-byte tail the file has 99 * 86 + 40 = 8554 bytes where 8600 are
    // needed, so the tail must not pass for the hundredth record.
    std::optional<size_t> slots;
    size_t tailBytes;
    bool readOnlyRoster, oldOutput, readOnlyOutput;
    const char* want;
  } cases[] = {
      {"missing roster", 1, std::nullopt, 0, false, false, false, "File not found"},
      {"missing roster, the old output untouched", 1, std::nullopt, 0, false, true, false, "File not found"},
      {"read-only roster", 1, 50, 0, true, true, false, "File access denied"},
      {"missing team file", std::nullopt, 50, 0, false, true, false, "File not found"},
      {"roster shorter than the teams' slots", 2, 70, 0, false, false, false, "Read beyond end of file"},
      {"one record short, with a tail", 2, 99, 40, false, true, false, "Read beyond end of file"},
      {"read-only output", 1, 50, 0, false, true, true, "File access denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto slots = test::Slots(c.slots.value_or(0));
    // The slot count only decides here whether a roster is written: for a missing roster the empty
    // vector made above is dropped and nullopt passed on, so that no file appears.
    League league(c.teams, c.slots ? std::optional(slots) : std::nullopt, c.tailBytes);
    const std::string output = league.Out("new.drs");
    // The earlier output has to be written before it is made read-only, so a case with
    // readOnlyOutput also needs oldOutput.
    if (c.oldOutput) test::WriteBytes(output, old);
    if (c.readOnlyRoster) test::MakeReadOnly(league.ros);
    if (c.readOnlyOutput) test::MakeReadOnly(output);
    const auto rosterBefore = c.slots ? test::ReadBytes(league.ros) : std::vector<char>{};

    EXPECT_EQ(test::FailureText([&] { RosToDrs(league.ros, output, KeepNothing()); }), c.want);
    if (c.oldOutput) {
      EXPECT_EQ(test::ReadBytes(output), old);
    } else {
      // Without an earlier output the name must stay free: even an empty or partly filled file
      // counts as a failure here.
      EXPECT_FALSE(std::filesystem::exists(output));
    }
    if (c.slots) {
      EXPECT_EQ(test::ReadBytes(league.ros), rosterBefore);
    }
  }
}

// --- Holdouts -----------------------------------------------------------------------------

struct HoldoutRow {
  // The rows below are read in this order: the slot before the edit, then the two values wanted
  // after it. {false, 0, 3, 80, 99, 80} is a named player without a contract whose suspension goes
  // from 3 to 99 and whose condition stays at 80.
  bool empty;
  uint8_t contract, suspension, condition;
  uint8_t wantSuspension, wantCondition;
};

TRosPlayer HoldoutSlot(const HoldoutRow& row) {
  // Empty slots get the row's values as well, so the rows can show that the edits do not look at
  // the name.
  TRosPlayer p = row.empty ? test::EmptySlot() : Player("Holdout");
  p.Contract = row.contract;
  p.Suspension = row.suspension;
  p.Condition = row.condition;
  return p;
}

// Runs `edit` on a roster of the rows and checks each slot changed in its suspension and
// condition only, as the row says.
void ExpectHoldoutRows(const std::function<void(const std::string&, FileKeeper&)>& edit, const std::vector<HoldoutRow>& rows) {
  // The roster is left out here and written from the rows below. It holds five to seven slots,
  // fewer than one team's fifty, so the edits have to work on the records present and not on a
  // full team.
  League league(1, std::nullopt);
  std::vector<TRosPlayer> before;
  for (const auto& row : rows) before.push_back(HoldoutSlot(row));
  test::WriteRecords(league.ros, before);
  edit(league.ros, KeepNothing());
  const auto after = test::ReadRecords<TRosPlayer>(league.ros);
  // Stops before the loop indexes a roster that lost records.
  ASSERT_EQ(after.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Starting from the whole slot as it was makes the byte comparison cover every other field
    // too, not just the two that may change.
    TRosPlayer want = before[i];
    want.Suspension = rows[i].wantSuspension;
    want.Condition = rows[i].wantCondition;
    EXPECT_EQ(test::Bytes(after[i]), test::Bytes(want)) << "row " << i;
  }
}

TEST(Holdouts, SuspendContractlessMarksEverySlotWithoutAContract) {
  // A suspension of 99 is the holdout mark. It replaces whatever suspension was there, so the
  // earlier 3 is not kept anywhere in the slot.
  ExpectHoldoutRows(SuspendContractless, {
                                             {false, 0, 3, 80, 99, 80},
                                             {false, 0, 0, 80, 99, 80},
                                             {false, 0, 99, 80, 99, 80},
                                             {false, 2, 3, 80, 3, 80},
                                             {false, 2, 99, 80, 99, 80},
                                             {true, 0, 3, 80, 99, 80},  // empty slots are tested too
                                             {true, 1, 3, 80, 3, 80},
                                         });
}

TEST(Holdouts, UnsuspendContractedClearsOnlyTheHoldoutMarkOfSignedPlayers) {
  // Only the exact value 99 is cleared, and only with a contract other than 0; suspensions of 5
  // and 98 stay. The result is 0, not the suspension from before the mark: a player at 3 who is
  // marked and then signed ends at 0.
  ExpectHoldoutRows(UnsuspendContracted, {
                                             {false, 2, 99, 80, 0, 80},
                                             {false, 2, 5, 80, 5, 80},
                                             {false, 0, 99, 80, 99, 80},
                                             {false, 255, 98, 80, 98, 80},
                                             {true, 1, 99, 80, 0, 80},
                                         });
}

TEST(Holdouts, SetHoldoutConditionGoesBySuspensionAlone) {
  // The lambda fixes the condition argument so that the call fits the helper's two-parameter
  // signature. The wanted 95 in the rows also pins the value of kHoldoutCondition.
  ExpectHoldoutRows([](const std::string& path, FileKeeper& keeper) { SetHoldoutCondition(path, kHoldoutCondition, keeper); },
                    {
                        {false, 0, 99, 100, 99, 95},
                        {false, 0, 99, 60, 99, 95},  // raised, not only lowered
                        {false, 3, 99, 100, 99, 95},  // a signed player still marked
                        {false, 0, 98, 60, 98, 60},
                        {true, 0, 99, 100, 99, 95},
                    });
}

TEST(Holdouts, SuspendingTwiceGivesTheSameBytesAsOnce) {
  League league(1, test::Slots(50));
  SuspendContractless(league.ros, KeepNothing());
  const auto once = test::ReadBytes(league.ros);
  SuspendContractless(league.ros, KeepNothing());
  EXPECT_EQ(test::ReadBytes(league.ros), once);
}

TEST(Holdouts, AMissingOrReadOnlyRosterFailsAndIsLeftAlone) {
  League missing(1, std::nullopt);
  EXPECT_EQ(test::FailureText([&] { SuspendContractless(missing.ros, KeepNothing()); }), "File not found");
  // The folder listing shows that the failed edit created neither an empty roster nor a leftover
  // file.
  EXPECT_EQ(missing.dir.Files(), std::vector<std::string>{"league.tms"});

  League readOnly(1, test::Slots(50));
  test::MakeReadOnly(readOnly.ros);
  const auto before = test::ReadBytes(readOnly.ros);
  EXPECT_EQ(test::FailureText([&] { UnsuspendContracted(readOnly.ros, KeepNothing()); }), "File access denied");
  EXPECT_EQ(test::ReadBytes(readOnly.ros), before);
}

// --- Dump overage -------------------------------------------------------------------------

// What the dump should leave: the roster with every moved slot zeroed, and the moved players.
struct Dumped {
  std::vector<TRosPlayer> roster;
  std::vector<TDrsPlayer> overAge;
};

// An independent statement of the rule to compare with. The roster keeps its length, since a moved
// slot is zeroed in place and later slots do not shift; the moved players are listed in roster
// order.
Dumped ExpectedDump(const std::vector<TRosPlayer>& slots, size_t teams, uint8_t cutoff) {
  Dumped d;
  for (size_t k = 0; k < slots.size(); ++k) {
    // Both limits are strict: with 1 team slot 50 stays whatever its age, and an age equal to the
    // cutoff stays too.
    if (k < teams * 50 && slots[k].Age > cutoff) {
      TDrsPlayer moved = test::DrsRecord(slots[k], 0);
      // Condition and salary are reset in the moved copy only; its other fields, the contract
      // among them, are carried over.
      moved.Player.Condition = 100;
      moved.Player.Salary = 0;
      d.overAge.push_back(moved);
      d.roster.push_back(TRosPlayer{});
    } else {
      d.roster.push_back(slots[k]);
    }
  }
  return d;
}

TEST(DumpOverage, MovesEveryOlderSlotAndKeepsEveryOtherInItsPlace) {
  // The slots changed below sit side by side, so that moving and staying ones alternate at the
  // start of the roster.
  std::vector<TRosPlayer> mixed = test::Slots(100);
  mixed[0].Age = 21;  // moves
  mixed[1].Age = 20;  // the cutoff itself stays
  mixed[2].Age = 255;
  mixed[3] = test::EmptySlot();  // an empty slot is tested like any other: aged 30, it moves
  mixed[10] = test::EmptySlot();
  mixed[10].Age = 0;  // and this one stays
  const struct {
    const char* what;
    // As only greater ages move, a cutoff of 255 keeps even the slot aged 255, and the output is
    // then a file without records.
    uint8_t cutoff;
    size_t teams;
    std::vector<TRosPlayer> slots;
    size_t tailBytes;
  } cases[] = {
      {"cutoff 20, two teams", 20, 2, mixed, 0},
      {"nobody older than 255", 255, 2, mixed, 0},
      {"slots after the teams' stay as they were", 20, 1, test::Slots(80), 0},
      {"a team file without records keeps every slot", 20, 0, test::Slots(60), 0},
      {"an incomplete tail stays at the end", 20, 2, mixed, 40},
      {"more teams than a byte counts", 30, 256, test::Slots(256 * 50), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    League league(c.teams, c.slots, c.tailBytes);
    DumpOverage(league.ros, c.cutoff, league.Out("OverAge.drs"), KeepNothing());
    const Dumped want = ExpectedDump(c.slots, c.teams, c.cutoff);
    std::vector<char> roster = FileOf(want.roster);
    // The tail belongs after the last slot, unchanged, even when slots before it were zeroed.
    roster.insert(roster.end(), c.tailBytes, 'x');
    EXPECT_EQ(test::ReadBytes(league.ros), roster);
    EXPECT_EQ(test::ReadBytes(league.Out("OverAge.drs")), FileOf(want.overAge));
  }
  // The rule spelled out on the first case's bytes.
  League league(2, mixed);
  DumpOverage(league.ros, 20, league.Out("OverAge.drs"), KeepNothing());
  const auto roster = test::ReadRecords<TRosPlayer>(league.ros);
  const auto overAge = test::ReadRecords<TDrsPlayer>(league.Out("OverAge.drs"));
  EXPECT_EQ(test::Bytes(roster[0]), std::vector<char>(86, 0));
  EXPECT_EQ(test::Bytes(roster[1]), test::Bytes(mixed[1]));
  ASSERT_FALSE(overAge.empty());
  EXPECT_EQ(overAge[0].UsedFlag, 0);
  EXPECT_EQ(overAge[0].Player.Condition, 100);
  EXPECT_EQ(overAge[0].Player.Salary, 0);
  EXPECT_EQ(overAge[0].Player.Contract, mixed[0].Contract);
  // Slot 1 stayed, so the second moved record is slot 2, aged 255, and the third is slot 3, the
  // empty one aged 30.
  EXPECT_EQ(overAge[1].Player.Age, 255);
  EXPECT_EQ(overAge[2].Player.Name[0], 0);
}

TEST(DumpOverage, ASecondRunFindsNobodyAndEmptiesTheOutput) {
  League league(2, test::Slots(100));
  DumpOverage(league.ros, 25, league.Out("OverAge.drs"), KeepNothing());
  // Makes sure the first run moved somebody; otherwise the empty output of the second run would
  // prove nothing.
  ASSERT_GT(std::filesystem::file_size(league.Out("OverAge.drs")), 0u);
  const auto roster = test::ReadBytes(league.ros);
  // The slots zeroed by the first run now have age 0, which is not above 25, so they are not moved
  // again. The output is replaced, not appended to, and the first run's players are gone from it.
  DumpOverage(league.ros, 25, league.Out("OverAge.drs"), KeepNothing());
  EXPECT_EQ(std::filesystem::file_size(league.Out("OverAge.drs")), 0u);
  EXPECT_EQ(test::ReadBytes(league.ros), roster);
}

TEST(DumpOverage, AFailureLeavesTheEarlierOutputOrNone) {
  const std::vector<char> old{'o', 'l', 'd'};
  const struct {
    const char* what;
    std::optional<size_t> teams;
    std::optional<size_t> slots;
    bool readOnlyRoster, oldOutput, readOnlyOutput;
    const char* want;
  } cases[] = {
      {"missing roster: nothing is created", 1, std::nullopt, false, false, false, "File not found"},
      {"read-only roster", 1, 50, true, false, false, "File access denied"},
      {"missing team file", std::nullopt, 50, false, true, false, "File not found"},
      {"roster shorter than the teams' slots", 2, 70, false, false, false, "Read beyond end of file"},
      {"roster shorter, an earlier output", 2, 70, false, true, false, "Read beyond end of file"},
      {"read-only output", 1, 50, false, true, true, "File access denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto slots = test::Slots(c.slots.value_or(0));
    League league(c.teams, c.slots ? std::optional(slots) : std::nullopt);
    const std::string output = league.Out("OverAge.drs");
    if (c.oldOutput) test::WriteBytes(output, old);
    if (c.readOnlyRoster) test::MakeReadOnly(league.ros);
    if (c.readOnlyOutput) test::MakeReadOnly(output);
    // Read after the setup and only if the roster exists, as the missing-roster case has no file
    // to compare.
    const auto rosterBefore = c.slots ? test::ReadBytes(league.ros) : std::vector<char>{};

    EXPECT_EQ(test::FailureText([&] { DumpOverage(league.ros, 25, output, KeepNothing()); }), c.want);
    if (c.oldOutput) {
      EXPECT_EQ(test::ReadBytes(output), old);
    } else {
      EXPECT_FALSE(std::filesystem::exists(output));
    }
    // The roster is rewritten only after it was read to its end; a short one stays as it was.
    if (c.slots) {
      EXPECT_EQ(test::ReadBytes(league.ros), rosterBefore);
    }
  }
}

TEST(DumpOverage, AFailingRosterRewriteLeavesTheRosterWholeAndNoTemporaryFile) {
  League league(2, test::Slots(100));
  const auto before = test::ReadBytes(league.ros);
  {
    // The second file put in place is the roster.
    SeamGuard guard(test::FailNth(os::Call::Rename, 2, test::kDiskFull));
    // The first rename puts OverAge.drs in place and the second, the roster's, fails. The hook
    // lasts only for this block, so the checks after it use the file system undisturbed.
    EXPECT_EQ(test::FailureText([&] { DumpOverage(league.ros, 25, league.Out("OverAge.drs"), KeepNothing()); }), "Disk full");
  }
  // The moved players are now in both files. Because the output is finished before the roster is
  // replaced, a failure in between duplicates players but loses none.
  EXPECT_EQ(test::ReadBytes(league.ros), before);
  // The moved players were written before the roster's turn came.
  EXPECT_EQ(test::ReadBytes(league.Out("OverAge.drs")), FileOf(ExpectedDump(test::Slots(100), 2, 25).overAge));
  // The exact list of names would show a temporary file left behind by the failed rename.
  EXPECT_EQ(league.dir.Files(), (std::vector<std::string>{"OverAge.drs", "league.ros", "league.tms"}));
}

}  // namespace
}  // namespace qvr
