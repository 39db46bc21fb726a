// Keeps one change of a league while it is made: its entry is started before any league file
// changes, each file's earlier contents are kept just before new ones take its name, and the
// record is completed once the work has ended, with what each file became.
#pragma once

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

// The entry is started when the work first puts a file in place, before it does: its folder
// and its record marked incomplete (with the time and the command), so that a command killed
// from there on leaves an entry that says so. A journal that cannot be written then fails the
// work with JournalError before that file changes. Work that fails before it puts anything in
// place leaves no trace in the journal.
class ChangeRecorder : public FileKeeper {
 public:
  // Without a journal, the earlier files are kept beside themselves only until Finish has said
  // what changed.
  ChangeRecorder(std::optional<LeagueJournal> journal, EntryKind kind, std::string command,
                 std::vector<int> takesBack = {});
  ~ChangeRecorder() override;
  ChangeRecorder(const ChangeRecorder&) = delete;
  ChangeRecorder& operator=(const ChangeRecorder&) = delete;

  // Counts what the rewrite changes, for the summary.
  RecordsWatch* WatchRewrite(const std::string& path, size_t recordSize) override;
  std::string BeforeReplacing(const std::string& path, const std::string& target) override;
  void Replaced(const std::string& path, const std::string& target, uint64_t size,
                const std::string& hash) noexcept override;
  // Removes the file at `path` as part of the change, keeping it in the entry.
  void Remove(const std::string& path) override;

  // Completes the record with every file that now differs from what it was; an entry in which
  // nothing differs goes again. Then the journal is held to its limits. Gives the files that
  // changed. A failure throws FileError and leaves the record incomplete.
  std::vector<FileChange> Finish(bool failed);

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
    int replaced = 0;                       // times new contents took its name
    std::unique_ptr<RewriteCount> counted;  // the watch of its rewrite, when it had one only
  };
  void Begin();
  Tracked* Find(const std::string& target);
  Tracked& Track(const std::string& path, const std::string& target);
  void WriteRecord() const;

  std::optional<LeagueJournal> journal_;
  Limits limits_;
  Entry entry_;
  std::vector<Tracked> files_;
  // The rewrites being made, by the path they were given, until they are put in place.
  std::vector<std::pair<std::string, std::unique_ptr<RewriteCount>>> watching_;
};

// The time now in UTC, as entries give it: "2027-01-02T10:20:30Z".
std::string UtcNow();

}  // namespace qvr::journal
