// The operating system's file seam, held to one contract on every system: what a path names,
// which texts its failures carry, and a replacement that is whole or not there at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "data/os_file.h"
#include "failures.h"
#include "fixtures.h"

namespace qvr {
namespace {

using test::FailureText;
using test::ScratchFolder;

namespace fs = std::filesystem;

void MakeReadOnly(const std::string& path) {
  fs::permissions(fs::path(path), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace);
}

std::string Contents(const std::string& path) {
  const auto bytes = test::ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void WriteAll(os::File& file, std::string_view text, const std::string& path) {
  for (size_t done = 0; done < text.size();) done += file.Write(text.data() + done, text.size() - done, path);
}

TEST(OsFile, TellsWhatAPathNamesAndRefusesAllButWritableFiles) {
  ScratchFolder dir;
  test::WriteBytes(dir / "league.ros", {'a', 'b', 'c'});
  test::WriteBytes(dir / "readonly.ros", {'r'});
  MakeReadOnly(dir / "readonly.ros");
  fs::create_directory(fs::path(dir / "folder.ros"));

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
    EXPECT_EQ(FailureText([&] { os::OpenOutput(path, true); }), c.outputText) << c.name;
  }
  // Refusals touch nothing; the file that could be opened is still whole.
  EXPECT_EQ(Contents(dir / "readonly.ros"), "r");
  EXPECT_EQ(Contents(dir / "league.ros"), "abc");
}

TEST(OsFile, ReadsWritesCutsAndAppends) {
  ScratchFolder dir;
  const std::string path = dir / "log.txt";
  {
    os::File file = os::OpenOutput(path, true);  // missing: created
    WriteAll(file, "one\n", path);
    file.Close(path);
  }
  {
    os::File file = os::OpenOutput(path, true);
    WriteAll(file, "two\n", path);
    file.Sync(path);
    file.Close(path);
  }
  EXPECT_EQ(Contents(path), "one\ntwo\n");  // "\n" is never turned into "\r\n"

  uint64_t size = 0;
  os::File file = os::OpenForUpdate(path, size);
  EXPECT_EQ(size, 8u);
  std::string read(16, '\0');
  size_t got = 0;
  while (const size_t more = file.Read(read.data() + got, read.size() - got, path)) got += more;
  EXPECT_EQ(read.substr(0, got), "one\ntwo\n");
  file.Close(path);

  os::File cut = os::OpenOutput(path, false);
  WriteAll(cut, "\x1A\r", path);  // bytes that a text mode would stop at or change
  cut.Close(path);
  EXPECT_EQ(Contents(path), "\x1A\r");
}

TEST(OsFile, AReplacementIsWrittenBesideItsTargetAndPutInPlaceWhole) {
  for (const bool exists : {true, false}) {
    ScratchFolder dir;
    fs::create_directory(fs::path(dir / "league"));
    const std::string target = dir / "league/league.ros";
    if (exists) test::WriteBytes(target, {'o', 'l', 'd'});

    std::string temporary;
    os::File file = os::CreateTemporaryBeside(target, target, temporary);
    EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(target).parent_path()) << temporary;
    EXPECT_LE(fs::path(temporary).filename().string().size(), 16u) << temporary;
    WriteAll(file, "new bytes", target);
    file.Sync(target);
    file.Close(target);
    if (exists) {
      EXPECT_EQ(Contents(target), "old");  // untouched until put in place
    }

    os::PutInPlace(temporary, target, target);
    EXPECT_EQ(Contents(target), "new bytes") << exists;
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(dir / "league")), {}), 1) << exists;
  }
}

TEST(OsFile, CreatesFoldersAndSaysWhyItCannot) {
  ScratchFolder dir;
  os::CreateFolders(dir / "a/b/c");
  os::CreateFolders(dir / "a/b/c");  // already there: fine
  os::CreateFolders(dir / "a/b/c/");
  EXPECT_EQ(os::Examine(dir / "a/b/c").kind, os::Kind::Folder);
  test::WriteBytes(dir / "plain", {'x'});
  EXPECT_EQ(FailureText([&] { os::CreateFolders(dir / "plain"); }), "Invalid filename");
  EXPECT_EQ(FailureText([&] { os::CreateFolders(dir / "plain/sub"); }), "Invalid filename");
  EXPECT_EQ(Contents(dir / "plain"), "x");
}

}  // namespace
}  // namespace qvr
