/*
 * Turns the pairing of two files' records into a list of differences and writes that list as text
 * or as JSON. Compare takes the pairs from PairRecords, classes each with ChangeOf and keeps only
 * indexes of records and fields, not their bytes. Both writers therefore need the same two files
 * that Compare was given, to reach the bytes again. They go through the differences in the order
 * of the pairs, and leave the shown place to ShownIndex and BothShown, so that text and JSON agree
 * on it. Diff runs the whole course, from reading the files to telling whether they differ.
 */
#include "examine/diff.h"

#include <cstring>

#include "data/records.h"
#include "data/text.h"
#include "examine/display_text.h"
#include "examine/record_json.h"

namespace qvr::examine {

namespace {

// Only a count of 1 goes without the "s": 0 gives "0 records".
std::string Plural(size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The position is found by its offset in a roster player, moved on by where the layout puts the
// player in the record. A record that is not there counts as no goalie, so callers may pass
// nullptr.
bool IsGoalie(RecordKind kind, const uint8_t* record) {
  if (kind == RecordKind::Team || record == nullptr) return false;
  return record[LayoutOf(kind).playerOffset + offsetof(TRosPlayer, Position)] == kGoalie;
}

// Both records must be there. It compares stored bytes and not shown values, so a field is listed
// even when its two values read the same; the writers handle that case.
RecordDifference Differences(const RecordLayout& layout, const uint8_t* oldRecord, const uint8_t* newRecord,
                             size_t oldIndex, size_t newIndex) {
  RecordDifference difference{oldIndex, newIndex, {}, {}, Change::Changed, false};
  for (size_t f = 0; f < layout.fields.size(); ++f) {
    const Field& field = layout.fields[f];
    if (std::memcmp(oldRecord + field.offset, newRecord + field.offset, field.size) != 0)
      difference.fields.push_back(f);
  }
  for (const auto& [begin, end] : layout.uncovered) {
    for (size_t b = begin; b < end; ++b) {
      if (oldRecord[b] == newRecord[b]) continue;
      // Joins neighbouring changed bytes into one run with an exclusive end. If bytes 5, 6 and 9
      // changed, 5 opens [5, 6), 6 extends it to [5, 7), and 9 opens [9, 10).
      if (!difference.bytes.empty() && difference.bytes.back().second == b) difference.bytes.back().second = b + 1;
      else difference.bytes.emplace_back(b, b + 1);
    }
  }
  return difference;
}

// --- Text ---------------------------------------------------------------------------------

// Where a record stands, as the person finds it: a roster's team and slot, a database's record
// number, a team file's team number; where it was and where it is now when it moved.
std::string PlaceOf(RecordKind kind, size_t index, const std::optional<std::vector<TeamLabel>>& teams) {
  switch (kind) {
    case RecordKind::Roster:
      // Indexes count from 0 and shown numbers from 1: index kSlotsPerTeam - 1 is the last slot of
      // team 1, and index kSlotsPerTeam is team 2, slot 1.
      return TeamTitle(teams, index / kSlotsPerTeam + 1) + ", slot " + std::to_string(index % kSlotsPerTeam + 1);
    case RecordKind::Database: return "Record " + std::to_string(index + 1);
    case RecordKind::Team: break;
  }
  return "Team " + std::to_string(index + 1);
}

// The one record of a difference that it tells of: the one removed, or else the one there now.
size_t ShownIndex(const RecordDifference& d) {
  // The change is asked before the index because a removed record can still have a newIndex: the
  // roster slot its player left empty.
  return d.change == Change::Removed || d.newIndex == kNoRecord ? d.oldIndex : d.newIndex;
}

// ChangeOf gives Added or Removed whenever a record is absent, so both indexes are real when this
// is true. It does not ask for `moved`: a database record that only slid up because others before
// it went also shows both numbers.
bool BothShown(const RecordDifference& d) {
  return d.change != Change::Added && d.change != Change::Removed && d.oldIndex != d.newIndex;
}

std::string PlaceText(RecordKind kind, const RecordDifference& d, const std::optional<std::vector<TeamLabel>>& teams) {
  if (!BothShown(d)) return PlaceOf(kind, ShownIndex(d), teams);
  std::string now = PlaceOf(kind, d.newIndex, teams);
  // "Record 4 (now 3)"; "Team 1 Hawks, slot 4 (now Team 2 Lynx, slot 2)".
  if (kind == RecordKind::Database) now = now.substr(now.find(' ') + 1);
  return PlaceOf(kind, d.oldIndex, teams) + " (now " + now + ")";
}

std::string NameText(RecordKind kind, const uint8_t* record) {
  const RecordLayout& layout = LayoutOf(kind);
  // A database record's name is the layout's second field, that of the other kinds the first.
  // NameJson makes the same choice, so a change to the order of the layout's fields concerns both.
  const Field& name = kind == RecordKind::Database ? layout.fields[1] : layout.fields[0];
  const std::string text = TrimmedText(BytesOf(name, record));
  if (kind == RecordKind::Team) return text.empty() ? "(no name)" : DisplayText(text);
  // Tests the first stored byte, as IsEmptyRecord does, and not the trimmed text.
  if (record[name.offset] == 0) return kind == RecordKind::Roster ? "(empty slot)" : "(empty record)";
  return DisplayText(text);
}

// Only a field with the key "Name" is trimmed. Other text loses just the zero bytes at its end, so
// a blank added there still shows.
std::string TextValue(const Field& field, const uint8_t* record) {
  const std::string_view bytes = BytesOf(field, record);
  return field.key == "Name" ? TrimmedText(bytes) : std::string(WithoutZeroPadding(bytes));
}

std::string ValueText(const Field& field, const uint8_t* record) {
  switch (field.type) {
    case FieldType::Text: return "\"" + DisplayText(TextValue(field, record)) + "\"";
    case FieldType::U8Array: {
      std::string list = "[";
      // The cast keeps bytes from 128 up positive: where char is signed, 200 would otherwise print
      // as -56. The list starts as "[", so a size above 1 means a number is already in it.
      for (char c : BytesOf(field, record)) {
        if (list.size() > 1) list += ", ";
        list += std::to_string(static_cast<unsigned char>(c));
      }
      return list + "]";
    }
    case FieldType::U8:
    case FieldType::U16:
    case FieldType::I16:
    case FieldType::I32: break;
  }
  return std::to_string(NumberOf(field, record));
}

void AppendFieldChange(std::string& out, RecordKind kind, const Field& field, const uint8_t* oldRecord,
                       const uint8_t* newRecord) {
  out += "  ";
  out += field.name;
  // One goalie among the two records is enough, so a player who changed position gets both names
  // of the field.
  if (!field.goalieName.empty() && (IsGoalie(kind, oldRecord) || IsGoalie(kind, newRecord))) {
    out += " (";
    out += field.goalieName;
    out += ')';
  }
  out += ": ";
  std::string before = ValueText(field, oldRecord);
  std::string after = ValueText(field, newRecord);
  // The field is listed because its bytes differ, so equal texts mean that the shown form dropped
  // the difference. DisplayText writes zero bytes out: "AB" with two of them after it becomes
  // "AB\x00\x00".
  if (before == after) {
    // Only blanks or padding differ: show every stored byte.
    before = "\"" + DisplayText(BytesOf(field, oldRecord)) + "\"";
    after = "\"" + DisplayText(BytesOf(field, newRecord)) + "\"";
  }
  out += before;
  out += " -> ";
  out += after;
  out += '\n';
}

void AppendHex(std::string& out, const uint8_t* bytes, size_t count) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out += ' ';
    // The high half of the byte comes first: 0x2A gives 2, then 10, which is "A".
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
}

// Changed bytes that no field covers, by their offset in the record, 16 to a line.
void AppendByteChanges(std::string& out, size_t begin, size_t end, const uint8_t* oldRecord, const uint8_t* newRecord) {
  constexpr size_t kPerLine = 16;
  // Lines count from the start of the run, not from a multiple of 16, and name their last byte
  // inclusively. A run [10, 30) gives "Bytes 10-25" and "Bytes 26-29"; a run [10, 27) ends with
  // "Byte 26".
  for (size_t from = begin; from < end; from += kPerLine) {
    const size_t to = std::min(end, from + kPerLine);
    out += to - from == 1 ? "  Byte " + std::to_string(from)
                          : "  Bytes " + std::to_string(from) + "-" + std::to_string(to - 1);
    out += ": ";
    AppendHex(out, oldRecord + from, to - from);
    out += " -> ";
    AppendHex(out, newRecord + from, to - from);
    out += '\n';
  }
}

// What became of the bytes after the last whole record; nothing to say when neither file has
// any. Two files of equal records still differ when these do, since every rewrite keeps them.
std::string TailText(const Comparison& c) {
  // When the tails are the same their lengths are too, so the old file's count speaks for both.
  if (c.tailSame) {
    if (c.oldTrailing == 0) return {};
    if (c.oldTrailing == 1) return "Both files end in the same byte that makes no whole record.";
    return "Both files end in the same " + std::to_string(c.oldTrailing) + " bytes that make no whole record.";
  }
  std::string line = "The bytes after the last whole record: " + std::to_string(c.oldTrailing) + " -> " +
                     std::to_string(c.newTrailing);
  if (c.oldTrailing == c.newTrailing) line += ", their content changed";
  return line;
}

// --- JSON ---------------------------------------------------------------------------------

void SetPlace(Json& object, RecordKind kind, const RecordDifference& d) {
  const size_t index = ShownIndex(d);
  switch (kind) {
    case RecordKind::Roster:
      // The old place is given only where it differs from the one shown, so its absence means the
      // record has a single place to tell.
      if (BothShown(d)) {
        object["oldTeam"] = d.oldIndex / kSlotsPerTeam + 1;
        object["oldSlot"] = d.oldIndex % kSlotsPerTeam + 1;
      }
      object["team"] = index / kSlotsPerTeam + 1;
      object["slot"] = index % kSlotsPerTeam + 1;
      return;
    case RecordKind::Database:
      // An added player can be paired with an empty old record and a removed one with an empty new
      // one. Testing the change as well as the index keeps the number of that empty record out.
      if (d.oldIndex != kNoRecord && d.change != Change::Added) object["oldRecord"] = d.oldIndex + 1;
      if (d.newIndex != kNoRecord && d.change != Change::Removed) object["newRecord"] = d.newIndex + 1;
      return;
    case RecordKind::Team: break;
  }
  object["team"] = index + 1;
}

Json NameJson(RecordKind kind, const uint8_t* record) {
  const RecordLayout& layout = LayoutOf(kind);
  return FieldJson(kind == RecordKind::Database ? layout.fields[1] : layout.fields[0], record);
}

// With a count of 0 the pointer is never read, so a file without a tail gives an empty list
// whatever its address is.
Json BytesJson(const uint8_t* bytes, size_t count) {
  Json list = Json::array();
  for (size_t i = 0; i < count; ++i) list.push_back(bytes[i]);
  return list;
}

}  // namespace

// Both files must be of one kind: the layout and the class of every pair come from the old file's
// kind. `stop` is handed to the pairing and also to the check made for each pair afterwards.
Comparison Compare(const LeagueFile& oldFile, const LeagueFile& newFile, const StopRequested& stop) {
  const RecordLayout& layout = LayoutOf(oldFile.kind);
  Comparison comparison;
  comparison.kind = oldFile.kind;
  comparison.pairs = PairRecords(oldFile, newFile, stop);
  StopCheck check(stop);
  for (const Pairing& pair : comparison.pairs) {
    check.Step();
    const uint8_t* oldRecord = pair.oldIndex == kNoRecord ? nullptr : oldFile.record(pair.oldIndex);
    const uint8_t* newRecord = pair.newIndex == kNoRecord ? nullptr : newFile.record(pair.newIndex);
    const Change change = ChangeOf(oldFile.kind, oldRecord, newRecord);
    // Counted before the switch, since most of its cases leave early. The count overlaps the
    // others: a player who moved and whose bytes changed adds to `moved` and to `changed`.
    comparison.moved += pair.moved ? 1 : 0;
    switch (change) {
      case Change::Same:
        if (!pair.moved) {
          ++comparison.same;
          continue;
        }
        // The bytes are equal but the place is not, so this is a difference with no fields and it
        // does not add to `same`. It also keeps Comparison::Same() from being true when a move is
        // all that happened.
        comparison.differences.push_back({pair.oldIndex, pair.newIndex, {}, {}, change, true});
        continue;
      case Change::Changed: {
        RecordDifference difference = Differences(layout, oldRecord, newRecord, pair.oldIndex, pair.newIndex);
        // Differences knows nothing of the pairing and leaves this false.
        difference.moved = pair.moved;
        comparison.differences.push_back(std::move(difference));
        ++comparison.changed;
        continue;
      }
      case Change::Added: ++comparison.added; break;
      case Change::Removed: ++comparison.removed; break;
    }
    // Only Added and Removed get here. Their lists stay empty because the record is told as a
    // whole, not field by field.
    comparison.differences.push_back({pair.oldIndex, pair.newIndex, {}, {}, change, pair.moved});
  }
  // The lengths are compared before the bytes: memcmp reads oldTrailing bytes from both tails,
  // which stays within the new one only when the lengths agree.
  comparison.oldTrailing = oldFile.trailing();
  comparison.newTrailing = newFile.trailing();
  // An empty file's bytes may have no address at all, which memcmp must not be given.
  comparison.tailSame = comparison.oldTrailing == comparison.newTrailing &&
                        (comparison.oldTrailing == 0 ||
                         std::memcmp(oldFile.tail(), newFile.tail(), comparison.oldTrailing) == 0);
  return comparison;
}

std::string SummaryLine(const Comparison& c) {
  // Same() also covers the tail. Files that differ only there get the counts, such as "0 changed,
  // 0 added, 0 removed; 12 records the same."
  if (c.Same()) return "The files are the same: " + Plural(c.same, "record") + ".";
  return std::to_string(c.changed) + " changed, " + std::to_string(c.added) + " added, " + std::to_string(c.removed) +
         " removed" + (c.moved > 0 ? ", " + std::to_string(c.moved) + " moved" : "") + "; " + Plural(c.same, "record") +
         " the same.";
}

void WriteDiffText(const LeagueFile& oldFile, const LeagueFile& newFile, const Comparison& comparison,
                   const std::optional<std::vector<TeamLabel>>& teams, Output& out) {
  const RecordKind kind = comparison.kind;
  const RecordLayout& layout = LayoutOf(kind);
  for (const RecordDifference& d : comparison.differences) {
    std::string& text = out.text();
    const uint8_t* oldRecord = d.oldIndex != kNoRecord ? oldFile.record(d.oldIndex) : nullptr;
    const uint8_t* newRecord = d.newIndex != kNoRecord ? newFile.record(d.newIndex) : nullptr;
    text += PlaceText(kind, d, teams);
    text += ": ";
    // A changed record gets no word of its own, since its fields follow. One that moved with the
    // same bytes reads "moved" and its name, with no lines below.
    if (d.change == Change::Added) text += "added ";
    if (d.change == Change::Removed) text += "removed ";
    if (d.moved) text += "moved ";
    // For a player who left his slot the new record exists but is empty, so the name must come
    // from the old one.
    text += NameText(kind, d.change == Change::Removed ? oldRecord : newRecord);
    text += '\n';
    // A changed pair has both records, which the two calls below read without a check.
    if (d.change == Change::Changed) {
      for (const size_t f : d.fields) AppendFieldChange(text, kind, layout.fields[f], oldRecord, newRecord);
      for (const auto& [begin, end] : d.bytes) AppendByteChanges(text, begin, end, oldRecord, newRecord);
    }
    out.Lines();
  }
  if (const std::string tail = TailText(comparison); !tail.empty()) out.Line(tail);
  out.Line(SummaryLine(comparison));
  out.Flush();
}

void WriteDiffJson(const LeagueFile& oldFile, const LeagueFile& newFile, const Comparison& comparison, Output& out) {
  const RecordKind kind = comparison.kind;
  const RecordLayout& layout = LayoutOf(kind);
  Json head = Json::object();
  head["old"] = oldFile.path;
  head["new"] = newFile.path;
  head["kind"] = layout.noun;
  head["same"] = comparison.Same();
  head["summary"] = {{"changed", comparison.changed},
                     {"added", comparison.added},
                     {"removed", comparison.removed},
                     {"same", comparison.same}};
  // Only players move: a team file's summary has no count of them.
  if (kind != RecordKind::Team) head["summary"]["moved"] = comparison.moved;
  head["tail"] = {{"same", comparison.tailSame},
                  {"oldTrailingBytes", comparison.oldTrailing},
                  {"newTrailingBytes", comparison.newTrailing},
                  {"old", BytesJson(oldFile.tail(), comparison.oldTrailing)},
                  {"new", BytesJson(newFile.tail(), comparison.newTrailing)}};
  // File names are the system's text, not the league's; bytes that are not UTF-8 are replaced.
  std::string opening;
  AppendJson(opening, head, true);
  // Takes off the closing brace of the head so that "records" can follow as one more key; the
  // brace comes back with the last line. This needs the brace to be the last character AppendJson
  // wrote.
  opening.pop_back();
  std::string& text = out.text();
  text += opening;
  text += ",\"records\":[\n";
  const RecordJson whole(kind, {});
  for (size_t i = 0; i < comparison.differences.size(); ++i) {
    const RecordDifference& d = comparison.differences[i];
    const uint8_t* oldRecord = d.oldIndex != kNoRecord ? oldFile.record(d.oldIndex) : nullptr;
    const uint8_t* newRecord = d.newIndex != kNoRecord ? newFile.record(d.newIndex) : nullptr;
    Json record = Json::object();
    // A pair of the same bytes is in the list only when it moved, hence "moved" for Same. A player
    // who moved and changed is "changed" here and has the "moved" key besides.
    record["change"] = d.change == Change::Added     ? "added"
                       : d.change == Change::Removed ? "removed"
                       : d.change == Change::Same    ? "moved"
                                                     : "changed";
    if (d.moved) record["moved"] = true;
    SetPlace(record, kind, d);
    const uint8_t* shown = d.change == Change::Removed ? oldRecord : newRecord;
    record["name"] = NameJson(kind, shown);
    // A record that only moved goes this way too and gets empty "fields" and "bytes".
    if (d.change == Change::Changed || d.change == Change::Same) {
      Json fields = Json::object();
      for (const size_t f : d.fields) {
        const Field& field = layout.fields[f];
        Json before = FieldJson(field, oldRecord);
        Json after = FieldJson(field, newRecord);
        // As in the text, a field whose two values read the same is given by its stored form
        // instead, or the entry would show no difference.
        if (before == after) before = StoredJson(field, oldRecord), after = StoredJson(field, newRecord);
        fields[field.name] = {{"old", std::move(before)}, {"new", std::move(after)}};
      }
      record["fields"] = std::move(fields);
      Json bytes = Json::array();
      for (const auto& [begin, end] : d.bytes) {
        bytes.push_back({{"offset", begin},
                         {"old", BytesJson(oldRecord + begin, end - begin)},
                         {"new", BytesJson(newRecord + begin, end - begin)}});
      }
      record["bytes"] = std::move(bytes);
    } else {
      record["record"] = whole.Object({}, shown);
    }
    AppendJson(text, record);
    // A comma goes between records but not after the last, which JSON does not allow.
    text += i + 1 < comparison.differences.size() ? ",\n" : "\n";
    out.Lines();
  }
  text += "]}\n";
  out.Flush();
}

bool Diff(const std::string& oldPath, const std::string& newPath, RecordKind kind, bool json, Output& out) {
  const LeagueFile oldFile = ReadLeagueFile(oldPath, kind);
  const LeagueFile newFile = ReadLeagueFile(newPath, kind);
  const Comparison comparison = Compare(oldFile, newFile);
  if (json) {
    WriteDiffJson(oldFile, newFile, comparison, out);
  } else {
    std::optional<std::vector<TeamLabel>> teams;
    // Only a roster's places name teams. The labels found from the old path win, and the new path
    // is tried only when that gives none.
    if (kind == RecordKind::Roster) {
      teams = ReadTeamLabels(oldPath);
      if (!teams) teams = ReadTeamLabels(newPath);
    }
    WriteDiffText(oldFile, newFile, comparison, teams, out);
  }
  return !comparison.Same();
}

}  // namespace qvr::examine
