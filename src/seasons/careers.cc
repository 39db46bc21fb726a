#include "seasons/careers.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace qvr::seasons {

bool FixedFieldsAgree(const TRosPlayer& then, const TRosPlayer& now) {
  return std::memcmp(then.Nationality, now.Nationality, sizeof then.Nationality) == 0 && then.Hand == now.Hand &&
         then.Height == now.Height;
}

Likeness LikenessOf(const TRosPlayer& then, const TRosPlayer& now, size_t apart) {
  if (!FixedFieldsAgree(then, now)) return Likeness::Other;
  const int older = int{now.Age} - int{then.Age};
  if (older < -1 || older > static_cast<int>(std::min<size_t>(apart, 200)) + 1) return Likeness::Other;
  return then.Position == now.Position ? Likeness::Likely : Likeness::Could;
}

void PairNamesakes(const std::vector<std::vector<Likeness>>& likeness, std::vector<size_t>& paired) {
  const size_t players = likeness.size();
  const size_t careers = players == 0 ? 0 : likeness[0].size();
  std::vector<bool> taken(careers, false);
  for (const size_t career : paired) {
    if (career != kNoCareer) taken[career] = true;
  }
  for (const Likeness level : {Likeness::Could, Likeness::Likely}) {
    const auto alike = [&](size_t player, size_t career) { return likeness[player][career] >= level; };
    for (size_t i = 0; i < players; ++i) {
      if (paired[i] != kNoCareer) continue;
      size_t only = kNoCareer, count = 0;
      for (size_t j = 0; j < careers; ++j) {
        if (alike(i, j)) ++count, only = j;
      }
      if (count != 1 || taken[only]) continue;
      bool alone = true;
      for (size_t k = 0; k < players && alone; ++k) alone = k == i || !alike(k, only);
      if (!alone) continue;
      paired[i] = only;
      taken[only] = true;
    }
  }
}

namespace {

std::string_view StoredName(const TRosPlayer& p) { return {p.Name, sizeof p.Name}; }

bool SameName(const TRosPlayer& a, const TRosPlayer& b) { return std::memcmp(a.Name, b.Name, sizeof a.Name) == 0; }

size_t PlayerSlots(const SeasonPlayers& season) { return std::min(season.teams * kSlotsPerTeam, season.roster.size()); }

// The players of one name in a season and the careers of that name before it, and how far each
// player is like each career's last record.
struct NameGroup {
  std::vector<size_t> records;
  std::vector<size_t> careers;
  std::vector<std::vector<Likeness>> likeness;  // by player, then career
  std::vector<bool> bySlot;                     // by player: found in his slot of the season before
};

struct Follower {
  std::span<const SeasonPlayers> seasons;
  Careers careers;
  // The careers of each stored name.
  std::unordered_map<std::string_view, std::vector<size_t>> byName;

  size_t Start(size_t season, size_t record, std::string_view name) {
    const size_t career = careers.lines.size();
    careers.lines.push_back({{season, record}});
    careers.namesakes.emplace_back();
    byName[name].push_back(career);
    return career;
  }
  void Continue(size_t career, size_t season, size_t record) { careers.lines[career].push_back({season, record}); }
  bool ContinuedIn(size_t career, size_t season) const { return careers.lines[career].back().season == season; }
  // The career's last line before season `s`: it may have gone on in `s` already.
  const CareerLine& LastBefore(size_t career, size_t s) const {
    const std::vector<CareerLine>& lines = careers.lines[career];
    return lines.back().season < s ? lines.back() : lines[lines.size() - 2];
  }
  const TRosPlayer& Record(const CareerLine& line) const { return seasons[line.season].roster[line.record]; }
  Likeness Like(size_t career, size_t s, const TRosPlayer& now) const {
    const CareerLine& then = LastBefore(career, s);
    return LikenessOf(Record(then), now, s - then.season);
  }
  void Namesakes(size_t a, size_t b) {
    for (const auto& [one, other] : {std::pair{a, b}, std::pair{b, a}}) {
      std::vector<size_t>& list = careers.namesakes[one];
      const auto at = std::lower_bound(list.begin(), list.end(), other);
      if (at == list.end() || *at != other) list.insert(at, other);
    }
  }
};

// The same slot as the season before, under the same name, when what the league never changes
// of his record lets him be.
void FollowBySlot(Follower& f, size_t s) {
  const SeasonPlayers& now = f.seasons[s];
  const SeasonPlayers& before = f.seasons[s - 1];
  const size_t slots = std::min(PlayerSlots(now), PlayerSlots(before));
  for (size_t r = 0; r < slots; ++r) {
    if (IsEmpty(now.roster[r]) || !SameName(now.roster[r], before.roster[r])) continue;
    const size_t career = f.careers.careerOf[s - 1][r];
    if (career == kNoCareer || f.ContinuedIn(career, s)) continue;
    if (!FixedFieldsAgree(before.roster[r], now.roster[r])) continue;
    f.Continue(career, s, r);
    f.careers.careerOf[s][r] = career;
  }
}

// Every player of the group who was not found in his slot, the career he was paired with or
// started, and those he could have been: where he could have been more than one, they are
// namesakes of each other. A player in his own slot is no doubt.
void NoteDoubts(Follower& f, size_t s, const NameGroup& group) {
  for (size_t i = 0; i < group.records.size(); ++i) {
    if (group.bySlot[i]) continue;
    const size_t own = f.careers.careerOf[s][group.records[i]];
    for (size_t j = 0; j < group.careers.size(); ++j) {
      if (group.likeness[i][j] != Likeness::Other && group.careers[j] != own) f.Namesakes(own, group.careers[j]);
    }
  }
}

void FollowSeason(Follower& f, size_t s) {
  const SeasonPlayers& season = f.seasons[s];
  const size_t slots = PlayerSlots(season);
  f.careers.careerOf[s].assign(season.roster.size(), kNoCareer);
  if (s > 0) FollowBySlot(f, s);
  // The season's players by name, each name in the order it first appears.
  std::unordered_map<std::string_view, size_t> groupOf;
  std::vector<NameGroup> groups;
  for (size_t r = 0; r < slots; ++r) {
    if (IsEmpty(season.roster[r])) continue;
    const auto [at, fresh] = groupOf.emplace(StoredName(season.roster[r]), groups.size());
    if (fresh) groups.emplace_back();
    groups[at->second].records.push_back(r);
  }
  std::vector<size_t> doubtful;  // groups where someone could be more than one of them
  for (size_t g = 0; g < groups.size(); ++g) {
    NameGroup& group = groups[g];
    const auto known = f.byName.find(StoredName(season.roster[group.records[0]]));
    if (known == f.byName.end()) continue;
    group.careers = known->second;
    std::vector<size_t> paired(group.records.size(), kNoCareer);
    for (size_t i = 0; i < group.records.size(); ++i) {
      const TRosPlayer& now = season.roster[group.records[i]];
      group.bySlot.push_back(f.careers.careerOf[s][group.records[i]] != kNoCareer);
      group.likeness.emplace_back();
      for (size_t j = 0; j < group.careers.size(); ++j) {
        group.likeness[i].push_back(f.Like(group.careers[j], s, now));
        if (f.careers.careerOf[s][group.records[i]] == group.careers[j]) paired[i] = j;
      }
    }
    PairNamesakes(group.likeness, paired);
    size_t alike = 0;
    for (size_t i = 0; i < group.records.size(); ++i) {
      for (const Likeness l : group.likeness[i]) alike += l != Likeness::Other ? 1 : 0;
      const size_t r = group.records[i];
      if (paired[i] == kNoCareer || f.careers.careerOf[s][r] != kNoCareer) continue;
      f.Continue(group.careers[paired[i]], s, r);
      f.careers.careerOf[s][r] = group.careers[paired[i]];
    }
    if (alike > 1) doubtful.push_back(g);
  }
  // New careers in roster order, so that the careers are numbered as their players first appear.
  for (size_t r = 0; r < slots; ++r) {
    if (!IsEmpty(season.roster[r]) && f.careers.careerOf[s][r] == kNoCareer)
      f.careers.careerOf[s][r] = f.Start(s, r, StoredName(season.roster[r]));
  }
  for (const size_t g : doubtful) NoteDoubts(f, s, groups[g]);
}

}  // namespace

Careers FollowCareers(std::span<const SeasonPlayers> seasons) {
  Follower f{seasons, {}, {}};
  f.careers.careerOf.resize(seasons.size());
  for (size_t s = 0; s < seasons.size(); ++s) FollowSeason(f, s);
  return std::move(f.careers);
}

}  // namespace qvr::seasons
