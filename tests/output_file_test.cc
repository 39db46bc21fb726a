// What a record file leaves behind: a new file keeps the records written before a failure, a
// rewrite keeps the old bytes, nothing is left open or lying about, and names of any length work.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "data/batch.h"
#include "data/record_file.h"
#include "data/text_file.h"
#include "failures.h"
#include "fixtures.h"
#include "ops/adjustments.h"

namespace qvr {
namespace {

using test::FailureText;
using test::Player;
using test::ScratchFolder;
using test::SeamGuard;

namespace fs = std::filesystem;

std::vector<TRosPlayer> Players(int count) {
  std::vector<TRosPlayer> players;
  for (int i = 0; i < count; ++i) players.push_back(Player("P" + std::to_string(i), static_cast<uint8_t>(i % 5)));
  return players;
}

std::vector<char> BytesOf(const std::vector<TRosPlayer>& players, size_t count) {
  std::vector<char> bytes;
  for (size_t i = 0; i < count; ++i) {
    const auto one = test::Bytes(players[i]);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

size_t OpenDescriptors() {
  return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// Ways an operation can end on a failure while it writes `players` to a file, and how many
// of them were handed to the file before it.
struct Failure {
  const char* what;
  int records;          // how many the operation means to write
  int failingRecord;    // 1-based: the record whose writing fails or that is never reached
  std::optional<io_seam::Step> step;  // the step that fails once; none: the failure comes from elsewhere
  int occurrence;       // which occurrence of that step fails
  size_t written;       // records handed to the file before the failure
};

const Failure kFailures[] = {
    {"a record write fails", 10, 4, io_seam::Step::WriteRecord, 4, 3},
    {"the first record write fails", 10, 1, io_seam::Step::WriteRecord, 1, 0},
    {"a record write fails after a full buffer went out", 1000, 900, io_seam::Step::WriteRecord, 900, 899},
    // 762 records of 86 bytes fill the 64 KiB buffer; writing it out fails as the 763rd comes.
    {"writing out a full buffer fails", 1000, 763, io_seam::Step::WriteBuffer, 1, 762},
    {"the operation fails elsewhere", 10, 6, std::nullopt, 0, 5},
    {"the operation fails elsewhere after a full buffer went out", 1000, 901, std::nullopt, 0, 900},
};

// Writes the players as an operation would, stopping as `failure` says.
void WriteUntilFailure(RecordFile& file, const std::vector<TRosPlayer>& players, const Failure& failure) {
  int seen = 0;
  SeamGuard guard([&](io_seam::Step step) { return step == failure.step && ++seen == failure.occurrence ? ENOSPC : 0; });
  for (int i = 0; i < failure.records; ++i) {
    // A failing read of the operation's input, say.
    if (!failure.step && i + 1 == failure.failingRecord)
      throw FileError(kReadBeyondEnd, "input");
    WriteRecord(file, players[static_cast<size_t>(i)]);
  }
  CloseRecordFile(file);
}

TEST(OutputFile, ANewFileKeepsExactlyTheRecordsWrittenBeforeAFailure) {
  for (const auto& failure : kFailures) {
    ScratchFolder dir;
    const auto players = Players(failure.records);
    EXPECT_NE(FailureText([&] {
                RecordFile file = CreateRecordFile(dir / "new.drs", sizeof(TRosPlayer));
                WriteUntilFailure(file, players, failure);
              }),
              "no failure")
        << failure.what;
    EXPECT_EQ(test::ReadBytes(dir / "new.drs"), BytesOf(players, failure.written)) << failure.what;
  }
}

TEST(OutputFile, ARewriteThatFailsKeepsTheOldBytesAndLeavesNoTemporary) {
  for (const auto& failure : kFailures) {
    ScratchFolder dir;
    const std::string path = dir / "league.ros";
    const auto old = Players(7);
    test::WriteRecords(path, old);
    const auto players = Players(failure.records);
    EXPECT_NE(FailureText([&] {
                RecordFile file = ReplaceRecordFile(path, sizeof(TRosPlayer));
                WriteUntilFailure(file, players, failure);
              }),
              "no failure")
        << failure.what;
    EXPECT_EQ(test::ReadBytes(path), BytesOf(old, old.size())) << failure.what;
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.ros"}) << failure.what;
  }
}

TEST(OutputFile, FailuresLeaveNoDescriptorOpenAndNoTemporaryFile) {
  ScratchFolder dir;
  test::WriteRecords(dir / "readonly.ros", Players(3));
  ::chmod((dir / "readonly.ros").c_str(), 0444);
  test::WriteRecords(dir / "league.ros", Players(3));
  fs::create_directory(dir / "folder.ros");
  const auto files = dir.Files();

  const auto failAt = [](io_seam::Step failing) {
    return [failing](io_seam::Step step) { return step == failing ? EIO : 0; };
  };
  const struct {
    const char* what;
    io_seam::Hook hook;
    std::function<void()> work;
  } cases[] = {
      {"open a read-only file", {}, [&] { OpenRecordFile(dir / "readonly.ros", 86); }},
      {"create over a read-only file", {}, [&] { CreateRecordFile(dir / "readonly.ros", 86); }},
      {"rewrite a read-only file", {}, [&] { ReplaceRecordFile(dir / "readonly.ros", 86); }},
      {"text over a read-only file", {}, [&] { TextFile::Create(dir / "readonly.ros"); }},
      {"open a folder", {}, [&] { OpenRecordFile(dir / "folder.ros", 86); }},
      {"rewrite fails to sync", failAt(io_seam::Step::Sync), [&] { ZeroHits(dir / "league.ros"); }},
      {"rewrite fails to rename", failAt(io_seam::Step::Rename), [&] { ZeroHits(dir / "league.ros"); }},
      {"rewrite fails to write", failAt(io_seam::Step::WriteBuffer), [&] { ZeroHits(dir / "league.ros"); }},
      {"report fails to write", failAt(io_seam::Step::WriteBuffer),
       [&] {
         TextFile report = TextFile::Create(dir / "report.txt");
         report.WriteLine("x");
         report.Close();
       }},
  };
  const auto readOnlyBytes = test::ReadBytes(dir / "readonly.ros");
  for (const auto& c : cases) {
    const size_t before = OpenDescriptors();
    SeamGuard guard(c.hook);
    EXPECT_NE(FailureText(c.work), "no failure") << c.what;
    EXPECT_EQ(OpenDescriptors(), before) << c.what;
    fs::remove(dir / "report.txt");
    EXPECT_EQ(dir.Files(), files) << c.what;
    EXPECT_EQ(test::ReadBytes(dir / "readonly.ros"), readOnlyBytes) << c.what;
  }
}

TEST(OutputFile, NamesAsLongAsTheSystemAllowsCanBeRewritten) {
  for (const size_t length : {248u, 251u, 255u}) {
    ScratchFolder dir;
    const std::string name = std::string(length - 4, 'n') + ".ros";
    const std::string path = dir / name;
    test::WriteRecords(path, Players(60));
    const auto before = test::ReadBytes(path);

    ZeroHits(path);

    const auto after = test::ReadRecords<TRosPlayer>(path);
    ASSERT_EQ(after.size(), 60u) << length;
    for (const auto& p : after) EXPECT_EQ(int{p.Hits}, 0) << length;
    EXPECT_NE(test::ReadBytes(path), before) << length;
    EXPECT_EQ(dir.Files(), std::vector<std::string>{name}) << length;

    // Through a link, and as a new file.
    fs::create_symlink(path, dir / "link.ros");
    RewriteAllRecords<TRosPlayer>(dir / "link.ros", Players(2), KeepEvery<TRosPlayer>);
    EXPECT_EQ(test::ReadBytes(path), BytesOf(Players(2), 2)) << length;
    const std::string fresh = dir / std::string(length - 4, 'f') + ".ros";
    RewriteAllRecords<TRosPlayer>(fresh, Players(1), KeepEvery<TRosPlayer>);
    EXPECT_EQ(test::ReadBytes(fresh), BytesOf(Players(1), 1)) << length;
  }
}

// The mode of a new file is the one every program gives a new file: 0666 narrowed by the umask.
TEST(OutputFile, NewFilesGetTheUsualModeForTheUmask) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
  } makers[] = {
      {"create", [](const std::string& p) { CreateRecordFile(p, 86).Close(); }},
      {"rewrite of a new name", [](const std::string& p) { RewriteAllRecords<TRosPlayer>(p, {}, KeepEvery<TRosPlayer>); }},
      {"text file", [](const std::string& p) { TextFile::Create(p).Close(); }},
      {"text appended", [](const std::string& p) { TextFile::Append(p).Close(); }},
  };
  const mode_t saved = ::umask(0);
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{002}, mode_t{077}}) {
    ::umask(mask);
    ScratchFolder dir;
    for (const auto& maker : makers) {
      const std::string path = dir / (std::string(maker.what) + ".out");
      maker.make(path);
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0) << maker.what;
      EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask) << maker.what << " umask " << mask;
    }
  }
  ::umask(saved);
}

}  // namespace
}  // namespace qvr
