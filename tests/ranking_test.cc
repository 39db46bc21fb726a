// The ranking sort and its seven orders: the exact order it leaves equal keys in, and the
// keys of the goalie orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "data/records.h"
#include "reports/ranking.h"

namespace qvr {
namespace {

struct Item {
  int key;
  char id;
};

std::string Ids(const std::vector<Item>& items) {
  std::string ids;
  for (const Item& item : items) ids += item.id;
  return ids;
}

std::vector<Item> Items(const std::vector<int>& keys) {
  std::vector<Item> items;
  for (size_t k = 0; k < keys.size(); ++k) items.push_back({keys[k], static_cast<char>('a' + k)});
  return items;
}

void SortHighestFirst(std::vector<Item>& items) {
  RankingSort(items, [](const Item& a, const Item& b) { return a.key > b.key; });
}

// Worked by hand, step by step, from the sort's procedure.
TEST(RankingSort, LeavesEqualKeysWhereItsPassesPutThem) {
  const struct {
    std::vector<int> keys;
    std::string want;
  } cases[] = {
      {{}, ""},
      {{7}, "a"},
      {{1, 2}, "ba"},
      {{2, 2}, "ab"},
      // gap 2 moves c over a and past b; the gap 1 passes never exchange b and c again.
      {{1, 2, 2, 1}, "cbad"},
      // gap 2 swaps a and c, then the gap 1 passes bubble the rest.
      {{5, 7, 7, 1}, "cbad"},
      // a reversed list: gap 2 exchanges twice, gap 1 twice more over two passes.
      {{1, 2, 3, 4}, "dcba"},
      // five elements, gaps 2 and 1: c jumps over a and lands ahead of b.
      {{1, 3, 3, 0, 0}, "cbade"},
      {{3, 1, 3, 2, 3}, "acedb"},
  };
  for (const auto& c : cases) {
    auto items = Items(c.keys);
    SortHighestFirst(items);
    EXPECT_EQ(Ids(items), c.want) << testing::PrintToString(c.keys);
  }
}

// The procedure restated one step at a time with the 1-based numbering of its description.
template <class T>
std::vector<T> Restated(const std::vector<T>& list) {
  std::vector<T> a(list.size() + 1);
  for (size_t k = 0; k < list.size(); ++k) a[k + 1] = list[k];
  const int n = static_cast<int>(list.size());
  int gap = n / 2;
  while (gap >= 1) {
    bool exchanged = false;
    for (int i = 1; i <= n - gap; ++i) {
      if (a[i + gap].key > a[i].key) {
        std::swap(a[i], a[i + gap]);
        exchanged = true;
      }
    }
    if (!exchanged) gap = gap / 2;
  }
  return std::vector<T>(a.begin() + 1, a.end());
}

TEST(RankingSort, AgreesWithTheProcedureOnManyListsWithTies) {
  std::mt19937 random(20260101);
  for (int round = 0; round < 500; ++round) {
    const size_t n = random() % 60;
    std::vector<int> keys(n);
    for (int& key : keys) key = static_cast<int>(random() % 6);
    std::vector<Item> items;
    for (size_t k = 0; k < n; ++k) items.push_back({keys[k], static_cast<char>(k)});
    auto sorted = items;
    SortHighestFirst(sorted);
    const auto restated = Restated(items);
    ASSERT_EQ(Ids(sorted), Ids(restated)) << testing::PrintToString(keys);
    for (size_t k = 1; k < sorted.size(); ++k) ASSERT_GE(sorted[k - 1].key, sorted[k].key);
  }
}

// Long lists take many gaps and long chains; ties are few, many, or everywhere, and the list
// comes shuffled, in order or against it.
TEST(RankingSort, AgreesWithTheProcedureOnLongLists) {
  struct Placed {
    int key;
    int place;  // in the list before the sort: tells equal keys apart
  };
  std::mt19937 random(20260102);
  for (const int distinctKeys : {2, 12, 1000000}) {
    for (int round = 0; round < 6; ++round) {
      const size_t n = 1000 + random() % 2000;
      std::vector<int> keys(n);
      for (int& key : keys) key = static_cast<int>(random() % distinctKeys);
      if (round == 1) std::sort(keys.begin(), keys.end());
      if (round == 2) std::sort(keys.rbegin(), keys.rend());
      std::vector<Placed> items;
      for (size_t k = 0; k < n; ++k) items.push_back({keys[k], static_cast<int>(k)});
      auto sorted = items;
      RankingSort(sorted, [](const Placed& a, const Placed& b) { return a.key > b.key; });
      const auto restated = Restated(items);
      for (size_t k = 0; k < n; ++k) {
        ASSERT_EQ(sorted[k].key, restated[k].key) << "n " << n << ", place " << k;
        ASSERT_EQ(sorted[k].place, restated[k].place) << "n " << n << ", place " << k;
      }
    }
  }
}

// The start that only the picked elements make is the start of the whole sort, with every
// tie where the whole sort leaves it.
TEST(RankingSortFirst, IsTheStartOfTheWholeSort) {
  struct Placed {
    int key;
    int place;
  };
  std::mt19937 random(20260103);
  for (int round = 0; round < 200; ++round) {
    const size_t n = round < 100 ? random() % 40 : 500 + random() % 2500;
    const int distinctKeys = 1 + static_cast<int>(random() % 30);
    std::vector<Placed> items;
    for (size_t k = 0; k < n; ++k) items.push_back({static_cast<int>(random() % distinctKeys), static_cast<int>(k)});
    const auto highestFirst = [](const Placed& a, const Placed& b) { return a.key > b.key; };
    auto whole = items;
    RankingSort(whole, highestFirst);
    for (const int least : {0, distinctKeys / 2, distinctKeys - 1, distinctKeys}) {
      const auto first =
          RankingSortFirst(items, [least](const Placed& p) { return p.key >= least; }, highestFirst);
      const size_t picked = static_cast<size_t>(
          std::count_if(items.begin(), items.end(), [least](const Placed& p) { return p.key >= least; }));
      ASSERT_EQ(first.size(), picked);
      for (size_t k = 0; k < first.size(); ++k) {
        ASSERT_EQ(first[k].place, whole[k].place) << "n " << n << ", least " << least << ", place " << k;
      }
    }
  }
}

TAwardCandidate Candidate(const std::string& name) {
  TAwardCandidate c;
  std::memcpy(c.Name, name.data(), std::min(name.size(), sizeof c.Name));
  return c;
}

std::string Names(const std::vector<TAwardCandidate>& table, const Ranking& list) {
  std::string names;
  for (const uint32_t position : list) names += std::string(table[position].Name, 1);
  return names;
}

// Two candidates: the order sorts them one way round and keeps them the other way round.
TEST(RankingOrders, EachRanksByItsKeyInItsDirection) {
  using Sort = void (*)(const std::vector<TAwardCandidate>&, Ranking&);
  using Set = void (*)(TAwardCandidate&, int);
  const struct {
    const char* order;
    Sort sort;
    Set set;
    int ahead;   // the key that must come first
    int behind;  // the key that must come after it
  } cases[] = {
      {"goals", SortByGoals, [](TAwardCandidate& c, int v) { c.Goals = static_cast<uint8_t>(v); }, 255, 254},
      {"points", SortByPoints,
       [](TAwardCandidate& c, int v) {  // goals and assists add up beyond one byte
         c.Goals = static_cast<uint8_t>(v > 255 ? 255 : v);
         c.Assists = static_cast<uint8_t>(v > 255 ? v - 255 : 0);
       },
       300, 255},
      {"award score", SortByAwardScore, [](TAwardCandidate& c, int v) { c.AwardScore = static_cast<int16_t>(v); }, 3,
       -5},
      {"shutouts", SortByShutouts, [](TAwardCandidate& c, int v) { c.Shutouts = static_cast<uint8_t>(v); }, 200, 7},
      {"rank sum", SortByRankSum, [](TAwardCandidate& c, int v) { c.RankSum = v; }, 3, 40000},
      {"save percentage", SortBySavePct,
       [](TAwardCandidate& c, int v) {  // v goals against on 100 shots
         c.GamesPlayed = 1;
         c.Shots = 100;
         c.GoalsAgainst = static_cast<int16_t>(v);
       },
       5, 6},
      {"goals-against average", SortByGaa,
       [](TAwardCandidate& c, int v) {  // v goals against in 60 minutes
         c.GamesPlayed = 1;
         c.GoalieMinutes = 60;
         c.GoalsAgainst = static_cast<int16_t>(v);
       },
       2, 3},
  };
  for (const auto& c : cases) {
    std::vector<TAwardCandidate> table = {Candidate("x"), Candidate("y")};
    c.set(table[0], c.behind);
    c.set(table[1], c.ahead);
    Ranking list = TableOrder(2);
    c.sort(table, list);
    EXPECT_EQ(Names(table, list), "yx") << c.order;
    std::swap(table[0], table[1]);
    list = TableOrder(2);
    c.sort(table, list);
    EXPECT_EQ(Names(table, list), "yx") << c.order;
  }
}

TEST(RankingOrders, SortsTheListItIsGivenAndNotTheTable) {
  std::vector<TAwardCandidate> table = {Candidate("a"), Candidate("b"), Candidate("c")};
  table[0].Goals = 1;
  table[1].Goals = 9;
  table[2].Goals = 5;
  Ranking list = {0, 2};  // b is not in the list
  SortByGoals(table, list);
  EXPECT_EQ(Names(table, list), "ca");
}

TEST(GoalieKeys, ZeroWithoutGamesAndWhereTheQuotientHasNoValue) {
  const struct {
    int games, shots, goalsAgainst, minutes;
    double savePct, average;
  } cases[] = {
      {40, 1000, 100, 2400, 0.9, 2.5},
      {40, 200, 20, 120, 0.9, 10.0},
      {0, 1000, 100, 2400, 0, 0},    // no games: both 0
      {12, 0, 30, 700, 0, 30 / (700 / 60.0)},  // no shots faced: no save percentage
      {12, 300, 30, 0, 0.9, 0},      // no minutes: no average
      {12, 0, 0, 0, 0, 0},
      {5, -100, 10, -60, 1.1, -10},  // negative stored values are taken as they are
  };
  for (const auto& c : cases) {
    TAwardCandidate g = Candidate("g");
    g.Position = kGoalie;
    g.GamesPlayed = static_cast<uint8_t>(c.games);
    g.Shots = static_cast<int16_t>(c.shots);
    g.GoalsAgainst = static_cast<int16_t>(c.goalsAgainst);
    g.GoalieMinutes = static_cast<int16_t>(c.minutes);
    EXPECT_DOUBLE_EQ(SavePercentage(g), c.savePct) << c.games << " " << c.shots;
    EXPECT_DOUBLE_EQ(GoalsAgainstAverage(g), c.average) << c.games << " " << c.minutes;
  }
}

}  // namespace
}  // namespace qvr
