/*
 * Checks how files of fixed-size records are read, rewritten and refused, and what text a failure
 * carries. A file counts as whole records followed by a tail too short to be another one; reading
 * hands out the records one by one or in pieces, and a rewrite puts the tail back after the last
 * record it kept. The tests that touch the disk work in a scratch folder and mostly compare whole
 * files byte for byte. ManyRecords and FileBytes build the larger inputs and the bytes expected
 * back. The last test turns to file names alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "data/batch.h"
#include "data/file_error.h"
#include "data/paths.h"
#include "data/record_file.h"
#include "failures.h"
#include "fixtures.h"

namespace qvr {
namespace {

using test::Player;
using test::ScratchFolder;

// Exceptions other than FileError pass through and fail the test by themselves. The fixed answer
// for work that threw nothing matches none of the expected texts, so a missing failure shows up as
// a mismatch.
std::string FailureText(const std::function<void()>& work) {
  try {
    work();
  } catch (const FileError& error) {
    return error.text();
  }
  return "no failure";
}

TEST(RecordFile, FailuresCarryTheirTexts) {
  ScratchFolder dir;
  // The record has to be written before the mode changes, since 0444 takes the write permission
  // away.
  test::WriteRecords(dir / "readonly.ros", std::vector{Player("A")});
  ::chmod((dir / "readonly.ros").c_str(), 0444);
  std::filesystem::create_directory(dir / "folder.ros");
  test::WriteRecords(dir / "short.ros", std::vector{Player("A")});
  // An ordinary file whose name a case below uses as a folder, so the path is wrong in the middle
  // and not at its end.
  test::WriteBytes(dir / "plain", {'x'});

  // Each piece of work is a lambda so that the constructor runs inside FailureText, where its
  // exception is caught. The reader must refuse a file without write permission although it only
  // reads; root may open such a file, so the refusal cannot rest on the open call failing.
  const struct { const char* what; std::function<void()> work; const char* want; } cases[] = {
      {"missing file", [&] { RecordReader(dir / "none.ros", 86); }, "File not found"},
      {"missing folder", [&] { RecordReader(dir / "nowhere/a.ros", 86); }, "Invalid filename"},
      {"a file where a folder should be", [&] { RecordReader(dir / "plain/a.ros", 86); }, "Invalid filename"},
      {"read-only file, even as root", [&] { RecordReader(dir / "readonly.ros", 86); }, "File access denied"},
      {"a folder", [&] { RecordReader(dir / "folder.ros", 86); }, "File access denied"},
      {"read-only output", [&] { RecordCreator(dir / "readonly.ros", 86); }, "File access denied"},
      {"output in a missing folder", [&] { RecordCreator(dir / "nowhere/new.drs", 88); }, "Invalid filename"},
      {"rewrite of a read-only file", [&] { RecordReplacement(dir / "readonly.ros", 86); }, "File access denied"},
      {"read past the end",
       [&] {
         // The file holds exactly one record of 86 bytes: the first Read uses it up and the second
         // starts at the end, which must throw and not leave p half filled unnoticed.
         RecordReader file(dir / "short.ros", 86);
         TRosPlayer p;
         file.Read(p);
         file.Read(p);
       },
       "Read beyond end of file"},
  };
  for (const auto& c : cases) EXPECT_EQ(FailureText(c.work), c.want) << c.what;
}

TEST(RecordFile, SystemErrorsMapToTheirTexts) {
  // EIO and EFBIG stand for the errors without a text of their own, which show their errno value,
  // 5 and 27.
  const struct { int error; const char* want; } cases[] = {
      {EMFILE, "Too many open files"}, {ENFILE, "Too many open files"}, {EACCES, "File access denied"},
      {ENOSPC, "Disk full"},           {EIO, "I/O error 5"},            {EFBIG, "I/O error 27"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileErrorFromErrno(c.error, "x").text(), c.want);
}

// The last character is compared with '.', 46 in ASCII: '5' (53) and '?' (63) lie above it and get
// a period, '!' (33) does not. An empty text has no last character and stays empty.
TEST(RecordFile, ErrorBoxAddsAPeriodUnlessTheTextEndsInOneOrBelow) {
  EXPECT_EQ(ErrorBoxText("File not found"), "File not found.");
  EXPECT_EQ(ErrorBoxText("I/O error 5"), "I/O error 5.");
  EXPECT_EQ(ErrorBoxText("Done."), "Done.");
  EXPECT_EQ(ErrorBoxText("Sure!"), "Sure!");    // '!' sorts before '.'
  EXPECT_EQ(ErrorBoxText("Really?"), "Really?.");  // '?' sorts after it
  EXPECT_EQ(ErrorBoxText(""), "");
}

TEST(RecordFile, AnIncompleteTailIsNeverReadAsARecordAndARewriteKeepsIt) {
  ScratchFolder dir;
  std::vector<TRosPlayer> players;
  for (int i = 0; i < 10; ++i) players.push_back(Player("P" + std::to_string(i)));
  test::WriteRecords(dir / "a.ros", players);
  auto bytes = test::ReadBytes(dir / "a.ros");
  // 10 records make 860 bytes, and 40 more make 900. The addition must stay under 86 bytes, or it
  // would count as an eleventh record.
  bytes.insert(bytes.end(), 40, 'z');
  test::WriteBytes(dir / "a.ros", bytes);

  auto loaded = LoadAllRecords<TRosPlayer>(dir / "a.ros");
  ASSERT_EQ(loaded.records.size(), 10u);
  EXPECT_EQ(loaded.tail, std::string(40, 'z'));
  RewriteAllRecords<TRosPlayer>(dir / "a.ros", loaded, KeepEvery<TRosPlayer>, KeepNothing());
  EXPECT_EQ(test::ReadBytes(dir / "a.ros"), bytes);
  // Fewer records: the tail follows the last one written.
  loaded.records.resize(3);
  RewriteAllRecords<TRosPlayer>(dir / "a.ros", loaded, KeepEvery<TRosPlayer>, KeepNothing());
  // Cuts bytes 258 to 859, the seven dropped records, from the expected bytes, which leaves 258 +
  // 40 = 298.
  bytes.erase(bytes.begin() + 3 * 86, bytes.end() - 40);
  EXPECT_EQ(test::ReadBytes(dir / "a.ros"), bytes);
}

TEST(RecordFile, EmptyFileLoadsNothingAndStaysEmpty) {
  ScratchFolder dir;
  test::WriteBytes(dir / "e.drs", {});
  const auto loaded = LoadAllRecords<TDrsPlayer>(dir / "e.drs");
  EXPECT_TRUE(loaded.records.empty());
  EXPECT_TRUE(loaded.tail.empty());
  RewriteAllRecords<TDrsPlayer>(dir / "e.drs", loaded, KeepNonEmpty, KeepNothing());
  // file_size throws for a missing file, so this also shows that the rewrite left a file behind.
  EXPECT_EQ(std::filesystem::file_size(dir / "e.drs"), 0u);
}

TEST(RecordFile, KeepRulesOfTheRewrites) {
  ScratchFolder dir;
  // An empty slot lies between two named players, the second marked used: KeepNonEmpty must drop
  // the slot and keep the marked player.
  const WorkingCopy<TDrsPlayer> records{{test::DrsRecord(Player("A")), test::DrsRecord(test::EmptySlot()),
                                         test::DrsRecord(Player("B"), kUsedPlayer)},
                                        {}};
  RewriteAllRecords<TDrsPlayer>(dir / "db.drs", records, KeepNonEmpty, KeepNothing());
  const auto kept = test::ReadRecords<TDrsPlayer>(dir / "db.drs");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(test::Bytes(kept[0]), test::Bytes(records.records[0]));
  EXPECT_EQ(test::Bytes(kept[1]), test::Bytes(records.records[2]));

  int handled = 0;
  RewriteAllRecords<TDrsPlayer>(dir / "all.drs", records, KeepEvery<TDrsPlayer>, KeepNothing(), [&] { ++handled; });
  EXPECT_EQ(test::ReadRecords<TDrsPlayer>(dir / "all.drs").size(), 3u);
  EXPECT_EQ(handled, 3);
}

TEST(RecordFile, ReadsLargeRecordsAcrossItsBuffer) {
  ScratchFolder dir;
  // 100 blocks of 4300 bytes span several buffer fills.
  std::vector<char> bytes(100 * 4300);
  // The pattern repeats every 251 bytes and a block is 17 × 251 + 33 bytes long, so each of the
  // 100 blocks starts 33 further into it and no two are alike. A block read twice, skipped or out
  // of place would show.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  test::WriteBytes(dir / "big.ros", bytes);
  RecordReader file(dir / "big.ros", 4300);
  std::array<char, 4300> block{};
  std::vector<char> read;
  while (!file.AtEnd()) {
    file.Read(block);
    read.insert(read.end(), block.begin(), block.end());
  }
  EXPECT_EQ(read, bytes);
}

// Database records with distinct bytes, and a tail, as many as fill the reader several times
// over, so that pieces end inside a record.
std::vector<TDrsPlayer> ManyRecords(size_t count) {
  // The records depend on their index alone, so a shorter list is the start of a longer one. Age
  // wraps after 255 while the names stay distinct, and every seventh record, 3, 10, 17 and so on,
  // is marked used.
  std::vector<TDrsPlayer> records;
  for (size_t i = 0; i < count; ++i) {
    records.push_back(test::DrsRecord(Player("P" + std::to_string(i), 0, static_cast<uint8_t>(i)),
                                      i % 7 == 3 ? kUsedPlayer : 0));
  }
  return records;
}

std::vector<char> FileBytes(const std::vector<TDrsPlayer>& records, size_t tail) {
  std::vector<char> bytes;
  for (const TDrsPlayer& record : records) {
    const auto b = test::Bytes(record);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  bytes.insert(bytes.end(), tail, 't');
  return bytes;
}

TEST(RecordFile, PiecesHandOutEveryWholeRecordOnceAndInOrder) {
  // A tail of 87 bytes is the longest possible for records of 88 bytes.
  const struct { const char* what; size_t records, tail; } cases[] = {
      {"an empty file", 0, 0},
      {"only a tail", 0, 40},
      {"one record", 1, 0},
      {"many fills of the buffer, records across their edges", 9000, 87},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const std::vector<char> bytes = FileBytes(ManyRecords(c.records), c.tail);
    test::WriteBytes(dir / "pool.drs", bytes);
    RecordReader file(dir / "pool.drs", sizeof(TDrsPlayer));
    std::vector<char> read;
    // An empty piece is the sign that no whole record is left; the tail is not part of any piece
    // and is fetched separately afterwards.
    for (auto piece = file.ReadPiece<TDrsPlayer>(); !piece.empty(); piece = file.ReadPiece<TDrsPlayer>()) {
      const auto* first = reinterpret_cast<const char*>(piece.data());
      read.insert(read.end(), first, first + piece.size_bytes());
    }
    EXPECT_TRUE(file.AtEnd());
    const std::string tail = file.Tail();
    read.insert(read.end(), tail.begin(), tail.end());
    EXPECT_EQ(read, bytes);
  }
}

// What the reader counted when it opened the file is what it hands out: records cut off since
// then are read beyond the end, records added since are not read.
TEST(RecordFile, PiecesGoAsFarAsTheFileWentWhenItWasOpened) {
  const struct { const char* what; size_t now; const char* want; uint64_t handed; } cases[] = {
      {"cut short", 4000, "Read beyond end of file", 4000},
      {"grown", 12000, "no failure", 9000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    test::WriteRecords(dir / "pool.drs", ManyRecords(9000));
    RecordReader file(dir / "pool.drs", sizeof(TDrsPlayer));
    // The reader is already open here, so it must meet the change in the same file. The records
    // both versions share have equal bytes, so it makes no difference how much was buffered
    // before.
    test::WriteBytes(dir / "pool.drs", FileBytes(ManyRecords(c.now), 10));
    // Counted outside the lambda so that the number survives the exception: in the cut file the
    // 4000 records still there are handed out before the failure.
    uint64_t handed = 0;
    EXPECT_EQ(test::FailureText([&] {
                for (auto piece = file.ReadPiece<TDrsPlayer>(); !piece.empty(); piece = file.ReadPiece<TDrsPlayer>())
                  handed += piece.size();
              }),
              c.want);
    EXPECT_EQ(handed, c.handed);
  }
}

// The streamed rewrite and the working copy's load and rewrite give the same bytes: each record
// edited once, those dropped gone, the others in their order, the tail at the end.
TEST(RecordFile, StreamedAndLoadedRewritesEditEachRecordOnceAndKeepTheTail) {
  const std::vector<TDrsPlayer> before = ManyRecords(9000);
  std::vector<TDrsPlayer> kept;
  // The expected records, worked out without the rewrites: of 9000, the 1286 marked used go and
  // 7714 stay, each a year older.
  for (TDrsPlayer record : before) {
    if (record.UsedFlag == kUsedPlayer) continue;
    ++record.Player.Age;
    kept.push_back(record);
  }
  const auto older = [](TDrsPlayer& record) { ++record.Player.Age; };
  const auto unused = [](const TDrsPlayer& record) { return record.UsedFlag != kUsedPlayer; };
  // The streamed way drops a record before editing it, the loaded way edits all and then drops.
  // Both agree because the edit leaves UsedFlag, which decides the dropping, alone.
  const struct { const char* what; std::function<void(const std::string&)> rewrite; } ways[] = {
      {"streamed",
       [&](const std::string& path) {
         RewriteEachRecord<TDrsPlayer>(path, KeepNothing(), [&](TDrsPlayer& record) {
           if (!unused(record)) return false;
           older(record);
           return true;
         });
       }},
      {"loaded", [&](const std::string& path) {
         // The argument is evaluated first, so the whole file is in memory before the rewrite of
         // the same path begins.
         RewriteAllRecords<TDrsPlayer>(path, LoadAllRecords<TDrsPlayer>(path, older), unused, KeepNothing());
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    ScratchFolder dir;
    test::WriteBytes(dir / "pool.drs", FileBytes(before, 50));
    way.rewrite(dir / "pool.drs");
    EXPECT_EQ(test::ReadBytes(dir / "pool.drs"), FileBytes(kept, 50));
  }
}

TEST(RecordFile, AStreamedRewriteThatFailsOnTheWayLeavesTheFileAsItWas) {
  const std::vector<char> bytes = FileBytes(ManyRecords(9000), 5);
  for (const os::Call call : {os::Call::Read, os::Call::Write}) {
    // The file must be large enough for three reads and three writes; with fewer, the injected
    // failure would not occur and the text below would not match.
    for (const int nth : {1, 2, 3}) {
      SCOPED_TRACE(std::string(call == os::Call::Read ? "read " : "write ") + std::to_string(nth));
      ScratchFolder dir;
      test::WriteBytes(dir / "pool.drs", bytes);
      std::string failure;
      {
        // The guard ends with this block, before the file is read back, so the injected failure
        // cannot disturb the checks.
        test::SeamGuard guard(test::FailNth(call, nth, test::kDiskFull));
        failure = test::FailureText([&] {
          EditAllRecords<TDrsPlayer>(dir / "pool.drs", KeepNothing(), [](TDrsPlayer& r) { ++r.Player.Age; });
        });
      }
      EXPECT_EQ(failure, "Disk full");
      EXPECT_EQ(test::ReadBytes(dir / "pool.drs"), bytes);
      // The pool must be the only file left: a partly written replacement may not stay beside it.
      EXPECT_EQ(dir.Files(), std::vector<std::string>{"pool.drs"});
    }
  }
}

TEST(ReplaceExtension, ReplacesFromTheLastDotOfTheFileName) {
  // A dot in a folder name does not count, and a name without a dot gets the extension appended.
  // The new ending is added as given, so "Stats.xml" joins straight onto "league"; in ".hidden"
  // the leading dot is also the last, so the whole name is replaced.
  const struct { const char* path; const char* extension; const char* want; } cases[] = {
      {"league.ros", ".tms", "league.tms"},
      {"/home/gm/league.drs", ".ros", "/home/gm/league.ros"},
      {"/home/gm/league.2001.ros", ".tms", "/home/gm/league.2001.tms"},
      {"/home/gm.old/league", ".tms", "/home/gm.old/league.tms"},
      {"league", ".ros", "league.ros"},
      {"league.ros", "", "league"},
      {"/home/gm/league.ros", "Stats.xml", "/home/gm/leagueStats.xml"},
      {"/a/.hidden", ".tms", "/a/.tms"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceExtension(c.path, c.extension), c.want) << c.path;
}

}  // namespace
}  // namespace qvr
