// What an operation changed: the roster now against a roster from before it.
#include <algorithm>
#include <map>
#include <vector>

#include "data/rating.h"
#include "site/changes.h"
#include "site/charts.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"

namespace qvr::site {

namespace {

// The en dash in UTF-8, the same character the sorting script takes for a missing value, so these
// cells sort last.
constexpr const char* kDash = "\xE2\x80\x93";

// A change of zero gets no span and so keeps the plain text color.
std::string Rise(int rise) {
  const char* tone = rise > 0 ? "up" : rise < 0 ? "down" : nullptr;
  return tone ? std::string("<span class=\"") + tone + "\">" + SignedText(rise) + "</span>" : SignedText(rise);
}

// Nothing but position ties a heading to its cells, so this order has to match the order in which
// RatingTable writes them.
constexpr Column kRatingColumns[] = {
    {"Player", "", false}, {"Team", "", false}, {"Pos", "", false}, {"Age", ""},
    {"Before", "Overall rating before"}, {"Now", "Overall rating now"}, {"Change", ""},
};

// The rows are indexes into the list of compared players and are written in the order given, so
// the ranking made by the comparison is what a reader sees before any sorting. Age, team and
// position come from the roster now, the two ratings from the comparison.
void RatingTable(std::string& out, const SiteLeague& league, const Changes& changes, const std::vector<size_t>& rows) {
  if (rows.empty()) {
    out += "<p class=\"note\">Nobody.</p>\n";
    return;
  }
  out += "<div class=\"scroll\"><table class=\"sortable\">\n";
  HeaderRow(out, kRatingColumns);
  out += "<tbody>\n";
  for (const size_t i : rows) {
    const PlayerChange& c = changes.players[i];
    const TRosPlayer& p = league.At(c.now);
    out += "<tr><td class=\"name\">" + PlayerLink(league, c.now) + "</td>";
    Cell(out, TeamLink(league, c.now.team));
    PositionCell(out, p.Position);
    NumberCell(out, p.Age);
    NumberCell(out, c.ratingBefore);
    NumberCell(out, c.ratingAfter);
    NumberCell(out, Rise(c.Rise()));
    out += "</tr>\n";
  }
  out += "</tbody></table></div>\n";
}

constexpr Column kAgeColumns[] = {
    {"Player", "", false},          {"Team", "", false},        {"Pos", "", false},
    {"Age before", ""},             {"Age now", ""},            {"Contract before", "Seasons left on the contract"},
    {"Contract now", "Seasons left on the contract"},
};

void AgeContractTable(std::string& out, const SiteLeague& league, const Changes& changes) {
  if (changes.ageOrContract.empty()) {
    out += "<p class=\"note\">No age or contract changed.</p>\n";
    return;
  }
  out += "<div class=\"scroll\"><table class=\"sortable\">\n";
  HeaderRow(out, kAgeColumns);
  out += "<tbody>\n";
  for (const size_t i : changes.ageOrContract) {
    const PlayerChange& c = changes.players[i];
    // The comparison keeps only the old record number, so the earlier age and contract are read
    // again from the roster before.
    const TRosPlayer was = OldPlayer(league, c.oldRecord);
    const TRosPlayer& is = league.At(c.now);
    out += "<tr><td class=\"name\">" + PlayerLink(league, c.now) + "</td>";
    Cell(out, TeamLink(league, c.now.team));
    PositionCell(out, is.Position);
    NumberCell(out, was.Age);
    NumberCell(out, is.Age);
    NumberCell(out, was.Contract);
    NumberCell(out, is.Contract);
    out += "</tr>\n";
  }
  out += "</tbody></table></div>\n";
}

constexpr Column kMoveColumns[] = {
    {"Player", "", false}, {"Pos", "", false}, {"From", "", false}, {"To", "", false},
};

void MovesTable(std::string& out, const SiteLeague& league, const Changes& changes) {
  if (changes.moves.empty()) {
    out += "<p class=\"note\">Nobody left a team or arrived.</p>\n";
    return;
  }
  out += "<div class=\"scroll\"><table class=\"sortable\">\n";
  HeaderRow(out, kMoveColumns);
  out += "<tbody>\n";
  for (const Move& move : changes.moves) {
    // A move has a slot now, an old record or both. The old record is used only when there is no
    // slot now, which is the case of a player who left and whose old record is then set.
    const TRosPlayer player = move.now ? league.At(*move.now) : OldPlayer(league, *move.oldRecord);
    // A player who left has no place in the roster now for a link to name, so he gets his bare
    // name.
    out += "<tr><td class=\"name\">" + (move.now ? PlayerLink(league, *move.now) : PlayerName(player)) + "</td>";
    PositionCell(out, player.Position);
    Cell(out, move.fromTeam ? TeamLink(league, *move.fromTeam) : kDash);
    Cell(out, move.toTeam ? TeamLink(league, *move.toTeam) : kDash);
    out += "</tr>\n";
  }
  out += "</tbody></table></div>\n";
}

// Counts players by rise, then walks every whole step between the extremes so that gaps show as
// empty columns. Rises of -2, 0 and 3 give six columns, from -2 to 3, with zero players at -1, 1
// and 2. Zero is drawn even if everybody rose or everybody fell. With no players at all the chart
// is given no columns.
std::string RiseChart(const Changes& changes) {
  std::map<int, size_t> counts;
  for (const PlayerChange& c : changes.players) ++counts[c.Rise()];
  std::vector<Bar> columns;
  if (!counts.empty()) {
    for (int rise = std::min(0, counts.begin()->first); rise <= std::max(0, counts.rbegin()->first); ++rise) {
      const auto found = counts.find(rise);
      const size_t count = found == counts.end() ? 0 : found->second;
      columns.push_back({SignedText(rise), static_cast<long double>(count), std::to_string(count), "",
                         rise > 0 ? Tone::Up : rise < 0 ? Tone::Down : Tone::Level});
    }
  }
  return ColumnChart("rises", "Players by change in overall rating", columns, "Change in overall rating");
}

// The label goes into the page as markup, unescaped, so pass fixed text only.
void Fact(std::string& out, size_t count, const char* what) {
  out += "<li><b>" + std::to_string(count) + "</b>" + what + "</li>";
}

}  // namespace

// Runs the comparison once and feeds every section from it, so the figures and the tables agree.
// Without an earlier roster it must stop before the comparison, which needs both, but it still
// ends the page it began.
std::string ChangesPage(const SiteLeague& league) {
  std::string out;
  BeginPage(out, league, "Changes", Section::Changes);
  out += "<h1>Changes</h1>\n";
  if (!league.before) {
    out += "<p>No earlier roster was named. Give a copy of the roster from before an operation with "
           "<code>--before</code> to see what the operation changed.</p>\n";
    EndPage(out, league);
    return out;
  }
  const Changes changes = CompareRosters(league);
  out += "<p class=\"lead\">";
  AppendTypedText(out, league.rosterName);
  out += " against ";
  AppendTypedText(out, league.beforeName);
  out += ", record by record: ";
  AppendTypedText(out, changes.summary);
  out += "</p>\n<ul class=\"facts\">";
  // Counts over all compared players, because the lists of gains and losses stop at kChangeRows:
  // with 40 risers the fact says 40 while the table shows 10.
  const auto count = [&](auto keep) {
    return static_cast<size_t>(std::count_if(changes.players.begin(), changes.players.end(), keep));
  };
  Fact(out, changes.players.size(), "players in both");
  Fact(out, count([](const PlayerChange& c) { return c.Rise() > 0; }), "rated higher");
  Fact(out, count([](const PlayerChange& c) { return c.Rise() < 0; }), "rated lower");
  Fact(out, changes.ageOrContract.size(), "with another age or contract");
  Fact(out, changes.moves.size(), "left or arrived");
  out += "</ul>\n<h2>Changes in overall rating</h2>\n" + RiseChart(changes);
  out += "<h2>Biggest gains</h2>\n";
  RatingTable(out, league, changes, changes.gains);
  out += "<h2>Biggest losses</h2>\n";
  RatingTable(out, league, changes, changes.losses);
  // The threshold is printed from the constant that also selects the rows, so the note stays true
  // if it changes.
  out += "<h2>Breakthroughs</h2>\n<p class=\"note\">Players whose overall rating rose by " +
         std::to_string(kBreakthroughRise) +
         " or more: more than a season's development gives, as only a breakthrough does.</p>\n";
  RatingTable(out, league, changes, changes.breakthroughs);
  out += "<h2>Ages and contracts</h2>\n";
  AgeContractTable(out, league, changes);
  out += "<h2>Left and arrived</h2>\n";
  MovesTable(out, league, changes);
  EndPage(out, league);
  return out;
}

}  // namespace qvr::site
