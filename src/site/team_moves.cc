/*
 * Compares a team's roster now with its roster in the last kept season, and writes the differences
 * as HTML lists. Players are matched by career, since a record's position changes when a player
 * changes teams. MovesOf goes over both rosters and looks up the record each player holds in the
 * other season; MovesSection then words each move by whether he has a team there.
 */
#include "site/team_moves.h"

#include "site/html.h"
#include "site/page_parts.h"

namespace qvr::site {

namespace {

// The career's record in season `season`, or npos where he was on no team's roster then.
size_t RecordIn(const SiteLeague& league, size_t career, size_t season) {
  for (const seasons::CareerLine& line : league.careers[career]) {
    if (line.season == season) return line.record;
  }
  return std::string::npos;
}

}  // namespace

TeamMoves MovesOf(const SiteLeague& league, size_t team) {
  TeamMoves moves;
  if (league.kept.empty()) return moves;
  const size_t last = league.kept.size() - 1;
  const SiteSeason& then = league.kept[last];
  for (size_t s = 0; s < league.teams[team].slots; ++s) {
    const size_t career = league.CareerAt({team, s});
    if (IsEmpty(league.At({team, s})) || career == seasons::kNoCareer) continue;
    const size_t record = RecordIn(league, career, last);
    // Records lie in blocks of kSlotsPerTeam, one block a team, so dividing gives the team: with
    // 50 slots, record 137 belongs to team index 2. npos is kept apart, as dividing it would give
    // a meaningless number.
    const size_t before = record == std::string::npos ? std::string::npos : record / kSlotsPerTeam;
    // npos equals no team index, so a player who was on no roster then counts as arrived too.
    if (before != team) moves.arrived.push_back({career, league.teams[team].first + s, before});
  }
  // A team index that the last season did not have has nobody to lose, and no roster there to
  // read.
  if (team >= then.teams.size()) return moves;
  for (size_t s = 0; s < then.teams[team].slots; ++s) {
    const size_t career = then.CareerAt({team, s});
    if (IsEmpty(then.At({team, s})) || career == seasons::kNoCareer) continue;
    const size_t record = RecordIn(league, career, league.NowIndex());
    const size_t now = record == std::string::npos ? std::string::npos : record / kSlotsPerTeam;
    if (now != team) moves.left.push_back({career, then.teams[team].first + s, now});
  }
  return moves;
}

void MovesSection(std::string& out, const SiteLeague& league, size_t team) {
  if (league.kept.empty()) return;
  const SiteSeason& then = league.kept.back();
  const TeamMoves moves = MovesOf(league, team);
  out += "<h2 id=\"moves\">Moves since season " + TypedText(then.label) + "</h2>\n";
  if (moves.arrived.empty() && moves.left.empty()) {
    out += "<p class=\"note\">No player arrived or left since season " + TypedText(then.label) + ".</p>\n";
    return;
  }
  // season is the one whose roster m.record indexes, and other the one whose teams m.otherTeam
  // indexes; arrivals and departures therefore pass them the opposite way round.
  const auto list = [&](const char* heading, const std::vector<TeamMove>& group, const SiteSeason& season,
                        const SiteSeason& other, bool arriving) {
    out += std::string("<h3>") + heading + "</h3>\n";
    if (group.empty()) {
      out += "<p class=\"note\">Nobody.</p>\n";
      return;
    }
    out += "<ul class=\"moves\">\n";
    for (const TeamMove& m : group) {
      const TRosPlayer& p = season.roster[m.record];
      out += "<li><a href=\"" + PlayerFile(m.career) + "\">" + PlayerName(p) + "</a> ";
      AppendPosition(out, p.Position);
      if (m.otherTeam != std::string::npos) {
        out += arriving ? " from " : " to ";
        out += TeamLink(league, other, m.otherTeam);
      } else if (arriving) {
        out += " signed from the pool";
      } else {
        const bool agent = league.database && league.database->AgentOf(static_cast<uint32_t>(m.career)) != FreeAgents::kNone;
        out += agent ? " released, a <a href=\"" + std::string(kPoolFile) + "\">free agent</a> now" : " released";
      }
      out += "</li>\n";
    }
    out += "</ul>\n";
  };
  list("Arrived", moves.arrived, league, league.kept.back(), true);
  list("Left", moves.left, then, league, false);
}

}  // namespace qvr::site
