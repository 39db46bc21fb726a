/*
 * Turns a season's roster into ranked tables of skaters and goalies. Each table is described by an
 * Order, which pairs a key to rank by with the text to show, and Rank applies it to a list of
 * players already narrowed to one group. Goalies pass through GoalieThresholdOf first, and their
 * two averages are computed from a TAwardCandidate filled from the roster record. A missing
 * average is an empty optional throughout: it keeps the player out of the ranking and becomes a
 * dash where it is shown as text.
 */
#include "site/leaders.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>

#include "data/text.h"
#include "reports/award_candidate.h"
#include "reports/ranking.h"
#include "site/html.h"

namespace qvr::site {

namespace {

// Every filled slot of the teams' blocks, in roster order.
std::vector<PlayerRef> Players(const SiteSeason& league) {
  std::vector<PlayerRef> players;
  for (size_t t = 0; t < league.teams.size(); ++t) {
    for (size_t s = 0; s < league.teams[t].slots; ++s) {
      if (!IsEmpty(league.At({t, s}))) players.push_back({t, s});
    }
  }
  return players;
}

bool IsGoalie(const TRosPlayer& p) { return p.Position == kGoalie; }

// The key a table ranks by; nothing for a player the table leaves out.
using KeyOf = std::function<std::optional<long double>(const TRosPlayer&)>;
using FigureOf = std::function<std::string(const TRosPlayer&)>;

// What sets one table apart from another. The key decides order and ties, while figure only makes
// the text, so two goalies may both read 2.35 and still hold different places.
struct Order {
  std::string title;
  std::string heading;
  std::string nobody;
  KeyOf key;
  FigureOf figure;
  bool lowestFirst = false;
  bool zeroIsNone = false;
};

// Expects players in roster order, because the stable sort settles equal keys by the order they
// come in.
LeaderTable Rank(const SiteSeason& league, const std::vector<PlayerRef>& players, const Order& order) {
  struct Entry {
    long double key;
    PlayerRef player;
  };
  std::vector<Entry> entries;
  for (const PlayerRef& p : players) {
    // A player without a key is dropped here, so he neither takes a place nor counts among the
    // tied.
    if (const auto key = order.key(league.At(p))) entries.push_back({*key, p});
  }
  // Strict in both directions, as the sorting algorithms require: equal keys are better neither
  // way, which is what marks them as tied.
  const auto better = [&](const Entry& a, const Entry& b) { return order.lowestFirst ? a.key < b.key : a.key > b.key; };
  // Only the rows shown and those tied with the last of them are ordered: those as good as the
  // last row's figure, in roster order, as a stable sort of all would have them.
  if (entries.size() > kLeaderRows) {
    // A copy, because nth_element shuffles its range and entries must keep roster order for the
    // stable sort.
    std::vector<Entry> best = entries;
    std::nth_element(best.begin(), best.begin() + (kLeaderRows - 1), best.end(), better);
    // The tenth best entry. Whatever it beats cannot be shown or tie with a shown row: with 12
    // keys whose tenth best is 20, an 18 goes, while a second 20 beyond the tenth row stays to be
    // counted.
    const Entry last = best[kLeaderRows - 1];
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return better(last, e); }),
                  entries.end());
  }
  std::stable_sort(entries.begin(), entries.end(), better);
  LeaderTable table{order.title, order.heading, order.nobody, {}, 0, order.zeroIsNone};
  for (size_t i = 0; i < entries.size(); ++i) {
    // After sorting, equal keys stand side by side, so looking at the previous entry is enough to
    // find a tie.
    const bool tiesPrevious = i > 0 && entries[i].key == entries[i - 1].key;
    if (i >= kLeaderRows) {
      if (!tiesPrevious) break;
      ++table.moreTied;
      continue;
    }
    // A tie takes over the place before it, and the next player's place counts everyone ahead of
    // him: keys 40, 38, 38, 35 get places 1, 2, 2, 4.
    const size_t place = tiesPrevious ? table.leaders.back().place : i + 1;
    table.leaders.push_back({entries[i].player, place, order.figure(league.At(entries[i].player))});
  }
  // Only a tie that runs on from the last row shown counts; the loop stops at the first
  // player after it.
  return table;
}

constexpr const char* kNoSkater = "The league has no skaters.";
constexpr const char* kNoGoalie = "The league has no goalies.";

// Never empty, so a count table ranks every player it is given, those with 0 included;
// LeaderTable::Leads sorts those out when the table is shown.
std::optional<long double> Count(int64_t value) { return static_cast<long double>(value); }

// Both lambdas hold their own copy of value, so the Order can outlive this call. With showSign a 3
// reads +3, and zeroIsNone is turned off.
Order CountOrder(std::string title, std::string heading, std::string nobody,
                 std::function<int64_t(const TRosPlayer&)> value, bool showSign = false) {
  // A signed figure's 0 is a figure like another; a count's is none of it.
  return {std::move(title), std::move(heading), std::move(nobody), [value](const TRosPlayer& p) { return Count(value(p)); },
          [value, showSign](const TRosPlayer& p) { return showSign ? SignedText(value(p)) : NumberText(value(p)); },
          false, !showSign};
}

}  // namespace

// Sets just the fields the two averages and their guards read, so the result is no full candidate
// for the awards.
TAwardCandidate GoalieFigures(const TRosPlayer& p) {
  TAwardCandidate c;
  c.Position = p.Position;
  c.GamesPlayed = p.GamesPlayed;
  c.GoalieMinutes = GoalieMinutes(p);
  c.GoalsAgainst = GoalsAgainst(p);
  c.Shots = p.Shots;
  return c;
}

// Both guards come before the division: a goalie with games but no minutes has no average either.
std::optional<double> GoalsAgainstAverageOf(const TAwardCandidate& goalie) {
  if (goalie.GamesPlayed == 0 || goalie.GoalieMinutes <= 0) return std::nullopt;
  return GoalsAgainstAverage(goalie);
}

std::optional<double> SavePercentageOf(const TAwardCandidate& goalie) {
  if (goalie.GamesPlayed == 0 || goalie.Shots <= 0) return std::nullopt;
  return SavePercentage(goalie);
}

std::string AverageText(const TAwardCandidate& goalie) {
  const auto average = GoalsAgainstAverageOf(goalie);
  return average ? DecimalText(*average, 2) : "\xE2\x80\x93";
}

std::string SaveText(const TAwardCandidate& goalie) {
  const auto percentage = SavePercentageOf(goalie);
  return percentage ? SavePercentageText(*percentage) : "\xE2\x80\x93";
}

bool AnyGamesPlayed(const SiteSeason& season) {
  // The bytes from games played to the point streak, then hits and the award score.
  constexpr size_t from = offsetof(TRosPlayer, GamesPlayed), to = offsetof(TRosPlayer, Reserved67);
  for (const PlayerRef& ref : Players(season)) {
    const TRosPlayer& p = season.At(ref);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&p);
    if (p.Hits != 0 || p.AwardScore != 0 || std::any_of(bytes + from, bytes + to, [](unsigned char b) { return b != 0; }))
      return true;
  }
  return false;
}

GoalieThreshold GoalieThresholdOf(const SiteSeason& league) {
  GoalieThreshold threshold;
  for (const PlayerRef& p : Players(league)) {
    const TRosPlayer& player = league.At(p);
    if (IsGoalie(player)) threshold.mostMinutes = std::max<int64_t>(threshold.mostMinutes, GoalieMinutes(player));
  }
  // With 1930 as the most minutes, a quarter is 482.5, which rounds to 482. Without goalies, or
  // before any has played, the threshold is 0.
  threshold.minutes = Round(static_cast<long double>(threshold.mostMinutes) * 0.25L);
  return threshold;
}

std::vector<LeaderTable> SkaterLeaders(const SiteSeason& league) {
  std::vector<PlayerRef> skaters;
  for (const PlayerRef& p : Players(league)) {
    if (!IsGoalie(league.At(p))) skaters.push_back(p);
  }
  // Points are added as int64_t, so the sum cannot overflow the fields' own type. Plus/minus alone
  // asks for the sign, since it can fall below 0.
  const std::vector<Order> orders = {
      CountOrder("Goals", "G", kNoSkater, [](const TRosPlayer& p) { return p.Goals; }),
      CountOrder("Assists", "A", kNoSkater, [](const TRosPlayer& p) { return p.Assists; }),
      CountOrder("Points", "P", kNoSkater, [](const TRosPlayer& p) { return int64_t{p.Goals} + p.Assists; }),
      CountOrder("Plus/minus", "+/-", kNoSkater, [](const TRosPlayer& p) { return p.PlusMinus; }, true),
      CountOrder("Penalty minutes", "PIM", kNoSkater, [](const TRosPlayer& p) { return p.Pim; }),
      CountOrder("Hits", "HIT", kNoSkater, [](const TRosPlayer& p) { return p.Hits; }),
  };
  std::vector<LeaderTable> tables;
  for (const Order& order : orders) tables.push_back(Rank(league, skaters, order));
  return tables;
}

std::vector<LeaderTable> GoalieLeaders(const SiteSeason& league) {
  const GoalieThreshold threshold = GoalieThresholdOf(league);
  std::vector<PlayerRef> goalies;
  for (const PlayerRef& p : Players(league)) {
    const TRosPlayer& player = league.At(p);
    // At or above, not strictly above: when nobody has minutes the threshold is 0 and every goalie
    // still passes.
    if (IsGoalie(player) && GoalieMinutes(player) >= threshold.minutes) goalies.push_back(p);
  }
  // For goalies, wins are read from Shg and shutouts from Ppg. The goals-against average is the
  // one table ranked lowest first, and neither average treats 0 as none, so a 0.00 can lead.
  const std::vector<Order> orders = {
      CountOrder("Wins", "W", kNoGoalie, [](const TRosPlayer& p) { return p.Shg; }),
      {"Goals-against average", "GAA", "No goalie who played enough has played a minute.",
       [](const TRosPlayer& p) -> std::optional<long double> { return GoalsAgainstAverageOf(GoalieFigures(p)); },
       [](const TRosPlayer& p) { return AverageText(GoalieFigures(p)); }, true},
      {"Save percentage", "SV%", "No goalie who played enough has faced a shot.",
       [](const TRosPlayer& p) -> std::optional<long double> { return SavePercentageOf(GoalieFigures(p)); },
       [](const TRosPlayer& p) { return SaveText(GoalieFigures(p)); }},
      CountOrder("Shutouts", "SO", kNoGoalie, [](const TRosPlayer& p) { return p.Ppg; }),
  };
  std::vector<LeaderTable> tables;
  for (const Order& order : orders) tables.push_back(Rank(league, goalies, order));
  return tables;
}

}  // namespace qvr::site
