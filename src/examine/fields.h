// The field tables of the three record types: every field by the name its record type gives
// it, where it sits and how it is stored. Show, diff and the JSON output all walk these tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/paths.h"

namespace qvr::examine {

// A record's kind is its file's.
using RecordKind = LeagueFileKind;

enum class FieldType {
  Text,     // single-byte characters
  U8,
  U16,
  I16,
  I32,
  U8Array,  // several one-byte counts
};

struct Field {
  std::string name;     // as diff prints it: "Age", in a database record "Player.Age"
  std::string key;      // the name inside its own record type: "Age"
  bool inPlayer;        // a field of the database record's `Player`
  size_t offset;        // from the start of the record
  size_t size;
  FieldType type;
  std::string goalieName;  // what the same bytes are called for a goalie; empty when the same
};

struct RecordLayout {
  RecordKind kind;
  size_t size;
  std::string noun;       // "roster", "database", "team file"
  std::string extension;  // ".ros", ".drs", ".tms"
  std::vector<Field> fields;                        // in the order of their offsets
  std::vector<std::pair<size_t, size_t>> uncovered;  // [begin, end) byte ranges no field covers
  size_t playerOffset = 0;                          // where a database record's `Player` starts
};

const RecordLayout& LayoutOf(RecordKind kind);

// The value of a numeric field, with the signedness of its type. U8Array fields give their
// first byte; use BytesOf for all of them.
int64_t NumberOf(const Field& field, const uint8_t* record);

// The bytes of a field as stored.
inline std::string_view BytesOf(const Field& field, const uint8_t* record) {
  return {reinterpret_cast<const char*>(record) + field.offset, field.size};
}

}  // namespace qvr::examine
