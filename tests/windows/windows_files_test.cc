// Where the file seam differs on Windows: the read-only attribute, files other programs hold
// open, paths with backslashes, drive letters and no length limit, names in any script, the
// system's error codes, and scripts saved by Windows editors.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "cli/command_line.h"
#include "data/batch.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "data/record_file.h"
#include "data/text_file.h"
#include "data/wide_text.h"
#include "failures.h"
#include "fixtures.h"
#include "ops/adjustments.h"

namespace qvr {
namespace {

using test::FailureText;
using test::Player;
using test::ScratchFolder;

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
    {"open", [](const std::string& p) { OpenRecordFile(p, sizeof(TRosPlayer)); }},
    {"rewrite", [](const std::string& p) { ZeroHits(p); }},
    {"create", [](const std::string& p) { CreateRecordFile(p, sizeof(TRosPlayer)).Close(); }},
    {"text create", [](const std::string& p) { TextFile::Create(p).Close(); }},
    {"text append", [](const std::string& p) { TextFile::Append(p).Close(); }},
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
    EXPECT_EQ(LoadAllRecords<TRosPlayer>(path).size(), 3u);
    ZeroHits(path);
    for (const auto& p : test::ReadRecords<TRosPlayer>(path)) EXPECT_EQ(int{p.Hits}, 0);
  }
  test::WriteBytes(path, before);

  const struct {
    const char* what;
    DWORD share;
    std::function<void()> work;
  } refused[] = {
      {"held without sharing: not even read", 0, [&] { LoadAllRecords<TRosPlayer>(path); }},
      {"held without sharing: not rewritten", 0, [&] { ZeroHits(path); }},
      // Read and written, but the old file cannot be replaced while it is held.
      {"held without leave to replace", FILE_SHARE_READ | FILE_SHARE_WRITE, [&] { ZeroHits(path); }},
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
  EXPECT_EQ(FailureText([&] { ZeroHits(path); }), "no failure");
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
    ChangeAge(ReplaceExtension(path, ".tms"), true);
    const auto after = test::ReadRecords<TRosPlayer>(Unlimited(path));
    ASSERT_EQ(after.size(), 3u) << path;
    EXPECT_EQ(after[0].Age, Roster()[0].Age + 1) << path;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(test::PathOf(dir / "My League.2001")), {}), 8);

  EXPECT_EQ(FailureText([&] { OpenRecordFile(deep + "\\missing.ros", 86); }), "File not found");
  EXPECT_EQ(FailureText([&] { OpenRecordFile(deep + "\\nowhere\\a.ros", 86); }), "Invalid filename");
  EXPECT_EQ(FailureText([&] { TextFile::Create(deep + "\\nowhere\\Awards.txt"); }), "Invalid filename");
  EXPECT_EQ(FailureText([&] { OpenRecordFile(deep + "\\league.ros\\a.ros", 86); }), "Invalid filename");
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
  ZeroHits(dir / "link.ros");
  EXPECT_NE(::GetFileAttributesW(Wide(dir / "link.ros").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
  for (const auto& p : test::ReadRecords<TRosPlayer>(dir / "real/league.ros")) EXPECT_EQ(int{p.Hits}, 0);
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"link.ros", "real"}));
}

}  // namespace
}  // namespace qvr
