#include "site/changes.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "data/rating.h"
#include "data/text.h"
#include "examine/alignment.h"
#include "examine/diff.h"

namespace qvr::site {

namespace {

using examine::kNoRecord;

TRosPlayer PlayerOf(const examine::LeagueFile& file, size_t record) {
  TRosPlayer p;
  std::memcpy(&p, file.record(record), sizeof p);
  return p;
}

size_t NameField() {
  const auto& fields = examine::LayoutOf(examine::RecordKind::Roster).fields;
  return static_cast<size_t>(
      std::find_if(fields.begin(), fields.end(), [](const examine::Field& f) { return f.key == "Name"; }) -
      fields.begin());
}

struct Departure {
  size_t oldRecord;
  bool matched = false;
};

// The indexes of `players` that `keep` keeps, ordered by `before` (stable: roster order).
template <class Keep, class Before>
std::vector<size_t> Select(const std::vector<PlayerChange>& players, Keep keep, Before before, size_t limit) {
  std::vector<size_t> chosen;
  for (size_t i = 0; i < players.size(); ++i) {
    if (keep(players[i])) chosen.push_back(i);
  }
  std::stable_sort(chosen.begin(), chosen.end(), [&](size_t a, size_t b) { return before(players[a], players[b]); });
  if (chosen.size() > limit) chosen.resize(limit);
  return chosen;
}

}  // namespace

TRosPlayer OldPlayer(const SiteLeague& league, size_t oldRecord) { return PlayerOf(*league.before, oldRecord); }

Changes CompareRosters(const SiteLeague& league) {
  const examine::LeagueFile& before = *league.before;
  const examine::LeagueFile now = NowFile(league);
  const examine::Comparison comparison = examine::Compare(before, now);
  Changes changes;
  changes.summary = examine::SummaryLine(comparison);

  // Only the teams' blocks hold players; records after them belong to no team.
  const size_t teamRecords = league.teams.size() * kSlotsPerTeam;
  const auto filled = [&](const examine::LeagueFile& file, size_t record) {
    return record != kNoRecord && record < teamRecords && record < file.count() && file.record(record)[0] != 0;
  };
  const auto refOf = [](size_t record) { return PlayerRef{record / kSlotsPerTeam, record % kSlotsPerTeam}; };

  std::vector<std::optional<size_t>> oldOfNow(now.count());  // the same player's record before
  std::vector<bool> differs(now.count(), false);
  std::vector<Departure> departures;
  std::vector<size_t> arrivals;
  const size_t nameField = NameField();
  for (const examine::RecordDifference& d : comparison.differences) {
    if (d.newIndex != kNoRecord) differs[d.newIndex] = true;
    const bool was = filled(before, d.oldIndex);
    const bool is = filled(now, d.newIndex);
    const bool renamed = std::find(d.fields.begin(), d.fields.end(), nameField) != d.fields.end();
    if (was && is && !renamed) {
      oldOfNow[d.newIndex] = d.oldIndex;
      continue;
    }
    if (was) departures.push_back({d.oldIndex});
    if (is) arrivals.push_back(d.newIndex);
  }
  // A roster pairs its slots by place, so a slot that did not change holds the same player.
  for (size_t record = 0; record < std::min(before.count(), now.count()); ++record) {
    if (!differs[record] && filled(now, record)) oldOfNow[record] = record;
  }

  // A player who left one slot and turns up in another moved; he is found by his name, one of
  // the same position first.
  const auto trimmedName = [](const examine::LeagueFile& file, size_t record) {
    return TrimmedText(std::string_view(reinterpret_cast<const char*>(file.record(record)), sizeof(TRosPlayer::Name)));
  };
  const auto position = [](const examine::LeagueFile& file, size_t record) {
    return file.record(record)[offsetof(TRosPlayer, Position)];
  };
  std::unordered_map<std::string, std::vector<size_t>> departedByName;  // indexes into `departures`
  for (size_t i = 0; i < departures.size(); ++i) departedByName[trimmedName(before, departures[i].oldRecord)].push_back(i);
  std::vector<std::optional<size_t>> arrivedFrom(arrivals.size());
  for (const bool samePosition : {true, false}) {
    for (size_t a = 0; a < arrivals.size(); ++a) {
      const auto namesake = departedByName.find(trimmedName(now, arrivals[a]));
      if (arrivedFrom[a] || namesake == departedByName.end()) continue;
      for (const size_t i : namesake->second) {
        Departure& departure = departures[i];
        if (departure.matched) continue;
        if (samePosition && position(before, departure.oldRecord) != position(now, arrivals[a])) continue;
        departure.matched = true;
        arrivedFrom[a] = departure.oldRecord;
        break;
      }
    }
  }
  for (size_t a = 0; a < arrivals.size(); ++a) {
    const size_t record = arrivals[a];
    Move move{arrivedFrom[a], refOf(record), std::nullopt, refOf(record).team};
    if (arrivedFrom[a]) {
      oldOfNow[record] = arrivedFrom[a];
      move.fromTeam = *arrivedFrom[a] / kSlotsPerTeam;
      if (move.fromTeam == move.toTeam) continue;  // a new slot in the same team
    }
    changes.moves.push_back(move);
  }
  std::stable_sort(changes.moves.begin(), changes.moves.end(), [&](const Move& a, const Move& b) {
    return a.now->team * kSlotsPerTeam + a.now->slot < b.now->team * kSlotsPerTeam + b.now->slot;
  });
  for (const Departure& departure : departures) {
    if (!departure.matched)
      changes.moves.push_back({departure.oldRecord, std::nullopt, departure.oldRecord / kSlotsPerTeam, std::nullopt});
  }

  for (size_t record = 0; record < now.count(); ++record) {
    if (!oldOfNow[record]) continue;
    const TRosPlayer was = PlayerOf(before, *oldOfNow[record]);
    const TRosPlayer is = PlayerOf(now, record);
    changes.players.push_back({*oldOfNow[record], refOf(record), OverallRating(was), OverallRating(is)});
    if (was.Age != is.Age || was.Contract != is.Contract) changes.ageOrContract.push_back(changes.players.size() - 1);
  }
  changes.gains = Select(
      changes.players, [](const PlayerChange& p) { return p.Rise() > 0; },
      [](const PlayerChange& a, const PlayerChange& b) { return a.Rise() > b.Rise(); }, kChangeRows);
  changes.losses = Select(
      changes.players, [](const PlayerChange& p) { return p.Rise() < 0; },
      [](const PlayerChange& a, const PlayerChange& b) { return a.Rise() < b.Rise(); }, kChangeRows);
  for (const PlayerChange& p : changes.players) {
    changes.risen += p.Rise() > 0 ? 1 : 0;
    changes.fallen += p.Rise() < 0 ? 1 : 0;
  }
  changes.bigRises = Select(
      changes.players, [](const PlayerChange& p) { return p.Rise() >= kBigRise; },
      [](const PlayerChange& a, const PlayerChange& b) { return a.Rise() > b.Rise(); }, changes.players.size());
  return changes;
}

}  // namespace qvr::site
