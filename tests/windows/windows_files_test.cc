// Where the file seam differs on Windows: the read-only attribute, files other programs hold
// open, every answer of ReplaceFileW, how the earlier file of a change is kept (the backup
// name, a second name, a copy) and moved aside, paths with backslashes, drive letters and no
// length limit, what a name is, folder locks, names in any script, the system's error codes,
// scripts saved by Windows editors, and the journal's folder hidden.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <thread>

#include "cli/command_line.h"
#include "data/batch.h"
#include "data/league_memory.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "data/record_file.h"
#include "data/text_file.h"
#include "data/whole_file.h"
#include "data/wide_text.h"
#include "failures.h"
#include "fixtures.h"
#include "ops/adjustments.h"
#include "sample/sample_league.h"

namespace qvr {
namespace {

using test::FailureText;
using test::Player;
using test::ScratchFolder;
using test::SeamGuard;

std::wstring Wide(const std::string& utf8) {
  const auto wide = WideFromUtf8(utf8);
  return std::wstring(wide->begin(), wide->end());
}

std::string Backslashed(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

// The same name with the prefix that lifts the length limit, for the test's own reads and writes.
std::string Unlimited(const std::string& path) {
  return path.starts_with("\\\\?\\") ? path : "\\\\?\\" + Backslashed(path);
}

std::vector<TRosPlayer> Roster() { return {Player("Ola Berg"), test::EmptySlot(), Player("Kim Lund", 4)}; }

// Another program's handle on a file, with the sharing it allows.
class HeldFile {
 public:
  HeldFile(const std::string& path, DWORD share)
      : handle_(::CreateFileW(Wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~HeldFile() { Release(); }
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (held()) ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result Qvr(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::istringstream in;
  cli::Console console{out, err, in, false, false};
  const int status = cli::RunQvr(args, console);
  return {status, out.str(), err.str()};
}

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(test::PathOf(folder)))
    names.push_back(test::Utf8Of(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

std::string LastLine(const std::string& text) {
  const auto end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const auto start = text.find_last_of('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Every way a league file or report is opened, each going as far as it can.
const struct {
  const char* what;
  std::function<void(const std::string&)> use;
} kUses[] = {
    {"open", [](const std::string& p) { RecordReader(p, sizeof(TRosPlayer)); }},
    {"rewrite", [](const std::string& p) { ZeroHits(p, KeepNothing()); }},
    {"create", [](const std::string& p) { RecordCreator(p, sizeof(TRosPlayer)).Commit(KeepNothing()); }},
    {"text", [](const std::string& p) { TextFile(p).Commit(KeepNothing()); }},
};

TEST(WindowsFiles, TheReadOnlyAttributeIsRefusedEvenWhereTheOpenWouldBeAllowed) {
  ScratchFolder dir;
  const std::string path = dir / "league.ros";
  test::WriteRecords(path, Roster());
  const auto before = test::ReadBytes(path);
  ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
  for (const auto& use : kUses) EXPECT_EQ(FailureText([&] { use.use(path); }), "File access denied") << use.what;
  EXPECT_EQ(test::ReadBytes(path), before);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.ros"});
  ::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFiles, FilesOtherProgramsHoldOpen) {
  ScratchFolder dir;
  const std::string path = dir / "league.ros";
  test::WriteRecords(path, Roster());
  const auto before = test::ReadBytes(path);

  {
    // Reading and writing beside another program that shares the file fully, as the league's
    // own simulator may.
    HeldFile shared(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(shared.held());
    EXPECT_EQ(LoadAllRecords<TRosPlayer>(path).records.size(), 3u);
    ZeroHits(path, KeepNothing());
    for (const auto& p : test::ReadRecords<TRosPlayer>(path)) EXPECT_EQ(int{p.Hits}, 0);
  }
  test::WriteBytes(path, before);

  const struct {
    const char* what;
    DWORD share;
    std::function<void()> work;
  } refused[] = {
      {"held without sharing: not even read", 0, [&] { LoadAllRecords<TRosPlayer>(path); }},
      {"held without sharing: not rewritten", 0, [&] { ZeroHits(path, KeepNothing()); }},
      // Read and written, but the old file cannot be replaced while it is held.
      {"held without leave to replace", FILE_SHARE_READ | FILE_SHARE_WRITE, [&] { ZeroHits(path, KeepNothing()); }},
  };
  for (const auto& c : refused) {
    HeldFile held(path, c.share);
    ASSERT_TRUE(held.held()) << c.what;
    EXPECT_EQ(FailureText(c.work), "File access denied") << c.what;
    held.Release();
    EXPECT_EQ(test::ReadBytes(path), before) << c.what;
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.ros"}) << c.what;
  }

  // Held for a moment only, as a virus scanner or an indexer holds a new file: the rewrite
  // waits for it.
  HeldFile scanner(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(scanner.held());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    scanner.Release();
  });
  EXPECT_EQ(FailureText([&] { ZeroHits(path, KeepNothing()); }), "no failure");
  release.join();
  for (const auto& p : test::ReadRecords<TRosPlayer>(path)) EXPECT_EQ(int{p.Hits}, 0);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"league.ros"});
}

TEST(WindowsFiles, PathsWithBackslashesDriveLettersAndNoLengthLimit) {
  ScratchFolder dir;
  const std::string folder = Backslashed(dir.path());
  ASSERT_TRUE(folder.size() > 3 && folder[1] == ':' && folder[2] == '\\') << folder;
  std::filesystem::create_directory(test::PathOf(dir / "My League.2001"));
  const std::string deep = folder + "\\My League.2001";
  const std::string longName = std::string(240, 'n') + ".ros";  // the whole path is past 260
  const std::string names[] = {
      deep + "\\league.ros",
      folder + "/My League.2001\\mixed.ros",
      "\\\\?\\" + deep + "\\prefixed.ros",
      deep + "\\" + longName,
  };
  for (const auto& path : names) {
    test::WriteRecords(Unlimited(path), Roster());
    test::WriteRecords<TTmsTeam>(Unlimited(ReplaceExtension(path, ".tms")), {test::Team("Oslo", "OSL")});
    // The roster found from the team file's name, rewritten in its own folder.
    ChangeAge(LeagueFileOf(ReplaceExtension(path, ".tms"), ".ros"), true, KeepNothing());
    const auto after = test::ReadRecords<TRosPlayer>(Unlimited(path));
    ASSERT_EQ(after.size(), 3u) << path;
    EXPECT_EQ(after[0].Age, Roster()[0].Age + 1) << path;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(test::PathOf(dir / "My League.2001")), {}), 8);

  EXPECT_EQ(FailureText([&] { RecordReader(deep + "\\missing.ros", 86); }), "File not found");
  EXPECT_EQ(FailureText([&] { RecordReader(deep + "\\nowhere\\a.ros", 86); }), "Invalid filename");
  EXPECT_EQ(FailureText([&] { TextFile(deep + "\\nowhere\\Awards.txt"); }), "Invalid filename");
  EXPECT_EQ(FailureText([&] { RecordReader(deep + "\\league.ros\\a.ros", 86); }), "Invalid filename");
}

// Every answer ReplaceFileW can give, made by the fault hook where wine does not give it, with
// the files changed first as the system would have left them. Whatever the answer, the name
// ends up with the old bytes or the new ones, and no temporary file stays behind.
TEST(WindowsFiles, EveryAnswerOfTheReplacementLeavesTheOldFileOrTheNewOne) {
  const auto moveAway = [](const std::string& target, const std::string& to) {
    return ::MoveFileW(Wide(target).c_str(), Wide(to).c_str()) != 0;
  };
  const struct {
    const char* what;
    // The answer to the n-th rename (from 1); `moved` names where the old file may be put.
    std::function<int(int n, const std::string& target, const std::string& moved)> answer;
    bool newBytes;
    const char* failure;
    bool movedAway;  // the old file is left under `moved`, as the system leaves it
    bool oldFileStays = true;  // in its place until the new one is put there
  } cases[] = {
      {"the old file was moved away but the new one not moved in (1177)",
       [&](int n, const std::string& target, const std::string& moved) {
         return n == 1 && moveAway(target, moved) ? ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 : 0;
       },
       true, "no failure", true, false},
      {"the new file was not moved in and the old one kept its name (1176)",
       [](int n, const std::string&, const std::string&) { return n == 1 ? ERROR_UNABLE_TO_MOVE_REPLACEMENT : 0; },
       true, "no failure", false},
      {"the new file was not moved in and the old one is gone (1176)",
       [](int n, const std::string& target, const std::string&) {
         return n == 1 && ::DeleteFileW(Wide(target).c_str()) ? ERROR_UNABLE_TO_MOVE_REPLACEMENT : 0;
       },
       true, "no failure", false, false},
      {"the new file can never be moved in (1176)",
       [](int, const std::string&, const std::string&) { return ERROR_UNABLE_TO_MOVE_REPLACEMENT; }, false,
       "I/O error 1176", false},
      {"a volume that cannot replace (87)",
       [](int n, const std::string&, const std::string&) { return n == 1 ? ERROR_INVALID_PARAMETER : 0; }, true,
       "no failure", false},
      {"a volume that cannot replace (50)",
       [](int n, const std::string&, const std::string&) { return n == 1 ? ERROR_NOT_SUPPORTED : 0; }, true,
       "no failure", false},
      {"a volume that cannot replace (1)",
       [](int n, const std::string&, const std::string&) { return n == 1 ? ERROR_INVALID_FUNCTION : 0; }, true,
       "no failure", false},
      {"the old file was moved away and the answer is of no known kind",
       [&](int n, const std::string& target, const std::string& moved) {
         return n == 1 && moveAway(target, moved) ? ERROR_DISK_FULL : 0;
       },
       true, "no failure", true, false},
      {"a volume that cannot replace, and is full",
       [](int n, const std::string&, const std::string&) { return n == 1 ? ERROR_NOT_SUPPORTED : ERROR_DISK_FULL; },
       false, "Disk full", false},
  };
  for (const auto& c : cases) {
    ScratchFolder dir;
    const std::string path = dir / "league.ros";
    const std::string moved = dir / "moved away.ros";
    test::WriteRecords(path, Roster());
    const auto before = test::ReadBytes(path);
    // A person's attribute, which the new file must carry as the old one did.
    ASSERT_TRUE(::SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_HIDDEN)) << c.what;
    int renames = 0;
    {
      SeamGuard guard([&](os::Call call, const std::string& target) {
        return call == os::Call::Rename ? c.answer(++renames, target, moved) : 0;
      });
      EXPECT_EQ(FailureText([&] { ZeroHits(path, KeepNothing()); }), c.failure) << c.what;
    }
    if (c.newBytes) {
      for (const auto& p : test::ReadRecords<TRosPlayer>(path)) EXPECT_EQ(int{p.Hits}, 0) << c.what;
      if (c.oldFileStays) {
        EXPECT_NE(::GetFileAttributesW(Wide(path).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u) << c.what;
      }
    } else {
      EXPECT_EQ(test::ReadBytes(path), before) << c.what;
    }
    const std::vector<std::string> left =
        c.movedAway ? std::vector<std::string>{"league.ros", "moved away.ros"} : std::vector<std::string>{"league.ros"};
    EXPECT_EQ(dir.Files(), left) << c.what;
  }
}

// How many names the file at `path` has; 0 when nothing is there.
DWORD NamesOf(const std::string& path) {
  const HANDLE handle = ::CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  return known ? info.nNumberOfLinks : 0;
}

// A volume that cannot replace a file (some shares and drives): ReplaceFileW answers that it
// cannot work there, and the rename over the file that follows goes through. A new name is
// not replaced, only renamed to.
os::FaultHook NoReplacing(std::shared_ptr<std::string> refused = std::make_shared<std::string>()) {
  return [refused](os::Call call, const std::string& target) {
    if (call != os::Call::Rename || os::Examine(target).kind != os::Kind::Regular) return 0;
    if (*refused == target) {
      refused->clear();
      return 0;
    }
    *refused = target;
    return static_cast<int>(ERROR_NOT_SUPPORTED);
  };
}

// The two hooks as one: the first's answer, else the second's.
os::FaultHook Both(os::FaultHook first, os::FaultHook second) {
  return [=](os::Call call, const std::string& path) {
    const int answer = first(call, path);
    return answer != 0 ? answer : second(call, path);
  };
}

// A rewrite keeps the file it replaces: ReplaceFileW leaves it under the backup name; where the
// volume cannot replace, a second name of it is made before the rename over it, and where it
// cannot give second names either, a copy. The kept file is the earlier file itself, not a
// copy, wherever the volume allows. When the rewrite fails for good, what was kept goes again
// and the earlier file stays in its place.
TEST(WindowsFiles, TheEarlierFileIsKeptUnderTheBackupNameASecondNameOrACopy) {
  const struct {
    const char* what;
    std::function<os::FaultHook()> hook;
    int links;         // second names asked for
    bool sameFile;     // the kept file is the earlier file itself
    const char* failure;
  } cases[] = {
      {"replaced: kept under the backup name", [] { return os::FaultHook(); }, 0, true, "no failure"},
      {"a volume that cannot replace: a second name", [] { return NoReplacing(); }, 1, true, "no failure"},
      {"nor give a file two names: a copy",
       [] { return Both(test::FailEvery(os::Call::Link, ERROR_NOT_SUPPORTED), NoReplacing()); }, 1, false,
       "no failure"},
      {"a volume whose rename fails for good: nothing kept",
       [] { return Both(NoReplacing(), test::FailEvery(os::Call::Rename, ERROR_DISK_FULL)); }, 1, true,
       "Disk full"},
  };
  for (const auto& c : cases) {
    ScratchFolder dir;
    const std::string target = dir / "league.ros";
    const std::string keep = dir / "kept/league.ros";
    std::filesystem::create_directory(test::PathOf(dir / "kept"));
    test::WriteRecords(target, Roster());
    const auto before = test::ReadBytes(target);
    const auto earlier = os::IdentityOf(target);
    std::string temporary;
    {
      os::File file = os::CreateTemporaryBeside(target, target, temporary);
      file.WriteAll("the new bytes", target);
      file.Close(target);
    }
    int links = 0;
    const os::FaultHook hook = c.hook();
    {
      SeamGuard guard([&](os::Call call, const std::string& path) {
        if (call == os::Call::Link) ++links;
        return hook ? hook(call, path) : 0;
      });
      EXPECT_EQ(FailureText([&] { os::PutInPlace(temporary, target, target, true, keep); }), c.failure) << c.what;
    }
    EXPECT_EQ(links, c.links) << c.what;
    if (std::string(c.failure) != "no failure") {
      EXPECT_EQ(test::ReadBytes(target), before) << c.what;
      EXPECT_EQ(os::Examine(keep).kind, os::Kind::Missing) << c.what;
      os::RemoveQuietly(temporary);
      continue;
    }
    const auto now = test::ReadBytes(target);
    EXPECT_EQ(std::string(now.begin(), now.end()), "the new bytes") << c.what;
    EXPECT_EQ(test::ReadBytes(keep), before) << c.what;
    EXPECT_EQ(os::IdentityOf(keep) == earlier, c.sameFile) << c.what;
    EXPECT_EQ(NamesOf(keep), 1u) << c.what << ": the earlier file has no name in the league any more";
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"kept", "league.ros"})) << c.what;
  }
}

// KeepAs gives a file a second name with CreateHardLinkW, or where the volume has no such
// names, a copy; any other failure (the disk, the permissions) is said and leaves nothing.
TEST(WindowsFiles, AFileIsKeptByASecondNameOrWhereTheVolumeHasNoneByACopy) {
  const struct {
    const char* what;
    int linkAnswer;
    const char* failure;
    DWORD names;  // of the file then, 0: no file kept
  } cases[] = {
      {"a second name", 0, "no failure", 2},
      {"no second names on FAT (1): a copy", ERROR_INVALID_FUNCTION, "no failure", 1},
      {"none on a share (50): a copy", ERROR_NOT_SUPPORTED, "no failure", 1},
      {"too many names already (1142): a copy", ERROR_TOO_MANY_LINKS, "no failure", 1},
      {"a full disk: said", ERROR_DISK_FULL, "Disk full", 0},
  };
  for (const auto& c : cases) {
    ScratchFolder dir;
    const std::string path = dir / "league.ros";
    const std::string keep = dir / "kept.ros";
    test::WriteRecords(path, Roster());
    {
      SeamGuard guard(test::FailEvery(os::Call::Link, c.linkAnswer));
      EXPECT_EQ(FailureText([&] { os::KeepAs(path, keep, true); }), c.failure) << c.what;
    }
    EXPECT_EQ(NamesOf(path), c.names == 2 ? 2u : 1u) << c.what;
    EXPECT_EQ(NamesOf(keep), c.names) << c.what;
    if (c.names > 0) {
      EXPECT_EQ(test::ReadBytes(keep), test::ReadBytes(path)) << c.what;
      EXPECT_EQ(os::IdentityOf(keep) == os::IdentityOf(path), c.names == 2) << c.what;
    }
  }
}

// A file moved aside keeps being the same file on its volume; to another volume it is copied
// and then removed, and where the removal fails the copy goes and the file stays.
TEST(WindowsFiles, AFileMovedAsideIsRenamedOrCopiedAndRemoved) {
  const struct {
    const char* what;
    int renameAnswer, removeAnswer;
    const char* failure;
    bool moved, sameFile;
  } cases[] = {
      {"on its volume: renamed", 0, 0, "no failure", true, true},
      {"to another volume: copied, then removed", ERROR_NOT_SAME_DEVICE, 0, "no failure", true, false},
      {"to another volume, held open: stays", ERROR_NOT_SAME_DEVICE, ERROR_SHARING_VIOLATION, "File access denied",
       false, false},
      {"refused: stays", ERROR_ACCESS_DENIED, 0, "File access denied", false, false},
  };
  for (const auto& c : cases) {
    ScratchFolder dir;
    const std::string path = dir / "bt.txt";
    const std::string to = dir / "aside.txt";
    test::WriteBytes(path, {'b', 't'});
    const auto earlier = os::IdentityOf(path);
    {
      // The removal of the file itself fails, as while another program holds it.
      SeamGuard guard(Both(test::FailEvery(os::Call::Rename, c.renameAnswer),
                           [&](os::Call call, const std::string& name) {
                             return call == os::Call::Remove && name == path ? c.removeAnswer : 0;
                           }));
      EXPECT_EQ(FailureText([&] { os::MoveAside(path, to); }), c.failure) << c.what;
    }
    EXPECT_EQ(dir.Files(), std::vector<std::string>{c.moved ? "aside.txt" : "bt.txt"}) << c.what;
    EXPECT_EQ(test::ReadBytes(c.moved ? to : path), (std::vector<char>{'b', 't'})) << c.what;
    if (c.moved) {
      EXPECT_EQ(os::IdentityOf(to) == earlier, c.sameFile) << c.what;
    }
  }
}

// qvr's journal on each kind of volume: contract-age twice, undo twice gives the roster's
// first bytes again, and history lists the four changes. The earlier roster is kept as itself
// wherever the volume allows (the backup name, a second name) and as a copy where it has no
// second names; the league's memory folder is hidden, as Explorer's own folders are.
TEST(WindowsFiles, TheJournalKeepsAndPutsBackTheEarlierFilesOnEveryVolume) {
  const struct {
    const char* what;
    std::function<os::FaultHook()> hook;
    bool sameFile;
  } cases[] = {
      {"a volume that replaces", [] { return os::FaultHook(); }, true},
      {"one that cannot replace", [] { return NoReplacing(); }, true},
      {"one with no second names",
       [] { return Both(test::FailEvery(os::Call::Link, ERROR_NOT_SUPPORTED), NoReplacing()); }, false},
  };
  for (const auto& c : cases) {
    ScratchFolder dir;
    WriteSampleLeague(dir.path(), 2, 12, KeepNothing());
    const std::string ros = dir / "league.ros";
    const auto original = test::ReadBytes(ros);
    const auto earlier = os::IdentityOf(ros);
    const os::FaultHook hook = c.hook();
    SeamGuard guard(hook ? hook : os::FaultHook([](os::Call, const std::string&) { return 0; }));
    const std::vector<std::string> ageing{"contract-age", ros, "--age", "up", "--contract", "down"};
    ASSERT_EQ(Qvr(ageing).status, 0) << c.what;
    const Result second = Qvr(ageing);
    ASSERT_EQ(second.status, 0) << c.what;
    EXPECT_TRUE(second.err.ends_with(" -- qvr undo takes it back\n")) << c.what << ": " << second.err;
    const std::string kept = MemoryFolderOf(dir.path()) + "\\changes\\000001\\league.ros";
    EXPECT_EQ(test::ReadBytes(kept), original) << c.what;
    EXPECT_EQ(os::IdentityOf(kept) == earlier, c.sameFile) << c.what;

    ASSERT_EQ(Qvr({"undo", ros}).status, 0) << c.what;
    const Result back = Qvr({"undo", dir.path()});
    ASSERT_EQ(back.status, 0) << c.what << ": " << back.err;
    EXPECT_EQ(test::ReadBytes(ros), original) << c.what;
    const Result history = Qvr({"history", ros});
    ASSERT_EQ(history.status, 0) << c.what;
    EXPECT_EQ(std::count(history.out.begin(), history.out.end(), '\n'), 4) << c.what << ":\n" << history.out;
    EXPECT_NE(history.out.find("[taken back by 4]"), std::string::npos) << c.what << ":\n" << history.out;

    const DWORD attributes = ::GetFileAttributesW(Wide(MemoryFolderOf(dir.path())).c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << c.what;
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u) << c.what;
    EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u) << c.what;
  }
}

// The current folder, changed for one scope.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder) {
    wchar_t old[32768];
    const DWORD length = ::GetCurrentDirectoryW(std::size(old), old);
    old_.assign(old, length);
    changed_ = length != 0 && ::SetCurrentDirectoryW(Wide(folder).c_str());
  }
  ~CurrentFolder() {
    if (changed_) ::SetCurrentDirectoryW(old_.c_str());
  }
  bool changed() const { return changed_; }

 private:
  std::wstring old_;
  bool changed_ = false;
};

TEST(WindowsFiles, AShortNameInACurrentFolderDeeperThanTheClassicLimit) {
  ScratchFolder dir;
  // Made and removed here: the scratch folder's own clean-up goes by the classic limit.
  std::vector<std::string> folders;
  struct RemovedAtTheEnd {
    std::vector<std::string>& folders;
    ~RemovedAtTheEnd() {
      for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        for (const char* name : {"league.ros", "league.tms", "report.txt"})
          ::DeleteFileW(Wide(Unlimited(*folder + "\\" + name)).c_str());
        ::RemoveDirectoryW(Wide(Unlimited(*folder)).c_str());
      }
    }
  } removed{folders};
  std::string deep = Backslashed(dir.path());
  while (deep.size() <= MAX_PATH + 20) {
    deep += "\\" + std::string(60, 'd');
    ASSERT_TRUE(::CreateDirectoryW(Wide(Unlimited(deep)).c_str(), nullptr)) << deep;
    folders.push_back(deep);
  }
  test::WriteRecords(Unlimited(deep + "\\league.ros"), Roster());
  test::WriteRecords<TTmsTeam>(Unlimited(deep + "\\league.tms"), {test::Team("Oslo", "OSL")});
  const CurrentFolder here(Unlimited(deep));
  ASSERT_TRUE(here.changed()) << ::GetLastError();

  EXPECT_EQ(os::Examine("league.ros").kind, os::Kind::Regular);
  EXPECT_EQ(os::IdentityOf("league.ros"), os::IdentityOf(Unlimited(deep + "\\league.ros")));
  ChangeAge(LeagueFileOf("league.tms", ".ros"), true, KeepNothing());  // the roster found beside the team file, rewritten in place
  const auto bytes = ReadWholeFile("league.ros");
  ASSERT_TRUE(bytes);
  const auto after = test::ReadRecords<TRosPlayer>(Unlimited(deep + "\\league.ros"));
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].Age, Roster()[0].Age + 1);
  EXPECT_EQ(*bytes, std::string(reinterpret_cast<const char*>(after.data()), after.size() * sizeof after[0]));
  TextFile report("report.txt");
  report.WriteLine("deep");
  report.Commit(KeepNothing());
  EXPECT_EQ(ReadWholeFile("report.txt"), "deep\r\n");
  // Nothing but the files themselves is left in the folder.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(test::PathOf(Unlimited(deep)))) ++entries;
  EXPECT_EQ(entries, 3u);
}

TEST(WindowsFiles, OnlyRegularFilesAreOpenedForReadingAndAReadOnlyOneIsRead) {
  ScratchFolder dir;
  test::WriteBytes(dir / "readonly.ros", {'r', 'o'});
  ASSERT_TRUE(::SetFileAttributesW(Wide(dir / "readonly.ros").c_str(), FILE_ATTRIBUTE_READONLY));
  std::filesystem::create_directory(test::PathOf(dir / "folder.ros"));
  const struct {
    std::string path;
    os::Kind kind;
    const char* failure;
  } cases[] = {
      {dir / "readonly.ros", os::Kind::Regular, "no failure"},
      {dir / "folder.ros", os::Kind::Folder, "File access denied"},
      {"NUL", os::Kind::Other, "File access denied"},
      {Backslashed(dir / "CON"), os::Kind::Other, "File access denied"},
      {dir / "missing.ros", os::Kind::Missing, "File not found"},
      {dir / "nowhere/a.ros", os::Kind::Missing, "Invalid filename"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(os::Examine(c.path).kind, c.kind) << c.path;
    EXPECT_EQ(FailureText([&] { ReadWholeFile(c.path); }), c.failure) << c.path;
    EXPECT_EQ(FailureText([&] { RecordReader(c.path, 1); }),
              c.kind == os::Kind::Missing ? c.failure : "File access denied")
        << c.path;
  }
  EXPECT_EQ(ReadWholeFile(dir / "readonly.ros"), "ro");
  ::SetFileAttributesW(Wide(dir / "readonly.ros").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsFiles, AFileHasOneIdentityHoweverItsNameIsWritten) {
  ScratchFolder dir;
  std::filesystem::create_directory(test::PathOf(dir / "a"));
  test::WriteBytes(dir / "a/x.drs", {'x'});
  test::WriteBytes(dir / "a/y.drs", {'y'});
  const auto x = os::IdentityOf(Backslashed(dir / "a\\x.drs"));
  ASSERT_TRUE(x);
  const struct {
    const char* name;
    bool same;
  } cases[] = {
      {"a\\x.drs", true}, {"a\\.\\x.drs", true}, {"A\\X.DRS", true},  {"a/x.drs", true},
      {"a\\..\\a\\x.drs", true}, {"a\\y.drs", false}, {"a", false},
  };
  for (const auto& c : cases) {
    const auto id = os::IdentityOf(dir / c.name);
    ASSERT_TRUE(id) << c.name;
    EXPECT_EQ(*id == *x, c.same) << c.name;
  }
  EXPECT_FALSE(os::IdentityOf(dir / "a\\missing.drs"));
  EXPECT_FALSE(os::IdentityOf(dir / "nowhere\\x.drs"));
}

// Whether another thread of this program gets the lock of `folder` (and lets it go again).
bool TakenOnAnotherThread(const std::string& folder) {
  bool taken = false;
  std::thread([&] { taken = os::FolderLock::TryTake(folder).has_value(); }).join();
  return taken;
}

TEST(WindowsFiles, AFolderIsLockedOnceWhateverItsNameAndTheLockLeavesNothingBehind) {
  ScratchFolder dir;
  for (const char* folder : {"league", "other"}) std::filesystem::create_directory(test::PathOf(dir / folder));
  const std::string roster = dir / "league/league.ros";
  test::WriteRecords(roster, Roster());
  {
    auto held = os::FolderLock::TryTake(dir / "league");
    ASSERT_TRUE(held);
    // The same folder, however it is named and from whichever thread, is busy.
    for (const std::string& name : {dir / "league", Backslashed(dir / "LEAGUE\\."), dir / "other/../league"})
      EXPECT_FALSE(os::FolderLock::TryTake(name)) << name;
    EXPECT_FALSE(TakenOnAnotherThread(dir / "league"));
    EXPECT_TRUE(os::FolderLock::TryTake(dir / "other"));
    // Where nothing can be locked the work goes on: a lock that holds nothing, each time.
    for (const std::string& name : {dir / "missing", roster}) {
      EXPECT_TRUE(os::FolderLock::TryTake(name)) << name;
      EXPECT_TRUE(os::FolderLock::TryTake(name)) << name;
    }
    // Advisory: another program opens the folder's files as it likes, and a rewrite is done.
    HeldFile simulator(roster, 0);
    EXPECT_TRUE(simulator.held());
    simulator.Release();
    EXPECT_EQ(FailureText([&] { ZeroHits(roster, KeepNothing()); }), "no failure");
    const auto moved = std::move(held);
    EXPECT_FALSE(os::FolderLock::TryTake(dir / "league"));
  }
  // Let go of with its owner, for every thread (a mutex that was not let go of would still
  // be this thread's own).
  EXPECT_TRUE(TakenOnAnotherThread(dir / "league"));
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"league", "other"}));
  EXPECT_EQ(NamesIn(dir / "league"), std::vector<std::string>{"league.ros"});
}

// Two runs of qvr agree on the lock of a folder by its name, made from what the folder is.
std::wstring LockName(const std::string& folder) {
  const auto id = os::IdentityOf(folder);
  char name[64];
  std::snprintf(name, sizeof name, "Local\\QVRStuff-league-%08llx-%016llx", static_cast<unsigned long long>(id->device),
                static_cast<unsigned long long>(id->index));
  return Wide(name);
}

TEST(WindowsFiles, AFolderLockOfAnotherProgramIsBusyUntilItsOwnerGoesHoweverItGoes) {
  ScratchFolder dir;
  // Another thread stands for another program: a mutex excludes other threads as it
  // excludes other processes.
  std::promise<void> taken;
  std::promise<void> end;
  std::thread other([&] {
    const HANDLE mutex = ::CreateMutexW(nullptr, TRUE, LockName(dir.path()).c_str());
    taken.set_value();
    end.get_future().wait();
    ::CloseHandle(mutex);  // gone without letting go, as a program that was killed
  });
  taken.get_future().wait();
  // One more handle, as a program waiting for the lock keeps, so the mutex outlives its owner.
  const HANDLE waiting = ::CreateMutexW(nullptr, FALSE, LockName(dir.path()).c_str());
  ASSERT_NE(waiting, nullptr);
  EXPECT_FALSE(os::FolderLock::TryTake(dir.path()));
  EXPECT_FALSE(os::FolderLock::TryTake(Backslashed(dir.path()) + "\\"));
  end.set_value();
  other.join();
  // Its owner went without letting go: the lock is free, and then held as any other.
  auto afterwards = os::FolderLock::TryTake(dir.path());
  EXPECT_TRUE(afterwards);
  EXPECT_FALSE(os::FolderLock::TryTake(dir.path()));
  // Let go of for the program that waits, too.
  afterwards.reset();
  EXPECT_TRUE(TakenOnAnotherThread(dir.path()));
  ::CloseHandle(waiting);
  EXPECT_TRUE(NamesIn(dir.path()).empty());
}

TEST(WindowsFiles, OnlyTheTemporaryFilesOfThisProgramInTheFolderItselfAreRemovedAsStale) {
  ScratchFolder dir;
  const struct {
    const char* name;
    bool folder;
    bool stays;
  } entries[] = {
      {".qvr0123456789ab", false, false},  {".qvrfedcba987654", false, false}, {".qvr00000000abcd", true, true},
      {".qvr123", false, true},            {".qvr0123456789abc", false, true}, {".qvr0123456789ag", false, true},
      {"qvr0123456789abc", false, true},   {"x.ros", false, true},              {"sub", true, true},
  };
  std::vector<std::string> staying;
  for (const auto& e : entries) {
    if (e.folder) {
      std::filesystem::create_directory(test::PathOf(dir / e.name));
    } else {
      test::WriteBytes(dir / e.name, {'x'});
    }
    if (e.stays) staying.push_back(e.name);
  }
  test::WriteBytes(dir / "sub/.qvr0123456789ab", {'x'});
  std::sort(staying.begin(), staying.end());
  os::RemoveStaleTemporaries(Backslashed(dir.path()));
  EXPECT_EQ(dir.Files(), staying);
  EXPECT_EQ(NamesIn(dir / "sub"), std::vector<std::string>{".qvr0123456789ab"});
}

TEST(WindowsFiles, TheSystemsErrorCodesHaveTheTextsOfThePosixErrors) {
  const struct {
    int code;
    const char* want;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, "File not found"},         {ERROR_PATH_NOT_FOUND, "Invalid filename"},
      {ERROR_INVALID_NAME, "Invalid filename"},         {ERROR_BAD_NETPATH, "Invalid filename"},
      {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"}, {ERROR_ACCESS_DENIED, "File access denied"},
      {ERROR_SHARING_VIOLATION, "File access denied"},  {ERROR_WRITE_PROTECT, "File access denied"},
      {ERROR_DISK_FULL, "Disk full"},                   {ERROR_HANDLE_DISK_FULL, "Disk full"},
      {ERROR_CRC, "I/O error 23"},                      {ERROR_NOT_READY, "I/O error 21"},
  };
  for (const auto& c : cases) EXPECT_EQ(os::FileErrorFromSystem(c.code, "x").text(), c.want) << c.code;
}

TEST(WindowsFiles, NamesInAnyScriptFromTheCommandLineAndFromScripts) {
  ScratchFolder dir;
  const std::string league = Backslashed(dir / "Лига Ü 東京 😀");
  const Result sample = Qvr({"sample-league", league, "--teams", "2"});
  ASSERT_EQ(sample.status, 0) << sample.err;
  EXPECT_EQ(sample.out, league + "\\league.ros\n" + league + "\\league.tms\n" + league + "\\league.drs\n");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"Лига Ü 東京 😀"});

  const std::string roster = league + "\\league.ros";
  auto expected = test::ReadRecords<TRosPlayer>(roster);
  for (auto& p : expected) p.Hits = 0;
  std::ofstream(test::PathOf(league + "\\season.qvr"), std::ios::binary)
      << "\xEF\xBB\xBFzero-hits \"" << roster << "\"\r\n"
      << "contract-age \"" << roster << "\" --age up --contract cancel\r\n"
      << "contract-age '" << roster << "' --age down --contract cancel\r\n";
  const Result run = Qvr({"run", league + "\\season.qvr"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The ages went up and down again: only the hits changed.
  const auto after = test::ReadRecords<TRosPlayer>(roster);
  ASSERT_EQ(after.size(), expected.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(test::Bytes(after[i]), test::Bytes(expected[i])) << i;

  const Result missing = Qvr({"zero-hits", league + "\\Ærø.ros"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(LastLine(missing.err), "File not found.");
  EXPECT_NE(missing.err.find(league + "\\Ærø.ros"), std::string::npos) << missing.err;
}

TEST(WindowsFiles, AScriptInTheSystemsOlderCodePageStillNamesItsFiles) {
  DWORD ansi = 0;
  ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                    reinterpret_cast<LPWSTR>(&ansi), sizeof ansi / sizeof(wchar_t));
  if (ansi != 1252) GTEST_SKIP() << "the user's code page is " << ansi << ", not 1252";
  ScratchFolder dir;
  std::filesystem::create_directory(test::PathOf(dir / "München"));
  test::WriteRecords(dir / "München/league.ros", Roster());
  // "München" as a Western European editor of old saved it: one byte for the "ü".
  std::ofstream(test::PathOf(dir / "season.qvr"), std::ios::binary)
      << "zero-hits " << Backslashed(dir.path()) << "\\M\xFCnchen\\league.ros\r\n";
  const Result run = Qvr({"run", dir / "season.qvr"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const auto& p : test::ReadRecords<TRosPlayer>(dir / "München/league.ros")) EXPECT_EQ(int{p.Hits}, 0);
}

TEST(WindowsFiles, ASymbolicLinkStaysALinkAndItsTargetGetsTheNewBytes) {
  ScratchFolder dir;
  std::filesystem::create_directory(test::PathOf(dir / "real"));
  test::WriteRecords(dir / "real/league.ros", Roster());
  // Making one takes a privilege or the developer mode; some systems only say they made one.
  ::CreateSymbolicLinkW(Wide(dir / "link.ros").c_str(), Wide(Backslashed(dir / "real/league.ros")).c_str(),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  const DWORD attributes = ::GetFileAttributesW(Wide(dir / "link.ros").c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    GTEST_SKIP() << "no symbolic link can be made here";
  ZeroHits(dir / "link.ros", KeepNothing());
  EXPECT_NE(::GetFileAttributesW(Wide(dir / "link.ros").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  for (const auto& p : test::ReadRecords<TRosPlayer>(dir / "real/league.ros")) EXPECT_EQ(int{p.Hits}, 0);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"link.ros", "real"}));
}

}  // namespace
}  // namespace qvr
