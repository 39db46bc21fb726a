// Two league files of one kind compared record by record, paired as PairRecords pairs them:
// the records that changed and in which fields, the players who moved, the records added and
// removed, changed bytes that no field covers, and the bytes after the last whole record, which
// a rewrite keeps and so belong to the file too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "examine/alignment.h"
#include "examine/league_file.h"
#include "examine/output.h"

namespace qvr::examine {

struct RecordDifference {
  size_t oldIndex;  // kNoRecord: the record was added
  size_t newIndex;  // kNoRecord: the record was removed
  std::vector<size_t> fields;                    // changed fields, as indexes into the layout's fields
  std::vector<std::pair<size_t, size_t>> bytes;  // [begin, end) runs of changed bytes no field covers
  Change change = Change::Changed;  // Added or Removed also where a player took or left a roster slot
  bool moved = false;               // a player found by his name away from his place
};

struct Comparison {
  RecordKind kind;
  size_t changed = 0;  // pairs of other bytes, moved or not
  size_t added = 0;
  size_t removed = 0;
  size_t moved = 0;  // players who moved, changed or not
  size_t same = 0;   // records found unchanged in their place
  std::vector<RecordDifference> differences;  // in the order of the pairs
  std::vector<Pairing> pairs;                 // every record of both files, as PairRecords gives them
  size_t oldTrailing = 0;  // bytes after the last whole record of each file
  size_t newTrailing = 0;
  bool tailSame = true;    // those bytes are the same in length and content

  bool Same() const { return differences.empty() && tailSame; }
};

// Compares the whole records of two files of the same kind, and the bytes after them. Stops
// with Stopped when `stop` asks for it.
Comparison Compare(const LeagueFile& oldFile, const LeagueFile& newFile, const StopRequested& stop = {});

// "The files are the same: 12 records." or "2 changed, 1 added, 0 removed; 9 records the same.",
// with ", 3 moved" after the removed ones when players moved.
std::string SummaryLine(const Comparison& comparison);

// Each record that differs: its place (a roster's team and slot), its name, then each changed
// field as "Field: old -> new"; then what became of the bytes after the last whole record, when
// either file has any; then the summary line. `teams` names a roster's teams.
void WriteDiffText(const LeagueFile& oldFile, const LeagueFile& newFile, const Comparison& comparison,
                   const std::optional<std::vector<TeamLabel>>& teams, Output& out);
void WriteDiffJson(const LeagueFile& oldFile, const LeagueFile& newFile, const Comparison& comparison, Output& out);

// Reads both files, compares them and writes the differences. True when the files differ, in
// a record or in the bytes after the last one.
bool Diff(const std::string& oldPath, const std::string& newPath, RecordKind kind, bool json, Output& out);

}  // namespace qvr::examine
