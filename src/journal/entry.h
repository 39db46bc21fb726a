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
  std::string name;     // the file's name in the league folder
  std::string summary;  // what the change did to it, in one line
  FileState before;
  FileState after;
  // false while the change is being made: the record names the file before it is put in place,
  // and what it became is said once the command ends.
  bool afterKnown = true;
};

enum class EntryKind { Change, Undo, Redo };

// The script run a change was a line of: the changes of one run are taken back as one.
struct RunTag {
  std::string command;  // "qvr run season.qvr"
  std::string id;       // the same for every line of one run, and no other's
  int line = 0;         // the script's line that made the change
};

struct Entry {
  int number = 0;
  EntryKind kind = EntryKind::Change;
  bool complete = false;  // false: the command ended before its record was whole
  bool failed = false;    // the command ended on a failure after changing these files
  // The command was stopped (Ctrl+C, a request to end) and said what it had changed so far. An
  // entry that is neither complete nor interrupted was left by a command that was killed.
  bool interrupted = false;
  // An undo or redo that was interrupted, whose files were put back as they were before it by
  // the next undo or redo: it takes back nothing.
  bool reversed = false;
  std::string time = {};     // UTC, "2027-01-02T10:20:30Z"
  std::string command = {};  // as given, or the button's caption and the file chosen
  std::vector<int> takesBack = {};  // an undo's or a redo's: the entries whose changes it takes back
  std::optional<RunTag> run = {};   // the script run it was a line of
  std::vector<FileChange> files = {};
  std::string folder = {};   // where the entry's files are; not written into the record
  std::string refused = {};  // why the record cannot be used, naming the entry; empty when it can
};

// Whether `name` is a file's plain name in its folder: no folder of its own, no drive, neither
// "." nor "..". The journal follows no other name it reads in a record. On every system such a
// name holds no "/" or "\\", no ":" (a drive, a stream) and no NUL; on Windows it is also none
// of the device names (NUL, CON, COM1.txt, ...) and ends in no dot or space, which Windows
// reads as another name.
bool IsPlainName(const std::string& name);

// The record's file inside an entry's folder.
inline constexpr const char* kRecordName = "change.json";

// The folder name of entry `number` in the journal: at least six digits, so that they sort
// the first million; every number is told by its value, whatever its width.
std::string EntryFolderName(int number);
// The number a folder name stands for (the name EntryFolderName gives it, from 1 to INT_MAX);
// nothing for other names.
std::optional<int> EntryNumberOf(const std::string& folderName);

std::string EntryText(const Entry& entry);
// Nothing when the text is not an entry's record.
std::optional<Entry> ParseEntry(const std::string& text);

// "contract-age", "undo of 4", "redo of 4, 5".
std::string KindText(const Entry& entry);

}  // namespace qvr::journal
