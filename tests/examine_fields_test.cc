// The field tables that show, diff and the JSON output walk: they must match the records byte
// for byte, and every field must decode from its own bytes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "data/records.h"
#include "fixtures.h"
#include "examine/display_text.h"
#include "examine/fields.h"
#include "examine/league_file.h"
#include "examine/output.h"
#include "examine/record_json.h"
#include "examine/show.h"
#include "examine_fixtures.h"

namespace qvr::examine {
namespace {

using nlohmann::json;

using test::FormatField;
using test::FormatFields;
using test::Reading;

// The expected JSON value of a field, built from the bytes by the rules of the format: text
// characters are the code points of their bytes, numbers are little-endian.
json ExpectedValue(const FormatField& field, const uint8_t* bytes) {
  switch (field.reading) {
    case Reading::Text: {
      std::string escaped = "\"";
      char code[8];
      for (size_t i = 0; i < field.size; ++i) {
        std::snprintf(code, sizeof code, "\\u%04x", bytes[field.offset + i]);
        escaped += code;
      }
      return json::parse(escaped + "\"");
    }
    case Reading::Bytes: {
      json list = json::array();
      for (size_t i = 0; i < field.size; ++i) list.push_back(bytes[field.offset + i]);
      return list;
    }
    case Reading::Unsigned:
    case Reading::Signed: break;
  }
  uint64_t value = 0;
  for (size_t i = field.size; i-- > 0;) value = value << 8 | bytes[field.offset + i];
  if (field.reading == Reading::Signed && value >> (8 * field.size - 1))
    return static_cast<int64_t>(value) - (int64_t{1} << (8 * field.size));
  return value;
}

TEST(FieldTables, FollowTheRecordFormatAndTileTheRecordsOfRecordsH) {
  const struct {
    RecordKind kind;
    size_t size;
  } cases[] = {{RecordKind::Roster, sizeof(TRosPlayer)}, {RecordKind::Database, sizeof(TDrsPlayer)},
               {RecordKind::Team, sizeof(TTmsTeam)}};
  for (const auto& c : cases) {
    const RecordLayout& layout = LayoutOf(c.kind);
    const std::vector<FormatField> format = FormatFields(c.kind);
    SCOPED_TRACE(layout.noun);
    EXPECT_EQ(layout.size, c.size);
    ASSERT_EQ(layout.fields.size(), format.size());
    for (size_t i = 0; i < format.size(); ++i) {
      EXPECT_EQ(layout.fields[i].name, format[i].name);
      EXPECT_EQ(layout.fields[i].offset, format[i].offset) << format[i].name;
      EXPECT_EQ(layout.fields[i].size, format[i].size) << format[i].name;
    }
    // Fields and the bytes no field covers account for every byte exactly once.
    std::vector<int> cover(layout.size, 0);
    for (const Field& f : layout.fields)
      for (size_t b = f.offset; b < f.offset + f.size; ++b) ++cover.at(b);
    for (const auto& [begin, end] : layout.uncovered)
      for (size_t b = begin; b < end; ++b) ++cover.at(b);
    for (size_t b = 0; b < layout.size; ++b) EXPECT_EQ(cover[b], 1) << "byte " << b;
  }
  EXPECT_TRUE(LayoutOf(RecordKind::Roster).uncovered.empty());
  EXPECT_TRUE(LayoutOf(RecordKind::Database).uncovered.empty());
  // In a team record the bytes nobody reads are exactly the raw reserve of the struct.
  using Range = std::pair<size_t, size_t>;
  const std::vector<Range> reserved = {
      {offsetof(TTmsTeam, Reserved10), offsetof(TTmsTeam, Reserved10) + sizeof(TTmsTeam::Reserved10)},
      {offsetof(TTmsTeam, Reserved64), offsetof(TTmsTeam, Reserved64) + sizeof(TTmsTeam::Reserved64)},
      {offsetof(TTmsTeam, Reserved133), offsetof(TTmsTeam, Reserved133) + sizeof(TTmsTeam::Reserved133)},
  };
  EXPECT_EQ(LayoutOf(RecordKind::Team).uncovered, reserved);
  // The goalie names of the shared statistics bytes.
  for (const Field& f : LayoutOf(RecordKind::Roster).fields) {
    if (f.key == "Goals") {
      EXPECT_EQ(f.goalieName, "GoaliePim");
    }
    if (f.key == "Gtg") {
      EXPECT_EQ(f.goalieName, "Ties");
    }
    if (f.key == "Age") {
      EXPECT_EQ(f.goalieName, "");
    }
  }
}

// Every field of a record whose bytes all differ comes out in the JSON under its own name with
// the value of its own bytes, whichever kind of file holds it.
TEST(ShowJson, NamesEveryFieldWithTheValueOfItsOwnBytes) {
  const struct {
    RecordKind kind;
    std::string file;
  } cases[] = {{RecordKind::Roster, "league.ros"}, {RecordKind::Database, "league.drs"}, {RecordKind::Team, "league.tms"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::ScratchFolder dir;
    const size_t size = LayoutOf(c.kind).size;
    const std::vector<uint8_t> bytes = test::DistinctRecord(size);
    test::WriteRecordBytes(dir / c.file, {bytes});
    const test::QvrRun run = test::RunQvrHere({"show", dir / c.file, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json shown = json::parse(run.out);
    ASSERT_EQ(shown["records"].size(), 1u);
    const json& record = shown["records"][0];

    // A database's player fields sit inside "Player"; a roster's beside the place keys.
    size_t keys = 0;
    for (const FormatField& f : FormatFields(c.kind)) {
      const bool inPlayer = f.name.rfind("Player.", 0) == 0;
      const json& holder = inPlayer ? record["Player"] : record;
      const std::string key = inPlayer ? f.name.substr(7) : f.name;
      ASSERT_TRUE(holder.contains(key)) << f.name;
      EXPECT_EQ(holder[key], ExpectedValue(f, bytes.data())) << f.name;
      ++keys;
    }
    const size_t placeKeys = c.kind == RecordKind::Roster ? 4 : c.kind == RecordKind::Database ? 2 : 1;
    const size_t playerKeys = c.kind == RecordKind::Database ? record["Player"].size() - 1 : 0;
    EXPECT_EQ(record.size() + playerKeys, keys + placeKeys) << record.dump();  // nothing else in it
  }
}

TEST(ShowJson, NamesAreTheirTextAndOtherTextLosesOnlyItsZeroPadding) {
  test::ScratchFolder dir;
  TRosPlayer p = test::Player("  J\xE4rvi\\\"x\x7F  ");
  std::memcpy(p.Nationality, "F\0\0", 3);
  TTmsTeam team = test::Team("Kiekko", "KI");
  test::WriteRecords(dir / "league.ros", std::vector{p});
  test::WriteRecords(dir / "league.tms", std::vector{team});
  const test::QvrRun run = test::RunQvrHere({"show", dir / "league.ros", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // No control character reaches the terminal raw, not even those the JSON rules allow.
  EXPECT_EQ(run.out.find('\x7F'), std::string::npos);
  const json shown = json::parse(run.out);
  EXPECT_EQ(shown["records"][0]["Name"], "J\xC3\xA4rvi\\\"x\x7F");
  EXPECT_EQ(shown["records"][0]["Nationality"], "F");
  EXPECT_EQ(shown["teams"][0]["TeamName"], "Kiekko");
  EXPECT_EQ(shown["teams"][0]["TeamAbbrev"], "KI");
  EXPECT_EQ(shown["kind"], "roster");
  EXPECT_EQ(shown["recordCount"], 1);
}

// Text that needs no escaping is written straight from its bytes; whatever the byte, the text
// must come out exactly as the JSON library writes it.
TEST(ShowJson, TextComesOutAsTheLibraryWritesItWhateverItsBytes) {
  const RecordLayout& layout = LayoutOf(RecordKind::Roster);
  const RecordJson writer(RecordKind::Roster, {});
  for (int b = 0; b < 256; ++b) {
    std::vector<uint8_t> record = test::DistinctRecord(layout.size);
    const uint8_t name[] = {' ', 'x', static_cast<uint8_t>(b), 'y', 0};
    std::memcpy(record.data(), name, sizeof name);
    for (size_t k = sizeof name; k < 22; ++k) record[k] = 0;
    std::memset(record.data() + 76, b, 3);  // Nationality
    std::string written;
    writer.Append(written, {}, record.data());
    for (const Field& field : layout.fields) {
      if (field.type != FieldType::Text) continue;
      std::string expected = "\"" + field.key + "\":";
      AppendJson(expected, FieldJson(field, record.data()));
      EXPECT_NE(written.find(expected + ","), std::string::npos) << "byte " << b << ": " << written;
    }
  }
}

// Every record of every kind, whatever its bytes and its place, comes out byte for byte as the
// library writes the same object: the place keys, "empty", then each field's value.
TEST(ShowJson, RecordsComeOutAsTheLibraryWritesThemWhateverTheirBytes) {
  std::mt19937 random(20260105);
  for (const RecordKind kind : {RecordKind::Roster, RecordKind::Database, RecordKind::Team}) {
    const RecordLayout& layout = LayoutOf(kind);
    const std::vector<std::string> keys = {"record", "team"};
    const RecordJson writer(kind, keys);
    for (int round = 0; round < 300; ++round) {
      std::vector<uint8_t> record(layout.size);
      // Plain letters mostly, any byte now and then, and whole runs of zeros or of 0xFF, so
      // that numbers are small, large, negative and at their limits.
      for (uint8_t& byte : record) {
        const auto pick = random() % 10;
        byte = static_cast<uint8_t>(pick < 6 ? 'a' + random() % 26 : pick < 8 ? random() % 256 : pick == 8 ? 0 : 0xFF);
      }
      if (round % 7 == 0) record[layout.playerOffset] = 0;  // an empty player
      const size_t places[] = {static_cast<size_t>(random() % 2000000), static_cast<size_t>(round)};
      std::string written;
      writer.Append(written, {places[0], places[1]}, record.data());

      Json expected = Json::object();
      expected["record"] = places[0];
      expected["team"] = places[1];
      if (kind != RecordKind::Team) expected["empty"] = record[layout.playerOffset] == 0;
      for (const Field& field : layout.fields) {
        Json& into = field.inPlayer ? expected["Player"] : expected;
        into[field.key] = FieldJson(field, record.data());
      }
      std::string library;
      AppendJson(library, expected);
      ASSERT_EQ(written, library) << "round " << round;
    }
  }
}

TEST(DisplayText, ShowsTextAsUtf8AndEveryOtherByteEscaped) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"Smith", "Smith"},
      {"J\xE4rvinen", "J\xC3\xA4rvinen"},        // Latin-1 letters become UTF-8
      {"a\x01" "b\x1B[2J", "a\\x01b\\x1B[2J"},   // an escape sequence cannot clear the screen
      {"\x7F\x80\x9F\xA0\xFF", "\\x7F\\x80\\x9F\xC2\xA0\xC3\xBF"},
      {"back\\slash", "back\\\\slash"},
      {std::string("\0z", 2), "\\x00z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayText(c.bytes), c.shown) << c.shown;
    EXPECT_EQ(Latin1ToUtf8(c.bytes).size(), c.bytes.size() + std::count_if(c.bytes.begin(), c.bytes.end(), [](char ch) {
                                              return static_cast<unsigned char>(ch) >= 0x80;
                                            }));
  }
}

TEST(DisplayText, FitsAWidthWithoutCuttingACharacterOrAnEscape) {
  const struct {
    std::string shown;
    size_t width;
    std::string fitted;
  } cases[] = {
      {"Smith", 5, "Smith"},
      {"Smithson", 5, "Smit~"},
      {"\xC3\xA4\xC3\xA4\xC3\xA4", 2, "\xC3\xA4~"},
      {"ab\\x01cd", 5, "ab~"},  // the escape does not fit whole, so it goes whole
      {"ab\\x01cd", 7, "ab\\x01~"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitToWidth(c.shown, c.width), c.fitted) << c.shown;
    EXPECT_LE(DisplayWidth(FitToWidth(c.shown, c.width)), c.width);
  }
}

TEST(DisplayText, AFileNameStaysUtf8AndOnlyItsBadBytesAreEscaped) {
  EXPECT_EQ(DisplayPath("Liga/J\xC3\xA4rvi.ros"), "Liga/J\xC3\xA4rvi.ros");
  EXPECT_EQ(DisplayPath("a\xE4.ros"), "a\\xE4.ros");
  EXPECT_EQ(DisplayPath("a\x1B" "b\xC2\x9B" "c"), "a\\x1Bb\\xC2\\x9Bc");
}

}  // namespace
}  // namespace qvr::examine
