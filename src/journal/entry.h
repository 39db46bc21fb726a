// One change of a league as its journal keeps it: what was done, when, and for each file what
// it was before (kept beside the record) and what the change left. Read from and written to a
// small JSON file that a person can read too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qvr::journal {

// A file as it was before a change, or as the change left it.
struct FileState {
  bool present = false;  // nothing was at the name
  uint64_t size = 0;
  std::string hash = {};  // ContentHash of the bytes; a kept league file's is taken when asked for
  std::string kept = {};  // before a change: the kept file's name in the entry's folder
};

struct FileChange {
  std::string name;     // the file as the league folder names it: its name, or its full path elsewhere
  std::string summary;  // what the change did to it, in one line
  FileState before;
  FileState after;
};

enum class EntryKind { Change, Undo, Redo };

struct Entry {
  int number = 0;
  EntryKind kind = EntryKind::Change;
  bool complete = false;  // false: the command ended before its record was whole
  bool failed = false;    // the command ended on a failure after changing these files
  std::string time = {};     // UTC, "2027-01-02T10:20:30Z"
  std::string command = {};  // as given, or the button's caption and the file chosen
  std::vector<int> takesBack = {};  // an undo's or a redo's: the entries whose changes it takes back
  std::vector<FileChange> files = {};
  std::string folder = {};   // where the entry's files are; not written into the record
};

// The record's file inside an entry's folder.
inline constexpr const char* kRecordName = "change.json";

// The folder name of entry `number` in the journal: six digits, so that they sort.
std::string EntryFolderName(int number);
// The number a folder name stands for; nothing for other names.
std::optional<int> EntryNumberOf(const std::string& folderName);

std::string EntryText(const Entry& entry);
// Nothing when the text is not an entry's record.
std::optional<Entry> ParseEntry(const std::string& text);

// "contract-age", "undo of 4", "redo of 4, 5".
std::string KindText(const Entry& entry);

}  // namespace qvr::journal
