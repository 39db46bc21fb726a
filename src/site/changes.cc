#include "site/changes.h"

#include <algorithm>
#include <cstring>

#include "data/rating.h"
#include "examine/alignment.h"
#include "examine/diff.h"

namespace qvr::site {

namespace {

using examine::kNoRecord;

// Copies the bytes instead of casting the pointer, so the record's alignment in the file does not
// matter. The record has to exist.
TRosPlayer PlayerOf(const examine::LeagueFile& file, size_t record) {
  TRosPlayer p;
  std::memcpy(&p, file.record(record), sizeof p);
  return p;
}

// The indexes of `players` that `keep` keeps, ordered by `before` (stable: roster order).
template <class Keep, class Before>
std::vector<size_t> Select(const std::vector<PlayerChange>& players, Keep keep, Before before) {
  std::vector<size_t> chosen;
  for (size_t i = 0; i < players.size(); ++i) {
    if (keep(players[i])) chosen.push_back(i);
  }
  std::stable_sort(chosen.begin(), chosen.end(), [&](size_t a, size_t b) { return before(players[a], players[b]); });
  return chosen;
}

}  // namespace

TRosPlayer OldPlayer(const SiteLeague& league, size_t oldRecord) {
  return league.before ? PlayerOf(*league.before, oldRecord) : league.kept.back().roster[oldRecord];
}

Changes CompareRosters(const SiteLeague& league) {
  // The last kept season's roster is compared as a file for as long as the comparison takes.
  std::optional<examine::LeagueFile> kept;
  if (!league.before) kept.emplace(SeasonFile(league.kept.back(), "", {}));
  const examine::LeagueFile& before = league.before ? *league.before : *kept;
  const examine::LeagueFile now = NowFile(league);
  const examine::Comparison comparison = examine::Compare(before, now);
  Changes changes;
  changes.summary = examine::SummaryLine(comparison);
  changes.same = comparison.Same();

  // Only the teams' blocks hold players; records after them belong to no team.
  const size_t teamRecords = league.teams.size() * kSlotsPerTeam;
  const auto filled = [&](const examine::LeagueFile& file, size_t record) {
    return record != kNoRecord && record < teamRecords && !examine::IsEmptyRecord(file.kind, file.record(record));
  };
  const auto refOf = [](size_t record) { return PlayerRef{record / kSlotsPerTeam, record % kSlotsPerTeam}; };

  // The pairs the diff command finds: a player is the same in both where they pair him under
  // the same name; a slot that holds another name now lost one player and got another.
  std::vector<std::optional<size_t>> oldOfNow(now.count());  // the same player's record before
  std::vector<size_t> departures;
  for (const examine::Pairing& pair : comparison.pairs) {
    const bool was = filled(before, pair.oldIndex);
    const bool is = filled(now, pair.newIndex);
    if (was && is &&
        examine::StoredName(before.kind, before.record(pair.oldIndex)) ==
            examine::StoredName(now.kind, now.record(pair.newIndex))) {
      oldOfNow[pair.newIndex] = pair.oldIndex;
      const size_t fromTeam = pair.oldIndex / kSlotsPerTeam, toTeam = pair.newIndex / kSlotsPerTeam;
      // A new slot in the same team is no move between teams.
      if (fromTeam != toTeam) changes.moves.push_back({pair.oldIndex, refOf(pair.newIndex), fromTeam, toTeam});
      continue;
    }
    if (was) departures.push_back(pair.oldIndex);
    if (is) changes.moves.push_back({std::nullopt, refOf(pair.newIndex), std::nullopt, pair.newIndex / kSlotsPerTeam});
  }
  std::stable_sort(changes.moves.begin(), changes.moves.end(), [&](const Move& a, const Move& b) {
    return a.now->team * kSlotsPerTeam + a.now->slot < b.now->team * kSlotsPerTeam + b.now->slot;
  });
  std::sort(departures.begin(), departures.end());
  for (const size_t record : departures) changes.moves.push_back({record, std::nullopt, record / kSlotsPerTeam, std::nullopt});

  for (size_t record = 0; record < now.count(); ++record) {
    if (!oldOfNow[record]) continue;
    const TRosPlayer was = PlayerOf(before, *oldOfNow[record]);
    const TRosPlayer is = PlayerOf(now, record);
    changes.players.push_back({*oldOfNow[record], refOf(record), OverallRating(was), OverallRating(is)});
    changes.changed += std::memcmp(&was, &is, sizeof was) != 0 ? 1 : 0;
    if (was.Age != is.Age || was.Contract != is.Contract) changes.ageOrContract.push_back(changes.players.size() - 1);
  }
  changes.gains = Select(
      changes.players, [](const PlayerChange& p) { return p.Rise() > 0; },
      [](const PlayerChange& a, const PlayerChange& b) { return a.Rise() > b.Rise(); });
  changes.losses = Select(
      changes.players, [](const PlayerChange& p) { return p.Rise() < 0; },
      [](const PlayerChange& a, const PlayerChange& b) { return a.Rise() < b.Rise(); });
  changes.risen = changes.gains.size();
  changes.fallen = changes.losses.size();
  changes.bigRises = Select(
      changes.players, [](const PlayerChange& p) { return p.Rise() >= kBigRise; },
      [](const PlayerChange& a, const PlayerChange& b) { return a.Rise() > b.Rise(); });
  for (const Move& move : changes.moves) {
    if (!move.oldRecord) ++changes.arrived;
    else if (!move.now) ++changes.left;
    else ++changes.changedTeams;
  }
  return changes;
}

}  // namespace qvr::site
