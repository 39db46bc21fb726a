// The buffered text-file writer of the reports: CR LF line ends, bytes as given, the record
// files' error texts, and the lines written before a failure kept.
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
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  {
    TextFile file = TextFile::Create(dir / "r.txt");
    file.WriteLine("Awards");
    file.WriteLine();
    file.Write(every);
    file.Write("lone\nfeed");
    file.WriteLine(std::string("nul\0byte", 8));
    file.Close();
  }
  EXPECT_EQ(Contents(dir / "r.txt"),
            "Awards\r\n\r\n" + every + "lone\nfeed" + std::string("nul\0byte", 8) + "\r\n");
}

TEST(TextFile, CreateCutsAppendAddsAndCreatesWhenMissing) {
  ScratchFolder dir;
  const std::string path = dir / "log.txt";
  {
    TextFile file = TextFile::Append(path);  // missing: created
    file.WriteLine("one");
    file.Close();
  }
  {
    TextFile file = TextFile::Append(path);
    file.WriteLine("two");
    TextFile moved(std::move(file));  // the moved-from file must not write anything twice
    moved.WriteLine("three");
  }
  EXPECT_EQ(Contents(path), "one\r\ntwo\r\nthree\r\n");
  {
    TextFile file = TextFile::Create(path);
    file.WriteLine("new");
  }
  EXPECT_EQ(Contents(path), "new\r\n");
}

TEST(TextFile, ReportsLargerThanTheBufferArriveWholeAndInFewWrites) {
  ScratchFolder dir;
  std::string expected;
  int writes = 0;
  {
    SeamGuard guard([&](io_seam::Step step) { return step == io_seam::Step::WriteBuffer ? (++writes, 0) : 0; });
    TextFile file = TextFile::Create(dir / "big.txt");
    for (int i = 0; i < 20000; ++i) {
      const std::string line = "Player " + std::to_string(i) + " scored " + std::to_string(i % 61);
      file.WriteLine(line);
      expected += line + "\r\n";
    }
    const std::string block(200000, '\xE9');  // one text longer than the buffer
    file.Write(block);
    expected += block;
    file.Close();
  }
  EXPECT_EQ(Contents(dir / "big.txt"), expected);
  // Whole buffers go out, never a line at a time.
  EXPECT_LE(writes, static_cast<int>(expected.size() / 65536) + 2);
}

TEST(TextFile, FailuresCarryTheRecordFilesTexts) {
  ScratchFolder dir;
  test::WriteBytes(dir / "readonly.txt", {'o', 'l', 'd'});
  ::chmod((dir / "readonly.txt").c_str(), 0444);
  std::filesystem::create_directory(dir / "folder.txt");
  test::WriteBytes(dir / "plain", {'x'});

  const struct {
    const char* what;
    std::function<void()> work;
    const char* want;
  } cases[] = {
      {"create over a read-only file, even as root", [&] { TextFile::Create(dir / "readonly.txt"); }, "File access denied"},
      {"append to a read-only file", [&] { TextFile::Append(dir / "readonly.txt"); }, "File access denied"},
      {"create in a missing folder", [&] { TextFile::Create(dir / "nowhere/Awards.txt"); }, "Invalid filename"},
      {"append in a missing folder", [&] { TextFile::Append(dir / "nowhere/Awards.txt"); }, "Invalid filename"},
      {"a file where a folder should be", [&] { TextFile::Create(dir / "plain/Awards.txt"); }, "Invalid filename"},
      {"a folder", [&] { TextFile::Create(dir / "folder.txt"); }, "File access denied"},
      {"write after close",
       [&] {
         TextFile file = TextFile::Create(dir / "closed.txt");
         file.Close();
         file.WriteLine("late");
       },
       "I/O error 9"},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureText(c.work), c.want) << c.what;
  EXPECT_EQ(Contents(dir / "readonly.txt"), "old");
}

TEST(TextFile, AFullDiskIsReportedWhereverTheBufferGoesOut) {
  ScratchFolder dir;
  SeamGuard guard([](io_seam::Step step) { return step == io_seam::Step::WriteBuffer ? ENOSPC : 0; });
  // At the close, and while writing once the buffer is full.
  EXPECT_EQ(FailureText([&] {
              TextFile file = TextFile::Create(dir / "a.txt");
              file.WriteLine("short");
              file.Close();
            }),
            "Disk full");
  EXPECT_EQ(FailureText([&] {
              TextFile file = TextFile::Create(dir / "b.txt");
              for (int i = 0; i < 10000; ++i) file.WriteLine("a line of a long report");
            }),
            "Disk full");
}

// Ends the report at the `failAt`-th line it writes, by making that write fail or by a failure
// of the operation's own (a failing read, say); the lines before it must be in the file.
TEST(TextFile, LinesWrittenBeforeAFailureAreKept) {
  const std::string line(40, 'L');  // 4000 lines of about 45 bytes fill the buffer twice
  for (const int lines : {5, 4000}) {
    for (const int failAt : {1, 2, lines / 2, lines}) {
      for (const bool fromElsewhere : {false, true}) {
        ScratchFolder dir;
        int step = 0;
        SeamGuard guard([&](io_seam::Step s) {
          return !fromElsewhere && s == io_seam::Step::WriteText && ++step == failAt ? EIO : 0;
        });
        std::string kept;
        EXPECT_NE(FailureText([&] {
                    TextFile file = TextFile::Create(dir / "report.txt");
                    for (int i = 1; i <= lines; ++i) {
                      if (fromElsewhere && i == failAt) throw FileError("Read beyond end of file", "input");
                      const std::string text = std::to_string(i) + line;
                      file.WriteLine(text);
                      kept += text + "\r\n";
                    }
                  }),
                  "no failure");
        EXPECT_EQ(Contents(dir / "report.txt"), kept) << lines << " lines, failing at " << failAt;
      }
    }
  }
}

TEST(TextFile, AFailedWriteOutLeavesNoPartOfALine) {
  ScratchFolder dir;
  // After 3640 lines of 18 bytes the buffer has 16 bytes free: room for the text of the next
  // line but not for its line end.
  const std::string line(16, 'L');
  std::string kept;
  int writes = 0;
  {
    // The first time the full buffer goes out it fails; the file then writes it out when it goes.
    SeamGuard guard([&](io_seam::Step s) { return s == io_seam::Step::WriteBuffer && ++writes == 1 ? ENOSPC : 0; });
    EXPECT_EQ(FailureText([&] {
                TextFile file = TextFile::Create(dir / "report.txt");
                for (int i = 0; i < 4000; ++i) {
                  file.WriteLine(line);
                  kept += line + "\r\n";
                }
              }),
              "Disk full");
  }
  EXPECT_EQ(Contents(dir / "report.txt"), kept);
}

TEST(TextFile, AWriteTakenOnlyInPartIsNeitherLostNorRepeated) {
  ScratchFolder dir;
  // A limit on file size makes the system take the part of a write below it and refuse the
  // rest, as a disk that fills up in the middle of a write does.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 400000) GTEST_SKIP() << "file size limit too low";
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  std::string kept;
  std::string text;
  {
    TextFile file = TextFile::Create(dir / "report.txt");
    struct rlimit limit = saved;
    limit.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    text = FailureText([&] {
      for (int i = 0; i < 30000; ++i) {
        const std::string line = "Line " + std::to_string(i);
        file.WriteLine(line);
        kept += line + "\r\n";
      }
    });
    ::setrlimit(RLIMIT_FSIZE, &saved);
  }  // the rest goes out as the file goes
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(text, "I/O error 27");
  EXPECT_GT(kept.size(), 100000u);
  const std::string contents = Contents(dir / "report.txt");
  EXPECT_EQ(contents.size(), kept.size());
  EXPECT_TRUE(contents == kept);
}

}  // namespace
}  // namespace qvr
