// Clean-ups of a player database: taking out the players marked as used, and resetting every
// player's contract and season statistics. Both drop the empty records when they rewrite, from
// a working copy or streamed through the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/batch.h"
#include "data/record_file.h"
#include "data/records.h"

namespace qvr {

// A used player's record is made empty, so that the rewrite drops it with the others.
void ClearUsedPlayer(TDrsPlayer& record);
// Contract, salary, suspension and the season statistics to 0; condition 100, shirt number 10.
void ZeroPlayerStats(TDrsPlayer& record);

// The whole database at `path` (used as chosen), each record edited as it is loaded.
WorkingCopy<TDrsPlayer> LoadDatabaseWithoutUsedPlayers(const std::string& path);
WorkingCopy<TDrsPlayer> LoadDatabaseWithZeroedStats(const std::string& path);

// Writes the non-empty records of `copy` back to `path`, in order; `handled` is told after
// each record, written or dropped; the bytes after the last whole record are kept, and
// `keeper` keeps the database as it was.
void RewriteDatabase(const std::string& path, const WorkingCopy<TDrsPlayer>& copy, FileKeeper& keeper,
                     const std::function<void()>& handled = {});

// The same clean-up without a working copy, for a flow that only needs to know how many
// records there are before it asks: made, it has the database at `path` open and its records
// counted; Rewrite() then reads, edits and writes them back a piece at a time, the same bytes
// as RewriteDatabase() writes from a loaded copy. Filling and freeing that copy is most of the
// time a clean-up of a large database takes.
class StreamedCleanUp {
 public:
  // `edit`: ClearUsedPlayer or ZeroPlayerStats. A missing or read-only file fails here.
  StreamedCleanUp(std::string path, void (*edit)(TDrsPlayer&));

  // Whole records in the file when it was opened.
  uint64_t count() const { return in_.count(); }
  // The non-empty records, each edited, in order, then the bytes after the last whole
  // record; `handled` is told after each record, written or dropped; `keeper` keeps the
  // database as it was. Once only.
  void Rewrite(FileKeeper& keeper, const std::function<void()>& handled = {});

 private:
  std::string path_;
  RecordReader in_;
  void (*edit_)(TDrsPlayer&);
};

}  // namespace qvr
