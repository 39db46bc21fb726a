// Records as JSON objects keyed by the field names of their record type, text decoded from the
// files' single-byte characters to UTF-8. Every key and every text goes through the JSON library.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "examine/fields.h"

namespace qvr::examine {

using Json = nlohmann::ordered_json;

// The value of one field: a number with the signedness of its type, counts as an array, a
// name as its text value (blanks and control bytes around it removed), other text as stored
// without the zero bytes that pad it.
Json FieldJson(const Field& field, const uint8_t* record);
// Text fields with every stored byte, for telling apart two values that differ only in padding.
Json StoredJson(const Field& field, const uint8_t* record);

// Writes one compact object per record: the place keys given, then "empty" for players, then
// the fields (a database record's player fields inside "Player"). A database of a hundred
// thousand records is written this way, so the keys are made into JSON once, not per record,
// and each field's value is written straight from its bytes by what its type needs.
class RecordJson {
 public:
  RecordJson(RecordKind kind, const std::vector<std::string>& placeKeys);

  // `places` holds the values of the place keys, in their order.
  void Append(std::string& out, std::initializer_list<size_t> places, const uint8_t* record) const;
  Json Object(std::initializer_list<size_t> places, const uint8_t* record) const;

 private:
  struct Part {
    size_t prefix;       // where in prefixes_ the punctuation and key before the value start
    size_t prefixSize;
    const Field* field;  // nothing: the "empty" flag
  };

  // The punctuation and key before each place value and each field, one after the other, each
  // followed by room that is copied along with it and written over, so that a key goes in one
  // or two moves of a fixed size rather than a copy of its own length.
  std::string prefixes_;
  std::vector<Part> places_;
  std::vector<Part> parts_;
  std::string end_;
  size_t playerOffset_;
  // A record is put together here and appended whole: one append per record, not one per key.
  mutable std::vector<char> scratch_;
};

// Appends `value` as compact JSON. Besides what the library escapes, the delete character and
// the C1 controls are written as escapes too, so that no control character reaches a terminal.
// Text that is not valid UTF-8 (a file name may hold any bytes) fails, unless `replaceInvalid`
// puts the replacement character in its place.
void AppendJson(std::string& out, const Json& value, bool replaceInvalid = false);

}  // namespace qvr::examine
