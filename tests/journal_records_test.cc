// The journal's records are data: the names in them are names in the league folder and in the
// entry's own folder, never paths to follow, and the journal removes only what it made. Forged
// records and links, entry numbers of every width, the bound that counts changes, the settings,
// and a league named on the command line that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>
#else
#include <sys/stat.h>
#endif

#include "data/file_keeper.h"
#include "data/league_memory.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "failures.h"
#include "fixtures.h"
#include "journal/entry.h"
#include "journal/journal.h"
#include "qvr_run.h"
#include "sample/sample_league.h"

namespace qvr {
namespace {

namespace fs = std::filesystem;
using journal::Entry;
using journal::EntryKind;
using journal::FileChange;
using journal::FileState;
using test::Qvr;
using test::QvrResult;
using test::ScratchFolder;
using Bytes = std::vector<char>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// What is under `folder`, name by name: a file's bytes, "folder" or "link"; no link followed.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> seen;
  const fs::path root = test::PathOf(folder);
  for (fs::recursive_directory_iterator it(root), end; it != end; ++it) {
    const std::string name = test::Utf8Of(fs::relative(it->path(), root));
    if (it->is_symlink()) {
      seen[name] = "link";
    } else if (it->is_directory()) {
      seen[name] = "folder";
    } else {
      const Bytes bytes = test::ReadBytes(test::Utf8Of(it->path()));
      seen[name] = std::string(bytes.begin(), bytes.end());
    }
  }
  return seen;
}

#ifdef _WIN32
std::wstring Wide(const std::string& path) {
  std::wstring wide = test::PathOf(path).wstring();
  for (wchar_t& c : wide)
    if (c == L'/') c = L'\\';
  return wide;
}

bool IsReparsePoint(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// A junction at the new, empty folder `link` to the folder `target`, as mklink /J makes one:
// a mount point's reparse data, laid out by hand.
void MakeJunction(const std::string& target, const std::string& link) {
  if (!::CreateDirectoryW(Wide(link).c_str(), nullptr)) return;
  const HANDLE handle = ::CreateFileW(Wide(link).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  const std::wstring printed = Wide(target);
  const std::wstring substitute = L"\\??\\" + printed;
  const size_t substituteBytes = substitute.size() * sizeof(wchar_t);
  const size_t printedBytes = printed.size() * sizeof(wchar_t);
  std::vector<unsigned char> data(16 + substituteBytes + 2 + printedBytes + 2, 0);
  const auto put16 = [&](size_t at, size_t value) {
    data[at] = static_cast<unsigned char>(value & 0xFF);
    data[at + 1] = static_cast<unsigned char>(value >> 8);
  };
  const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
  std::memcpy(data.data(), &tag, sizeof tag);
  put16(4, data.size() - 8);
  put16(8, 0);
  put16(10, substituteBytes);
  put16(12, substituteBytes + 2);
  put16(14, printedBytes);
  std::memcpy(data.data() + 16, substitute.data(), substituteBytes);
  std::memcpy(data.data() + 16 + substituteBytes + 2, printed.data(), printedBytes);
  DWORD returned = 0;
  ::DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, data.data(), static_cast<DWORD>(data.size()), nullptr, 0,
                    &returned, nullptr);
  ::CloseHandle(handle);
}
#endif

// A link at `link` to `target`, a file or (with `folder`) a folder: a symbolic link, or on
// Windows, where none can be made, a junction for a folder. False where the system makes
// neither: Windows without the privilege to make symbolic links and without junctions on that
// volume, or wine, which says it made a symbolic link and makes none.
bool MakeLink(const std::string& target, const std::string& link, bool folder) {
#ifdef _WIN32
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (folder) flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  ::CreateSymbolicLinkW(Wide(link).c_str(), Wide(target).c_str(), flags);
  if (!IsReparsePoint(link) && folder) {
    ::RemoveDirectoryW(Wide(link).c_str());
    MakeJunction(target, link);
  }
  if (IsReparsePoint(link)) return true;
  ::RemoveDirectoryW(Wide(link).c_str());
  return false;
#else
  std::error_code error;
  if (folder) fs::create_directory_symlink(test::PathOf(target), test::PathOf(link), error);
  else fs::create_symlink(test::PathOf(target), test::PathOf(link), error);
  return !error;
#endif
}

// Whether `path`, with its links followed, is in `folder`.
bool Inside(const std::string& path, const std::string& folder) {
  const std::string real = test::Utf8Of(fs::weakly_canonical(test::PathOf(path)));
  const std::string within = test::Utf8Of(fs::weakly_canonical(test::PathOf(folder)));
  return real.size() > within.size() && real.starts_with(within) && os::IsSeparator(real[within.size()]);
}

// A league folder with a journal written by hand, and a folder beside it that is no part of it.
class ForgedJournal : public ::testing::Test {
 public:
  void SetUp() override {
    os::CreateFolders(outside + "/entry");
    test::WriteBytes(outside + "/secret.txt", BytesOf("secret"));
    // An entry of another journal, whole: a link that leads here leads to a usable record.
    test::WriteBytes(outside + "/entry/league.ros", BytesOf("the other league's roster"));
    test::WriteBytes(outside + "/entry/" + journal::kRecordName, BytesOf(journal::EntryText(Change(1, {Kept()}))));
    os::CreateFolders(league);
    test::WriteBytes(league + "/league.ros", BytesOf("roster"));
  }

  journal::LeagueJournal Journal() const { return journal::LeagueJournal(league); }
  std::string EntryFolder(int number) const { return JoinPath(Journal().Folder(), journal::EntryFolderName(number)); }

  static Entry Change(int number, std::vector<FileChange> files = {}, EntryKind kind = EntryKind::Change) {
    Entry entry;
    entry.number = number;
    entry.kind = kind;
    entry.complete = true;
    entry.time = "2027-01-02T10:20:30Z";
    entry.command = "qvr zero-hits league.ros";
    entry.files = std::move(files);
    return entry;
  }
  // A file of the league as a record names it, its earlier bytes kept as `kept`.
  static FileChange Kept(const std::string& name = "league.ros", const std::string& kept = "league.ros") {
    return {name, "rewritten, 6 -> 6 bytes", FileState{true, 6, {}, kept}, FileState{true, 6, {}, {}}};
  }
  // The entry's folder and its record, as the program writes them.
  void Write(const Entry& entry) const {
    os::CreateFolders(EntryFolder(entry.number));
    test::WriteBytes(JoinPath(EntryFolder(entry.number), journal::kRecordName), BytesOf(journal::EntryText(entry)));
  }
  void Put(int number, const std::string& name, const std::string& text) const {
    test::WriteBytes(JoinPath(EntryFolder(number), name), BytesOf(text));
  }
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (const Entry& entry : Journal().Entries()) numbers.push_back(entry.number);
    return numbers;
  }

  ScratchFolder dir;
  const std::string league = dir / "league";
  const std::string outside = dir / "outside";
};

// Each case writes entry `first` by hand, with the two entries after it whole and plain, and
// prunes the journal to two changes: entry `first` goes, as far as it is the journal's.
TEST_F(ForgedJournal, ARecordIsReadForNamesInItsOwnFoldersAndPruningTouchesNothingElse) {
  const std::string secret = outside + "/secret.txt";
  const std::string full = os::FullPath(secret);
  const struct Case {
    const char* what;
    std::function<bool(ForgedJournal&, int)> make;  // false: the system cannot make what it needs
    std::string refused;                            // what Entries() says of the entry; "" for nothing
    std::vector<std::string> left = {};             // what stays in the entry's folder after pruning
    int first = 1;
  } cases[] = {
      {"a name that leads up and out",
       [](ForgedJournal& j, int n) {
         j.Write(Change(n, {Kept("../outside/secret.txt")}));
         j.Put(n, "league.ros", "kept");
         return true;
       },
       "names ../outside/secret.txt, which is no file of the league folder"},
      {"a full path",
       [full](ForgedJournal& j, int n) {
         j.Write(Change(n, {Kept(full)}));
         return true;
       },
       "names " + full + ", which is no file of the league folder"},
      {"a drive", [](ForgedJournal& j, int n) { j.Write(Change(n, {Kept("C:\\secret.txt")})); return true; },
       "names C:\\secret.txt,"},
      {"a drive's current folder", [](ForgedJournal& j, int n) { j.Write(Change(n, {Kept("C:secret.txt")})); return true; },
       "names C:secret.txt,"},
      {"a Windows name that leads up",
       [](ForgedJournal& j, int n) { j.Write(Change(n, {Kept("..\\outside\\secret.txt")})); return true; },
       "names ..\\outside\\secret.txt,"},
      {"a share", [](ForgedJournal& j, int n) { j.Write(Change(n, {Kept("\\\\server\\share\\secret.txt")})); return true; },
       "names \\\\server\\share\\secret.txt,"},
      {"the journal's own folder", [](ForgedJournal& j, int n) { j.Write(Change(n, {Kept(".qvrstuff")})); return true; },
       "names .qvrstuff,"},
      {"no name", [](ForgedJournal& j, int n) { j.Write(Change(n, {Kept("")})); return true; }, "names ,"},
      {"a kept name that leads up and out",
       [](ForgedJournal& j, int n) {
         j.Write(Change(n, {Kept("league.ros", "../../../../outside/secret.txt")}));
         return true;
       },
       "keeps league.ros as ../../../../outside/secret.txt, which is no file of the entry's folder"},
      {"a kept name that is a full path",
       [full](ForgedJournal& j, int n) {
         j.Write(Change(n, {Kept("league.ros", full)}));
         return true;
       },
       "keeps league.ros as " + full + ", which is no file"},
      {"a kept Windows name that leads up",
       [](ForgedJournal& j, int n) {
         j.Write(Change(n, {Kept("league.ros", "..\\..\\..\\..\\outside\\secret.txt")}));
         return true;
       },
       "keeps league.ros as ..\\..\\..\\..\\outside\\secret.txt, which is no file"},
      {"a kept name that is the record", [](ForgedJournal& j, int n) {
         j.Write(Change(n, {Kept("league.ros", journal::kRecordName)}));
         return true;
       },
       "keeps league.ros as change.json, which is no file"},
      {"a kept file that is a link to a file elsewhere",
       [secret](ForgedJournal& j, int n) {
         j.Write(Change(n, {Kept()}));
         return MakeLink(secret, JoinPath(j.EntryFolder(n), "league.ros"), false);
       },
       "keeps league.ros as league.ros, a symbolic link"},
      {"a kept file that is a folder",
       [](ForgedJournal& j, int n) {
         j.Write(Change(n, {Kept()}));
         os::CreateFolders(JoinPath(j.EntryFolder(n), "league.ros"));
         return true;
       },
       "keeps league.ros as league.ros, which is no regular file", {"league.ros"}},
      {"an entry's folder that is a link to a folder elsewhere",
       [](ForgedJournal& j, int n) {
         os::CreateFolders(j.Journal().Folder());
         return MakeLink(j.outside + "/entry", j.EntryFolder(n), true);
       },
       "is a symbolic link, which the journal never makes"},
      {"a record that is a link to a record elsewhere",
       [](ForgedJournal& j, int n) {
         os::CreateFolders(j.EntryFolder(n));
         j.Put(n, "league.ros", "kept");
         return MakeLink(j.outside + "/entry/" + journal::kRecordName,
                         JoinPath(j.EntryFolder(n), journal::kRecordName), false);
       },
       "'s record " /* its path */, {"league.ros"}},
      {"a person's file beside what the journal kept",
       [](ForgedJournal& j, int n) {
         j.Write(Change(n, {Kept()}));
         j.Put(n, "league.ros", "kept");
         j.Put(n, "notes.txt", "mine");
         j.Put(n, ".qvr0123456789ab", "left by a command killed");
         return true;
       },
       "", {"notes.txt"}},
      {"numbers past nine digits, told by their value",
       [](ForgedJournal& j, int n) {
         j.Write(Change(n, {Kept()}));
         j.Put(n, "league.ros", "kept");
         return true;
       },
       "", {}, 999999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    fs::remove_all(test::PathOf(MemoryFolderOf(league)), ignored);
    if (!c.make(*this, c.first)) {
      std::printf("[ SKIPPED  ] %s: no link can be made here\n", c.what);
      continue;
    }
    Write(Change(c.first + 1));
    Write(Change(c.first + 2));
    const auto before = Contents(outside);

    // Every file opened and every name removed, where it really is.
    std::vector<std::string> opened, removed;
    const test::SeamGuard watch([&](os::Call call, const std::string& path) {
      if (call == os::Call::Open || call == os::Call::Read) opened.push_back(path);
      if (call == os::Call::Remove) removed.push_back(path);
      return 0;
    });
    const std::vector<Entry> entries = Journal().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].number, c.first);
    EXPECT_EQ(entries[1].number, c.first + 1);
    EXPECT_EQ(entries[2].number, c.first + 2);
    if (c.refused.empty()) {
      EXPECT_EQ(entries[0].refused, "");
    } else {
      EXPECT_NE(entries[0].refused.find(c.refused), std::string::npos) << entries[0].refused;
      EXPECT_NE(entries[0].refused.find(std::to_string(c.first)), std::string::npos) << "names the entry";
    }
    EXPECT_EQ(entries[1].refused, "");
    EXPECT_EQ(Journal().NextNumber(), c.first + 3);

    Journal().Prune({.changes = 2});
    for (const std::string& path : opened) EXPECT_TRUE(Inside(path, league)) << "opened " << path;
    for (const std::string& path : removed) EXPECT_TRUE(Inside(FolderOfPath(path), league)) << "removed " << path;
    EXPECT_EQ(Contents(outside), before);
    // What the journal did not make stays, and its entry with it.
    std::vector<int> numbers{c.first + 1, c.first + 2};
    if (!c.left.empty()) numbers.insert(numbers.begin(), c.first);
    EXPECT_EQ(Numbers(), numbers);
    std::vector<std::string> left;
    if (fs::exists(fs::symlink_status(test::PathOf(EntryFolder(c.first)))))
      for (const auto& file : fs::directory_iterator(test::PathOf(EntryFolder(c.first))))
        left.push_back(test::Utf8Of(file.path().filename()));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(test::ReadBytes(league + "/league.ros"), BytesOf("roster"));
  }
}

// An entry number is its value, whatever the width of its folder's name; one name per number.
TEST(EntryNumbers, AreReadByValueFromTheOneNameOfEach) {
  const struct {
    const char* name;
    std::optional<int> number;
  } cases[] = {
      {"000001", 1},
      {"999999", 999999},
      {"1000000", 1000000},
      {"999999999", 999999999},
      {"1000000000", 1000000000},
      {"2147483647", INT_MAX},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
      {"000000", std::nullopt},
      {"00001", std::nullopt},
      {"0000001", std::nullopt},
      {"01000000", std::nullopt},
      {"00000a", std::nullopt},
      {"+00001", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(journal::EntryNumberOf(c.name), c.number) << c.name;
    if (c.number) {
      EXPECT_EQ(journal::EntryFolderName(*c.number), c.name);
    }
  }
}

TEST(EntryNumbers, TheLastNumberEndsTheJournalWithAFailureAndNothingChanged) {
  ScratchFolder dir;
  WriteSampleLeague(dir.path(), 3, 20, KeepNothing());
  const std::string ros = dir / "league.ros";
  const Bytes original = test::ReadBytes(ros);
  const journal::LeagueJournal journal(dir.path());
  os::CreateFolders(JoinPath(journal.Folder(), "2147483646"));
  EXPECT_EQ(journal.NextNumber(), INT_MAX);
  os::CreateFolders(JoinPath(journal.Folder(), "2147483647"));
  EXPECT_NE(test::FailureText([&] { journal.NextNumber(); }).find("2147483647, the last number"), std::string::npos);

  const QvrResult run = Qvr({"zero-hits", ros});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("journal in " + journal.Folder() + " cannot be written"), std::string::npos) << run.err;
  EXPECT_NE(run.LastErrorLine().find("the last number it can give"), std::string::npos) << run.err;
  EXPECT_EQ(test::ReadBytes(ros), original);
  EXPECT_EQ(journal.Entries().size(), 2u);
}

TEST(PlainNames, AreNamesInTheirFolderAndNothingElse) {
  for (const char* name : {"league.ros", "Awards.txt", "new.drs", "league.ros.2", ".hidden", "a b"})
    EXPECT_TRUE(journal::IsPlainName(name)) << name;
  for (const char* name : {"", ".", "..", "a/b", "/etc/passwd", "a\\b", "..\\x", "C:", "C:x", "C:\\x",
                           "\\\\server\\share", "//server/share", "x:stream"})
    EXPECT_FALSE(journal::IsPlainName(name)) << name;
  EXPECT_FALSE(journal::IsPlainName(std::string("a\0b", 3)));
#ifdef _WIN32
  for (const char* name : {"NUL", "con.txt", "Com1", "lpt9.log", "aux .txt", "league.ros.", "league.ros "})
    EXPECT_FALSE(journal::IsPlainName(name)) << name;
  EXPECT_TRUE(journal::IsPlainName("console.txt"));
#endif
}

// The bound is in changes: an undo or a redo pushes none of them out, and goes with the
// changes before it once none is left. The oldest go first, the newest entry never.
TEST_F(ForgedJournal, TheBoundCountsChangesAndTheUndosGoWithTheChangesBeforeThem) {
  const struct {
    const char* kinds;  // of the entries 1, 2, ...: Change, Undo, Redo; K: a link to a folder elsewhere
    int keep;
    std::vector<int> left;
  } cases[] = {
      {"CCCC", 2, {3, 4}},
      {"CCCC", 4, {1, 2, 3, 4}},
      {"CUUUU", 1, {1, 2, 3, 4, 5}},
      {"CCUU", 3, {1, 2, 3, 4}},
      {"CUCU", 1, {3, 4}},
      {"CURC", 2, {1, 2, 3, 4}},
      {"CURCC", 2, {4, 5}},
      {"UUC", 1, {3}},
      {"UU", 1, {2}},
      {"CCU", 1, {2, 3}},
      {"CCL", 1, {2, 3}},  // L: an undo whose record says its kind far into it
      {"KCC", 2, {2, 3}},
      {"CKC", 2, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kinds + (" kept to " + std::to_string(c.keep)));
    std::error_code ignored;
    fs::remove_all(test::PathOf(MemoryFolderOf(league)), ignored);
    const std::string kinds = c.kinds;
    bool made = true;
    for (size_t i = 0; i < kinds.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      if (kinds[i] == 'K') {
        os::CreateFolders(Journal().Folder());
        made = MakeLink(outside + "/entry", EntryFolder(number), true);
        continue;
      }
      const EntryKind kind = kinds[i] == 'C' ? EntryKind::Change : kinds[i] == 'R' ? EntryKind::Redo : EntryKind::Undo;
      Write(Change(number, {Kept()}, kind));
      Put(number, "league.ros", "kept");
      if (kinds[i] == 'L') {
        Put(number, journal::kRecordName,
            "{\"number\": " + std::to_string(number) + ", \"command\": \"" + std::string(2000, 'x') +
                "\", \"files\": [], \"kind\": \"undo\", \"state\": \"complete\"}");
      }
    }
    if (!made) {
      std::printf("[ SKIPPED  ] %s: no link can be made here\n", c.kinds);
      continue;
    }
    const auto elsewhere = Contents(outside);
    int recordsOpened = 0;
    {
      const test::SeamGuard watch([&](os::Call call, const std::string& path) {
        if (call == os::Call::Open && FileNameOfPath(path) == journal::kRecordName) ++recordsOpened;
        return 0;
      });
      Journal().Prune({.changes = c.keep});
    }
    EXPECT_EQ(Numbers(), c.left);
    EXPECT_EQ(Contents(outside), elsewhere);
    // A journal within its bound is told from its folders alone.
    if (kinds.size() <= static_cast<size_t>(c.keep)) {
      EXPECT_EQ(recordsOpened, 0);
    }
  }
}

TEST(TheBound, KeepsEveryChangeItCountsWithinReachOfOneUndoEach) {
  ScratchFolder dir;
  WriteSampleLeague(dir.path(), 3, 20, KeepNothing());
  const std::string ros = dir / "league.ros";
  std::vector<Bytes> states{test::ReadBytes(ros)};
  for (int i = 0; i < 60; ++i) {
    ASSERT_EQ(Qvr({"contract-age", ros, "--age", "up", "--contract", "cancel", "--quiet"}).status, 0);
    states.push_back(test::ReadBytes(ros));
  }
  // The bound of 50 changes keeps changes 11 to 60: each undo takes back one more of them.
  for (int undone = 1; undone <= 50; ++undone) {
    const QvrResult undo = Qvr({"undo", ros, "--quiet"});
    ASSERT_EQ(undo.status, 0) << "undo " << undone << ": " << undo.err;
    ASSERT_EQ(test::ReadBytes(ros), states[60 - undone]) << "undo " << undone;
  }
  EXPECT_EQ(Qvr({"undo", ros}).status, 1);
  EXPECT_EQ(test::ReadBytes(ros), states[10]);
  EXPECT_EQ(journal::LeagueJournal(dir.path()).Entries().size(), 100u);
}

TEST(JournalSettings, WhatIsNoSettingsFileOrHoldsAnUnknownKeyIsRefusedNamingIt) {
  ScratchFolder dir;
  const journal::LeagueJournal journal(dir.path());
  const std::string settings = JoinPath(MemoryFolderOf(dir.path()), journal::kSettingsName);
  const struct {
    const char* what;
    std::function<bool()> make;  // false: not on this system
    std::string said;            // "" for limits read
    journal::Limits limits = {};
  } cases[] = {
      {"a folder", [&] { return fs::create_directories(test::PathOf(settings)); }, "is a folder"},
#ifndef _WIN32
      {"a FIFO", [&] { return ::mkfifo(settings.c_str(), 0600) == 0; }, "is not a file but a device, a pipe"},
      {"a link to a device",
       [&] { return MakeLink("/dev/zero", settings, false); }, "is not a file but a device, a pipe"},
#endif
      {"a key misspelt", [&] { test::WriteBytes(settings, BytesOf("{\"keepchanges\": 5}")); return true; },
       "\"keepchanges\" is no setting of the journal"},
      {"a key of no use", [&] { test::WriteBytes(settings, BytesOf("{\"keepChanges\": 5, \"keep\": 1}")); return true; },
       "\"keep\" is no setting of the journal"},
      {"a limit of 0", [&] { test::WriteBytes(settings, BytesOf("{\"keepChanges\": 0}")); return true; },
       "each a whole number above 0"},
      {"no object", [&] { test::WriteBytes(settings, BytesOf("[5]")); return true; }, "each a whole number above 0"},
      {"both limits", [&] { test::WriteBytes(settings, BytesOf("{\"keepChanges\": 5, \"keepBytes\": 1000}")); return true; },
       "", {5, 1000}},
      {"nothing", [] { return true; }, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    fs::remove_all(test::PathOf(MemoryFolderOf(dir.path())), ignored);
    os::CreateFolders(MemoryFolderOf(dir.path()));
    if (!c.make()) {
      std::printf("[ SKIPPED  ] %s: cannot be made here\n", c.what);
      continue;
    }
    if (c.said.empty()) {
      const journal::Limits limits = journal.ReadLimits();
      EXPECT_EQ(limits.changes, c.limits.changes);
      EXPECT_EQ(limits.bytes, c.limits.bytes);
      continue;
    }
    try {
      journal.ReadLimits();
      ADD_FAILURE() << "read as settings";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), settings);
      EXPECT_TRUE(error.text().starts_with(settings + " is not the journal's settings: ")) << error.text();
      EXPECT_NE(error.text().find(c.said), std::string::npos) << error.text();
    }
  }
  // A change is not made on settings misspelt: its bounds would not be the ones meant.
  WriteSampleLeague(dir.path(), 3, 20, KeepNothing());
  const Bytes original = test::ReadBytes(dir / "league.ros");
  test::WriteBytes(settings, BytesOf("{\"keepchanges\": 5}"));
  const QvrResult run = Qvr({"zero-hits", dir / "league.ros"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.LastErrorLine().find(settings), std::string::npos) << run.err;
  EXPECT_NE(run.LastErrorLine().find("keepchanges"), std::string::npos) << run.err;
  EXPECT_EQ(test::ReadBytes(dir / "league.ros"), original);
  EXPECT_TRUE(journal.Entries().empty());
}

// A league file or folder named on the command line that is not there names no league: not
// the folder it would be in, nor the current one.
TEST(JournalCommands, AFileOrFolderThatIsNotThereIsRefusedAndNothingIsRead) {
  ScratchFolder dir;
  WriteSampleLeague(dir.path(), 3, 20, KeepNothing());
  const std::string ros = dir / "league.ros";
  ASSERT_EQ(Qvr({"zero-hits", ros}).status, 0);
  ASSERT_EQ(Qvr({"contract-age", ros, "--age", "up", "--contract", "cancel"}).status, 0);
  ASSERT_EQ(Qvr({"undo", ros}).status, 0);
  const Bytes now = test::ReadBytes(ros);
  const auto journalBefore = Contents(MemoryFolderOf(dir.path()));
  for (const std::string& missing : {dir / "lgue.ros", dir / "gone/league.ros", dir / "gone"}) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"undo", missing}, {"redo", missing}, {"history", missing}, {"history", missing, "--json"},
             {"undo", missing, "--to", "0"}, {"preview", "undo", missing}}) {
      SCOPED_TRACE(args[0] + " " + args[1]);
      int opened = 0;
      const test::SeamGuard watch([&](os::Call call, const std::string&) {
        if (call == os::Call::Open) ++opened;
        return 0;
      });
      const QvrResult run = Qvr(args);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find(missing + " does not exist"), std::string::npos) << run.err;
      EXPECT_EQ(opened, 0);
    }
  }
  EXPECT_EQ(test::ReadBytes(ros), now);
  EXPECT_EQ(Contents(MemoryFolderOf(dir.path())), journalBefore);
  // Named as it is, the league's journal is used.
  EXPECT_EQ(Qvr({"redo", ros, "--quiet"}).status, 0);
  EXPECT_NE(test::ReadBytes(ros), now);
}

#ifndef _WIN32
// On a file system that keeps no permission bits (FAT through FUSE), fchmod says it cannot:
// the files made work as well without them. Any other failure stays one.
TEST(NoPermissionBits, TheCommandsWorkWhereFchmodCannotBeDone) {
  const struct {
    int error;
    int status;
  } answers[] = {{ENOSYS, 0}, {ENOTSUP, 0}, {EOPNOTSUPP, 0}, {EIO, 1}, {EPERM, 1}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(std::strerror(answer.error));
    ScratchFolder dir;
    WriteSampleLeague(dir.path(), 3, 20, KeepNothing());
    const std::string ros = dir / "league.ros";
    const Bytes original = test::ReadBytes(ros);
    int asked = 0;
    const test::SeamGuard noBits([&](os::Call call, const std::string&) {
      if (call != os::Call::Protect) return 0;
      ++asked;
      return answer.error;
    });
    // A file replaced takes the bits of the file it replaces; a season kept is made read-only.
    const QvrResult rewrite = Qvr({"zero-hits", ros});
    EXPECT_EQ(rewrite.status, answer.status) << rewrite.err;
    EXPECT_EQ(test::ReadBytes(ros) != original, answer.status == 0);
    const QvrResult season = Qvr({"archive", ros, "--season", "2026"});
    EXPECT_EQ(season.status, answer.status) << season.err;
    EXPECT_GE(asked, 2);
    if (answer.status != 0) continue;
    EXPECT_EQ(Qvr({"archive", ros, "--list"}).out, "2026: league.ros league.tms league.drs\n");
    // The roster's change is kept, and taken back as it was made.
    ASSERT_EQ(Qvr({"undo", ros, "--quiet"}).status, 0);
    EXPECT_EQ(test::ReadBytes(ros), original);
  }
}
#endif

}  // namespace
}  // namespace qvr
