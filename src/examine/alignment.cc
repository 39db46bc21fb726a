#include "examine/alignment.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace qvr::examine {

namespace {

struct Range {
  size_t begin;
  size_t end;
  size_t size() const { return end - begin; }
};

void PairByPosition(Range olds, Range news, std::vector<Pairing>& out) {
  const size_t common = std::min(olds.size(), news.size());
  for (size_t i = 0; i < common; ++i) out.push_back({olds.begin + i, news.begin + i});
  for (size_t i = olds.begin + common; i < olds.end; ++i) out.push_back({i, kNoRecord});
  for (size_t j = news.begin + common; j < news.end; ++j) out.push_back({kNoRecord, j});
}

// What identifies a database record at one level of the pairing: all of its bytes, then the
// player's stored name. Empty records have no name to go by.
using Key = std::string_view (*)(const LeagueFile& file, size_t index);

std::string_view WholeRecord(const LeagueFile& file, size_t index) {
  return {reinterpret_cast<const char*>(file.record(index)), file.recordSize()};
}

std::string_view StoredName(const LeagueFile& file, size_t index) {
  const Field& name = LayoutOf(file.kind).fields[1];  // after UsedFlag
  const std::string_view bytes = BytesOf(name, file.record(index));
  return bytes[0] == 0 ? std::string_view() : bytes;
}

constexpr Key kKeys[] = {WholeRecord, StoredName};

// The indexes of the longest run of `values` that increases (patience sorting).
std::vector<size_t> LongestIncreasing(const std::vector<size_t>& values) {
  std::vector<size_t> tails;  // index into values of the smallest tail of each run length
  std::vector<size_t> previous(values.size(), kNoRecord);
  for (size_t i = 0; i < values.size(); ++i) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                     [&](size_t tail, size_t value) { return values[tail] < value; });
    if (at != tails.begin()) previous[i] = *(at - 1);
    if (at == tails.end()) tails.push_back(i);
    else *at = i;
  }
  std::vector<size_t> run;
  for (size_t i = tails.empty() ? kNoRecord : tails.back(); i != kNoRecord; i = previous[i]) run.push_back(i);
  std::reverse(run.begin(), run.end());
  return run;
}

// Records whose key is found once in each range anchor the pairing, as many of them as keep
// both files' order; the gaps between the anchors are paired at the next level, and by
// position at the last.
void PairByKeys(const LeagueFile& oldFile, const LeagueFile& newFile, Range olds, Range news, size_t level,
                std::vector<Pairing>& out, StopCheck& check) {
  if (olds.size() == 0 || news.size() == 0 || level == std::size(kKeys)) {
    PairByPosition(olds, news, out);
    return;
  }
  const Key key = kKeys[level];
  struct Seen {
    size_t oldCount = 0, oldIndex = 0, newCount = 0, newIndex = 0;
  };
  std::unordered_map<std::string_view, Seen> seen;
  seen.reserve(olds.size() + news.size());
  for (size_t i = olds.begin; i < olds.end; ++i) {
    check.Step();
    const std::string_view k = key(oldFile, i);
    if (k.empty()) continue;
    Seen& s = seen[k];
    ++s.oldCount, s.oldIndex = i;
  }
  std::vector<size_t> anchorOld;  // old index of each candidate, in new-file order
  std::vector<size_t> anchorNew;
  for (size_t j = news.begin; j < news.end; ++j) {
    check.Step();
    const std::string_view k = key(newFile, j);
    if (k.empty()) continue;
    const auto found = seen.find(k);
    if (found == seen.end()) continue;
    ++found->second.newCount, found->second.newIndex = j;
  }
  for (size_t j = news.begin; j < news.end; ++j) {
    check.Step();
    const std::string_view k = key(newFile, j);
    if (k.empty()) continue;
    const auto found = seen.find(k);
    if (found == seen.end() || found->second.oldCount != 1 || found->second.newCount != 1) continue;
    anchorOld.push_back(found->second.oldIndex);
    anchorNew.push_back(j);
  }
  Range restOld{olds.begin, olds.begin};
  Range restNew{news.begin, news.begin};
  for (const size_t a : LongestIncreasing(anchorOld)) {
    restOld.end = anchorOld[a];
    restNew.end = anchorNew[a];
    check.Step();
    PairByKeys(oldFile, newFile, restOld, restNew, level + 1, out, check);
    out.push_back({anchorOld[a], anchorNew[a]});
    restOld = {anchorOld[a] + 1, anchorOld[a] + 1};
    restNew = {anchorNew[a] + 1, anchorNew[a] + 1};
  }
  restOld.end = olds.end;
  restNew.end = news.end;
  PairByKeys(oldFile, newFile, restOld, restNew, level + 1, out, check);
}

}  // namespace

std::vector<Pairing> PairRecords(const LeagueFile& oldFile, const LeagueFile& newFile, const StopRequested& stop) {
  StopCheck check(stop);
  std::vector<Pairing> pairs;
  pairs.reserve(std::max(oldFile.count(), newFile.count()));
  const Range olds{0, oldFile.count()};
  const Range news{0, newFile.count()};
  if (oldFile.kind != RecordKind::Database) {
    PairByPosition(olds, news, pairs);
    return pairs;
  }
  // Records the same at the start and at the end pair without a search.
  const auto same = [&](size_t i, size_t j) { return WholeRecord(oldFile, i) == WholeRecord(newFile, j); };
  size_t head = 0;
  while (head < olds.end && head < news.end && same(head, head)) ++head;
  size_t tail = 0;
  while (tail < olds.end - head && tail < news.end - head && same(olds.end - 1 - tail, news.end - 1 - tail)) ++tail;
  PairByPosition({0, head}, {0, head}, pairs);
  PairByKeys(oldFile, newFile, {head, olds.end - tail}, {head, news.end - tail}, 0, pairs, check);
  PairByPosition({olds.end - tail, olds.end}, {news.end - tail, news.end}, pairs);
  return pairs;
}

}  // namespace qvr::examine
