/*
 * Turns a list of table positions into an award ranking: each order supplies a key, the keys are
 * paired with their positions, and RankingSort or RankingSortFirst orders the pairs by key alone.
 * The table is only read. The order in which a list arrives can decide how ties end, so sorting by
 * one key and then by another need not give the same result as sorting from TableOrder.
 */
#include "reports/ranking.h"

#include <functional>

namespace qvr {

namespace {

using Table = std::vector<TAwardCandidate>;

// Sorts `list` by the key of each candidate, taken once, under `mustPrecede` on the keys.
template <class KeyOf, class MustPrecede>
void SortByKey(const Table& table, Ranking& list, KeyOf keyOf, MustPrecede mustPrecede) {
  using Key = decltype(keyOf(table.front()));
  // The key's type is deduced from table.front() without calling it, so an empty table does no
  // harm here.
  struct Entry {
    Key key;
    uint32_t position;
  };
  // Keys 10, 30, 20 at positions 0, 1, 2 become pairs that sort to 30, 20, 10, and the list is
  // overwritten with 1, 2, 0.
  std::vector<Entry> entries;
  entries.reserve(list.size());
  for (const uint32_t position : list) entries.push_back({keyOf(table[position]), position});
  RankingSort(entries, [&](const Entry& a, const Entry& b) { return mustPrecede(a.key, b.key); });
  for (size_t k = 0; k < list.size(); ++k) list[k] = entries[k].position;
}

// The candidates of `list` whose key is at least `least`, where SortHighestFirst would rank them.
template <class KeyOf>
Ranking FirstHighest(const Table& table, const Ranking& list, KeyOf keyOf, int least) {
  struct Entry {
    int key;
    uint32_t position;
  };
  std::vector<Entry> entries;
  entries.reserve(list.size());
  for (const uint32_t position : list) entries.push_back({keyOf(table[position]), position});
  // The whole list is handed over, not just the entries that reach `least`, because the gaps start
  // from its full length. With keys 5, 5, 9, 1 and a least of 5 the result is positions 2, 1, 0,
  // as in the whole sort; the three entries alone would give 2, 0, 1.
  const std::vector<Entry> first = RankingSortFirst(
      entries, [least](const Entry& e) { return e.key >= least; },
      [](const Entry& a, const Entry& b) { return a.key > b.key; });
  Ranking ranked;
  ranked.reserve(first.size());
  for (const Entry& e : first) ranked.push_back(e.position);
  return ranked;
}

template <class KeyOf>
void SortHighestFirst(const Table& table, Ranking& list, KeyOf keyOf) {
  SortByKey(table, list, keyOf, std::greater<>());
}

template <class KeyOf>
void SortLowestFirst(const Table& table, Ranking& list, KeyOf keyOf) {
  SortByKey(table, list, keyOf, std::less<>());
}

}  // namespace

Ranking TableOrder(size_t count) {
  Ranking list(count);
  for (size_t k = 0; k < count; ++k) list[k] = static_cast<uint32_t>(k);
  return list;
}

// The quotients are formed in extended precision and kept as doubles, and the sorts compare
// the doubles.
double SavePercentage(const TAwardCandidate& c) {
  if (c.GamesPlayed == 0 || c.Shots == 0) return 0;
  // With 30 shots and 3 goals against, 27 / 30 gives 0.9.
  return static_cast<double>(static_cast<long double>(c.Shots - c.GoalsAgainst) / static_cast<long double>(c.Shots));
}

double GoalsAgainstAverage(const TAwardCandidate& c) {
  if (c.GamesPlayed == 0 || c.GoalieMinutes == 0) return 0;
  // Minutes are turned into hours first: 5 goals in 120 minutes give 5 / 2 = 2.5.
  return static_cast<double>(static_cast<long double>(c.GoalsAgainst) /
                             (static_cast<long double>(c.GoalieMinutes) / 60.0L));
}

void SortByGoals(const Table& table, Ranking& list) {
  SortHighestFirst(table, list, [](const TAwardCandidate& c) { return int{c.Goals}; });
}

// The keys as lambdas, which the sorts inline, where a pointer to the function would be called.
constexpr auto kPoints = [](const TAwardCandidate& c) { return PointsOf(c); };
constexpr auto kAwardScore = [](const TAwardCandidate& c) { return AwardScoreOf(c); };

void SortByPoints(const Table& table, Ranking& list) { SortHighestFirst(table, list, kPoints); }

void SortByAwardScore(const Table& table, Ranking& list) { SortHighestFirst(table, list, kAwardScore); }

// The key must stay the one SortByAwardScore uses, or this start would no longer match the whole
// ranking.
Ranking FirstByAwardScore(const Table& table, const Ranking& list, int least) {
  return FirstHighest(table, list, kAwardScore, least);
}

Ranking FirstByPoints(const Table& table, const Ranking& list, int least) {
  return FirstHighest(table, list, kPoints, least);
}

void SortBySavePct(const Table& table, Ranking& list) { SortHighestFirst(table, list, SavePercentage); }

// The 0 that stands in for a missing average is a key like the others here, so it ranks ahead of
// every positive average.
void SortByGaa(const Table& table, Ranking& list) { SortLowestFirst(table, list, GoalsAgainstAverage); }

void SortByShutouts(const Table& table, Ranking& list) {
  SortHighestFirst(table, list, [](const TAwardCandidate& c) { return int{c.Shutouts}; });
}

// RankSum must be filled in before the call: places 1, 3 and 2 add up to 6, which ranks ahead of
// 7.
void SortByRankSum(const Table& table, Ranking& list) {
  SortLowestFirst(table, list, [](const TAwardCandidate& c) { return c.RankSum; });
}

}  // namespace qvr
