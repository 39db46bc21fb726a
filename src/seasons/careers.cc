#include "seasons/careers.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace qvr::seasons {

namespace {

std::string_view StoredName(const TRosPlayer& p) { return {p.Name, sizeof p.Name}; }

bool SameName(const TRosPlayer& a, const TRosPlayer& b) { return std::memcmp(a.Name, b.Name, sizeof a.Name) == 0; }

size_t PlayerSlots(const SeasonPlayers& season) { return std::min(season.teams * kSlotsPerTeam, season.roster.size()); }

struct Follower {
  Careers careers;
  // The careers of each stored name: a name that two careers share follows neither.
  std::unordered_map<std::string_view, std::vector<size_t>> byName;

  size_t Start(size_t season, size_t record, std::string_view name) {
    const size_t career = careers.lines.size();
    careers.lines.push_back({{season, record}});
    byName[name].push_back(career);
    return career;
  }
  void Continue(size_t career, size_t season, size_t record) { careers.lines[career].push_back({season, record}); }
  bool ContinuedIn(size_t career, size_t season) const { return careers.lines[career].back().season == season; }
};

// The same slot as the season before, under the same name.
void FollowBySlot(Follower& f, std::span<const SeasonPlayers> seasons, size_t s) {
  const SeasonPlayers& now = seasons[s];
  const SeasonPlayers& before = seasons[s - 1];
  const size_t slots = std::min(PlayerSlots(now), PlayerSlots(before));
  for (size_t r = 0; r < slots; ++r) {
    if (IsEmpty(now.roster[r]) || !SameName(now.roster[r], before.roster[r])) continue;
    const size_t career = f.careers.careerOf[s - 1][r];
    if (career == kNoCareer || f.ContinuedIn(career, s)) continue;
    f.Continue(career, s, r);
    f.careers.careerOf[s][r] = career;
  }
}

void FollowSeason(Follower& f, std::span<const SeasonPlayers> seasons, size_t s) {
  const SeasonPlayers& season = seasons[s];
  const size_t slots = PlayerSlots(season);
  f.careers.careerOf[s].assign(season.roster.size(), kNoCareer);
  if (s > 0) FollowBySlot(f, seasons, s);
  std::unordered_map<std::string_view, size_t> namesHere;
  for (size_t r = 0; r < slots; ++r) {
    if (!IsEmpty(season.roster[r])) ++namesHere[StoredName(season.roster[r])];
  }
  for (size_t r = 0; r < slots; ++r) {
    const TRosPlayer& p = season.roster[r];
    if (IsEmpty(p) || f.careers.careerOf[s][r] != kNoCareer) continue;
    const std::string_view name = StoredName(p);
    const auto known = f.byName.find(name);
    size_t career = kNoCareer;
    if (namesHere[name] == 1 && known != f.byName.end() && known->second.size() == 1 && !f.ContinuedIn(known->second[0], s))
      career = known->second[0];
    if (career == kNoCareer) {
      career = f.Start(s, r, name);
    } else {
      f.Continue(career, s, r);
    }
    f.careers.careerOf[s][r] = career;
  }
}

}  // namespace

Careers FollowCareers(std::span<const SeasonPlayers> seasons) {
  Follower f;
  f.careers.careerOf.resize(seasons.size());
  for (size_t s = 0; s < seasons.size(); ++s) FollowSeason(f, seasons, s);
  return std::move(f.careers);
}

}  // namespace qvr::seasons
