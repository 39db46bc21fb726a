/*
 * Turns records into JSON by filling one object again and again. The RecordJson constructor
 * creates every key and keeps a pointer to each value; Fill then overwrites the field values for
 * one record and returns that same object. A caller must therefore write out or copy the result
 * before the next Fill. AppendJson makes the text and escapes the control characters that the
 * library leaves alone.
 */
#include "inspect/record_json.h"

#include "data/text.h"
#include "inspect/display_text.h"

namespace qvr::inspect {

namespace {

bool IsName(const Field& field) { return field.type == FieldType::Text && field.key == "Name"; }

// The library writes these characters as they are; they are control characters all the same.
void EscapeRemainingControls(std::string& json, size_t from) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t i = from; i < json.size(); ++i) {
    const auto byte = static_cast<unsigned char>(json[i]);
    unsigned code = 0;
    size_t length = 0;
    if (byte == 0x7F) {
      code = 0x7F, length = 1;
    } else if (byte == 0xC2 && i + 1 < json.size()) {
      const auto next = static_cast<unsigned char>(json[i + 1]);
      if (next >= 0x80 && next < 0xA0) code = next, length = 2;
    }
    if (length == 0) continue;
    const char escape[] = {'\\', 'u', '0', '0', kHex[code >> 4], kHex[code & 0xF]};
    json.replace(i, length, escape, sizeof escape);
    // Moves to the last character of the escape; the loop then goes on behind it.
    i += sizeof escape - 1;
  }
}

}  // namespace

Json FieldJson(const Field& field, const uint8_t* record) {
  switch (field.type) {
    case FieldType::Text:
      if (IsName(field)) return Latin1ToUtf8(TrimmedText(BytesOf(field, record)));
      return Latin1ToUtf8(WithoutZeroPadding(BytesOf(field, record)));
    case FieldType::U8Array: {
      Json counts = Json::array();
      // Read as unsigned, or counts above 127 could turn negative.
      for (char c : BytesOf(field, record)) counts.push_back(static_cast<unsigned char>(c));
      return counts;
    }
    case FieldType::U8:
    case FieldType::U16:
    case FieldType::I16:
    case FieldType::I32: break;
  }
  return NumberOf(field, record);
}

Json StoredJson(const Field& field, const uint8_t* record) {
  if (field.type == FieldType::Text) return Latin1ToUtf8(BytesOf(field, record));
  return FieldJson(field, record);
}

RecordJson::RecordJson(RecordKind kind, const std::vector<std::string>& placeKeys) : kind_(kind) {
  const RecordLayout& layout = LayoutOf(kind);
  object_ = Json::object();
  // Every key is made first, so that the pointers below stay valid.
  for (const std::string& key : placeKeys) object_[key] = nullptr;
  if (kind != RecordKind::Team) object_["empty"] = false;
  for (const Field& field : layout.fields) {
    if (field.inPlayer) {
      // The first player field turns the still missing "Player" value into an object, and its
      // place among the keys is fixed at that moment.
      object_["Player"][field.key] = nullptr;
    } else {
      object_[field.key] = nullptr;
    }
  }
  // An ordered_json object keeps its members in a vector, and adding a key may move them all. From
  // here on the keys are only looked up, so no address changes.
  for (const std::string& key : placeKeys) places_.push_back(&object_[key]);
  if (kind != RecordKind::Team) empty_ = &object_["empty"];
  // Same order as the layout's fields: Fill pairs the two lists by index.
  for (const Field& field : layout.fields)
    fields_.push_back(field.inPlayer ? &object_["Player"][field.key] : &object_[field.key]);
}

const Json& RecordJson::Fill(const uint8_t* record) {
  const RecordLayout& layout = LayoutOf(kind_);
  // Place values are not touched by Fill and keep what they held before.
  if (empty_) *empty_ = record[layout.playerOffset] == 0;
  for (size_t i = 0; i < layout.fields.size(); ++i) {
    const Field& field = layout.fields[i];
    Json& slot = *fields_[i];
    switch (field.type) {
      case FieldType::U8:
      case FieldType::U16:
      case FieldType::I16:
      case FieldType::I32:
        slot = NumberOf(field, record);
        break;
      case FieldType::Text:
      case FieldType::U8Array:
        slot = FieldJson(field, record);
        break;
    }
  }
  return object_;
}

void AppendJson(std::string& out, const Json& value, bool replaceInvalid) {
  // Only the text added by this call is searched, so earlier output is not scanned again.
  const size_t from = out.size();
  out += value.dump(-1, ' ', false, replaceInvalid ? Json::error_handler_t::replace : Json::error_handler_t::strict);
  EscapeRemainingControls(out, from);
}

}  // namespace qvr::inspect
