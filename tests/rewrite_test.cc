// An in-place rewrite must leave a league file whole: either its old bytes or its new ones.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "data/batch.h"
#include "data/file_error.h"
#include "data/record_file.h"
#include "fixtures.h"
#include "ops/adjustments.h"
#include "failures.h"

namespace qvr {
namespace {

using test::Player;
using test::ScratchFolder;
using test::SeamGuard;

std::vector<TRosPlayer> Roster(int slots) {
  std::vector<TRosPlayer> roster;
  for (int i = 0; i < slots; ++i) roster.push_back(i % 7 == 3 ? test::EmptySlot() : Player("P" + std::to_string(i)));
  return roster;
}

TEST(AtomicRewrite, AFailureAtAnyWriteLeavesTheOldBytesAndNoTemporaryFile) {
  ScratchFolder dir;
  const std::string path = dir / "league.ros";
  // More than one buffer's worth, so the data goes to disk in several writes.
  test::WriteRecords(path, Roster(800));
  const auto before = test::ReadBytes(path);
  const auto filesBefore = dir.Files();

  int steps = 0;
  {
    SeamGuard guard([&](io_seam::Step) { return ++steps, 0; });
    ZeroHits(path);
  }
  const auto after = test::ReadBytes(path);
  ASSERT_NE(after, before);
  ASSERT_GT(steps, 800);  // every record, the buffer writes, the sync and the rename

  for (int failAt = 1; failAt <= steps; ++failAt) {
    test::WriteBytes(path, before);
    int step = 0;
    std::string text;
    {
      SeamGuard guard([&](io_seam::Step) { return ++step == failAt ? ENOSPC : 0; });
      try {
        ZeroHits(path);
      } catch (const FileError& error) {
        text = error.text();
      }
    }
    ASSERT_EQ(text, "Disk full") << "step " << failAt;
    ASSERT_EQ(test::ReadBytes(path), before) << "step " << failAt;
    ASSERT_EQ(dir.Files(), filesBefore) << "step " << failAt;
  }
}

TEST(AtomicRewrite, KeepsPermissionsAndSymbolicLinks) {
  ScratchFolder dir;
  std::filesystem::create_directory(dir / "real");
  const std::string target = dir / "real/league.ros";
  test::WriteRecords(target, Roster(10));
  ::chmod(target.c_str(), 0640);
  std::filesystem::create_symlink(target, dir / "link.ros");

  ZeroHits(dir / "link.ros");

  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ros"));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  for (const auto& p : test::ReadRecords<TRosPlayer>(target)) EXPECT_EQ(int{p.Hits}, 0);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"link.ros", "real"}));
  EXPECT_EQ(std::filesystem::directory_iterator(dir / "real")->path().filename(), "league.ros");
}

}  // namespace
}  // namespace qvr
