/*
 * Builds the inputs that tests run on and plays the person at the dialogs. A scratch folder gets a
 * random name and is deleted with its object, records are filled in memory with known bytes, and
 * the byte helpers move whole files to and from disk. Paths travel as UTF-8 strings and become
 * filesystem paths only at the call that needs one. The scripted dialogs note each request first,
 * then take the next answer from the front of a queue the test filled beforehand; an empty queue
 * records a test failure and answers as a cancel.
 */
#include "fixtures.h"

#include "data/league_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>

#ifdef _WIN32
#include <windows.h>
#endif

namespace qvr::test {

void MoveFolderTime(const std::string& path, int hours) {
#ifdef _WIN32
  const std::wstring wide = std::filesystem::u8path(path).wstring();
  // Windows opens a folder handle only with FILE_FLAG_BACKUP_SEMANTICS; without it this call
  // fails.
  const HANDLE folder = ::CreateFileW(wide.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(folder, INVALID_HANDLE_VALUE) << path;
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER when{};
  when.LowPart = now.dwLowDateTime;
  when.HighPart = now.dwHighDateTime;
  // Negative hours work through unsigned wrap-around: -1 becomes 2^64 - 1, and the product added
  // modulo 2^64 takes 36000000000 units, one hour, off the time.
  when.QuadPart += static_cast<ULONGLONG>(hours) * 36000000000ULL;  // in 100 ns
  FILETIME moved{when.LowPart, when.HighPart};
  // The result is kept so that the handle is closed before the assertion, which returns from the
  // function when it fails.
  const BOOL set = ::SetFileTime(folder, nullptr, nullptr, &moved);
  ::CloseHandle(folder);
  ASSERT_TRUE(set) << path;
#else
  // The time comes from the file clock itself, since its epoch may differ from the system clock's.
  std::filesystem::last_write_time(std::filesystem::u8path(path),
                                   std::filesystem::file_time_type::clock::now() + std::chrono::hours(hours));
#endif
}

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

ScratchFolder::ScratchFolder() {
  // Six letters or digits, as mkdtemp makes them; create_directory says whether the name is new.
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // One engine serves all scratch folders of the process, so each draw continues the sequence; the
  // mutex guards it between threads.
  static std::mt19937_64 bits(std::random_device{}() ^ now);
  static std::mutex drawing;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "qvr-test-";
    {
      const std::lock_guard<std::mutex> lock(drawing);
      // The size less one leaves out the closing 0 byte, so the index runs from 0 to 61.
      for (int i = 0; i < 6; ++i) name += kLetters[bits() % (sizeof kLetters - 1)];
    }
    // False means the name is taken and another is drawn; other errors, such as a missing parent,
    // throw at once.
    if (std::filesystem::create_directory(base / name)) {
      path_ = Utf8Of(base / name);
      return;
    }
  }
  throw std::runtime_error("cannot make a scratch folder");
}

// Each entry gets its permissions before the iterator steps on, so a closed subfolder can be
// entered next. Removal is tried even if the walk stopped early.
ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Read-only files made by a test must not keep the folder alive. The iterator is moved on
  // with its error code: a destructor must not throw, whatever the folder holds.
  for (std::filesystem::recursive_directory_iterator it(PathOf(path_), ignored), end; !ignored && it != end;
       it.increment(ignored))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
  std::filesystem::remove_all(PathOf(path_), ignored);
}

// Looks at the top level only, and subfolders are listed too. Sorting is needed because directory
// order is unspecified.
std::vector<std::string> ScratchFolder::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(PathOf(path_))) {
    // The league's memory (its journal) is no file of the league's own.
    if (entry.path().filename() != kMemoryFolderName) names.push_back(Utf8Of(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TRosPlayer Player(const std::string& name, uint8_t position, uint8_t age) {
  TRosPlayer p;
  auto* bytes = reinterpret_cast<uint8_t*>(&p);
  // The pattern goes in first, since it covers the whole record; name, position and age then
  // overwrite their own bytes.
  for (size_t i = 0; i < sizeof p; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
  std::memset(p.Name, ' ', sizeof p.Name);
  std::memcpy(p.Name, name.data(), std::min(name.size(), sizeof p.Name));
  p.Position = position;
  p.Age = age;
  return p;
}

TRosPlayer EmptySlot() {
  TRosPlayer p = Player("Ghost", 1, 30);
  // Only the first byte is cleared, so "host" and the padding stay behind it.
  p.Name[0] = 0;
  return p;
}

TDrsPlayer DrsRecord(const TRosPlayer& player, uint16_t usedFlag) {
  TDrsPlayer d;
  d.UsedFlag = usedFlag;
  d.Player = player;
  return d;
}

TTmsTeam Team(const std::string& name, const std::string& abbrev) {
  TTmsTeam t;
  std::memset(&t, 0, sizeof t);
  // A longer name is cut to the field, and one that fills it has no 0 byte after it.
  std::memcpy(t.TeamName, name.data(), std::min(name.size(), sizeof t.TeamName));
  std::memcpy(t.TeamAbbrev, abbrev.data(), std::min(abbrev.size(), sizeof t.TeamAbbrev));
  return t;
}

std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Also catches a failed open, because writing to a stream that did not open leaves it failed.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::optional<std::string> ScriptedDialogs::ChooseFile(FileType type, std::string_view title) {
  fileTypes.push_back(type);
  titles.emplace_back(title);
  if (files.empty()) ADD_FAILURE() << "an open-file dialog nobody expected";
  if (files.empty()) return std::nullopt;
  // Copied before the pop, which destroys the front element. A scripted nullopt is passed on as a
  // cancelled dialog.
  auto file = files.front();
  files.pop_front();
  return file;
}

Answer ScriptedDialogs::Ask(const Question& question) {
  asked.push_back(std::string(question.caption) + "|" + std::string(question.text));
  if (answers.empty()) ADD_FAILURE() << "a question nobody expected: " << question.text;
  if (answers.empty()) return Answer::Cancel;
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::Input(const InputBox& box) {
  asked.push_back(std::string(box.caption) + "|" + std::string(box.prompt));
  if (inputs.empty()) ADD_FAILURE() << "an input box nobody expected: " << box.caption;
  if (inputs.empty()) return std::nullopt;
  auto text = inputs.front();
  inputs.pop_front();
  return text;
}

}  // namespace qvr::test
