#include "examine/alignment.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace qvr::examine {

namespace {

struct Range {
  size_t begin;
  size_t end;
  size_t size() const { return end - begin; }
};

// A source's records one at a time, each valid until the next; or as many at once as are
// there together, valid until the next time more are asked for.
class Cursor {
 public:
  Cursor(RecordSource& source, RecordKind kind) : source_(source), size_(LayoutOf(kind).size) {}
  const uint8_t* Next() {
    if (Together() == 0) return nullptr;
    const uint8_t* record = at_;
    at_ += size_;
    return record;
  }
  // How many records are there together; 0 at the end.
  size_t Together() {
    if (at_ == end_) {
      const std::span<const uint8_t> piece = source_.NextRecords();
      at_ = piece.data();
      end_ = at_ + piece.size();
    }
    return static_cast<size_t>(end_ - at_) / size_;
  }
  // The next `count` records, no more than are there together.
  const uint8_t* Take(size_t count) {
    const uint8_t* records = at_;
    at_ += count * size_;
    return records;
  }
  size_t size() const { return size_; }

 private:
  RecordSource& source_;
  size_t size_;
  const uint8_t* at_ = nullptr;
  const uint8_t* end_ = nullptr;
};

bool SameName(RecordKind kind, const uint8_t* a, const uint8_t* b) {
  const size_t name = detail::NameOffset(kind);
  return std::memcmp(a + name, b + name, detail::kNameSize) == 0;
}

// Slots and teams keep their places: each pairs with the one at its place, and what one file
// has beyond the other's end was added or removed; unless a slot holds another player now,
// or players left some slots while others took other slots, when the players are searched
// for by name.
bool PairPlacesInOnePass(RecordKind kind, Cursor& oldRecords, Cursor& newRecords, PairSink& sink) {
  bool oldLeft = false, newLeft = false;  // a player that only one file has in his slot
  const auto left = [&](bool& side, const uint8_t* record) {
    side = side || !IsEmptyRecord(kind, record);
    return oldLeft && newLeft;
  };
  const size_t size = oldRecords.size();
  size_t i = 0;
  for (;;) {
    const size_t count = std::min(oldRecords.Together(), newRecords.Together());
    if (count == 0) break;
    const uint8_t* a = oldRecords.Take(count);
    const uint8_t* b = newRecords.Take(count);
    for (size_t k = 0; k < count; ++k) {
      const uint8_t* before = a + k * size;
      const uint8_t* after = b + k * size;
      if (!SamePlayerAtPlace(kind, before, after) && (left(oldLeft, before) || left(newLeft, after))) return false;
    }
    sink.PairInPlace(i, a, b, count, size);
    i += count;
  }
  for (size_t k = i; const uint8_t* a = oldRecords.Next(); ++k) {
    if (left(oldLeft, a)) return false;
    sink.Pair(k, a, kNoRecord, nullptr);
  }
  for (size_t k = i; const uint8_t* b = newRecords.Next(); ++k) {
    if (left(newLeft, b)) return false;
    sink.Pair(kNoRecord, nullptr, k, b);
  }
  return true;
}

// Copies of the empty records of one file met since the last pair of players, waiting for
// empty records of the other file to pair with, first come first paired.
class HeldEmpties {
 public:
  explicit HeldEmpties(size_t size) : size_(size) {}
  bool empty() const { return first_ == indexes_.size(); }
  void Push(size_t index, const uint8_t* record) {
    indexes_.push_back(index);
    bytes_.insert(bytes_.end(), record, record + size_);
  }
  size_t FrontIndex() const { return indexes_[first_]; }
  const uint8_t* FrontRecord() const { return bytes_.data() + first_ * size_; }
  void Pop() {
    if (++first_ < indexes_.size()) return;
    indexes_.clear();
    bytes_.clear();
    first_ = 0;
  }

 private:
  size_t size_;
  std::vector<size_t> indexes_;
  std::vector<uint8_t> bytes_;
  size_t first_ = 0;
};

// Pairs told as (the longer file's, the shorter file's) and passed on as (old, new).
class OrientedSink {
 public:
  OrientedSink(PairSink& sink, bool longerIsOld) : sink_(sink), longerIsOld_(longerIsOld) {}
  void Pair(size_t longIndex, const uint8_t* longRecord, size_t shortIndex, const uint8_t* shortRecord) {
    if (longerIsOld_) sink_.Pair(longIndex, longRecord, shortIndex, shortRecord);
    else sink_.Pair(shortIndex, shortRecord, longIndex, longRecord);
  }

 private:
  PairSink& sink_;
  bool longerIsOld_;
};

// The players of the file of fewer records, each with the first of his name in the other
// after the one before; false when one of them is not found so. Empty records pair in order
// between two pairs of players.
bool PairLeavingOut(RecordKind kind, Cursor& longer, Cursor& shorter, OrientedSink sink) {
  const size_t size = LayoutOf(kind).size;
  HeldEmpties heldLong(size), heldShort(size);
  size_t li = 0, si = 0;
  const uint8_t* l = longer.Next();
  const uint8_t* s = shorter.Next();
  const auto nextLong = [&] { l = longer.Next(), ++li; };
  const auto nextShort = [&] { s = shorter.Next(), ++si; };
  const auto endGap = [&] {
    for (; !heldLong.empty(); heldLong.Pop()) sink.Pair(heldLong.FrontIndex(), heldLong.FrontRecord(), kNoRecord, nullptr);
    for (; !heldShort.empty(); heldShort.Pop()) sink.Pair(kNoRecord, nullptr, heldShort.FrontIndex(), heldShort.FrontRecord());
  };
  for (;;) {
    if (s != nullptr && IsEmptyRecord(kind, s)) {
      if (heldLong.empty()) {
        heldShort.Push(si, s);
      } else {
        sink.Pair(heldLong.FrontIndex(), heldLong.FrontRecord(), si, s);
        heldLong.Pop();
      }
      nextShort();
    } else if (l != nullptr && IsEmptyRecord(kind, l)) {
      if (heldShort.empty()) {
        heldLong.Push(li, l);
      } else {
        sink.Pair(li, l, heldShort.FrontIndex(), heldShort.FrontRecord());
        heldShort.Pop();
      }
      nextLong();
    } else if (s == nullptr) {
      break;
    } else if (l == nullptr) {
      return false;
    } else if (SameName(kind, l, s)) {
      endGap();
      sink.Pair(li, l, si, s);
      nextLong();
      nextShort();
    } else {
      sink.Pair(li, l, kNoRecord, nullptr);
      nextLong();
    }
  }
  // The rest of the longer file is in the last gap.
  for (; l != nullptr; nextLong()) {
    if (IsEmptyRecord(kind, l) && !heldShort.empty()) {
      sink.Pair(li, l, heldShort.FrontIndex(), heldShort.FrontRecord());
      heldShort.Pop();
    } else {
      sink.Pair(li, l, kNoRecord, nullptr);
    }
  }
  endGap();
  return true;
}

// A database of as many records as the other: each pairs with the one at its place, where
// every place holds the same player in both (or is empty in both).
bool PairInPlace(RecordKind kind, Cursor& oldRecords, Cursor& newRecords, PairSink& sink) {
  const size_t size = oldRecords.size();
  for (size_t i = 0;;) {
    const size_t count = std::min(oldRecords.Together(), newRecords.Together());
    if (count == 0) return oldRecords.Together() == newRecords.Together();
    const uint8_t* a = oldRecords.Take(count);
    const uint8_t* b = newRecords.Take(count);
    for (size_t k = 0; k < count; ++k) {
      if (!SamePlayerAtPlace(kind, a + k * size, b + k * size)) return false;
    }
    sink.PairInPlace(i, a, b, count, size);
    i += count;
  }
}

// The pairing as it is found: each record's partner, and which pairs moved.
class Pairer {
 public:
  Pairer(const LeagueFile& oldFile, const LeagueFile& newFile, const StopRequested& stop)
      : old_(oldFile),
        new_(newFile),
        kind_(oldFile.kind),
        size_(oldFile.recordSize()),
        n_(oldFile.count()),
        m_(newFile.count()),
        check_(stop),
        newOf_(n_, kNoRecord),
        oldOf_(m_, kNoRecord),
        moved_(n_, false) {}

  std::vector<Pairing> Pairs() {
    Records olds(old_, check_), news(new_, check_);
    Into into(*this);
    const bool found = PairInOnePass(kind_, n_, m_, olds, news, into);
    if (!found) {
      std::fill(newOf_.begin(), newOf_.end(), kNoRecord);
      std::fill(oldOf_.begin(), oldOf_.end(), kNoRecord);
      // A team file is always paired in one pass.
      if (kind_ == RecordKind::Roster) PairRoster();
      else PairDatabase();
    }
    return kind_ == RecordKind::Database ? InOrder() : ByPlace();
  }

 private:
  // A file's records in pieces, asking whether to stop before each.
  class Records : public RecordSource {
   public:
    Records(const LeagueFile& file, StopCheck& check) : file_(file), check_(check) {}
    std::span<const uint8_t> NextRecords() override {
      check_.Now();
      const size_t count = std::min(kPiece, file_.count() - next_);
      const std::span<const uint8_t> piece(file_.record(next_), count * file_.recordSize());
      next_ += count;
      return piece;
    }

   private:
    static constexpr size_t kPiece = 1 << 14;
    const LeagueFile& file_;
    StopCheck& check_;
    size_t next_ = 0;
  };
  class Into : public PairSink {
   public:
    explicit Into(Pairer& pairer) : pairer_(pairer) {}
    void Pair(size_t oldIndex, const uint8_t*, size_t newIndex, const uint8_t*) override {
      if (oldIndex != kNoRecord && newIndex != kNoRecord) pairer_.Pair(oldIndex, newIndex);
    }

   private:
    Pairer& pairer_;
  };

  const uint8_t* Old(size_t i) const { return old_.record(i); }
  const uint8_t* New(size_t j) const { return new_.record(j); }
  bool OldPlayer(size_t i) const { return !IsEmptyRecord(kind_, Old(i)); }
  bool NewPlayer(size_t j) const { return !IsEmptyRecord(kind_, New(j)); }
  void Pair(size_t i, size_t j, bool moved = false) {
    newOf_[i] = j;
    oldOf_[j] = i;
    moved_[i] = moved;
  }

  // Slots keep their places; players move between them.
  void PairRoster() {
    const size_t common = std::min(n_, m_);
    for (size_t i = 0; i < common; ++i) {
      check_.Step();
      if (SamePlayerAtPlace(kind_, Old(i), New(i))) Pair(i, i);
    }
    PairNamesFoundOnce();
    for (size_t i = 0; i < common; ++i) {
      if (newOf_[i] == kNoRecord && oldOf_[i] == kNoRecord) Pair(i, i);
    }
    PairLeftOver({0, n_}, {0, m_}, true);
  }

  // A name that each file holds once, on players left unpaired in both: the same player,
  // wherever he is now.
  void PairNamesFoundOnce() {
    struct Seen {
      size_t oldCount = 0, oldIndex = 0, newCount = 0, newIndex = 0;
    };
    std::unordered_map<std::string_view, Seen> seen;
    bool newLeft = false;
    for (size_t j = 0; j < m_ && !newLeft; ++j) newLeft = oldOf_[j] == kNoRecord && NewPlayer(j);
    if (!newLeft) return;
    for (size_t i = 0; i < n_; ++i) {
      check_.Step();
      if (newOf_[i] == kNoRecord && OldPlayer(i)) seen.try_emplace(StoredName(kind_, Old(i)));
    }
    if (seen.empty()) return;
    // Counted in the whole of each file: a name that two players share tells neither apart.
    for (size_t i = 0; i < n_; ++i) {
      check_.Step();
      if (!OldPlayer(i)) continue;
      const auto found = seen.find(StoredName(kind_, Old(i)));
      if (found != seen.end()) ++found->second.oldCount, found->second.oldIndex = i;
    }
    for (size_t j = 0; j < m_; ++j) {
      check_.Step();
      if (!NewPlayer(j)) continue;
      const auto found = seen.find(StoredName(kind_, New(j)));
      if (found != seen.end()) ++found->second.newCount, found->second.newIndex = j;
    }
    for (size_t i = 0; i < n_; ++i) {
      if (newOf_[i] != kNoRecord || !OldPlayer(i)) continue;
      const Seen& s = seen.at(StoredName(kind_, Old(i)));
      if (s.oldCount == 1 && s.newCount == 1 && oldOf_[s.newIndex] == kNoRecord) Pair(i, s.newIndex, true);
    }
  }

  // What is left unpaired in two ranges, in order: empty records with empty ones, and players
  // with players; in a roster (`places`), an empty slot left over with a player's too.
  void PairLeftOver(Range olds, Range news, bool places) {
    std::vector<size_t> oldEmpty, oldPlayers, newEmpty, newPlayers;
    for (size_t i = olds.begin; i < olds.end; ++i) {
      if (newOf_[i] == kNoRecord) (OldPlayer(i) ? oldPlayers : oldEmpty).push_back(i);
    }
    for (size_t j = news.begin; j < news.end; ++j) {
      if (oldOf_[j] == kNoRecord) (NewPlayer(j) ? newPlayers : newEmpty).push_back(j);
    }
    const auto pairInOrder = [&](const std::vector<size_t>& a, size_t fromA, const std::vector<size_t>& b,
                                 size_t fromB) {
      size_t k = 0;
      for (; fromA + k < a.size() && fromB + k < b.size(); ++k) Pair(a[fromA + k], b[fromB + k]);
      return k;
    };
    const size_t empties = pairInOrder(oldEmpty, 0, newEmpty, 0);
    if (places) {
      pairInOrder(oldEmpty, empties, newPlayers, 0);
      pairInOrder(oldPlayers, 0, newEmpty, empties);
    } else {
      pairInOrder(oldPlayers, 0, newPlayers, 0);
    }
  }

  // Records keep their order, lose some from anywhere and gain some at the end.
  void PairDatabase() {
    size_t head = 0;
    while (head < n_ && head < m_ && SamePlayerAtPlace(kind_, Old(head), New(head))) {
      check_.Step();
      Pair(head, head);
      ++head;
    }
    Anchor({head, n_}, {head, m_}, 0);
    PairNamesFoundOnce();
    // Between two pairs that keep the order, what is left pairs in order.
    Range olds{0, 0}, news{0, 0};
    for (size_t i = 0; i <= n_; ++i) {
      if (i < n_ && (newOf_[i] == kNoRecord || moved_[i])) continue;
      olds.end = i;
      news.end = i < n_ ? newOf_[i] : m_;
      PairLeftOver(olds, news, false);
      olds.begin = i + 1;
      news.begin = news.end + 1;
    }
  }

  // What identifies a database player at one level of the search: all the bytes of his
  // record, then his stored name.
  std::string_view Key(const LeagueFile& file, size_t index, int level) const {
    if (level == 0) return {reinterpret_cast<const char*>(file.record(index)), size_};
    return StoredName(kind_, file.record(index));
  }

  struct Candidate {
    size_t oldIndex;
    size_t newIndex;
    std::string_view key;
    size_t occurrence;  // of the key in each range: the first with the first, the second with the second
    bool operator<(const Candidate& other) const {
      return key != other.key ? key < other.key : occurrence < other.occurrence;
    }
  };

  // Pairs the players of two ranges whose key is the same, as many as keep both files' order;
  // the gaps between them are searched again at the next level.
  void Anchor(Range olds, Range news, int level) {
    if (level == 2 || olds.size() == 0 || news.size() == 0) return;
    struct Occurrences {
      size_t last;     // the old range's last record of the key
      size_t next;     // the next one to pair with the new range's next record of the key
      size_t seen = 0;  // how many of the new range's records had the key
    };
    std::unordered_map<std::string_view, Occurrences> keys;
    keys.reserve(olds.size());
    std::vector<size_t> following(olds.size(), kNoRecord);  // the old range's next record of the same key
    for (size_t i = olds.begin; i < olds.end; ++i) {
      check_.Step();
      if (!OldPlayer(i)) continue;
      const auto [at, made] = keys.try_emplace(Key(old_, i, level), Occurrences{i, i});
      if (!made) following[at->second.last - olds.begin] = i, at->second.last = i;
    }
    std::vector<Candidate> candidates;  // in the new range's order
    for (size_t j = news.begin; j < news.end; ++j) {
      check_.Step();
      if (!NewPlayer(j)) continue;
      const std::string_view key = Key(new_, j, level);
      const auto found = keys.find(key);
      if (found == keys.end() || found->second.next == kNoRecord) continue;
      Occurrences& o = found->second;
      candidates.push_back({o.next, j, found->first, o.seen++});
      o.next = following[o.next - olds.begin];
    }
    Range restOld{olds.begin, olds.begin};
    Range restNew{news.begin, news.begin};
    for (const Candidate& c : LongestChain(candidates)) {
      restOld.end = c.oldIndex;
      restNew.end = c.newIndex;
      Anchor(restOld, restNew, level + 1);
      Pair(c.oldIndex, c.newIndex);
      restOld.begin = c.oldIndex + 1;
      restNew.begin = c.newIndex + 1;
    }
    restOld.end = olds.end;
    restNew.end = news.end;
    Anchor(restOld, restNew, level + 1);
  }

  // The longest run of candidates that keeps the order of both files, in that order. Where
  // several are as long, each place of the run takes the candidate of the smallest key among
  // those that can stand there: the same run whichever file is the old one.
  std::vector<Candidate> LongestChain(const std::vector<Candidate>& candidates) {
    // rank: the length of the longest run that ends at the candidate (patience sorting).
    std::vector<size_t> rank(candidates.size());
    std::vector<size_t> tails;  // the smallest old index that ends a run of each length
    for (size_t c = 0; c < candidates.size(); ++c) {
      check_.Step();
      const auto at = std::lower_bound(tails.begin(), tails.end(), candidates[c].oldIndex);
      rank[c] = static_cast<size_t>(at - tails.begin()) + 1;
      if (at == tails.end()) tails.push_back(candidates[c].oldIndex);
      else *at = candidates[c].oldIndex;
    }
    std::vector<std::vector<size_t>> ofRank(tails.size() + 1);
    for (size_t c = 0; c < candidates.size(); ++c) ofRank[rank[c]].push_back(c);
    std::vector<Candidate> chain;
    for (size_t r = tails.size(); r >= 1; --r) {
      const Candidate* best = nullptr;
      for (const size_t c : ofRank[r]) {
        check_.Step();
        const Candidate& candidate = candidates[c];
        if (!chain.empty() && (candidate.oldIndex >= chain.back().oldIndex || candidate.newIndex >= chain.back().newIndex))
          continue;
        if (best == nullptr || candidate < *best) best = &candidate;
      }
      chain.push_back(*best);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
  }

  // A database's pairs in the order of both files: along the new file, each record the old
  // file lost just before the next record that kept its order; one that moved, or that pairs
  // across others (a player left over with one beyond empty records), where it is now.
  std::vector<Pairing> InOrder() const {
    std::vector<Pairing> pairs;
    pairs.reserve(std::max(n_, m_));
    size_t i = 0;  // the old records before it are told
    const auto lostUntil = [&](size_t end) {
      for (; i < end; ++i) {
        if (newOf_[i] == kNoRecord) pairs.push_back({i, kNoRecord});
      }
    };
    for (size_t j = 0; j < m_; ++j) {
      const size_t o = oldOf_[j];
      if (o == kNoRecord) {
        pairs.push_back({kNoRecord, j});
      } else if (moved_[o] || o < i) {
        pairs.push_back({o, j, moved_[o]});
      } else {
        lostUntil(o);
        pairs.push_back({o, j});
        i = o + 1;
      }
    }
    lostUntil(n_);
    return pairs;
  }

  // A roster's or a team file's pairs by the place each is shown at: where the record is now,
  // or where it was when it was removed.
  std::vector<Pairing> ByPlace() const {
    std::vector<Pairing> pairs;
    pairs.reserve(std::max(n_, m_));
    for (size_t j = 0; j < m_; ++j) {
      const size_t o = oldOf_[j];
      pairs.push_back({o, j, o != kNoRecord && moved_[o]});
    }
    for (size_t i = 0; i < n_; ++i) {
      if (newOf_[i] == kNoRecord) pairs.push_back({i, kNoRecord});
    }
    // A removal goes first of the records shown at its place. Only a pair of two places can be
    // shown at either: at the old one when the record was removed.
    std::vector<std::pair<size_t, size_t>> places;  // (place * 2 + not removed, index into pairs)
    places.reserve(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
      const Pairing& p = pairs[k];
      bool removed = p.newIndex == kNoRecord;
      if (!removed && p.oldIndex != kNoRecord && p.oldIndex != p.newIndex)
        removed = ChangeOf(kind_, Old(p.oldIndex), New(p.newIndex)) == Change::Removed;
      places.emplace_back(removed ? p.oldIndex * 2 : p.newIndex * 2 + 1, k);
    }
    // Where every record keeps its place they are in order already.
    if (std::is_sorted(places.begin(), places.end())) return pairs;
    std::sort(places.begin(), places.end());
    std::vector<Pairing> sorted;
    sorted.reserve(pairs.size());
    for (const auto& place : places) sorted.push_back(pairs[place.second]);
    return sorted;
  }

  const LeagueFile& old_;
  const LeagueFile& new_;
  RecordKind kind_;
  size_t size_;
  size_t n_, m_;
  StopCheck check_;
  std::vector<size_t> newOf_;  // by old record: its partner in the new file
  std::vector<size_t> oldOf_;  // by new record
  std::vector<bool> moved_;    // by old record
};

}  // namespace

bool PairInOnePass(RecordKind kind, size_t oldCount, size_t newCount, RecordSource& oldRecords,
                   RecordSource& newRecords, PairSink& sink) {
  Cursor olds(oldRecords, kind), news(newRecords, kind);
  if (kind != RecordKind::Database) return PairPlacesInOnePass(kind, olds, news, sink);
  if (oldCount == newCount) return PairInPlace(kind, olds, news, sink);
  return oldCount > newCount ? PairLeavingOut(kind, olds, news, OrientedSink(sink, true))
                             : PairLeavingOut(kind, news, olds, OrientedSink(sink, false));
}

std::vector<Pairing> PairRecords(const LeagueFile& oldFile, const LeagueFile& newFile, const StopRequested& stop) {
  return Pairer(oldFile, newFile, stop).Pairs();
}

}  // namespace qvr::examine
