// Records as JSON objects keyed by the field names of their record type, text decoded from the
// files' single-byte characters to UTF-8. Every value goes through the JSON library.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "inspect/fields.h"

namespace qvr::inspect {

using Json = nlohmann::ordered_json;

// The value of one field: a number with the signedness of its type, counts as an array, a
// name as its text value (blanks and control bytes around it removed), other text as stored
// without the zero bytes that pad it.
Json FieldJson(const Field& field, const uint8_t* record);
// Text fields with every stored byte, for telling apart two values that differ only in padding.
Json StoredJson(const Field& field, const uint8_t* record);

// One object per record, filled anew for each record so that a long file costs no allocation
// per field. Its keys: the place keys given, then "empty" for players, then the fields (a
// database record's player fields inside "Player").
class RecordJson {
 public:
  RecordJson(RecordKind kind, const std::vector<std::string>& placeKeys);

  // The value of the i-th place key.
  Json& place(size_t i) { return *places_[i]; }
  // Sets every field from `record`.
  const Json& Fill(const uint8_t* record);
  const Json& object() const { return object_; }

 private:
  RecordKind kind_;
  Json object_;
  std::vector<Json*> places_;
  Json* empty_ = nullptr;
  std::vector<Json*> fields_;  // in the order of the record layout's fields
};

// Appends `value` as compact JSON. Besides what the library escapes, the delete character and
// the C1 controls are written as escapes too, so that no control character reaches a terminal.
// Text that is not valid UTF-8 (a file name may hold any bytes) fails, unless `replaceInvalid`
// puts the replacement character in its place.
void AppendJson(std::string& out, const Json& value, bool replaceInvalid = false);

}  // namespace qvr::inspect
