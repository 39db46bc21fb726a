// Only regular files are league files, reports or scripts: a FIFO, a device, a folder, or a
// symbolic link to one, is refused with "File access denied" and left as it was, and nothing
// ever waits on one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "data/batch.h"
#include "data/record_file.h"
#include "data/text_file.h"
#include "data/whole_file.h"
#include "failures.h"
#include "fixtures.h"

namespace qvr {
namespace {

using test::FailureText;
using test::Player;
using test::ScratchFolder;

namespace fs = std::filesystem;

// Every way a file is opened, each going as far as it can.
const struct {
  const char* what;
  std::function<void(const std::string&)> use;
} kUses[] = {
    {"open", [](const std::string& p) { RecordReader(p, 86); }},
    {"load", [](const std::string& p) { LoadAllRecords<TRosPlayer>(p); }},
    {"read to look at", [](const std::string& p) { ReadWholeFile(p); }},
    {"rewrite",
     [](const std::string& p) {
       RecordReplacement file(p, 86);
       file.Write(Player("A"));
       file.Commit("", KeepNothing());
     }},
    {"create",
     [](const std::string& p) {
       RecordCreator file(p, 86);
       file.Write(Player("A"));
       file.Commit(KeepNothing());
     }},
    {"text",
     [](const std::string& p) {
       TextFile file(p);
       file.WriteLine("report");
       file.Commit(KeepNothing());
     }},
};

// What each name is, without following links: a link must stay a link to the same place.
std::vector<std::string> Describe(const ScratchFolder& dir) {
  std::vector<std::string> kinds;
  for (const auto& name : dir.Files()) {
    const fs::path path = dir / name;
    const auto status = fs::symlink_status(path);
    std::string kind = name + ":" + std::to_string(static_cast<int>(status.type()));
    if (fs::is_symlink(status)) kind += "->" + fs::read_symlink(path).string();
    if (fs::is_directory(status)) kind += "(" + std::to_string(std::distance(fs::directory_iterator(path), {})) + ")";
    kinds.push_back(kind);
  }
  return kinds;
}

class FileKinds : public ::testing::Test {
 protected:
  // Opening a FIFO that has no reader would wait for ever; end the test program instead.
  void SetUp() override { ::alarm(30); }
  void TearDown() override { ::alarm(0); }

  void ExpectRefusedAndUntouched(const ScratchFolder& dir, const std::vector<std::string>& names) {
    const auto before = Describe(dir);
    for (const auto& use : kUses)
      for (const auto& name : names)
        EXPECT_EQ(FailureText([&] { use.use(dir / name); }), "File access denied") << use.what << " " << name;
    EXPECT_EQ(Describe(dir), before);
  }
};

TEST_F(FileKinds, FifosFoldersAndLinksToThemAreRefusedAndLeftAlone) {
  ScratchFolder dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.ros").c_str(), 0666), 0);
  fs::create_symlink(dir / "pipe.ros", dir / "to-pipe.ros");
  fs::create_directory(dir / "folder.ros");
  fs::create_symlink(dir / "folder.ros", dir / "to-folder.ros");
  ExpectRefusedAndUntouched(dir, {"pipe.ros", "to-pipe.ros", "folder.ros", "to-folder.ros"});
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.ros"));
}

TEST_F(FileKinds, DevicesAndLinksToThemAreRefusedAndLeftAlone) {
  ScratchFolder dir;
  // A device of our own that behaves like the null device, so that a fault cannot harm the
  // system's; making one needs the right to.
  if (::mknod((dir / "null.ros").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "device nodes cannot be made here";
  fs::create_symlink(dir / "null.ros", dir / "to-null.ros");
  ExpectRefusedAndUntouched(dir, {"null.ros", "to-null.ros"});
  EXPECT_TRUE(fs::is_character_file(dir / "null.ros"));
}

// A link to a device that never ends: read, it would fill the memory.
TEST_F(FileKinds, ALinkToAnEndlessDeviceIsNeverRead) {
  ScratchFolder dir;
  fs::create_symlink("/dev/zero", dir / "zero.ros");
  for (const auto& use : kUses) {
    if (std::string_view(use.what) == "create" || std::string_view(use.what) == "rewrite" ||
        std::string_view(use.what) == "text")
      continue;  // nothing is written to a device of the system's, not even by a fault
    EXPECT_EQ(FailureText([&] { use.use(dir / "zero.ros"); }), "File access denied") << use.what;
  }
}

TEST_F(FileKinds, ALinkToARegularFileIsStillUsed) {
  ScratchFolder dir;
  test::WriteRecords(dir / "real.ros", std::vector{Player("A"), Player("B")});
  fs::create_symlink(dir / "real.ros", dir / "link.ros");
  EXPECT_EQ(LoadAllRecords<TRosPlayer>(dir / "link.ros").records.size(), 2u);
  test::WriteBytes(dir / "report.txt", {'o', 'l', 'd'});
  fs::create_symlink(dir / "report.txt", dir / "report-link.txt");
  TextFile report(dir / "report-link.txt");
  report.WriteLine("x");
  report.Commit(KeepNothing());
  EXPECT_EQ(test::ReadBytes(dir / "report.txt"), (std::vector<char>{'x', '\r', '\n'}));
  EXPECT_TRUE(fs::is_symlink(dir / "report-link.txt"));
}

}  // namespace
}  // namespace qvr
