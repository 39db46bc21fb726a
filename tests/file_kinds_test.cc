// Only regular files are league files or reports: a FIFO, a device, a folder, or a symbolic
// link to one, is refused with "File access denied" and left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include "data/batch.h"
#include "data/record_file.h"
#include "data/text_file.h"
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
    {"open", [](const std::string& p) { OpenRecordFile(p, 86); }},
    {"load", [](const std::string& p) { LoadAllRecords<TRosPlayer>(p); }},
    {"rewrite",
     [](const std::string& p) {
       RecordFile file = ReplaceRecordFile(p, 86);
       WriteRecord(file, Player("A"));
       CloseRecordFile(file);
     }},
    {"create",
     [](const std::string& p) {
       RecordFile file = CreateRecordFile(p, 86);
       WriteRecord(file, Player("A"));
       CloseRecordFile(file);
     }},
    {"text create",
     [](const std::string& p) {
       TextFile file = TextFile::Create(p);
       file.WriteLine("report");
       file.Close();
     }},
    {"text append",
     [](const std::string& p) {
       TextFile file = TextFile::Append(p);
       file.WriteLine("report");
       file.Close();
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

TEST_F(FileKinds, ALinkToARegularFileIsStillUsed) {
  ScratchFolder dir;
  test::WriteRecords(dir / "real.ros", std::vector{Player("A"), Player("B")});
  fs::create_symlink(dir / "real.ros", dir / "link.ros");
  EXPECT_EQ(LoadAllRecords<TRosPlayer>(dir / "link.ros").size(), 2u);
  {
    TextFile report = TextFile::Create(dir / "report.txt");
    report.Close();
  }
  fs::create_symlink(dir / "report.txt", dir / "report-link.txt");
  TextFile report = TextFile::Append(dir / "report-link.txt");
  report.WriteLine("x");
  report.Close();
  EXPECT_EQ(test::ReadBytes(dir / "report.txt"), (std::vector<char>{'x', '\r', '\n'}));
  EXPECT_TRUE(fs::is_symlink(dir / "report-link.txt"));
}

}  // namespace
}  // namespace qvr
