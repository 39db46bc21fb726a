#include "journal/summary.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "data/content_hash.h"
#include "data/os_file.h"
#include "examine/fields.h"

namespace qvr::journal {

namespace {

using examine::RecordKind;

std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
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

// A file read a record at a time through a buffer of its own, so that comparing two large
// files costs two reads and no copy of either; the bytes are hashed as they come.
class RecordStream {
 public:
  RecordStream(const std::string& path, size_t recordSize) : path_(path), size_(recordSize) {
    // Only whether each record is the same is asked: no hash is taken.
    if (path.empty()) return;
    uint64_t length = 0;
    file_ = os::OpenForReading(path, length);
    buffer_.resize((kBuffer / size_ + 1) * size_);
  }

  // The next whole record; nullptr at the end, after which Tail() holds what follows the last.
  const uint8_t* Next() {
    if (end_ - begin_ < size_) Fill();
    if (end_ - begin_ < size_) return nullptr;
    const uint8_t* record = buffer_.data() + begin_;
    begin_ += size_;
    return record;
  }
  std::string Tail() const { return std::string(buffer_.begin() + begin_, buffer_.begin() + end_); }

 private:
  static constexpr size_t kBuffer = 1 << 20;
  void Fill() {
    if (!file_.open()) return;
    std::copy(buffer_.begin() + begin_, buffer_.begin() + end_, buffer_.begin());
    end_ -= begin_;
    begin_ = 0;
    while (end_ < buffer_.size()) {
      const size_t got = file_.Read(reinterpret_cast<char*>(buffer_.data() + end_), buffer_.size() - end_, path_);
      if (got == 0) {
        file_ = os::File();
        break;
      }
      end_ += got;
    }
  }

  std::string path_;
  size_t size_;
  os::File file_;
  std::vector<uint8_t> buffer_;
  size_t begin_ = 0, end_ = 0;
};

// How the records of two versions of a file differ, counted in one pass over both. Roster
// slots and teams keep their places; a database's records keep their order, losing some and
// gaining some at the end, so they are paired in order by the player's stored name. (qvr diff
// pairs harder cases too; a summary is told at the end of every command and must be quick.)
struct Counts {
  size_t oldPlayers = 0;
  size_t changed = 0, added = 0, removed = 0;
  size_t emptyChanged = 0, emptyAdded = 0, emptyRemoved = 0;
  std::vector<uint8_t> differing;  // a byte of the record that differs in some changed player
  bool tailSame = true;
  size_t same = 0;  // pairs whose records are the same
};

class Counter {
 public:
  Counter(RecordKind kind, const std::string& before, const std::string& after)
      : kind_(kind), size_(examine::LayoutOf(kind).size), old_(before, size_), new_(after, size_) {
    for (const examine::Field& field : examine::LayoutOf(kind).fields) {
      if (field.key == "Name") nameOffset_ = field.offset, nameSize_ = field.size;
    }
    counts_.differing.assign(size_, 0);
  }

  Counts Count() {
    const uint8_t* a = OldNext();
    const uint8_t* b = new_.Next();
    while (a != nullptr && b != nullptr) {
      if (kind_ != RecordKind::Database || SameName(a, b)) {
        Pair(a, b);
        a = OldNext();
        b = new_.Next();
      } else {
        Removed(a);
        a = OldNext();
      }
    }
    for (; a != nullptr; a = OldNext()) Removed(a);
    for (; b != nullptr; b = new_.Next()) Added(b);
    counts_.tailSame = old_.Tail() == new_.Tail();
    return std::move(counts_);
  }

 private:
  const uint8_t* OldNext() {
    const uint8_t* record = old_.Next();
    if (record != nullptr && !Empty(record)) ++counts_.oldPlayers;
    return record;
  }
  bool Empty(const uint8_t* record) const { return nameSize_ > 0 && record[nameOffset_] == 0; }
  bool SameName(const uint8_t* a, const uint8_t* b) const {
    if (std::memcmp(a, b, size_) == 0) return true;
    return !Empty(a) && std::memcmp(a + nameOffset_, b + nameOffset_, nameSize_) == 0;
  }
  void Pair(const uint8_t* a, const uint8_t* b) {
    if (std::memcmp(a, b, size_) == 0) {
      ++counts_.same;
      return;
    }
    const bool oldPlayer = !Empty(a), newPlayer = !Empty(b);
    if (oldPlayer && newPlayer) {
      ++counts_.changed;
      Mark(a, b);
    } else if (newPlayer) {
      ++counts_.added;
    } else if (oldPlayer) {
      ++counts_.removed;
    } else {
      ++counts_.emptyChanged;
    }
  }
  // Notes the bytes in which two records differ, eight at a time.
  void Mark(const uint8_t* a, const uint8_t* b) {
    uint8_t* differing = counts_.differing.data();
    size_t k = 0;
    for (; k + 8 <= size_; k += 8) {
      uint64_t x, y, seen;
      std::memcpy(&x, a + k, 8);
      std::memcpy(&y, b + k, 8);
      std::memcpy(&seen, differing + k, 8);
      seen |= x ^ y;
      std::memcpy(differing + k, &seen, 8);
    }
    for (; k < size_; ++k) differing[k] = static_cast<uint8_t>(differing[k] | (a[k] ^ b[k]));
  }
  void Removed(const uint8_t* a) { ++(Empty(a) ? counts_.emptyRemoved : counts_.removed); }
  void Added(const uint8_t* b) { ++(Empty(b) ? counts_.emptyAdded : counts_.added); }

  RecordKind kind_;
  size_t size_;
  size_t nameOffset_ = 0, nameSize_ = 0;
  RecordStream old_;
  RecordStream new_;
  Counts counts_;
};

// The fields that hold a differing byte, as the record's layout lists them.
std::set<size_t> FieldsOf(RecordKind kind, const std::vector<uint8_t>& differing) {
  std::set<size_t> fields;
  const auto& layout = examine::LayoutOf(kind);
  for (size_t f = 0; f < layout.fields.size(); ++f) {
    const examine::Field& field = layout.fields[f];
    for (size_t k = field.offset; k < field.offset + field.size; ++k) {
      if (differing[k] != 0) {
        fields.insert(f);
        break;
      }
    }
  }
  return fields;
}

std::string RecordsText(RecordKind kind, const Counts& c, bool same) {
  const bool teams = kind == RecordKind::Team;
  const char* one = teams ? "team" : "player";
  const char* many = teams ? "teams" : "players";
  const std::string of = " of " + std::to_string(c.oldPlayers) + " ";
  std::vector<std::string> parts;
  if (c.changed > 0)
    parts.push_back(std::to_string(c.changed) + of + many + " changed (" + FieldList(kind, FieldsOf(kind, c.differing)) + ")");
  if (c.removed > 0)
    parts.push_back(parts.empty() ? std::to_string(c.removed) + of + many + " removed" : std::to_string(c.removed) + " removed");
  if (c.added > 0) parts.push_back(parts.empty() ? Count(c.added, one, many) + " added" : std::to_string(c.added) + " added");
  // A roster's empty places are slots; a database's are records.
  const bool roster = kind == RecordKind::Roster;
  const char* empty = roster ? "empty slot" : "empty record";
  const char* empties = roster ? "empty slots" : "empty records";
  if (c.emptyChanged > 0) parts.push_back(Count(c.emptyChanged, empty, empties) + " changed");
  if (c.emptyRemoved > 0) parts.push_back(Count(c.emptyRemoved, empty, empties) + " removed");
  if (c.emptyAdded > 0) parts.push_back(Count(c.emptyAdded, empty, empties) + " added");
  if (!c.tailSame) parts.push_back("the bytes after the last record changed");
  if (parts.empty()) return same ? std::string("no ") + one + " changed" : "only bytes no field covers changed";
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

}  // namespace

Summary Summarize(const std::string& name, const FileState& before, const std::string& beforePath,
                  const FileState& after, const std::string& afterPath) {
  const auto kind = KindOfName(name);
  if (kind && after.present) {
    const Counts c = Counter(*kind, before.present ? beforePath : std::string(), afterPath).Count();
    if (!before.present) {
      const bool teams = *kind == RecordKind::Team;
      return {"new, " + Count(c.added, teams ? "team" : "player", teams ? "teams" : "players"), false, {}};
    }
    // The same bytes: every record paired with its like, none left over, the same tail.
    const size_t size = examine::LayoutOf(*kind).size;
    const bool same = before.size == after.size && c.tailSame && c.same * size + before.size % size == before.size;
    return {RecordsText(*kind, c, same), same, {}};
  }
  // Any other file: its bytes are looked at only where its size cannot tell.
  const std::string hash = before.present && (!after.present || before.size == after.size) ? HashOfFile(beforePath) : "";
  if (!after.present) return {"removed", !before.present, hash};
  if (!before.present) return {"new, " + Count(after.size, "byte", "bytes"), false, hash};
  if (before.size == after.size && hash == after.hash) return {"rewritten with the same bytes", true, hash};
  return {"rewritten, " + std::to_string(before.size) + " -> " + Count(after.size, "byte", "bytes"), false, hash};
}

}  // namespace qvr::journal
