// The text-file writer of the reports: CR LF line ends, bytes as given, the record files'
// error texts, and a report that is whole or not there.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "data/text_file.h"
#include "failures.h"
#include "fixtures.h"

namespace qvr {
namespace {

using test::FailureText;
using test::ScratchFolder;
using test::SeamGuard;

std::string Contents(const std::string& path) {
  const auto bytes = test::ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(TextFile, LinesEndInCrLfAndEveryByteIsWrittenAsGiven) {
  ScratchFolder dir;
  std::string every;
  // The 256 values include CR, LF and NUL, so Write may neither turn a lone feed into a line end
  // nor stop at a zero byte.
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  {
    TextFile file(dir / "r.txt");
    file.WriteLine("Awards");
    file.WriteLine();
    file.Write(every);
    file.Write("lone\nfeed");
    file.WriteLine(std::string("nul\0byte", 8));
    file.Commit(KeepNothing());
  }
  EXPECT_EQ(Contents(dir / "r.txt"),
            "Awards\r\n\r\n" + every + "lone\nfeed" + std::string("nul\0byte", 8) + "\r\n");
}

TEST(TextFile, ANewReportReplacesTheOldOneWhole) {
  ScratchFolder dir;
  const std::string path = dir / "Awards.txt";
  test::WriteBytes(path, std::vector<char>(100000, 'o'));
  TextFile file(path);
  file.WriteLine("new");
  EXPECT_EQ(Contents(path).size(), 100000u);  // the old one until the new one is whole
  file.Commit(KeepNothing());
  EXPECT_EQ(Contents(path), "new\r\n");
  // Checked while `file` still exists: once Commit has returned, no working file may remain beside
  // the report.
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"Awards.txt"});
}

TEST(TextFile, ReportsLargerThanTheBufferArriveWholeAndInFewWrites) {
  ScratchFolder dir;
  std::string expected;
  int writes = 0;
  {
    // Returning 0 lets the write go ahead, so the guard only counts. The text comes to 665610
    // bytes, which allows 665610 / 65536 + 3 = 13 writes; one write for each line would make over
    // 20000.
    SeamGuard guard([&](os::Call call, const std::string&) { return call == os::Call::Write ? (++writes, 0) : 0; });
    TextFile file(dir / "big.txt");
    for (int i = 0; i < 20000; ++i) {
      const std::string line = "Player " + std::to_string(i) + " scored " + std::to_string(i % 61);
      file.WriteLine(line);
      expected += line + "\r\n";
    }
    const std::string block(200000, '\xE9');  // one text longer than the buffer
    file.Write(block);
    expected += block;
    file.Commit(KeepNothing());
  }
  EXPECT_EQ(Contents(dir / "big.txt"), expected);
  // Whole buffers go out, never a line at a time.
  EXPECT_LE(writes, static_cast<int>(expected.size() / 65536) + 3);
}

TEST(TextFile, FailuresCarryTheRecordFilesTexts) {
  ScratchFolder dir;
  // Root may open a file of mode 0444 for writing, so the refusal expected below cannot rest on a
  // failed open alone.
  test::WriteBytes(dir / "readonly.txt", {'o', 'l', 'd'});
  ::chmod((dir / "readonly.txt").c_str(), 0444);
  std::filesystem::create_directory(dir / "folder.txt");
  test::WriteBytes(dir / "plain", {'x'});

  // The first four cases only construct a TextFile, so the constructor itself has to report the
  // error, before any line is written.
  const struct {
    const char* what;
    std::function<void()> work;
    const char* want;
  } cases[] = {
      {"over a read-only file, even as root", [&] { TextFile(dir / "readonly.txt"); }, "File access denied"},
      {"in a missing folder", [&] { TextFile(dir / "nowhere/Awards.txt"); }, "Invalid filename"},
      {"a file where a folder should be", [&] { TextFile(dir / "plain/Awards.txt"); }, "Invalid filename"},
      {"a folder", [&] { TextFile(dir / "folder.txt"); }, "File access denied"},
      {"write after the commit",
       [&] {
         // The 9 in the wanted text is EBADF. WriteLine has to raise it at once, since no second
         // Commit follows.
         TextFile file(dir / "closed.txt");
         file.Commit(KeepNothing());
         file.WriteLine("late");
       },
       "I/O error 9"},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureText(c.work), c.want) << c.what;
  EXPECT_EQ(Contents(dir / "readonly.txt"), "old");
}

TEST(TextFile, AFullDiskWhereverTheBufferGoesOutLeavesTheEarlierReport) {
  // One line is 25 bytes and waits in the buffer until Commit; 10000 lines are 250000 bytes and
  // overflow it inside the loop. The failure must read the same from either place.
  for (const int lines : {1, 10000}) {
    ScratchFolder dir;
    test::WriteBytes(dir / "a.txt", {'o', 'l', 'd'});
    SeamGuard guard(test::FailEvery(os::Call::Write, ENOSPC));
    EXPECT_EQ(FailureText([&] {
                TextFile file(dir / "a.txt");
                for (int i = 0; i < lines; ++i) file.WriteLine("a line of a long report");
                file.Commit(KeepNothing());
              }),
              "Disk full")
        << lines;
    EXPECT_EQ(Contents(dir / "a.txt"), "old") << lines;
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"a.txt"}) << lines;
  }
}

TEST(TextFile, AWriteTakenOnlyInPartFailsAndLeavesNoPart) {
  ScratchFolder dir;
  // A limit on file size makes the system take the part of a write below it and refuse the
  // rest, as a disk that fills up in the middle of a write does.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 400000) GTEST_SKIP() << "file size limit too low";
  // SIGXFSZ ends the process by default; ignored, it leaves the write to fail with EFBIG, the 27
  // in the expected text.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  std::string text;
  {
    TextFile file(dir / "report.txt");
    // Copying `saved` keeps the hard limit as it was; a process without privileges that lowered it
    // could not raise it again afterwards.
    struct rlimit limit = saved;
    limit.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    text = FailureText([&] {
      // The lines come to 348890 bytes, well past the limit of 100000. FailureText hands the error
      // back as text, so the old limit is restored before the results are checked.
      for (int i = 0; i < 30000; ++i) file.WriteLine("Line " + std::to_string(i));
      file.Commit(KeepNothing());
    });
    ::setrlimit(RLIMIT_FSIZE, &saved);
  }
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(text, "I/O error 27");
  // The block has destroyed `file` by now, so neither the report nor a partial working file may be
  // left.
  EXPECT_TRUE(dir.Files().empty());
}

}  // namespace
}  // namespace qvr
