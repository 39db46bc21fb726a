#include "site/free_agents.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "seasons/careers.h"

namespace qvr::site {

namespace {

std::string_view StoredName(const TRosPlayer& p) { return {p.Name, sizeof p.Name}; }

// The record of the career's last season.
const TRosPlayer& LastRecord(const SiteLeague& league, size_t career) {
  const seasons::CareerLine& last = league.careers[career].back();
  return league.Season(last.season).roster[last.record];
}

// Pairs the free agents of one name with the careers of that name, and counts the doubts.
void PairName(SiteLeague& league, std::span<const uint32_t> careers, const std::vector<uint32_t>& agents) {
  FreeAgents& pool = *league.database;
  std::vector<std::vector<seasons::Likeness>> likeness(agents.size());
  for (size_t i = 0; i < agents.size(); ++i) {
    for (const uint32_t c : careers) {
      const size_t apart = league.NowIndex() - league.careers[c].back().season;
      likeness[i].push_back(seasons::LikenessOf(LastRecord(league, c), pool.players[agents[i]], apart));
    }
  }
  std::vector<size_t> paired(agents.size(), seasons::kNoCareer);
  seasons::PairNamesakes(likeness, paired);
  for (size_t i = 0; i < agents.size(); ++i) {
    const size_t alike = static_cast<size_t>(std::count_if(likeness[i].begin(), likeness[i].end(), [](seasons::Likeness l) {
      return l != seasons::Likeness::Other;
    }));
    if (paired[i] == seasons::kNoCareer) {
      pool.unsure += alike > 0 ? 1 : 0;
      continue;
    }
    pool.byPosition += alike > 1 ? 1 : 0;
    pool.byAgent.emplace_back(agents[i], careers[paired[i]]);
    pool.byCareer.emplace_back(careers[paired[i]], agents[i]);
  }
}

}  // namespace

void FollowFreeAgents(SiteLeague& league) {
  FreeAgents& pool = *league.database;
  // The careers of players on no team now, in the order of their names. A player on a team now
  // is nobody's free agent: an unassigned player of his name is another, or the database's
  // stale copy of him, which a signing marks as used.
  std::vector<uint32_t> careers;
  for (size_t c = 0; c < league.careers.size(); ++c) {
    if (league.careers[c].back().season != league.NowIndex()) careers.push_back(static_cast<uint32_t>(c));
  }
  const auto byName = [&](uint32_t a, uint32_t b) {
    const std::string_view x = StoredName(LastRecord(league, a)), y = StoredName(LastRecord(league, b));
    return x != y ? x < y : a < b;
  };
  std::sort(careers.begin(), careers.end(), byName);
  // Only the names of those careers are looked up in the pool, which may hold 100,000 others:
  // each free agent of such a name, with where its careers begin.
  std::vector<std::pair<uint32_t, uint32_t>> agents;
  for (size_t i = 0; i < pool.players.size(); ++i) {
    const std::string_view name = StoredName(pool.players[i]);
    const auto first = std::lower_bound(careers.begin(), careers.end(), name, [&](uint32_t c, std::string_view n) {
      return StoredName(LastRecord(league, c)) < n;
    });
    if (first != careers.end() && StoredName(LastRecord(league, *first)) == name)
      agents.emplace_back(static_cast<uint32_t>(first - careers.begin()), static_cast<uint32_t>(i));
  }
  std::sort(agents.begin(), agents.end());
  std::vector<uint32_t> named;
  for (size_t at = 0; at < agents.size();) {
    const uint32_t begin = agents[at].first;
    named.clear();
    for (; at < agents.size() && agents[at].first == begin; ++at) named.push_back(agents[at].second);
    uint32_t end = begin;
    const std::string_view name = StoredName(LastRecord(league, careers[begin]));
    while (end < careers.size() && StoredName(LastRecord(league, careers[end])) == name) ++end;
    PairName(league, std::span<const uint32_t>(careers).subspan(begin, end - begin), named);
  }
  std::sort(pool.byAgent.begin(), pool.byAgent.end());
  std::sort(pool.byCareer.begin(), pool.byCareer.end());
}

}  // namespace qvr::site
