/*
 * Checks the edits that zero hits and move age or contract by one across a whole roster file.
 * Rosters are written into a scratch folder, edited there and read back. League keeps the records
 * as written, and ExpectOnlyChanged applies the expected edit to them and compares whole records,
 * so a stray write to another field fails too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/file_error.h"
#include "fixtures.h"
#include "ops/adjustments.h"

namespace qvr {
namespace {

using test::Player;
using test::ScratchFolder;

// A roster with empty slots between players, and the bytes that no edit may touch.
struct League {
  // Declared first because ros is built from it, and members are initialised in the order they
  // stand.
  ScratchFolder dir;
  std::string ros = dir / "league.ros";
  std::vector<TRosPlayer> before;

  explicit League(std::vector<TRosPlayer> slots) : before(std::move(slots)) { test::WriteRecords(ros, before); }
  std::vector<TRosPlayer> After() const { return test::ReadRecords<TRosPlayer>(ros); }
};

TRosPlayer With(TRosPlayer p, uint8_t age, uint8_t contract) {
  p.Age = age;
  p.Contract = contract;
  return p;
}

// Each edit changes only its own field of each slot; every other byte stays.
void ExpectOnlyChanged(const std::vector<TRosPlayer>& before, const std::vector<TRosPlayer>& after,
                       const std::function<void(TRosPlayer&)>& expectedEdit) {
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    TRosPlayer want = before[i];
    expectedEdit(want);
    EXPECT_EQ(test::Bytes(after[i]), test::Bytes(want)) << "slot " << i;
  }
}

TEST(ZeroHits, ClearsHitsInEverySlotEmptyOnesIncluded) {
  League league({Player("A"), test::EmptySlot(), Player("B")});
  ZeroHits(league.ros, KeepNothing());
  ExpectOnlyChanged(league.before, league.After(), [](TRosPlayer& p) { p.Hits = 0; });
}

TEST(ChangeAgeAndContract, MoveEveryPlayerByOneAndLeaveEmptySlots) {
  const struct {
    const char* what;
    void (*edit)(const std::string&, bool, FileKeeper&);
    bool increase;
    uint8_t field;  // starting age or contract
    uint8_t want;
    bool isAge;
  } cases[] = {
      {"age up", ChangeAge, true, 30, 31, true},
      {"age down", ChangeAge, false, 30, 29, true},
      {"age up stops at 255", ChangeAge, true, 255, 255, true},
      {"age down stops at 0", ChangeAge, false, 0, 0, true},
      {"contract up from 0", ChangeContract, true, 0, 1, false},
      {"contract down from 1", ChangeContract, false, 1, 0, false},
      {"contract down stays at 0", ChangeContract, false, 0, 0, false},
      {"contract up stops at 255", ChangeContract, true, 255, 255, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TRosPlayer player = c.isAge ? With(Player("A"), c.field, 3) : With(Player("A"), 30, c.field);
    // The empty slot holds the same value as the player, so an edit that failed to skip it would
    // show: in "age up" the player goes from 30 to 31 and the empty slot must keep 30.
    const TRosPlayer empty = c.isAge ? With(test::EmptySlot(), c.field, 3) : With(test::EmptySlot(), 30, c.field);
    League league({player, empty});
    c.edit(league.ros, c.increase, KeepNothing());
    ExpectOnlyChanged(league.before, league.After(), [&](TRosPlayer& p) {
      if (IsEmpty(p)) return;
      (c.isAge ? p.Age : p.Contract) = c.want;
    });
  }
}

TEST(ChangeAge, UpThenDownGivesBackTheSameBytes) {
  std::vector<TRosPlayer> slots;
  // Ages end at 254 because 255 does not come back: up leaves it at 255, then down gives 254.
  for (int age = 0; age <= 254; ++age) slots.push_back(With(Player("P" + std::to_string(age)), static_cast<uint8_t>(age), 2));
  slots.push_back(test::EmptySlot());
  League league(slots);
  const auto before = test::ReadBytes(league.ros);
  ChangeAge(league.ros, true, KeepNothing());
  ChangeAge(league.ros, false, KeepNothing());
  EXPECT_EQ(test::ReadBytes(league.ros), before);
}

TEST(Adjustments, AMissingRosterFailsAndWritesNothing) {
  ScratchFolder dir;
  // A file that is there beforehand lets the folder listing below show both that no roster was
  // created and that nothing else was added.
  test::WriteBytes(dir / "league.drs", {});
  // The plus turns each lambda into a plain function pointer; without it the three have different
  // types and the list has none in common.
  for (auto edit : {+[](const std::string& p) { ZeroHits(p, KeepNothing()); },
                    +[](const std::string& p) { ChangeAge(p, true, KeepNothing()); },
                    +[](const std::string& p) { ChangeContract(p, false, KeepNothing()); }}) {
    try {
      edit(dir / "league.ros");
      ADD_FAILURE() << "no failure";
    } catch (const FileError& error) {
      EXPECT_EQ(error.text(), "File not found");
    }
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.drs"});
  }
}

TEST(Adjustments, KeepTheLengthAndAnIncompleteTail) {
  ScratchFolder dir;
  test::WriteBytes(dir / "empty.ros", {});
  // A roster of no records is valid input: the edit must neither fail nor lengthen it.
  ChangeContract(dir / "empty.ros", true, KeepNothing());
  EXPECT_EQ(std::filesystem::file_size(dir / "empty.ros"), 0u);

  test::WriteRecords(dir / "tail.ros", std::vector{Player("A"), test::EmptySlot()});
  auto bytes = test::ReadBytes(dir / "tail.ros");
  bytes.push_back('x');
  test::WriteBytes(dir / "tail.ros", bytes);
  ZeroHits(dir / "tail.ros", KeepNothing());
  const auto after = test::ReadBytes(dir / "tail.ros");
  // Two records of 86 bytes and the one extra byte make 173.
  ASSERT_EQ(after.size(), 173u);
  EXPECT_EQ(after.back(), 'x');
  EXPECT_EQ(test::ReadRecords<TRosPlayer>(dir / "tail.ros")[0].Hits, 0);
}

}  // namespace
}  // namespace qvr
