// Which record of an old file goes with which record of a new one: the one pairing that diff,
// history, the change line after every command and the site's changes all tell from, so that
// they say the same of the same two files. It is the same whichever way round the files are
// given, so that a change and its undo tell mirror images: what one added the other removed.
//
// A player is known by his name as stored, all 22 bytes.
// - A roster: a slot that holds the same name in both files (or is empty in both) pairs with
//   itself. A player whose name each file holds once is the same player wherever he is: he
//   moved. The slots left over then pair by place; what is still left, an empty slot with an
//   empty one, and a slot that a player left or took with the empty slot it became or was.
// - A database: its records keep their order, lose some from anywhere and gain some at the
//   end. Records at the same place from the start that hold the same name (or are both empty)
//   pair. Then, as many as keep both files' order: records of the same bytes, then players of
//   the same name, the first of a name in one file with the first in the other, the second
//   with the second. A name each file holds once is paired out of that order too: the player
//   moved. What is left between pairs goes in order, a player with a player and an empty
//   record with an empty one.
// - A team file: by place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "examine/league_file.h"
#include "examine/stopping.h"

namespace qvr::examine {

inline constexpr size_t kNoRecord = static_cast<size_t>(-1);

// Records from 0. kNoRecord on one side: only the other file has the record.
struct Pairing {
  size_t oldIndex;
  size_t newIndex;
  bool moved = false;  // a player found by his name away from his place (see above)
};

// What became of the record of a pair.
enum class Change {
  Same,     // the same bytes
  Changed,  // other bytes: a player's, or an empty record's
  Added,    // only the new file has it, or a player took an empty slot
  Removed,  // only the old file has it, or a player left his slot empty
};

// A roster or database record that holds no player: its name starts with a 0 byte. A team
// record is never empty.
bool IsEmptyRecord(RecordKind kind, const uint8_t* record);

// A player's name as stored, all its bytes; nothing for an empty record or a team.
std::string_view StoredName(RecordKind kind, const uint8_t* record);

// Whether two records at the same place of two files stand for the same player there (or are
// both empty; any two team records do). When every place both files have is so, the records
// pair by place, and the records after the shorter file's end are added or removed.
bool SamePlayerAtPlace(RecordKind kind, const uint8_t* oldRecord, const uint8_t* newRecord);

// `oldRecord` or `newRecord` is nullptr where a file does not have the record.
Change ChangeOf(RecordKind kind, const uint8_t* oldRecord, const uint8_t* newRecord);

// Every record of both files exactly once: a database's in the order of both files, where
// records that moved go by their new place; a roster's and a team file's by the place they
// are shown at (the new one, or the old one of a record removed). Stops with Stopped when
// `stop` asks for it.
std::vector<Pairing> PairRecords(const LeagueFile& oldFile, const LeagueFile& newFile, const StopRequested& stop = {});

}  // namespace qvr::examine
