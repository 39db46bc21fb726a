// What an output leaves behind: the earlier file of its name or the whole new one, never a
// part; no temporary file and no open descriptor after a failure; the new bytes on the disk
// before the name points at them; names of any length; the usual mode for a new file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "data/batch.h"
#include "data/output_file.h"
#include "data/paths.h"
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

std::vector<char> BytesOf(const std::vector<TRosPlayer>& players) {
  std::vector<char> bytes;
  for (const auto& player : players) {
    const auto one = test::Bytes(player);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

size_t OpenDescriptors() {
  return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// The ways of writing a file, each writing `players` to `path` and putting them in place.
const struct {
  const char* what;
  bool durable;  // on the disk before the command ends: the league's own files
  std::function<void(const std::string&, const std::vector<TRosPlayer>&)> write;
} kWriters[] = {
    {"created", false,
     [](const std::string& path, const std::vector<TRosPlayer>& players) {
       RecordCreator file(path, kRosRecordSize);
       for (const auto& p : players) file.Write(p);
       file.Commit(KeepNothing());
     }},
    {"replaced", true,
     [](const std::string& path, const std::vector<TRosPlayer>& players) {
       RecordReplacement file(path, kRosRecordSize);
       for (const auto& p : players) file.Write(p);
       file.Commit("tail", KeepNothing());
     }},
    {"text", false,
     [](const std::string& path, const std::vector<TRosPlayer>& players) {
       TextFile file(path);
       for (const auto& p : players) file.WriteLine(std::string(p.Name, sizeof p.Name));
       file.Commit(KeepNothing());
     }},
};

// Every system call of a whole write, failed one at a time: the name keeps the earlier file,
// or none, and nothing else is left in the folder.
TEST(OutputFile, AFailureAtAnyCallLeavesTheEarlierFileOrNone) {
  // More than one buffer's worth, so that the bytes go out in several writes.
  const auto players = Players(1000);
  for (const auto& writer : kWriters) {
    for (const bool existed : {false, true}) {
      SCOPED_TRACE(std::string(writer.what) + (existed ? " over an earlier file" : " under a new name"));
      ScratchFolder dir;
      const std::string path = dir / "out.dat";
      if (existed) test::WriteRecords(path, Players(3));
      const auto before = existed ? std::optional(test::ReadBytes(path)) : std::nullopt;
      const auto filesBefore = dir.Files();

      std::vector<os::Call> calls;
      {
        SeamGuard guard([&](os::Call call, const std::string&) { return calls.push_back(call), 0; });
        writer.write(path, players);
      }
      const auto after = test::ReadBytes(path);
      ASSERT_GE(calls.size(), 4u);  // open, writes, close, rename

      for (size_t failAt = 1; failAt <= calls.size(); ++failAt) {
        if (before) test::WriteBytes(path, *before); else fs::remove(path);
        size_t call = 0;
        std::string text;
        {
          SeamGuard guard([&](os::Call, const std::string&) { return ++call == failAt ? ENOSPC : 0; });
          text = FailureText([&] { writer.write(path, players); });
        }
        const bool syncedFolder = writer.durable && calls[failAt - 1] == os::Call::Sync && failAt == calls.size();
        if (syncedFolder) {
          // The name already points at the new bytes; a folder that cannot be synced changes nothing.
          EXPECT_EQ(text, "no failure");
          EXPECT_EQ(test::ReadBytes(path), after);
        } else {
          EXPECT_EQ(text, "Disk full") << "call " << failAt;
          if (before) {
            EXPECT_EQ(test::ReadBytes(path), *before) << "call " << failAt;
          } else {
            EXPECT_FALSE(fs::exists(path)) << "call " << failAt;
          }
        }
        EXPECT_EQ(dir.Files(), syncedFolder ? std::vector<std::string>{"out.dat"} : filesBefore) << "call " << failAt;
      }
    }
  }
}

// The order a crash cannot spoil: every byte written and the file closed, and only then the
// name moved to it. For a league file rewritten in place, the order a power cut cannot spoil
// either: the bytes synced before the rename, and the rename synced after it. An output a
// command makes anew costs one rename more than writing it in place did, and no sync.
TEST(OutputFile, TheNewBytesReachTheDiskBeforeTheirNameDoes) {
  for (const auto& writer : kWriters) {
    SCOPED_TRACE(writer.what);
    ScratchFolder dir;
    const std::string path = dir / "out.dat";
    test::WriteRecords(path, Players(3));
    std::vector<std::pair<os::Call, std::string>> calls;
    {
      SeamGuard guard([&](os::Call call, const std::string& name) { return calls.emplace_back(call, name), 0; });
      writer.write(path, Players(1000));
    }
    // The bytes go to a new file of ours beside the old one...
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front().first, os::Call::Open);
    EXPECT_TRUE(os::IsTemporaryName(FileNameOfPath(calls.front().second))) << calls.front().second;
    EXPECT_EQ(FolderOfPath(calls.front().second), dir.path());
    // ...all of them written, then synced, then the file closed, and only then renamed.
    std::vector<os::Call> order;
    for (const auto& [call, name] : calls) order.push_back(call);
    const auto rename = std::find(order.begin(), order.end(), os::Call::Rename);
    ASSERT_NE(rename, order.end());
    EXPECT_EQ(calls[static_cast<size_t>(rename - order.begin())].second, path);
    ASSERT_GE(rename - order.begin(), 3);
    EXPECT_EQ(*(rename - 1), os::Call::Close);
    if (writer.durable) {
      EXPECT_EQ(*(rename - 2), os::Call::Sync);
      EXPECT_EQ(*(rename - 3), os::Call::Write);
      EXPECT_EQ(std::count(order.begin(), rename, os::Call::Sync), 1);
      // Nothing is written after the rename; the folder is synced so that the rename lasts.
      EXPECT_EQ(std::vector(rename + 1, order.end()), std::vector{os::Call::Sync});
    } else {
      EXPECT_EQ(*(rename - 2), os::Call::Write);
      EXPECT_EQ(std::count(order.begin(), order.end(), os::Call::Sync), 0);
      EXPECT_EQ(rename + 1, order.end());
    }
    EXPECT_EQ(std::count(rename, order.end(), os::Call::Write), 0);
  }
}

TEST(OutputFile, AnOutputNotCommittedLeavesTheEarlierFile) {
  ScratchFolder dir;
  const std::string path = dir / "new.drs";
  test::WriteRecords(path, Players(2));
  const auto before = test::ReadBytes(path);
  {
    RecordCreator file(path, kRosRecordSize);
    for (const auto& p : Players(2000)) file.Write(p);
  }
  EXPECT_EQ(test::ReadBytes(path), before);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"new.drs"});
  // The same for one that fails part of the way, as an operation that cannot read its input.
  EXPECT_EQ(FailureText([&] {
              TextFile report(dir / "Awards.txt");
              report.WriteLine("---     LAKER TROPHY     ---");
              throw FileError(kReadBeyondEnd, dir / "league.ros");
            }),
            "Read beyond end of file");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"new.drs"});
}

// A caller that goes on after a failed write cannot put what it wrote in place: the failure
// sticks, and Commit() throws it again.
TEST(OutputFile, AFailedWriteSticksAndCommitRefuses) {
  ScratchFolder dir;
  const std::string path = dir / "league.ros";
  test::WriteRecords(path, Players(2));
  const auto before = test::ReadBytes(path);
  OutputFile file(path, OutputFile::Durability::ThroughPowerCut);
  const std::string piece(1 << 17, 'x');  // larger than the buffer: written at once
  {
    SeamGuard guard(test::FailEvery(os::Call::Write, ENOSPC));
    EXPECT_EQ(FailureText([&] { file.Write(piece); }), "Disk full");
  }
  EXPECT_EQ(FailureText([&] { file.Write("more"); }), "Disk full");
  EXPECT_EQ(FailureText([&] { file.Commit(KeepNothing()); }), "Disk full");
  EXPECT_EQ(test::ReadBytes(path), before);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.ros"});
}

TEST(OutputFile, FailuresLeaveNoDescriptorOpenAndNoTemporaryFile) {
  ScratchFolder dir;
  test::WriteRecords(dir / "readonly.ros", Players(3));
  ::chmod((dir / "readonly.ros").c_str(), 0444);
  test::WriteRecords(dir / "league.ros", Players(3));
  fs::create_directory(dir / "folder.ros");
  const auto files = dir.Files();

  const struct {
    const char* what;
    os::FaultHook hook;
    std::function<void()> work;
  } cases[] = {
      {"open a read-only file", {}, [&] { RecordReader(dir / "readonly.ros", 86); }},
      {"create over a read-only file", {}, [&] { RecordCreator(dir / "readonly.ros", 86); }},
      {"rewrite a read-only file", {}, [&] { RecordReplacement(dir / "readonly.ros", 86); }},
      {"text over a read-only file", {}, [&] { TextFile(dir / "readonly.ros"); }},
      {"open a folder", {}, [&] { RecordReader(dir / "folder.ros", 86); }},
      {"rewrite fails to sync", test::FailEvery(os::Call::Sync, EIO), [&] { ZeroHits(dir / "league.ros", KeepNothing()); }},
      {"rewrite fails to rename", test::FailEvery(os::Call::Rename, EIO), [&] { ZeroHits(dir / "league.ros", KeepNothing()); }},
      {"rewrite fails to write", test::FailEvery(os::Call::Write, EIO), [&] { ZeroHits(dir / "league.ros", KeepNothing()); }},
      {"rewrite fails to close", test::FailEvery(os::Call::Close, EIO), [&] { ZeroHits(dir / "league.ros", KeepNothing()); }},
      {"report fails to write", test::FailEvery(os::Call::Write, EIO),
       [&] {
         TextFile report(dir / "report.txt");
         report.WriteLine("x");
         report.Commit(KeepNothing());
       }},
  };
  const auto readOnlyBytes = test::ReadBytes(dir / "readonly.ros");
  const auto leagueBytes = test::ReadBytes(dir / "league.ros");
  for (const auto& c : cases) {
    const size_t before = OpenDescriptors();
    SeamGuard guard(c.hook);
    EXPECT_NE(FailureText(c.work), "no failure") << c.what;
    EXPECT_EQ(OpenDescriptors(), before) << c.what;
    EXPECT_EQ(dir.Files(), files) << c.what;
    EXPECT_EQ(test::ReadBytes(dir / "readonly.ros"), readOnlyBytes) << c.what;
    EXPECT_EQ(test::ReadBytes(dir / "league.ros"), leagueBytes) << c.what;
  }
}

TEST(OutputFile, NamesAsLongAsTheSystemAllowsCanBeRewritten) {
  for (const size_t length : {248u, 251u, 255u}) {
    ScratchFolder dir;
    const std::string name = std::string(length - 4, 'n') + ".ros";
    const std::string path = dir / name;
    test::WriteRecords(path, Players(60));
    const auto before = test::ReadBytes(path);

    ZeroHits(path, KeepNothing());

    const auto after = test::ReadRecords<TRosPlayer>(path);
    ASSERT_EQ(after.size(), 60u) << length;
    for (const auto& p : after) EXPECT_EQ(int{p.Hits}, 0) << length;
    EXPECT_NE(test::ReadBytes(path), before) << length;
    EXPECT_EQ(dir.Files(), std::vector<std::string>{name}) << length;

    // Through a link, and as a new file.
    fs::create_symlink(path, dir / "link.ros");
    RewriteAllRecords<TRosPlayer>(dir / "link.ros", {Players(2), {}}, KeepEvery<TRosPlayer>, KeepNothing());
    EXPECT_EQ(test::ReadBytes(path), BytesOf(Players(2))) << length;
    const std::string fresh = dir / std::string(length - 4, 'f') + ".ros";
    RecordCreator created(fresh, kRosRecordSize);
    created.Write(Players(1)[0]);
    created.Commit(KeepNothing());
    EXPECT_EQ(test::ReadBytes(fresh), BytesOf(Players(1))) << length;
  }
}

// The mode of a new file is the one every program gives a new file: 0666 narrowed by the umask.
TEST(OutputFile, NewFilesGetTheUsualModeForTheUmask) {
  const mode_t saved = ::umask(0);
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{002}, mode_t{077}}) {
    ::umask(mask);
    ScratchFolder dir;
    for (const auto& writer : kWriters) {
      const std::string path = dir / (std::string(writer.what) + ".out");
      writer.write(path, Players(1));
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0) << writer.what;
      EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask) << writer.what << " umask " << mask;
    }
  }
  ::umask(saved);
}

}  // namespace
}  // namespace qvr
