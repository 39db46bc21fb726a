// A file made again from other files: the new bytes in place whole, a file that holds them
// already left untouched, a link written through, and after a failure the earlier file, with
// no temporary left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "data/refreshed_file.h"
#include "failures.h"
#include "fixtures.h"

namespace qvr {
namespace {

using test::FailureText;
using test::ScratchFolder;
using test::SeamGuard;

namespace fs = std::filesystem;

// Checks that a name written through RefreshedFile ends up holding either the whole new text or
// what it held before. Refresh feeds a text through Write in pieces and ends with Commit, whose
// result tells whether the file was replaced. The outcome is read back as plain bytes, beside a
// listing of the folder and, where the platform gives one, the file's identity. Tests work in
// scratch folders of their own, and failures are forced by a SeamGuard that makes one chosen
// system call fail.
std::string Text(const std::string& path) {
  const std::vector<char> bytes = test::ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

void Put(const std::string& path, const std::string& text) { test::WriteBytes(path, {text.begin(), text.end()}); }

// Which file the name holds, and when it was last written. Windows tells neither a file's
// number nor its POSIX permissions through stat, so there only the time is compared.
struct Identity {
  uint64_t inode = 0;
  int64_t modified = 0;
  unsigned mode = 0;
};

// Needs an existing file, since fs::last_write_time throws for a missing one. Results are only
// good for comparing with each other: the time is a raw count of clock ticks, and on Windows the
// other fields stay 0.
Identity IdentityOf(const std::string& path) {
  Identity identity;
  identity.modified = static_cast<int64_t>(fs::last_write_time(path).time_since_epoch().count());
#ifndef _WIN32
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  identity.inode = static_cast<uint64_t>(st.st_ino);
  identity.mode = static_cast<unsigned>(st.st_mode & 07777);
#endif
  return identity;
}

#ifdef _WIN32
constexpr bool kPosixIdentity = false;
#else
constexpr bool kPosixIdentity = true;
#endif

// The letter steps by 7 through the alphabet and shifts by one more every 991 bytes: a, h, o, v,
// c, and so on. '#' is never among the letters, so the byte at changedAt surely differs. The
// default, npos, is beyond the size and changes nothing.
std::string Large(size_t size, size_t changedAt = std::string::npos) {
  std::string text;
  for (size_t i = 0; i < size; ++i) text += static_cast<char>('a' + (i * 7 + i / 991) % 26);
  if (changedAt < size) text[changedAt] = '#';
  return text;
}

// Writes `text` in pieces of `piece` bytes and commits.
bool Refresh(const std::string& path, const std::string& text, size_t piece) {
  RefreshedFile file(path);
  // substr shortens the last piece to what is left. An empty text makes no Write at all, only the
  // Commit; for other texts the piece must be above 0 or the loop would not end.
  for (size_t at = 0; at < text.size(); at += piece) file.Write(std::string_view(text).substr(at, piece));
  return file.Commit();
}

TEST(RefreshedFile, HoldsTheNewBytesAndLeavesAFileThatHadThemUntouched) {
  const std::string large = Large(300000);
  const struct {
    const char* what;
    std::optional<std::string> before;
    std::string after;
    size_t piece;
  } cases[] = {
      {"a new name", std::nullopt, "<p>new</p>\n", 4},
      {"an empty new file", std::nullopt, "", 1},
      {"the same bytes", "<p>same</p>\n", "<p>same</p>\n", 100},
      {"the same size, other bytes", "<p>abc</p>\n", "<p>abd</p>\n", 3},
      {"longer", "<p>abc</p>\n", "<p>abc</p>\n<p>more</p>\n", 5},
      {"shorter", "<p>abc</p>\n<p>more</p>\n", "<p>abc</p>\n", 5},
      {"emptied", "<p>abc</p>\n", "", 1},
      {"large, the same, in small pieces", large, large, 1000},
      {"large, the same, in one piece", large, large, large.size()},
      {"large, changed far in, in small pieces", large, Large(300000, 250000), 1000},
      {"large, changed far in, in large pieces", large, Large(300000, 250000), 100000},
      {"large, cut short", large, large.substr(0, 200000), 777},
      {"large, grown", large, large + large.substr(0, 70000), 4096},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const std::string path = dir / "page.html";
    std::optional<Identity> was;
    if (c.before) {
      Put(path, *c.before);
      fs::permissions(path, fs::perms(0640));
      was = IdentityOf(path);
    }
    // An empty optional equals no string, so a new name counts as changed even when the new text
    // is empty: Commit must still return true and the file must appear.
    const bool same = c.before == c.after;
    EXPECT_EQ(Refresh(path, c.after, c.piece), !same);
    EXPECT_EQ(Text(path), c.after);
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"page.html"}) << "no temporary is left";
    if (!was) continue;
    const Identity is = IdentityOf(path);
    if (same) {
      EXPECT_EQ(is.inode, was->inode);
      EXPECT_EQ(is.modified, was->modified);
    }
    if (!kPosixIdentity) continue;
    EXPECT_EQ(is.mode, 0640u) << "a replaced file keeps its permissions";
    if (!same) {
      // The earlier file still exists while its replacement is written, so the two cannot share an
      // inode number. An equal number would mean the old file was written over in place.
      EXPECT_NE(is.inode, was->inode) << "put in place whole, never written over";
    }
  }
}

TEST(RefreshedFile, ANameThatIsALinkIsWrittenThroughAndStaysALink) {
  ScratchFolder dir;
  const std::string target = dir / "target.html";
  Put(target, "old");
  std::error_code made;
  fs::create_symlink(target, dir / "page.html", made);
  if (made) GTEST_SKIP() << "symbolic links cannot be made here";
  for (const char* text : {"new", "new"}) {
    Refresh(dir / "page.html", text, 2);
    EXPECT_TRUE(fs::is_symlink(dir / "page.html"));
    EXPECT_EQ(Text(target), text);
  }
}

TEST(RefreshedFile, WhatMayNotBeWrittenIsRefusedAndLeftAlone) {
  ScratchFolder dir;
  fs::create_directory(dir / "folder.html");
  Put(dir / "locked.html", "locked");
  fs::permissions(dir / "locked.html", fs::perms(0444));
  for (const char* name : {"folder.html", "locked.html"}) {
    // locked.html already holds exactly these bytes, so the refusal is expected even where nothing
    // would change.
    EXPECT_EQ(FailureText([&] { Refresh(dir / name, "locked", 3); }), "File access denied") << name;
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder.html"));
  EXPECT_EQ(Text(dir / "locked.html"), "locked");
}

// A full disk at the first write, at a later one and at putting the file in place, for a new
// name, a file that differs at once and one that differs far in: the name holds the earlier
// file or none, no temporary stays, and the failure sticks.
TEST(RefreshedFile, AFailureLeavesTheEarlierFileAndNoTemporary) {
  const std::string large = Large(200000);
  for (const auto& [call, nth] : {std::pair{os::Call::Write, 1}, std::pair{os::Call::Write, 2},
                                 std::pair{os::Call::Rename, 1}}) {
    // No file, one that differs at byte 0, and one that matches for all its 200000 bytes until the
    // closing Write goes past its end.
    for (const std::optional<std::string>& before : {std::optional<std::string>(), std::optional("x" + large), std::optional(large)}) {
      ScratchFolder dir;
      const std::string path = dir / "page.html";
      if (before) Put(path, *before);
      std::string failed;
      {
        const SeamGuard guard(test::FailNth(call, nth, test::kDiskFull));
        // Declared after the guard and so destroyed before it: the cleanup of a failed file runs
        // with the guard still in place, and the folder is inspected only after both are gone.
        RefreshedFile file(path);
        failed = FailureText([&] {
          for (size_t at = 0; at < large.size(); at += 30000) file.Write(std::string_view(large).substr(at, 30000));
          file.Write("<p>changed far in</p>");
          file.Commit();
        });
        if (failed != "no failure") {
          EXPECT_EQ(FailureText([&] { file.Commit(); }), failed) << "the failure sticks";
        }
      }
      SCOPED_TRACE(std::string(before ? "over a file" : "a new name") + ", call " + std::to_string(static_cast<int>(call)) +
                   " #" + std::to_string(nth));
      // A case that never reaches its chosen call completes normally, and then the whole new text
      // must be in place.
      if (failed == "no failure") {
        EXPECT_EQ(Text(path), large + "<p>changed far in</p>");
        continue;
      }
      EXPECT_EQ(failed, "Disk full");
      if (before) {
        EXPECT_EQ(Text(path), *before);
      }
      EXPECT_EQ(dir.Files(), before ? std::vector<std::string>{"page.html"} : std::vector<std::string>{});
    }
  }
}

TEST(RefreshedFile, NewBytesNeverCommittedLeaveNothing) {
  ScratchFolder dir;
  Put(dir / "old.html", "old");
  {
    RefreshedFile fresh(dir / "new.html");
    fresh.Write("never");
    RefreshedFile changed(dir / "old.html");
    changed.Write("changed, never committed");
  }
  // Both objects were destroyed at the end of the block above, so whatever they had set aside must
  // be gone by now.
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"old.html"});
  EXPECT_EQ(Text(dir / "old.html"), "old");
}

}  // namespace
}  // namespace qvr
