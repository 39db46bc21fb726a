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

// Slots 3, 10, 17 and so on are empty: a roster of 10 has a gap only at index 3, and its players
// keep their slot numbers as names, P0 to P9 without P3.
std::vector<TRosPlayer> Roster(int slots) {
  std::vector<TRosPlayer> roster;
  for (int i = 0; i < slots; ++i) roster.push_back(i % 7 == 3 ? test::EmptySlot() : Player("P" + std::to_string(i)));
  return roster;
}

TEST(AtomicRewrite, KeepsPermissionsAndSymbolicLinks) {
  ScratchFolder dir;
  std::filesystem::create_directory(dir / "real");
  const std::string target = dir / "real/league.ros";
  test::WriteRecords(target, Roster(10));
  ::chmod(target.c_str(), 0640);
  std::filesystem::create_symlink(target, dir / "link.ros");

  // The rewrite is given the link, not the target: renaming a new file over that path would
  // replace the link itself and leave the target with its old bytes.
  ZeroHits(dir / "link.ros", KeepNothing());

  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ros"));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  for (const auto& p : test::ReadRecords<TRosPlayer>(target)) EXPECT_EQ(int{p.Hits}, 0);
  // A working file left beside the link would add a name here.
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"link.ros", "real"}));
  EXPECT_EQ(std::filesystem::directory_iterator(dir / "real")->path().filename(), "league.ros");
}

}  // namespace
}  // namespace qvr
