// The one sort every award ranking uses, and the seven orders it ranks candidates by. The
// sort is not stable, and which of two equal candidates ends first is part of the result.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "reports/award_candidate.h"

namespace qvr {

// A shell sort with repeated exchange passes. For each gap, from half the length down to 1
// (halving each time), a pass compares every element with the one `gap` places later and
// exchanges the two when the later one must precede; the pass is repeated with the same gap
// until it exchanges nothing. Equal elements are never exchanged, but they can still be
// carried past each other, so the result for ties depends on exactly these steps.
//
// The passes of one gap are not run as such, only their result is made, at a fraction of the
// cost. A pass compares only places `gap` apart, so it works on each chain of places i, i + gap,
// i + 2 gap, ... on its own, as one bubble pass along it. Repeated until nothing moves, the
// passes leave every chain sorted, and since a bubble pass exchanges only neighbours of which
// the later must precede, equal elements of a chain keep their order in it: each chain ends
// sorted stably, which is what an insertion sort along it gives, with as few moves as that
// takes. Between gaps, the chains change, and that is where equal elements pass each other.
template <class T, class MustPrecede>
void RankingSort(std::vector<T>& list, MustPrecede mustPrecede) {
  const size_t n = list.size();
  for (size_t gap = n / 2; gap >= 1; gap /= 2) {
    for (size_t i = gap; i < n; ++i) {
      if (!mustPrecede(list[i], list[i - gap])) continue;
      // Back along its chain past every element it must precede, and no further: never past
      // an equal one.
      T moving = std::move(list[i]);
      size_t j = i;
      do {
        list[j] = std::move(list[j - gap]);
        j -= gap;
      } while (j >= gap && mustPrecede(moving, list[j - gap]));
      list[j] = std::move(moving);
    }
  }
}

// The start of what RankingSort would make of `list`: the elements that `first` picks out, in
// the order it would leave them in, at the front; every one of them must precede every other
// element of the list, which are not ranked. The elements picked out move as they would in the
// whole sort, whatever the others are: each chain, sorted stably, takes its picked elements
// first, in the order a stable sort of them alone gives, in its first places. So only they are
// followed, a gap at a time, and ranking a few of a long list costs little.
template <class T, class First, class MustPrecede>
std::vector<T> RankingSortFirst(const std::vector<T>& list, First first, MustPrecede mustPrecede) {
  struct Placed {
    size_t place;
    T item;
  };
  std::vector<Placed> picked;  // in the order of their places
  for (size_t k = 0; k < list.size(); ++k) {
    if (first(list[k])) picked.push_back({k, list[k]});
  }
  for (size_t gap = list.size() / 2; gap >= 1; gap /= 2) {
    // By chain, each in the order of its places.
    std::stable_sort(picked.begin(), picked.end(),
                     [gap](const Placed& a, const Placed& b) { return a.place % gap < b.place % gap; });
    for (auto chain = picked.begin(); chain != picked.end();) {
      const size_t start = chain->place % gap;
      auto end = chain;
      while (end != picked.end() && end->place % gap == start) ++end;
      std::stable_sort(chain, end, [&](const Placed& a, const Placed& b) { return mustPrecede(a.item, b.item); });
      for (auto it = chain; it != end; ++it) it->place = start + static_cast<size_t>(it - chain) * gap;
      chain = end;
    }
    std::sort(picked.begin(), picked.end(), [](const Placed& a, const Placed& b) { return a.place < b.place; });
  }
  std::vector<T> ranked;
  ranked.reserve(picked.size());
  for (Placed& placed : picked) ranked.push_back(std::move(placed.item));
  return ranked;
}

// A list being ranked: positions of candidates in a table, in the list's present order. The
// sort moves the positions and leaves the table in place, which gives the same order as
// moving the candidates themselves, at a fraction of the cost.
using Ranking = std::vector<uint32_t>;

// The positions 0 .. count - 1, in table order.
Ranking TableOrder(size_t count);

// The keys of the goalie orders. Both are 0 for a goalie without games, and also where the
// quotient has no value: no shots faced, or no minutes played.
double SavePercentage(const TAwardCandidate& c);
double GoalsAgainstAverage(const TAwardCandidate& c);

// The seven orders, each sorting `list` of candidates of `table`.
void SortByGoals(const std::vector<TAwardCandidate>& table, Ranking& list);       // most goals first
void SortByPoints(const std::vector<TAwardCandidate>& table, Ranking& list);      // most goals + assists first
void SortByAwardScore(const std::vector<TAwardCandidate>& table, Ranking& list);  // highest score first
void SortBySavePct(const std::vector<TAwardCandidate>& table, Ranking& list);     // highest first
void SortByGaa(const std::vector<TAwardCandidate>& table, Ranking& list);         // lowest first
void SortByShutouts(const std::vector<TAwardCandidate>& table, Ranking& list);    // most first
void SortByRankSum(const std::vector<TAwardCandidate>& table, Ranking& list);     // lowest first

// The start of the ranking that SortByAwardScore, or SortByPoints, would make of `list`: the
// candidates whose key is at least `least`, in their order there; the rest, which come after
// them, are left out.
Ranking FirstByAwardScore(const std::vector<TAwardCandidate>& table, const Ranking& list, int least);
Ranking FirstByPoints(const std::vector<TAwardCandidate>& table, const Ranking& list, int least);

// The keys of those orders.
inline int AwardScoreOf(const TAwardCandidate& c) { return c.AwardScore; }
inline int PointsOf(const TAwardCandidate& c) { return int{c.Goals} + int{c.Assists}; }

}  // namespace qvr
