/*
 * Builds the tables that tell where each field of a roster, database or team record lies and how
 * it is stored, and reads numbers out of raw records by them. Offsets, sizes and types come from
 * the record structs through one macro. The roster's list is made once per layout that needs it:
 * as it is for a roster, shifted and renamed for the player inside a database record. Each layout
 * then gets its list of uncovered bytes, which relies on the fields standing in offset order.
 * LayoutOf hands out the finished tables, and NumberOf takes a field from one of them.
 */
#include "examine/fields.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "data/records.h"

namespace qvr::examine {

namespace {

// The stored type of a member, told from its C++ type, so the tables cannot drift from the
// record structs.
template <class T>
constexpr FieldType TypeOf() {
  if constexpr (std::is_array_v<T>) {
    // Only arrays of plain char count as text. An array of another element type becomes U8Array,
    // which is read one byte per element.
    return std::is_same_v<std::remove_extent_t<T>, char> ? FieldType::Text : FieldType::U8Array;
  } else if constexpr (std::is_same_v<T, uint8_t>) {
    return FieldType::U8;
  } else if constexpr (std::is_same_v<T, uint16_t>) {
    return FieldType::U16;
  } else if constexpr (std::is_same_v<T, int16_t>) {
    return FieldType::I16;
  } else {
    // The condition depends on T, so it stops the build only when a member of some other type is
    // put in a table.
    static_assert(std::is_same_v<T, int32_t>, "a record member of a type the tables do not know");
    return FieldType::I32;
  }
}

// Name and key start out equal and goalieName empty; the functions below change them where a
// record needs it. The type is taken without const or volatile, which TypeOf would not match.
#define QVR_FIELD(Record, member)                                                                   \
  Field {                                                                                           \
    #member, #member, false, offsetof(Record, member), sizeof(Record::member),                      \
        TypeOf<std::remove_cv_t<decltype(Record::member)>>(), ""                                    \
  }

std::vector<Field> RosterFields() {
  std::vector<Field> fields = {
      QVR_FIELD(TRosPlayer, Name),          QVR_FIELD(TRosPlayer, Position),
      QVR_FIELD(TRosPlayer, ShirtNo),       QVR_FIELD(TRosPlayer, RookieFlag),
      QVR_FIELD(TRosPlayer, Hand),          QVR_FIELD(TRosPlayer, Height),
      QVR_FIELD(TRosPlayer, Weight),        QVR_FIELD(TRosPlayer, Age),
      QVR_FIELD(TRosPlayer, Reserved30),    QVR_FIELD(TRosPlayer, Condition),
      QVR_FIELD(TRosPlayer, Intensity),     QVR_FIELD(TRosPlayer, Speed),
      QVR_FIELD(TRosPlayer, Strength),      QVR_FIELD(TRosPlayer, Endurance),
      QVR_FIELD(TRosPlayer, Durability),    QVR_FIELD(TRosPlayer, Discipline),
      QVR_FIELD(TRosPlayer, Skating),       QVR_FIELD(TRosPlayer, Passing),
      QVR_FIELD(TRosPlayer, PuckControl),   QVR_FIELD(TRosPlayer, Defense),
      QVR_FIELD(TRosPlayer, Scoring),       QVR_FIELD(TRosPlayer, Experience),
      QVR_FIELD(TRosPlayer, Leadership),    QVR_FIELD(TRosPlayer, ExtraRating),
      QVR_FIELD(TRosPlayer, Salary),        QVR_FIELD(TRosPlayer, Contract),
      QVR_FIELD(TRosPlayer, Suspension),    QVR_FIELD(TRosPlayer, GamesPlayed),
      QVR_FIELD(TRosPlayer, Goals),         QVR_FIELD(TRosPlayer, Assists),
      QVR_FIELD(TRosPlayer, PlusMinus),     QVR_FIELD(TRosPlayer, Pim),
      QVR_FIELD(TRosPlayer, Shots),         QVR_FIELD(TRosPlayer, Ppg),
      QVR_FIELD(TRosPlayer, Shg),           QVR_FIELD(TRosPlayer, Gwg),
      QVR_FIELD(TRosPlayer, Gtg),           QVR_FIELD(TRosPlayer, GoalStreak),
      QVR_FIELD(TRosPlayer, PointStreak),   QVR_FIELD(TRosPlayer, Reserved67),
      QVR_FIELD(TRosPlayer, Reserved69),    QVR_FIELD(TRosPlayer, SecondGoals),
      QVR_FIELD(TRosPlayer, SecondAssists), QVR_FIELD(TRosPlayer, AwardScore),
      QVR_FIELD(TRosPlayer, Reserved75),    QVR_FIELD(TRosPlayer, Nationality),
      QVR_FIELD(TRosPlayer, Reserved79),    QVR_FIELD(TRosPlayer, Reserved80),
      QVR_FIELD(TRosPlayer, SecondGamesPlayed), QVR_FIELD(TRosPlayer, SecondGoalsAgainst),
      QVR_FIELD(TRosPlayer, Hits),
  };
  // A goalie's statistics live in skaters' bytes under names of their own.
  const std::pair<const char*, const char*> goalie[] = {
      {"Goals", "GoaliePim"}, {"PlusMinus", "GoalieMinutes"}, {"Pim", "GoalsAgainst"}, {"Ppg", "Shutouts"},
      {"Shg", "Wins"},        {"Gwg", "Losses"},              {"Gtg", "Ties"},
  };
  for (Field& field : fields) {
    // Matched by key, so a field without a pair keeps its empty goalieName. The database layout
    // gets these names too, since it copies this list.
    for (const auto& [skater, name] : goalie)
      if (field.key == skater) field.goalieName = name;
  }
  return fields;
}

// The byte ranges of a record that no field of `fields` covers.
std::vector<std::pair<size_t, size_t>> Uncovered(const std::vector<Field>& fields, size_t size) {
  // `at` is the end of the bytes covered so far. In a record of 30 bytes, fields at [0, 22) and
  // [24, 26) leave the gaps [22, 24) and [26, 30).
  std::vector<std::pair<size_t, size_t>> gaps;
  size_t at = 0;
  for (const Field& field : fields) {
    if (field.offset > at) gaps.emplace_back(at, field.offset);
    // The larger end is kept, so a field lying inside an earlier one cannot move `at` back and
    // report covered bytes as a gap.
    at = std::max(at, field.offset + field.size);
  }
  if (at < size) gaps.emplace_back(at, size);
  return gaps;
}

RecordLayout MakeRoster() {
  RecordLayout layout{RecordKind::Roster, kRosRecordSize, "roster", ".ros", RosterFields(), {}, 0};
  layout.uncovered = Uncovered(layout.fields, layout.size);
  return layout;
}

RecordLayout MakeDatabase() {
  RecordLayout layout{RecordKind::Database, kDrsRecordSize, "database", ".drs", {QVR_FIELD(TDrsPlayer, UsedFlag)},
                      {}, offsetof(TDrsPlayer, Player)};
  for (Field field : RosterFields()) {
    // Only the name gets the prefix. The key stays as in a roster, so code that looks a field up
    // by key works for both kinds.
    field.name = "Player." + field.key;
    field.inPlayer = true;
    field.offset += layout.playerOffset;
    layout.fields.push_back(std::move(field));
  }
  layout.uncovered = Uncovered(layout.fields, layout.size);
  return layout;
}

// Only the fields that are read; the rest of the record is bytes that no field names.
RecordLayout MakeTeam() {
  RecordLayout layout{RecordKind::Team, kTmsRecordSize, "team file", ".tms",
                      {QVR_FIELD(TTmsTeam, TeamName), QVR_FIELD(TTmsTeam, TeamAbbrev),
                       QVR_FIELD(TTmsTeam, TeamResults)},
                      {}, 0};
  layout.uncovered = Uncovered(layout.fields, layout.size);
  return layout;
}

#undef QVR_FIELD

}  // namespace

const RecordLayout& LayoutOf(RecordKind kind) {
  // All three tables are built at the first call, whatever the kind, and live until the program
  // ends, so callers may keep references and pointers to their fields.
  static const RecordLayout roster = MakeRoster();
  static const RecordLayout database = MakeDatabase();
  static const RecordLayout team = MakeTeam();
  switch (kind) {
    case RecordKind::Roster: return roster;
    case RecordKind::Database: return database;
    case RecordKind::Team: break;
  }
  return team;
}

int64_t NumberOf(const Field& field, const uint8_t* record) {
  // The record must hold at least offset + size bytes; nothing here checks it. A field may start
  // at any address, so wider values are copied out rather than read through a cast pointer. The
  // bytes FF FF give 65535 as U16 and -1 as I16.
  const uint8_t* at = record + field.offset;
  switch (field.type) {
    case FieldType::U16: {
      uint16_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case FieldType::I16: {
      int16_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case FieldType::I32: {
      int32_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case FieldType::Text:
    case FieldType::U8:
    case FieldType::U8Array: break;
  }
  return *at;
}

}  // namespace qvr::examine
