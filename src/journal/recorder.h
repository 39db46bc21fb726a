// Keeps one change of a league while it is made: its entry is started before any league file
// changes, each file's earlier contents are kept just before new ones take its name, and the
// record is completed once the work has ended, with what each file became.
#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/file_error.h"
#include "data/file_keeper.h"
#include "journal/entry.h"
#include "journal/journal.h"
#include "journal/summary.h"

namespace qvr::journal {

// The journal could not be written: nothing of the league was changed.
class JournalError : public FileError {
 public:
  using FileError::FileError;
};

// The entry is started when the work first puts a file in place, before it does. Its record
// is written ahead: before a file is put in place (or removed, or made where there was none),
// the earlier file is kept in the entry's folder and the record names it with its kept name,
// both on the disk first, so that an entry left by a kill, a power cut or a full disk can always
// be taken back from its kept files. A journal that cannot be written then fails the work
// before that file changes: with JournalError, nothing of the league changed, when it is the
// first. Work that fails before it puts anything in place leaves no trace in the journal.
// Files outside the league folder are no part of its journal: they are put in place unkept.
class ChangeRecorder : public FileKeeper {
 public:
  // Without a journal, the earlier files are kept beside themselves only until Finish has said
  // what changed.
  ChangeRecorder(std::optional<LeagueJournal> journal, EntryKind kind, std::string command,
                 std::vector<int> takesBack = {});
  ~ChangeRecorder() override;
  ChangeRecorder(const ChangeRecorder&) = delete;
  ChangeRecorder& operator=(const ChangeRecorder&) = delete;

  // The files the change expects to put in place or remove, as its plan says: the first record
  // names them all, so that putting each in place needs no record written again.
  void Expect(std::vector<std::string> paths) { expected_ = std::move(paths); }

  // The script run this change is a line of.
  void PartOf(std::optional<RunTag> run) { entry_.run = std::move(run); }

  // The entries an undo or a redo takes back, once it knows them under the league's lock.
  void TakesBack(std::vector<int> numbers) { entry_.takesBack = std::move(numbers); }

  // Counts what the rewrite changes, for the summary.
  RecordsWatch* WatchRewrite(const std::string& path, size_t recordSize) override;
  // Keeps the earlier file, and names it in the record, before new contents take its name;
  // an interruption noted stops the change here (Interrupted).
  std::string BeforeReplacing(const std::string& path, const std::string& target, bool durable) override;
  void Replaced(const std::string& path, const std::string& target, uint64_t size,
                const std::string& hash) noexcept override;
  // Removes the file at `path` as part of the change, keeping it in the entry.
  void Remove(const std::string& path) override;

  enum class Ending { Whole, Failed, Interrupted };
  // Completes the record with every file that now differs from what it was; a change in which
  // nothing differs goes again (an undo or a redo stays: what it took back is said by it).
  // Then the journal is held to its limits. Gives the files of the league that changed. A
  // failure throws FileError and leaves the record written ahead, which undo can take back.
  std::vector<FileChange> Finish(Ending ending);
  // The files outside the league folder that changed, as Finish found them: kept nowhere.
  const std::vector<FileChange>& unkept() const { return unkept_; }

  // The changes the journal no longer keeps since Finish for its bound of bytes alone.
  const std::vector<int>& droppedForBytes() const { return droppedForBytes_; }
  uint64_t keptBytesBound() const { return limits_.bytes; }

  // The entry's number; 0 without a journal.
  int number() const { return entry_.number; }
  bool kept() const { return journal_.has_value(); }

 private:
  struct Tracked {
    std::string path;    // as the work named it
    std::string target;  // the file that got the new contents
    std::string kept;    // where the earlier file is, when there was one
    FileState before;
    FileState after;
    bool journaled = false;                 // in the league folder, kept in its journal
    bool announced = false;                 // the record on the disk names it
    bool keptYet = false;                   // the earlier file is kept (or needs no keeping)
    int replaced = 0;                       // times new contents took its name
    std::unique_ptr<RewriteCount> counted = nullptr;  // the watch of its rewrite, when it had one only
  };
  void Begin();
  Tracked* Find(const std::string& target);
  Tracked& Track(const std::string& path, const std::string& target);
  // The place in files_ of the file that new contents are to take the name of, tracked now if
  // it is not yet.
  size_t Prepare(const std::string& path, const std::string& target);
  // Keeps the file files_[at] (or, `moving`, leaves it to be moved into the entry) and has the
  // record name it first, both on the disk first when `durable`; a failure removes what it kept.
  void KeepAhead(size_t at, bool moving, bool durable);
  void WriteRecord(const Entry& entry, bool durable);

  std::optional<LeagueJournal> journal_;
  Limits limits_;
  Entry entry_;
  bool recorded_ = false;  // the entry's record is written
  bool recordSynced_ = false;  // and on the disk, as it is now
  std::vector<Tracked> files_;
  std::vector<std::string> expected_;
  std::vector<FileChange> unkept_;
  std::vector<int> droppedForBytes_;
  // The rewrites being made, by the path they were given, until they are put in place.
  std::vector<std::pair<std::string, std::unique_ptr<RewriteCount>>> watching_;
};

// The work was stopped by a request to end (Ctrl+C and the like) before it put its next file
// in place.
class Interrupted : public FileError {
 public:
  using FileError::FileError;
};

// The time now in UTC, as entries give it: "2027-01-02T10:20:30Z"; and any time so.
std::string UtcNow();
std::string UtcText(std::time_t time);

}  // namespace qvr::journal
