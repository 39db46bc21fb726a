#include "journal/summary.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "data/content_hash.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "data/records.h"
#include "examine/alignment.h"
#include "examine/fields.h"
#include "examine/league_file.h"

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

// A file read a record at a time through a small buffer of its own, filled again and again
// and never cleared, so that a pass over two large files costs their reads and no copy of
// either.
class RecordStream : public examine::RecordSource {
 public:
  RecordStream(const std::string& path, size_t recordSize)
      : path_(path), size_(recordSize), capacity_((kBuffer / size_ + 1) * size_), buffer_(new uint8_t[capacity_]) {
    uint64_t length = 0;
    file_ = os::OpenForReading(path, length);
    count_ = static_cast<size_t>(length / size_);
  }

  // Whole records in the file when it was opened.
  size_t count() const { return count_; }
  // The whole records read next; none at the end, after which Tail() holds what follows the
  // last.
  std::span<const uint8_t> NextRecords() override {
    Fill();
    const size_t whole = (end_ - begin_) / size_ * size_;
    const std::span<const uint8_t> records(buffer_.get() + begin_, whole);
    begin_ += whole;
    return records;
  }
  std::string Tail() const { return std::string(buffer_.get() + begin_, buffer_.get() + end_); }

 private:
  // Large pieces: two database files read through cost fewer calls.
  static constexpr size_t kBuffer = 1 << 18;
  void Fill() {
    if (!file_.open()) return;
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    while (end_ < capacity_) {
      const size_t got = file_.Read(reinterpret_cast<char*>(buffer_.get() + end_), capacity_ - end_, path_);
      if (got == 0) {
        file_ = os::File();
        break;
      }
      end_ += got;
    }
  }

  std::string path_;
  size_t size_;
  size_t capacity_;
  std::unique_ptr<uint8_t[]> buffer_;  // not value-initialised: every byte read is written first
  os::File file_;
  size_t count_ = 0;
  size_t begin_ = 0, end_ = 0;
};

// How the records of two versions of a file differ, pair by pair as examine::PairRecords pairs
// them: what the diff command and the site tell too.
struct Counts {
  size_t oldPlayers = 0;
  size_t changed = 0, added = 0, removed = 0, moved = 0;
  size_t emptyChanged = 0, emptyAdded = 0, emptyRemoved = 0;
  std::vector<uint8_t> differing;  // a byte of the record that differs in some changed player
  bool tailSame = true;
  size_t same = 0;  // pairs whose records are the same, in their places
};

class Tally : public examine::PairSink {
 public:
  explicit Tally(RecordKind kind) : kind_(kind), size_(examine::LayoutOf(kind).size) { counts_.differing.assign(size_, 0); }

  void Pair(size_t, const uint8_t* oldRecord, size_t, const uint8_t* newRecord) override {
    Add(oldRecord, newRecord, false);
  }
  // Most of a file's records are told so: counted in a loop of their own, for the record size
  // known in it.
  void PairInPlace(size_t, const uint8_t* oldRecords, const uint8_t* newRecords, size_t count, size_t) override {
    switch (kind_) {
      case RecordKind::Roster: return AddInPlace<sizeof(TRosPlayer)>(oldRecords, newRecords, count);
      case RecordKind::Database: return AddInPlace<sizeof(TDrsPlayer)>(oldRecords, newRecords, count);
      case RecordKind::Team: return AddInPlace<sizeof(TTmsTeam)>(oldRecords, newRecords, count);
    }
  }
  // A record of the old file, with the new one it pairs with (nullptr: none), or one only the
  // new file has (`a` nullptr).
  void Add(const uint8_t* a, const uint8_t* b, bool moved) {
    const bool oldPlayer = a != nullptr && !examine::IsEmptyRecord(kind_, a);
    const bool newPlayer = b != nullptr && !examine::IsEmptyRecord(kind_, b);
    counts_.oldPlayers += oldPlayer ? 1 : 0;
    counts_.moved += moved ? 1 : 0;
    if (oldPlayer && newPlayer) {
      // Two players are the same or changed by their bytes, as ChangeOf has it; the bytes that
      // differ are noted in the same look.
      if (MarkOfKind(a, b)) ++counts_.changed;
      else counts_.same += moved ? 0 : 1;
      return;
    }
    switch (examine::ChangeOf(kind_, a, b)) {
      case examine::Change::Same: counts_.same += moved ? 0 : 1; return;
      case examine::Change::Changed: ++counts_.emptyChanged; return;
      case examine::Change::Added: ++(newPlayer ? counts_.added : counts_.emptyAdded); return;
      case examine::Change::Removed: ++(oldPlayer ? counts_.removed : counts_.emptyRemoved); return;
    }
  }
  // Records paired at their places, counted as Add counts them, the bytes that differ noted in
  // words held aside for the loop: eight bytes at a time, the last eight last (noting again
  // some noted already does no harm).
  template <size_t N>
  void AddInPlace(const uint8_t* a, const uint8_t* b, size_t count) {
    constexpr size_t kWords = (N + 7) / 8;
    const auto offset = [](size_t w) { return std::min(w * 8, N - 8); };
    uint64_t seen[kWords] = {};
    for (size_t r = 0; r < count; ++r, a += N, b += N) {
      const bool oldEmpty = examine::IsEmptyRecord(kind_, a), newEmpty = examine::IsEmptyRecord(kind_, b);
      if (oldEmpty && newEmpty) {
        ++(examine::detail::SameBytes<N>(a, b) ? counts_.same : counts_.emptyChanged);
        continue;
      }
      if (oldEmpty || newEmpty) {
        Add(a, b, false);
        continue;
      }
      ++counts_.oldPlayers;
      uint64_t any = 0;
      for (size_t w = 0; w < kWords; ++w) {
        uint64_t x, y;
        std::memcpy(&x, a + offset(w), 8);
        std::memcpy(&y, b + offset(w), 8);
        seen[w] |= x ^ y;
        any |= x ^ y;
      }
      ++(any != 0 ? counts_.changed : counts_.same);
    }
    for (size_t w = 0; w < kWords; ++w) {
      uint64_t noted;
      std::memcpy(&noted, counts_.differing.data() + offset(w), 8);
      noted |= seen[w];
      std::memcpy(counts_.differing.data() + offset(w), &noted, 8);
    }
  }

  Counts Done(bool tailSame) {
    counts_.tailSame = tailSame;
    return std::move(counts_);
  }

 private:
  // Notes the bytes in which two records of the kind differ, the record size known in the
  // loop; true when some do.
  bool MarkOfKind(const uint8_t* a, const uint8_t* b) {
    switch (kind_) {
      case RecordKind::Roster: return MarkSized<sizeof(TRosPlayer)>(a, b);
      case RecordKind::Database: return MarkSized<sizeof(TDrsPlayer)>(a, b);
      case RecordKind::Team: return MarkSized<sizeof(TTmsTeam)>(a, b);
    }
    return false;
  }
  // Mark of records of N bytes: eight at a time, the last eight last (noting again some noted
  // already does no harm).
  template <size_t N>
  bool MarkSized(const uint8_t* a, const uint8_t* b) {
    static_assert(N >= 8);
    constexpr size_t kWords = (N + 7) / 8;
    uint8_t* differing = counts_.differing.data();
    uint64_t any = 0;
    for (size_t w = 0; w < kWords; ++w) {
      const size_t k = std::min(w * 8, N - 8);
      uint64_t x, y, seen;
      std::memcpy(&x, a + k, 8);
      std::memcpy(&y, b + k, 8);
      std::memcpy(&seen, differing + k, 8);
      any |= x ^ y;
      seen |= x ^ y;
      std::memcpy(differing + k, &seen, 8);
    }
    return any != 0;
  }


  RecordKind kind_;
  size_t size_;
  Counts counts_;
};

// Most changes are found in one pass through both files, read a piece at a time: every place
// keeps its player, or players leave slots and no other takes one, or a database loses players
// or gains them. Nothing when it takes more.
std::optional<Counts> CountInOnePass(RecordKind kind, const std::string& before, const std::string& after) {
  const size_t size = examine::LayoutOf(kind).size;
  RecordStream old(before, size), now(after, size);
  Tally tally(kind);
  if (!examine::PairInOnePass(kind, old.count(), now.count(), old, now, tally)) return std::nullopt;
  return tally.Done(old.Tail() == now.Tail());
}

// Any change: both files read whole and paired.
Counts CountPairs(RecordKind kind, const std::string& before, const std::string& after) {
  const examine::LeagueFile old = examine::ReadLeagueFile(before, kind);
  const examine::LeagueFile now = examine::ReadLeagueFile(after, kind);
  Tally tally(kind);
  for (const examine::Pairing& pair : examine::PairRecords(old, now)) {
    tally.Add(pair.oldIndex == examine::kNoRecord ? nullptr : old.record(pair.oldIndex),
              pair.newIndex == examine::kNoRecord ? nullptr : now.record(pair.newIndex), pair.moved);
  }
  const bool tailSame = old.trailing() == now.trailing() &&
                        std::equal(old.tail(), old.tail() + old.trailing(), now.tail());
  return tally.Done(tailSame);
}

// The players a new file holds.
size_t PlayersIn(RecordKind kind, const std::string& path) {
  const size_t size = examine::LayoutOf(kind).size;
  RecordStream file(path, size);
  size_t players = 0;
  for (auto records = file.NextRecords(); !records.empty(); records = file.NextRecords()) {
    for (size_t at = 0; at < records.size(); at += size) players += examine::IsEmptyRecord(kind, &records[at]) ? 0 : 1;
  }
  return players;
}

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
  if (c.moved > 0)
    parts.push_back(parts.empty() ? std::to_string(c.moved) + of + many + " moved" : std::to_string(c.moved) + " moved");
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

struct RewriteCount::Counting {
  Counting(RecordKind fileKind, size_t recordSize) : kind(fileKind), size(recordSize), tally(fileKind) {}
  RecordKind kind;
  size_t size;
  Tally tally;
  size_t records = 0;    // told so far
  bool inPlace = true;  // every place told keeps its player
};

RewriteCount::RewriteCount(const std::string& path, size_t recordSize) : recordSize_(recordSize) {
  const auto kind = KindOfName(path);
  if (kind && examine::LayoutOf(*kind).size == recordSize) counting_ = std::make_unique<Counting>(*kind, recordSize);
}

RewriteCount::~RewriteCount() = default;

void RewriteCount::Tail(std::string_view bytes) {
  read_.Add(bytes);
  readBytes_ += bytes.size();
  tailTold_ = true;
}

std::optional<std::string> RewriteCount::BeforeHash(uint64_t size) const {
  if (!tailTold_ || readBytes_ != size) return std::nullopt;
  return read_.Hex();
}

void RewriteCount::Records(const uint8_t* before, const uint8_t* after, size_t count) {
  if (tailTold_) {
    // Told again from the start: another rewrite, whose bytes the hash cannot stand for.
    readBytes_ = UINT64_MAX;
    return;
  }
  if (readBytes_ != UINT64_MAX) {
    read_.Add(std::string_view(reinterpret_cast<const char*>(before), count * recordSize_));
    readBytes_ += count * recordSize_;
  }
  if (!counting_ || !counting_->inPlace) return;
  Counting& c = *counting_;
  // As the one pass through both files pairs them when every place keeps its player: each
  // record with the one at its place.
  for (size_t k = 0; k < count; ++k) {
    if (!examine::SamePlayerAtPlace(c.kind, before + k * c.size, after + k * c.size)) {
      c.inPlace = false;
      return;
    }
  }
  c.tally.PairInPlace(c.records, before, after, count, c.size);
  c.records += count;
}

Summary Summarize(const std::string& name, const FileState& before, const std::string& beforePath,
                  const FileState& after, const std::string& afterPath, const RewriteCount* counted) {
  const auto kind = KindOfName(name);
  if (kind && after.present) {
    if (!before.present) {
      const bool teams = *kind == RecordKind::Team;
      return {"new, " + Count(PlayersIn(*kind, afterPath), teams ? "team" : "player", teams ? "teams" : "players"),
              false, {}};
    }
    const size_t size = examine::LayoutOf(*kind).size;
    // The rewrite kept the bytes after the last record as they were.
    RewriteCount::Counting* const told = counted != nullptr ? counted->counting_.get() : nullptr;
    std::optional<Counts> inPlace;
    if (told != nullptr && told->inPlace && told->kind == *kind && before.size == after.size &&
        told->records == before.size / size)
      inPlace = told->tally.Done(true);
    else
      inPlace = CountInOnePass(*kind, beforePath, afterPath);
    const Counts c = inPlace ? std::move(*inPlace) : CountPairs(*kind, beforePath, afterPath);
    // The same bytes: every record paired with its like, none left over, the same tail.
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
