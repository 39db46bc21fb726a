#include "journal/summary.h"

#include <set>

#include "examine/diff.h"
#include "examine/fields.h"

namespace qvr::journal {

namespace {

using examine::kNoRecord;
using examine::LeagueFile;
using examine::RecordKind;

std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A slot or record with no player: its name starts with a 0 byte.
bool Empty(RecordKind kind, const uint8_t* record) {
  if (kind == RecordKind::Team) return false;
  for (const examine::Field& field : examine::LayoutOf(kind).fields) {
    if (field.key == "Name") return record[field.offset] == 0;
  }
  return false;
}

size_t Players(const LeagueFile& file) {
  size_t players = 0;
  for (size_t i = 0; i < file.count(); ++i) players += Empty(file.kind, file.record(i)) ? 0 : 1;
  return players;
}

// "Age, Contract", the first four changed fields in the record's order.
std::string FieldList(RecordKind kind, const std::set<size_t>& fields) {
  const auto& layout = examine::LayoutOf(kind);
  std::string list;
  size_t shown = 0;
  for (const size_t f : fields) {
    if (shown == 4) break;
    list += (shown++ == 0 ? "" : ", ") + layout.fields[f].key;
  }
  if (fields.size() > shown) list += ", and " + std::to_string(fields.size() - shown) + " more";
  return list;
}

std::string RecordsSummary(RecordKind kind, Bytes before, Bytes after) {
  const LeagueFile oldFile{"", kind, std::move(before)};
  const LeagueFile newFile{"", kind, std::move(after)};
  const bool teams = kind == RecordKind::Team;
  const char* one = teams ? "team" : "player";
  const char* many = teams ? "teams" : "players";
  const examine::Comparison comparison = examine::Compare(oldFile, newFile);
  size_t changed = 0, added = 0, removed = 0, emptyChanged = 0, emptyAdded = 0, emptyRemoved = 0;
  std::set<size_t> fields;
  for (const examine::RecordDifference& d : comparison.differences) {
    const bool oldPlayer = d.oldIndex != kNoRecord && !Empty(kind, oldFile.record(d.oldIndex));
    const bool newPlayer = d.newIndex != kNoRecord && !Empty(kind, newFile.record(d.newIndex));
    if (oldPlayer && newPlayer) {
      ++changed;
      fields.insert(d.fields.begin(), d.fields.end());
    } else if (newPlayer) {
      ++added;
    } else if (oldPlayer) {
      ++removed;
    } else if (d.oldIndex == kNoRecord) {
      ++emptyAdded;
    } else if (d.newIndex == kNoRecord) {
      ++emptyRemoved;
    } else {
      ++emptyChanged;
    }
  }
  const std::string of = " of " + std::to_string(Players(oldFile)) + " ";
  std::vector<std::string> parts;
  if (changed > 0) parts.push_back(std::to_string(changed) + of + many + " changed (" + FieldList(kind, fields) + ")");
  if (removed > 0) parts.push_back(parts.empty() ? std::to_string(removed) + of + many + " removed" : std::to_string(removed) + " removed");
  if (added > 0) parts.push_back(parts.empty() ? Count(added, one, many) + " added" : std::to_string(added) + " added");
  // A roster's empty places are slots; a database's are records.
  const bool roster = kind == RecordKind::Roster;
  const char* empty = roster ? "empty slot" : "empty record";
  const char* empties = roster ? "empty slots" : "empty records";
  if (emptyChanged > 0) parts.push_back(Count(emptyChanged, empty, empties) + " changed");
  if (emptyRemoved > 0) parts.push_back(Count(emptyRemoved, empty, empties) + " removed");
  if (emptyAdded > 0) parts.push_back(Count(emptyAdded, empty, empties) + " added");
  if (!comparison.tailSame) parts.push_back("the bytes after the last record changed");
  if (parts.empty()) return comparison.Same() ? std::string("no ") + one + " changed" : "only bytes no field covers changed";
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

}  // namespace

std::string SummaryOf(const std::string& name, std::optional<Bytes> before, std::optional<Bytes> after) {
  const auto kind = examine::KindOfPath(name);
  if (!after) return "removed";
  if (!before) {
    if (!kind) return "new, " + Count(after->size(), "byte", "bytes");
    return "new, " + Count(Players(LeagueFile{"", *kind, std::move(*after)}), kind == RecordKind::Team ? "team" : "player",
                           kind == RecordKind::Team ? "teams" : "players");
  }
  if (kind) return RecordsSummary(*kind, std::move(*before), std::move(*after));
  if (*before == *after) return "rewritten with the same bytes";
  return "rewritten, " + std::to_string(before->size()) + " -> " + Count(after->size(), "byte", "bytes");
}

}  // namespace qvr::journal
