// Which record of an old file goes with which record of a new one: the one pairing that diff,
// history, the change line after every command and the site's changes all tell from, so that
// they say the same of the same two files. It is the same whichever way round the files are
// given, so that a change and its undo tell mirror images: what one added the other removed.
//
// A player is known by his name as stored, all 22 bytes.
// - A roster: a slot that holds the same name in both files (or is empty in both) pairs with
//   itself. A player whose name each file holds once is the same player wherever he is: he
//   moved. The slots left over pair by place. The slots still left, those that players who
//   moved came from or went to, pair in order: an empty one with an empty one, or else with a
//   slot a player left (removed) or took (added).
// - A database: its records keep their order, lose some from anywhere and gain some at the
//   end. Where one file has fewer records and its players' names are found in the other in
//   the same order with others between (what a clean-up, a merge and their undos make), each
//   pairs with the first of his name after the one before. Otherwise records at the same place
//   from the start that hold the same name (or are both empty) pair; then, as many as keep
//   both files' order: records of the same bytes, then players of the same name, the first of
//   a name in one file with the first in the other, the second with the second. A name each
//   file holds once is paired out of that order too: the player moved. Either way, what is
//   left between two pairs of players goes in order, a player with a player and an empty
//   record with an empty one.
// - A team file: by place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "data/records.h"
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

namespace detail {

// Where a kind's records keep the player's name. Asked of every record of two files in a
// pass, so known here rather than looked up; every name is as long.
inline constexpr size_t kNameSize = sizeof(TRosPlayer::Name);
static_assert(sizeof(TDrsPlayer::Player.Name) == kNameSize);

inline bool HasPlayers(RecordKind kind) { return kind != RecordKind::Team; }

inline size_t NameOffset(RecordKind kind) {
  return kind == RecordKind::Database ? offsetof(TDrsPlayer, Player) + offsetof(TRosPlayer, Name)
                                      : offsetof(TRosPlayer, Name);
}

// Whether the first N bytes of two records are the same, compared eight at a time (the last
// eight of them last, over some compared already).
template <size_t N>
inline bool SameBytes(const uint8_t* a, const uint8_t* b) {
  static_assert(N >= 8);
  uint64_t differ = 0;
  for (size_t k = 0; k + 8 <= N; k += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + k, 8);
    std::memcpy(&y, b + k, 8);
    differ |= x ^ y;
  }
  if constexpr (N % 8 != 0) {
    uint64_t x, y;
    std::memcpy(&x, a + N - 8, 8);
    std::memcpy(&y, b + N - 8, 8);
    differ |= x ^ y;
  }
  return differ == 0;
}

inline bool SameRecord(RecordKind kind, const uint8_t* a, const uint8_t* b) {
  switch (kind) {
    case RecordKind::Roster: return SameBytes<sizeof(TRosPlayer)>(a, b);
    case RecordKind::Database: return SameBytes<sizeof(TDrsPlayer)>(a, b);
    case RecordKind::Team: break;
  }
  return SameBytes<sizeof(TTmsTeam)>(a, b);
}

}  // namespace detail

// A roster or database record that holds no player: its name starts with a 0 byte. A team
// record is never empty.
inline bool IsEmptyRecord(RecordKind kind, const uint8_t* record) {
  return detail::HasPlayers(kind) && record[detail::NameOffset(kind)] == 0;
}

// A player's name as stored, all its bytes; nothing for an empty record or a team.
inline std::string_view StoredName(RecordKind kind, const uint8_t* record) {
  if (!detail::HasPlayers(kind) || IsEmptyRecord(kind, record)) return {};
  return {reinterpret_cast<const char*>(record) + detail::NameOffset(kind), detail::kNameSize};
}

// Whether two records at the same place of two files stand for the same player there (or are
// both empty; any two team records do). When every place both files have is so, the records
// pair by place, and the records after the shorter file's end are added or removed.
inline bool SamePlayerAtPlace(RecordKind kind, const uint8_t* oldRecord, const uint8_t* newRecord) {
  if (!detail::HasPlayers(kind)) return true;
  const size_t name = detail::NameOffset(kind);
  const bool oldEmpty = oldRecord[name] == 0;
  const bool newEmpty = newRecord[name] == 0;
  if (oldEmpty || newEmpty) return oldEmpty == newEmpty;
  return std::memcmp(oldRecord + name, newRecord + name, detail::kNameSize) == 0;
}

// `oldRecord` or `newRecord` is nullptr where a file does not have the record.
inline Change ChangeOf(RecordKind kind, const uint8_t* oldRecord, const uint8_t* newRecord) {
  if (oldRecord == nullptr) return Change::Added;
  if (newRecord == nullptr) return Change::Removed;
  const bool was = !IsEmptyRecord(kind, oldRecord);
  const bool is = !IsEmptyRecord(kind, newRecord);
  if (was != is) return is ? Change::Added : Change::Removed;
  return detail::SameRecord(kind, oldRecord, newRecord) ? Change::Same : Change::Changed;
}

// The records of one file as a pass through it gives them, a piece at a time.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next whole records, as many as come at once; none after the last. Valid until the
  // next call.
  virtual std::span<const uint8_t> NextRecords() = 0;
};

// Told each pair as it is found: its records (nullptr where a file does not have the record),
// with their indexes (kNoRecord there).
class PairSink {
 public:
  virtual ~PairSink() = default;
  virtual void Pair(size_t oldIndex, const uint8_t* oldRecord, size_t newIndex, const uint8_t* newRecord) = 0;
  // `count` records from `first` on, each paired with the one at its place: told so at once
  // where a pass finds many such together, one Pair each unless a sink does better.
  virtual void PairInPlace(size_t first, const uint8_t* oldRecords, const uint8_t* newRecords, size_t count,
                           size_t recordSize) {
    for (size_t k = 0; k < count; ++k)
      Pair(first + k, oldRecords + k * recordSize, first + k, newRecords + k * recordSize);
  }
};

// The pairs of PairRecords from one pass through each file, where one pass finds them: every
// place keeps its player, or a roster's slots lose players without others gaining any (or
// gain them without losing any), or a database's players are those of the other with some
// left out. False, with some pairs told already, where it takes PairRecords. `oldCount` and
// `newCount` are the files' whole records.
bool PairInOnePass(RecordKind kind, size_t oldCount, size_t newCount, RecordSource& oldRecords,
                   RecordSource& newRecords, PairSink& sink);

// Every record of both files exactly once: a database's in the order of both files, where
// records that moved go by their new place; a roster's and a team file's by the place they
// are shown at (the new one, or the old one of a record removed). Stops with Stopped when
// `stop` asks for it.
std::vector<Pairing> PairRecords(const LeagueFile& oldFile, const LeagueFile& newFile, const StopRequested& stop = {});

}  // namespace qvr::examine
