// Making a sample league over an existing one replaces each file whole: a failure on the way
// leaves every file either as it was or as it was to become, never cut.
#include <gtest/gtest.h>

#include <array>

#include "failures.h"
#include "fixtures.h"
#include "sample/sample_league.h"

namespace qvr {
namespace {

using test::ScratchFolder;
using test::SeamGuard;

constexpr std::array<const char*, 3> kFiles = {"league.ros", "league.tms", "league.drs"};

std::array<std::vector<char>, 3> ReadLeague(const ScratchFolder& dir) {
  std::array<std::vector<char>, 3> bytes;
  for (size_t i = 0; i < kFiles.size(); ++i) bytes[i] = test::ReadBytes(dir / kFiles[i]);
  return bytes;
}

TEST(SampleLeague, SameArgumentsGiveTheSameBytes) {
  ScratchFolder a, b;
  WriteSampleLeague(a.path(), 3, 20, KeepNothing());
  WriteSampleLeague(b.path(), 3, 20, KeepNothing());
  EXPECT_EQ(ReadLeague(a), ReadLeague(b));
}

TEST(SampleLeague, AFailureAtAnyStepLeavesEveryFileWholeAndNoTemporary) {
  ScratchFolder dir;
  WriteSampleLeague(dir.path(), 2, 10, KeepNothing());
  const auto old = ReadLeague(dir);
  int steps = 0;
  std::array<std::vector<char>, 3> fresh;
  {
    ScratchFolder scratch;
    SeamGuard guard([&](os::Call call, const std::string& path) { return test::IsFolderSync(call, path) ? 0 : (++steps, 0); });
    WriteSampleLeague(scratch.path(), 3, 15, KeepNothing());
    fresh = ReadLeague(scratch);
  }
  for (size_t i = 0; i < kFiles.size(); ++i) ASSERT_NE(fresh[i], old[i]) << kFiles[i];

  for (int failAt = 1; failAt <= steps; ++failAt) {
    for (size_t i = 0; i < kFiles.size(); ++i) test::WriteBytes(dir / kFiles[i], old[i]);
    int step = 0;
    std::string text;
    {
      SeamGuard guard([&](os::Call call, const std::string& path) {
        return !test::IsFolderSync(call, path) && ++step == failAt ? test::kDiskFull : 0;
      });
      text = test::FailureText([&] { WriteSampleLeague(dir.path(), 3, 15, KeepNothing()); });
    }
    ASSERT_EQ(text, "Disk full") << "step " << failAt;
    const auto after = ReadLeague(dir);
    // The roster goes first; whatever comes after the failing file is not touched.
    bool failed = false;
    for (size_t i = 0; i < kFiles.size(); ++i) {
      const bool isNew = after[i] == fresh[i];
      EXPECT_TRUE(isNew || after[i] == old[i]) << kFiles[i] << " cut at step " << failAt;
      if (failed) {
        EXPECT_FALSE(isNew) << kFiles[i] << " written after a failure, step " << failAt;
      }
      failed = failed || !isNew;
    }
    EXPECT_TRUE(failed) << "step " << failAt;
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"league.drs", "league.ros", "league.tms"})) << "step " << failAt;
  }
}

}  // namespace
}  // namespace qvr
