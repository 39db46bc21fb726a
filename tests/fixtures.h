// Test helpers: league files built in code, a scratch folder per test, and a scripted
// stand-in for the window's dialogs.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "data/records.h"

namespace qvr::test {

// Moves the last-write time of the folder at `path` to `hours` from now, as a season kept then
// would have it; on Windows through a handle of the folder itself, which is how it is done there.
void MoveFolderTime(const std::string& path, int hours);

// A path of the file system from a UTF-8 name as the program holds it, and back: on Windows
// the library would read a plain string in another code page.
std::filesystem::path PathOf(const std::string& utf8);
std::string Utf8Of(const std::filesystem::path& path);

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Names of the files in the folder, sorted; the league's memory folder (.qvrstuff) left out.
  std::vector<std::string> Files() const;

 private:
  std::string path_;
};

// A roster player with a name, position and age; other bytes get distinct non-zero values
// so that a change to any byte shows.
TRosPlayer Player(const std::string& name, uint8_t position = 0, uint8_t age = 25);
// An empty slot (name starting with a 0 byte) that still carries data in its other bytes.
TRosPlayer EmptySlot();
TDrsPlayer DrsRecord(const TRosPlayer& player, uint16_t usedFlag = 0);
TTmsTeam Team(const std::string& name, const std::string& abbrev);

std::vector<char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<char>& bytes);

template <class Record>
void WriteRecords(const std::string& path, const std::vector<Record>& records) {
  std::vector<char> bytes(records.size() * sizeof(Record));
  for (size_t i = 0; i < records.size(); ++i) std::memcpy(bytes.data() + i * sizeof(Record), &records[i], sizeof(Record));
  WriteBytes(path, bytes);
}

template <class Record>
std::vector<Record> ReadRecords(const std::string& path) {
  const std::vector<char> bytes = ReadBytes(path);
  std::vector<Record> records(bytes.size() / sizeof(Record));
  for (size_t i = 0; i < records.size(); ++i) std::memcpy(&records[i], bytes.data() + i * sizeof(Record), sizeof(Record));
  return records;
}

template <class Record>
std::vector<char> Bytes(const Record& record) {
  const char* p = reinterpret_cast<const char*>(&record);
  return std::vector<char>(p, p + sizeof(Record));
}

// Dialogs that answer from a script and record what the person would have seen.
class ScriptedDialogs : public Dialogs {
 public:
  std::deque<std::optional<std::string>> files;
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> inputs;

  std::vector<std::string> asked;     // captions and texts of the questions, in order
  std::vector<std::string> messages;  // message box texts
  std::vector<std::string> errors;    // error box texts
  std::vector<std::string> causes;    // what a button's error box says of its file, in order
  std::vector<std::string> refusals;  // why buttons would not start, as the window says it
  std::vector<std::string> waits;     // what was said before waiting for another command
  std::vector<std::string> titles;    // titles of the open-file dialogs
  std::vector<FileType> fileTypes;

  std::optional<std::string> ChooseFile(FileType type, std::string_view title) override;
  Answer Ask(const Question& question) override;
  std::optional<std::string> Input(const InputBox& box) override;
  void Message(const std::string& text) override { messages.push_back(text); }
  void ErrorBox(const std::string& text, const std::string&) override { errors.push_back(text); }
  void FileErrorBox(const std::string& text, const std::string& file, const std::string& cause) override {
    causes.push_back(cause);
    ErrorBox(text, file);
  }
  void Refuse(const Refusal& refusal) override { refusals.push_back(RefusalText(refusal, "this button")); }
  void Waiting(const std::string& text) override { waits.push_back(text); }
  void ShowProgress() override { progressVisible = true; }
  void SetProgressRange(int maximum) override { progressMaximum = maximum; }
  void StepProgress() override { ++progressSteps; }
  void HideProgress() override { progressVisible = false; }

  bool progressVisible = false;
  int progressMaximum = 0;
  int progressSteps = 0;
};

}  // namespace qvr::test
