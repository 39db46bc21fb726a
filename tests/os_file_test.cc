// The operating system's file seam, held to one contract on every system: what a path names,
// which texts its failures carry, and a replacement that is whole or not there at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "data/os_file.h"
#include "data/output_file.h"
#include "data/paths.h"
#include "failures.h"
#include "fixtures.h"

namespace qvr {
namespace {

using test::FailureText;
using test::ScratchFolder;

namespace fs = std::filesystem;

// Replaces the whole mode rather than adding to it, so the owner's right to write goes too.
void MakeReadOnly(const std::string& path) {
  fs::permissions(fs::path(path), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace);
}

std::string Contents(const std::string& path) {
  const auto bytes = test::ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Write() may take fewer bytes than it is offered and returns how many, so the loop offers the
// rest until all are out. It ends only if the calls keep taking at least one byte or throw.
void WriteAll(os::File& file, std::string_view text, const std::string& path) {
  for (size_t done = 0; done < text.size();) done += file.Write(text.data() + done, text.size() - done, path);
}

TEST(OsFile, TellsWhatAPathNamesAndRefusesAllButWritableFiles) {
  ScratchFolder dir;
  test::WriteBytes(dir / "league.ros", {'a', 'b', 'c'});
  test::WriteBytes(dir / "readonly.ros", {'r'});
  MakeReadOnly(dir / "readonly.ros");
  fs::create_directory(fs::path(dir / "folder.ros"));

  // A missing last name and a missing folder are told apart: missing.ros cannot be opened for
  // update but can be a new output, while nowhere/a.ros is an invalid name for both, as is a path
  // that goes through a plain file.
  const struct {
    const char* name;
    os::Kind kind;
    bool writable;
    const char* openText;  // opened for update
    const char* outputText;  // opened as a new output
  } cases[] = {
      {"league.ros", os::Kind::Regular, true, "no failure", "no failure"},
      {"readonly.ros", os::Kind::Regular, false, "File access denied", "File access denied"},
      {"folder.ros", os::Kind::Folder, true, "File access denied", "File access denied"},
      {"missing.ros", os::Kind::Missing, false, "File not found", "no failure"},
      {"nowhere/a.ros", os::Kind::Missing, false, "Invalid filename", "Invalid filename"},
      {"league.ros/a.ros", os::Kind::Missing, false, "Invalid filename", "Invalid filename"},
  };
  for (const auto& c : cases) {
    const std::string path = dir / c.name;
    const os::Status status = os::Examine(path);
    EXPECT_EQ(status.kind, c.kind) << c.name;
    if (c.kind == os::Kind::Regular) {
      EXPECT_EQ(status.writable, c.writable) << c.name;
    }
    uint64_t size = 0;
    EXPECT_EQ(FailureText([&] { os::OpenForUpdate(path, size); }), c.openText) << c.name;
    // The output is destroyed without a Commit(), so an accepted one leaves league.ros as it was.
    EXPECT_EQ(FailureText([&] { OutputFile output(path, OutputFile::Durability::Whole); }), c.outputText) << c.name;
  }
  // Refusals touch nothing; the file that could be opened is still whole.
  EXPECT_EQ(Contents(dir / "readonly.ros"), "r");
  EXPECT_EQ(Contents(dir / "league.ros"), "abc");
}

TEST(OsFile, ReadsAndWritesBytesAsTheyAre) {
  ScratchFolder dir;
  const std::string path = dir / "log.txt";
  {
    os::File file = os::CreateNewFile(path);
    WriteAll(file, "one\n", path);
    WriteAll(file, "two\n", path);
    file.Sync(path);
    file.Close(path);
  }
  EXPECT_EQ(Contents(path), "one\ntwo\n");  // "\n" is never turned into "\r\n"
  EXPECT_NE(FailureText([&] { os::CreateNewFile(path); }), "no failure");  // never over a file

  uint64_t size = 0;
  os::File file = os::OpenForUpdate(path, size);
  EXPECT_EQ(size, 8u);
  // Twice the 8 bytes of the file, so the loop has room left for the read that returns 0 and ends
  // it; shorter reads on the way just add up in got.
  std::string read(16, '\0');
  size_t got = 0;
  while (const size_t more = file.Read(read.data() + got, read.size() - got, path)) got += more;
  EXPECT_EQ(read.substr(0, got), "one\ntwo\n");
  file.Close(path);

  os::File other = os::CreateNewFile(dir / "other.txt");
  WriteAll(other, "\x1A\r", path);  // bytes that a text mode would stop at or change
  other.Close(path);
  EXPECT_EQ(Contents(dir / "other.txt"), "\x1A\r");
}

TEST(OsFile, AReplacementIsWrittenBesideItsTargetAndPutInPlaceWhole) {
  for (const bool exists : {true, false}) {
    ScratchFolder dir;
    // A folder of its own lets the last check count entries: 1 means the target alone, and a
    // leftover temporary would make it 2.
    fs::create_directory(fs::path(dir / "league"));
    const std::string target = dir / "league/league.ros";
    if (exists) test::WriteBytes(target, {'o', 'l', 'd'});

    std::string temporary;
    os::File file = os::CreateTemporaryBeside(target, target, temporary);
    // A rename can replace a file in one step only within one file system, so the temporary has to
    // be in the target's own folder.
    EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(target).parent_path()) << temporary;
    // Sixteen is .qvr and twelve digits; a name that does not grow with the target's lets a target
    // with the longest name allowed still be replaced.
    EXPECT_LE(fs::path(temporary).filename().string().size(), 16u) << temporary;
    WriteAll(file, "new bytes", target);
    file.Sync(target);
    // Closed before it is moved, since some systems refuse to rename an open file.
    file.Close(target);
    if (exists) {
      EXPECT_EQ(Contents(target), "old");  // untouched until put in place
    }

    os::PutInPlace(temporary, target, target, true);
    EXPECT_EQ(Contents(target), "new bytes") << exists;
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(dir / "league")), {}), 1) << exists;
  }
}

TEST(OsFile, AFileOpenedForReadingOnlyMayBeOneNobodyMayWrite) {
  ScratchFolder dir;
  test::WriteBytes(dir / "readonly.ros", {'r', 'o'});
  MakeReadOnly(dir / "readonly.ros");
  fs::create_directory(fs::path(dir / "folder.ros"));
  EXPECT_EQ(os::Examine(dir / "readonly.ros").size, 2u);

  uint64_t size = 0;
  os::File file = os::OpenForReading(dir / "readonly.ros", size);
  EXPECT_EQ(size, 2u);
  char bytes[4] = {};
  // Four bytes are asked for and two exist, so the count comes back short; the next read then
  // gives 0 for the end of the file.
  EXPECT_EQ(file.Read(bytes, sizeof bytes, "readonly.ros"), 2u);
  EXPECT_EQ(std::string(bytes, 2), "ro");
  EXPECT_EQ(file.Read(bytes, sizeof bytes, "readonly.ros"), 0u);
  EXPECT_EQ(FailureText([&] { os::OpenForReading(dir / "folder.ros", size); }), "File access denied");
  EXPECT_EQ(FailureText([&] { os::OpenForReading(dir / "missing.ros", size); }), "File not found");
}

TEST(OsFile, TwoNamesOfOneFileHaveOneIdentity) {
  ScratchFolder dir;
  fs::create_directory(fs::path(dir / "league"));
  test::WriteBytes(dir / "league/a.drs", {'a'});
  test::WriteBytes(dir / "league/b.drs", {'a'});
  const auto a = os::IdentityOf(dir / "league/a.drs");
  // Without this the equalities below could hold between two empty results and prove nothing.
  ASSERT_TRUE(a);
  EXPECT_EQ(os::IdentityOf(dir / "league/./a.drs"), a);
  EXPECT_EQ(os::IdentityOf(dir / "league/../league/a.drs"), a);
  EXPECT_NE(os::IdentityOf(dir / "league/b.drs"), a);  // the same bytes are not the same file
  EXPECT_FALSE(os::IdentityOf(dir / "league/missing.drs"));
  EXPECT_NE(os::IdentityOf(dir / "league"), a);
}

TEST(OsFile, OnlyTheProgramsOwnTemporaryFilesAreRemovedAsStale) {
  ScratchFolder dir;
  // Each name falls outside the pattern of .qvr and twelve lower-case hex digits: eleven digits,
  // thirteen, capitals, no prefix, or letters that are not hex.
  const std::vector<std::string> kept = {".qvr0123456789a", ".qvr0123456789abc", ".qvr0123456789AB", "league.ros",
                                         ".qvrtemporaryxx"};
  for (const auto& name : kept) test::WriteBytes(dir / name, {'k'});
  fs::create_directory(fs::path(dir / ".qvr00000000beef"));  // a folder of that name is nobody's temporary
  test::WriteBytes(dir / ".qvr0123456789ab", {'s'});
  test::WriteBytes(dir / ".qvrffffffffffff", {'s'});
  os::RemoveStaleTemporaries(dir.path());
  std::vector<std::string> want = kept;
  want.push_back(".qvr00000000beef");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(dir.Files(), want);
  EXPECT_TRUE(os::IsTemporaryName(".qvr0123456789ab"));
  EXPECT_FALSE(os::IsTemporaryName(".qvr0123456789AB"));
}

TEST(OsFile, AFolderLockIsHeldByOneOwnerAtATimeAndLeavesNothingBehind) {
  ScratchFolder dir;
  fs::create_directory(fs::path(dir / "league"));
  fs::create_directory(fs::path(dir / "other"));
  {
    // The lock lasts as long as its owner, so this block sets the time during which the folder is
    // taken.
    auto first = os::FolderLock::TryTake(dir / "league");
    ASSERT_TRUE(first);
    EXPECT_FALSE(os::FolderLock::TryTake(dir / "league"));      // even within one program
    EXPECT_FALSE(os::FolderLock::TryTake(dir / "league/."));    // however the folder is named
    // This lock is a temporary and is let go at the end of the statement.
    EXPECT_TRUE(os::FolderLock::TryTake(dir / "other"));       // another league is free
    // Moving hands the lock over without a gap: the folder stays taken, and only the end of the
    // block frees it.
    os::FolderLock moved = std::move(*first);
    EXPECT_FALSE(os::FolderLock::TryTake(dir / "league"));
  }
  EXPECT_TRUE(os::FolderLock::TryTake(dir / "league"));
  // Counts entries, so a lock file left in the folder would show.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(dir / "league")), {}), 0);
  // A folder that is not there cannot be locked, and that stops nothing.
  EXPECT_TRUE(os::FolderLock::TryTake(dir / "missing"));
}

TEST(OsFile, TemporaryFoldersAreNewEachTimeAndNamesInAnyScriptReachTheLibrary) {
  const std::string first = os::CreateTemporaryFolder("qvr-test-");
  const std::string second = os::CreateTemporaryFolder("qvr-test-");
  EXPECT_NE(first, second);
  for (const std::string& folder : {first, second}) {
    EXPECT_EQ(os::Examine(folder).kind, os::Kind::Folder) << folder;
    EXPECT_TRUE(FileNameOfPath(folder).starts_with("qvr-test-")) << folder;
  }

  // A name made through the standard library is the one the seam sees, and back.
  const std::string name = JoinPath(first, "Лига Ü 東京.ros");
  // The stream is a temporary that closes here, so the file is on disk for the checks.
  // LibraryPath() turns the program's text into a library path and PathText() turns one back.
  std::ofstream(LibraryPath(name)) << "x";
  EXPECT_EQ(os::Examine(name).kind, os::Kind::Regular);
  EXPECT_EQ(PathText(fs::directory_iterator(LibraryPath(first))->path().filename()), "Лига Ü 東京.ros");
  // These folders belong to no ScratchFolder, so the test removes them itself; the checks above
  // are EXPECTs, which go on after a failure and still reach this.
  fs::remove_all(LibraryPath(first));
  fs::remove_all(LibraryPath(second));
}

TEST(OsFile, TheLibrarysErrorCodesHaveTheirTexts) {
  // The standard library gives errno values in one category and the system's codes in another.
  EXPECT_EQ(FileErrorFromErrorCode(std::make_error_code(std::errc::no_space_on_device), "x").text(), "Disk full");
  EXPECT_EQ(FileErrorFromErrorCode(std::make_error_code(std::errc::too_many_files_open), "x").text(),
            "Too many open files");
  const std::error_code denied = std::make_error_code(std::errc::permission_denied);
  EXPECT_EQ(FileErrorFromErrorCode(denied, "x").text(), "File access denied");
}

TEST(OsFile, CreatesFoldersAndSaysWhyItCannot) {
  ScratchFolder dir;
  os::CreateFolders(dir / "a/b/c");
  os::CreateFolders(dir / "a/b/c");  // already there: fine
  os::CreateFolders(dir / "a/b/c/");
  EXPECT_EQ(os::Examine(dir / "a/b/c").kind, os::Kind::Folder);
  test::WriteBytes(dir / "plain", {'x'});
  // A plain file stands in the way, once as the folder itself and once as its parent; both are
  // refused with the same text, and the file keeps its byte.
  EXPECT_EQ(FailureText([&] { os::CreateFolders(dir / "plain"); }), "Invalid filename");
  EXPECT_EQ(FailureText([&] { os::CreateFolders(dir / "plain/sub"); }), "Invalid filename");
  EXPECT_EQ(Contents(dir / "plain"), "x");
}

}  // namespace
}  // namespace qvr
