#include "examine/record_json.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "data/text.h"
#include "examine/display_text.h"

namespace qvr::examine {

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
    // Together with the loop's own increment this steps over the six characters just written.
    i += sizeof escape - 1;
  }
}

constexpr size_t kLongestNumber = 20;  // an int64_t with its sign

// Keys and punctuation go in moves of this many bytes; each is stored with room behind it.
constexpr size_t kKeyMove = 16;

char* PutKey(char* at, const char* key, size_t size) {
  for (size_t done = 0; done < size; done += kKeyMove) std::memcpy(at + done, key + done, kKeyMove);
  return at + size;
}

char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// Most values are below 1000: the table's four bytes in one move, those past the digits
// written over by what follows.
char* PutUnsigned(char* at, uint64_t value) {
  if (value < kSmallNumbers) {
    const SmallNumberText& text = kSmallNumberTexts[value];
    std::memcpy(at, &text, sizeof text);
    return at + text.length;
  }
  return std::to_chars(at, at + kLongestNumber, value).ptr;
}

// The fields are at most 32 bits wide, so the magnitude of a negative one is an int64_t.
char* PutSigned(char* at, int64_t value) {
  if (value >= 0) return PutUnsigned(at, static_cast<uint64_t>(value));
  *at++ = '-';
  return PutUnsigned(at, static_cast<uint64_t>(-value));
}

// Bytes whose characters the library writes as they are: everything printable but the quote
// and the backslash. A text made only of these needs no escaping, which is most names.
bool WrittenAsIs(unsigned char byte) { return (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') || byte >= 0xA0; }

// A text field's value in JSON: plain text straight from its bytes, the rest by the library.
char* PutText(char* at, const Field& field, const uint8_t* record, std::string& scratch) {
  std::string_view bytes = BytesOf(field, record);
  bytes = IsName(field) ? TrimmedView(bytes) : WithoutZeroPadding(bytes);
  if (!std::all_of(bytes.begin(), bytes.end(), [](char c) { return WrittenAsIs(static_cast<unsigned char>(c)); })) {
    scratch.clear();
    AppendJson(scratch, FieldJson(field, record));
    return Put(at, scratch);
  }
  *at++ = '"';
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      *at++ = c;
    } else {
      *at++ = static_cast<char>(0xC0 | (byte >> 6));
      *at++ = static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  *at++ = '"';
  return at;
}

// Counts as the library writes an array of them: "[3,0,12]".
char* PutCounts(char* at, const Field& field, const uint8_t* record) {
  *at++ = '[';
  for (size_t k = 0; k < field.size; ++k) {
    if (k > 0) *at++ = ',';
    at = PutUnsigned(at, record[field.offset + k]);
  }
  *at++ = ']';
  return at;
}

// The most a value can take in JSON: text escaped as "\u00XX" for every byte, in quotes.
size_t LongestValue(const Field& field) {
  switch (field.type) {
    case FieldType::Text: return 6 * field.size + 2;
    // Up to three digits and a comma for each count, plus the brackets: three counts reserve 14,
    // and [255,255,255] takes 13.
    case FieldType::U8Array: return field.size * 4 + 2;
    case FieldType::U8:
    case FieldType::U16:
    case FieldType::I16:
    case FieldType::I32: break;
  }
  return kLongestNumber;
}

// `"key":` as the library writes it.
std::string Key(const std::string& key) {
  std::string json;
  AppendJson(json, Json(key));
  return json + ":";
}

template <class Number>
Number Read(const uint8_t* at) {
  Number value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace

Json FieldJson(const Field& field, const uint8_t* record) {
  switch (field.type) {
    case FieldType::Text:
      if (IsName(field)) return Latin1ToUtf8(TrimmedText(BytesOf(field, record)));
      return Latin1ToUtf8(WithoutZeroPadding(BytesOf(field, record)));
    case FieldType::U8Array: {
      Json counts = Json::array();
      // Without the cast a count of 200 would come out as -56 where char is signed.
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

RecordJson::RecordJson(RecordKind kind, const std::vector<std::string>& placeKeys)
    : playerOffset_(LayoutOf(kind).playerOffset) {
  // Each prefix starts at a multiple of the move and has a whole move of room behind it.
  const auto addPrefix = [this](const std::string& prefix, const Field* field) {
    Part part{prefixes_.size(), prefix.size(), field};
    prefixes_ += prefix;
    prefixes_.append(kKeyMove + (kKeyMove - prefix.size() % kKeyMove) % kKeyMove, '\0');
    return part;
  };
  std::string before = "{";
  for (const std::string& key : placeKeys) {
    places_.push_back(addPrefix(before + Key(key), nullptr));
    before = ",";
  }
  if (kind != RecordKind::Team) {
    parts_.push_back(addPrefix(before + Key("empty"), nullptr));
    before = ",";
  }
  bool inPlayer = false;
  for (const Field& field : LayoutOf(kind).fields) {
    if (field.inPlayer && !inPlayer) {
      before += Key("Player") + "{";
      inPlayer = true;
    }
    parts_.push_back(addPrefix(before + Key(field.key), &field));
    before = ",";
  }
  end_ = inPlayer ? "}}" : "}";
  size_t longest = end_.size();
  for (const Part& place : places_) longest += place.prefixSize + kLongestNumber;
  for (const Part& part : parts_) longest += part.prefixSize + (part.field ? LongestValue(*part.field) : 5);
  // Room for the last move of a key, and for the digit bytes copied past a short number.
  scratch_.resize(longest + 2 * kKeyMove);
}

void RecordJson::Append(std::string& out, std::initializer_list<size_t> places, const uint8_t* record) const {
  char* at = scratch_.data();
  const char* const prefixes = prefixes_.data();
  auto place = places.begin();
  for (const Part& prefix : places_) {
    at = PutKey(at, prefixes + prefix.prefix, prefix.prefixSize);
    at = PutUnsigned(at, place != places.end() ? *place++ : 0);
  }
  std::string text;
  for (const Part& part : parts_) {
    at = PutKey(at, prefixes + part.prefix, part.prefixSize);
    const Field* field = part.field;
    if (!field) {
      at = Put(at, record[playerOffset_] == 0 ? "true" : "false");
      continue;
    }
    const uint8_t* bytes = record + field->offset;
    switch (field->type) {
      case FieldType::U8: at = PutUnsigned(at, *bytes); break;
      case FieldType::U16: at = PutUnsigned(at, Read<uint16_t>(bytes)); break;
      case FieldType::I16: at = PutSigned(at, Read<int16_t>(bytes)); break;
      case FieldType::I32: at = PutSigned(at, Read<int32_t>(bytes)); break;
      case FieldType::Text: at = PutText(at, *field, record, text); break;
      case FieldType::U8Array: at = PutCounts(at, *field, record); break;
    }
  }
  at = Put(at, end_);
  out.append(scratch_.data(), static_cast<size_t>(at - scratch_.data()));
}

Json RecordJson::Object(std::initializer_list<size_t> places, const uint8_t* record) const {
  std::string text;
  Append(text, places, record);
  return Json::parse(text);
}

void AppendJson(std::string& out, const Json& value, bool replaceInvalid) {
  const size_t from = out.size();
  // In strict mode invalid UTF-8 makes dump throw before anything is added, so `out` keeps its old
  // content.
  out += value.dump(-1, ' ', false, replaceInvalid ? Json::error_handler_t::replace : Json::error_handler_t::strict);
  // Both bytes that start these characters are rare; finding neither costs two fast scans.
  if (std::memchr(out.data() + from, 0x7F, out.size() - from) || std::memchr(out.data() + from, 0xC2, out.size() - from))
    EscapeRemainingControls(out, from);
}

}  // namespace qvr::examine
