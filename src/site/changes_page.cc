// What an operation changed: the roster now against a roster from before it, and the
// development's own breakthroughs when its list is named.
#include <algorithm>
#include <map>
#include <vector>

#include "data/rating.h"
#include "site/changes.h"
#include "site/charts.h"
#include "site/development.h"
#include "site/figure_table.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"

namespace qvr::site {

namespace {

// An en dash in UTF-8, shown where there is no figure or team; the text passed beside it is empty.
constexpr const char* kDash = "\xE2\x80\x93";

// A change of 0 gets no span, so it keeps the colour of the text around it.
std::string Rise(int rise) {
  const char* tone = rise > 0 ? "up" : rise < 0 ? "down" : nullptr;
  return tone ? std::string("<span class=\"") + tone + "\">" + SignedText(rise) + "</span>" : SignedText(rise);
}

// RatingRow fills these in this order for four tables: gains, losses, big rises and breakthroughs.
constexpr Column kRatingColumns[] = {
    {"Player", "", false}, {"Team", "", false}, {"Pos", "", false}, {"Age", ""},
    {"Before", "Overall rating before"}, {"Now", "Overall rating now"}, {"Change", ""},
};

// The player and his rating now are read from the league itself; only the earlier rating is passed
// in. Without one, both Before and Change show a dash, so a row still has all seven cells.
void RatingRow(FigureTable& table, const SiteLeague& league, PlayerRef now, std::optional<int> before) {
  const TRosPlayer& p = league.At(now);
  const int after = OverallRating(p);
  table.Row();
  table.Name(PlayerLink(league, now), PlainName(p), PlayerName(p));
  table.Text(TeamLink(league, now.team), PlainTeamName(league, now.team), TeamName(league, now.team));
  table.Position(p.Position);
  table.Number(p.Age);
  if (before) table.Number(*before);
  else table.Figure(kDash, "");
  table.Number(after);
  if (before) table.Figure(Rise(after - *before), NumberText(after - *before), NumberText(after - *before));
  else table.Figure(kDash, "");
}

// A table of many rows: they go out as they are made, and so do their CSV lines.
template <class Rows>
void StreamedTable(std::string& out, FigureTable& table, const Emit& emit, const CsvSink& csvs, Rows rows,
                   std::string_view id = {}) {
  // `rows` gets a callback that it must call after each finished row, since that is what flushes
  // the stream. End comes once, after the last row.
  TableStream stream(table, out, emit, csvs, "sortable", id);
  rows([&] { stream.Flush(); });
  stream.End();
}

// `id`, where given, names the table for a box that filters it.
void RatingTable(std::string& out, const SiteLeague& league, const Changes& changes, const std::vector<size_t>& rows,
                 const std::string& csvName, const Emit& emit, const CsvSink& csvs, std::string_view id = {}) {
  // Returning here, before a FigureTable exists, means that an empty selection yields neither a
  // table nor a CSV file.
  if (rows.empty()) {
    out += "<p class=\"note\">Nobody.</p>\n";
    return;
  }
  // The box and the table are tied together by the same `id`, so both must be given the one passed
  // in.
  if (!id.empty()) out += FilterBox(id, "the players", "name, team or position");
  FigureTable table(kRatingColumns, csvName);
  StreamedTable(
      out, table, emit, csvs,
      [&](auto made) {
        // `rows` holds indexes into `changes.players`, not records, and their order is the order
        // of the table.
        for (const size_t i : rows) {
          RatingRow(table, league, changes.players[i].now, changes.players[i].ratingBefore);
          made();
        }
      },
      id);
}

// Dereferences `league.breakthroughs` unchecked, so the caller must have tested it. Unlike the
// rating tables this one is built whole and then written, because the names that were not found
// are gathered along the way and follow it.
void BreakthroughTable(std::string& out, const SiteLeague& league, const Changes& changes, const CsvSink& csvs) {
  const Breakthroughs& list = *league.breakthroughs;
  out += "<h2 id=\"breakthroughs\">Breakthroughs</h2>\n<p class=\"note\">The players of ";
  AppendTypedText(out, list.fileName);
  out += ", the development's own list: " + std::to_string(list.names.size()) +
         (list.names.size() == 1 ? " breakthrough." : " breakthroughs.") + "</p>\n";
  if (list.names.empty()) return;
  FigureTable table(kRatingColumns, "changes-breakthroughs.csv");
  std::vector<std::string> missing;
  for (size_t i = 0; i < list.names.size(); ++i) {
    // `names` and `players` run in parallel: an empty entry in `players` means that the name at
    // the same index was not found in the roster.
    if (!list.players[i]) {
      missing.push_back(TrimmedLeagueText(list.names[i]));
      continue;
    }
    // A listed player who is in the roster now but not in both rosters has no entry here and gets
    // dashes. On a page without an earlier roster `changes` is empty, so that goes for all of
    // them.
    const auto change = std::find_if(changes.players.begin(), changes.players.end(),
                                     [&](const PlayerChange& c) { return c.now == *list.players[i]; });
    RatingRow(table, league, *list.players[i],
              change == changes.players.end() ? std::nullopt : std::optional<int>(change->ratingBefore));
  }
  // When none of the names was found there is no table and no CSV file, only the note below.
  if (table.rows() > 0) {
    out += table.Html();
    csvs(std::string(kCsvFolder) + "/" + table.csvName())(table.Csv());
  }
  if (!missing.empty()) {
    out += "<p class=\"note warning\">Not on a team of " + TypedText(league.rosterName) + ": ";
    for (size_t i = 0; i < missing.size(); ++i) out += (i > 0 ? ", " : "") + missing[i];
    out += ".</p>\n";
  }
}

constexpr Column kAgeColumns[] = {
    {"Player", "", false},          {"Team", "", false},        {"Pos", "", false},
    {"Age before", ""},             {"Age now", ""},            {"Contract before", "Seasons left on the contract"},
    {"Contract now", "Seasons left on the contract"},
};

// Works like RatingTable, but needs the whole earlier record and not just a rating, so it fetches
// that through `oldRecord`.
void AgeContractTable(std::string& out, const SiteLeague& league, const Changes& changes, const Emit& emit,
                      const CsvSink& csvs) {
  if (changes.ageOrContract.empty()) {
    out += "<p class=\"note\">No age or contract changed.</p>\n";
    return;
  }
  FigureTable table(kAgeColumns, "changes-ages-contracts.csv");
  StreamedTable(out, table, emit, csvs, [&](auto made) {
    for (const size_t i : changes.ageOrContract) {
      const PlayerChange& c = changes.players[i];
      // The earlier record comes back by value and is kept as a copy, while the one now is a
      // reference into the league.
      const TRosPlayer was = OldPlayer(league, c.oldRecord);
      const TRosPlayer& is = league.At(c.now);
      table.Row();
      table.Name(PlayerLink(league, c.now), PlainName(is), PlayerName(is));
      table.Text(TeamLink(league, c.now.team), PlainTeamName(league, c.now.team), TeamName(league, c.now.team));
      table.Position(is.Position);
      // The figures follow the last four columns: age before and now, then contract before and
      // now. They are brought to one type because a braced list in a loop must have a single
      // element type.
      for (const int64_t figure : {int64_t{was.Age}, int64_t{is.Age}, int64_t{was.Contract}, int64_t{is.Contract}})
        table.Number(figure);
      made();
    }
  });
}

constexpr Column kMoveColumns[] = {
    {"Player", "", false}, {"Pos", "", false}, {"From", "", false}, {"To", "", false},
};

void MovesTable(std::string& out, const SiteLeague& league, const Changes& changes, const Emit& emit,
                const CsvSink& csvs) {
  if (changes.moves.empty()) {
    out += "<p class=\"note\">Nobody left a team or arrived.</p>\n";
    return;
  }
  FigureTable table(kMoveColumns, "changes-moves.csv");
  StreamedTable(out, table, emit, csvs, [&](auto made) {
    for (const Move& move : changes.moves) {
      // A player who left exists only in the earlier roster, so he is read from there, which
      // relies on a move without `now` having an `oldRecord`. Everyone else is read as he is now.
      const TRosPlayer player = move.now ? league.At(*move.now) : OldPlayer(league, *move.oldRecord);
      table.Row();
      // A player who left gets his bare name, as there is no place in the roster now to link to.
      table.Name(move.now ? PlayerLink(league, *move.now) : PlayerName(player), PlainName(player), PlayerName(player));
      table.Position(player.Position);
      // Someone who arrived has no team to come from and someone who left has none to go to, so
      // one of the two cells is a dash.
      if (move.fromTeam) table.Text(TeamLink(league, *move.fromTeam), PlainTeamName(league, *move.fromTeam));
      else table.Text(kDash, "");
      if (move.toTeam) table.Text(TeamLink(league, *move.toTeam), PlainTeamName(league, *move.toTeam));
      else table.Text(kDash, "");
      made();
    }
  });
}

// Counts the players at each change in rating. The map keeps its keys sorted, so its first and
// last entries are the ends of the chart.
std::string RiseChart(const Changes& changes) {
  std::map<int, size_t> counts;
  for (const PlayerChange& c : changes.players) ++counts[c.Rise()];
  std::vector<Bar> columns;
  if (!counts.empty()) {
    // Runs over every value between the ends, not only those that occur, and stretches the range
    // to take in 0. With changes of 2 and 4 the columns are 0, 1, 2, 3 and 4, and those for 0, 1
    // and 3 are empty.
    for (int rise = std::min(0, counts.begin()->first); rise <= std::max(0, counts.rbegin()->first); ++rise) {
      const auto found = counts.find(rise);
      const size_t count = found == counts.end() ? 0 : found->second;
      columns.push_back({SignedText(rise), static_cast<long double>(count), std::to_string(count), "",
                         rise > 0 ? Tone::Up : rise < 0 ? Tone::Down : Tone::Level});
    }
  }
  return ColumnChart("rises", "Players by change in overall rating", columns, "Change in overall rating", "Players");
}

std::string Players(size_t count) { return std::to_string(count) + (count == 1 ? " player" : " players"); }

void Fact(std::string& out, size_t count, const char* what) {
  out += "<li><b>" + std::to_string(count) + "</b>" + what + "</li>";
}

}  // namespace

// Everything is appended to one `out`, which the streamed tables share, so that the pieces leave
// in page order. The last emit sends what it holds at the end.
void WriteChangesPage(const SiteLeague& league, const Emit& emit, const CsvSink& csvs) {
  std::string out;
  BeginPage(out, league, "Changes", Section::Changes);
  out += "<h1>Changes</h1>\n";
  // Must come before the comparison: CompareRosters takes the last kept season when there is no
  // `before`, and here there would be none. The breakthroughs need no earlier roster, so they are
  // still shown.
  if (!HasBefore(league)) {
    out += "<p>No earlier roster was named. Give a copy of the roster from before an operation with "
           "<code>--before</code> to see what the operation changed.</p>\n";
    if (league.breakthroughs) BreakthroughTable(out, league, Changes{}, csvs);
    EndPage(out, league);
    return emit(out);
  }
  // Keeps a comparison made here alive to the end of the function, since `changes` refers either
  // to it or to the one the league already holds. The comparison is run only when the league holds
  // none.
  std::optional<Changes> found;
  const Changes& changes = league.changes ? *league.changes : found.emplace(CompareRosters(league));
  out += "<p class=\"lead\">";
  AppendTypedText(out, league.rosterName);
  out += " " + SinceText(league);
  // Players, not records: an empty slot is nobody, and a player signed into one arrived.
  if (changes.same)
    out += std::string(". The ") + (league.before ? "files" : "rosters") + " are the same: " + Players(changes.players.size()) + ".";
  else
    out += ", player by player: " + Players(changes.players.size()) + " in both, of whom " +
           std::to_string(changes.changed) + " changed; " + std::to_string(changes.arrived) + " arrived, " +
           std::to_string(changes.left) + " left and " + std::to_string(changes.changedTeams) + " moved to another team.";
  out += "</p>\n<ul class=\"facts\">";
  Fact(out, changes.players.size(), "players in both");
  Fact(out, changes.risen, "rated higher");
  Fact(out, changes.fallen, "rated lower");
  Fact(out, changes.ageOrContract.size(), "with another age or contract");
  Fact(out, changes.moves.size(), "left or arrived");
  out += "</ul>\n";
  if (league.breakthroughs) BreakthroughTable(out, league, changes, csvs);
  out += "<h2>Changes in overall rating</h2>\n" + RiseChart(changes);
  out += "<h2 id=\"gains\">Gains</h2>\n<p class=\"note\">Every player rated higher, the biggest gain first.</p>\n";
  RatingTable(out, league, changes, changes.gains, "changes-gains.csv", emit, csvs, "gains-table");
  out += "<h2 id=\"losses\">Losses</h2>\n<p class=\"note\">Every player rated lower, the biggest loss first.</p>\n";
  RatingTable(out, league, changes, changes.losses, "changes-losses.csv", emit, csvs, "losses-table");
  out += "<h2>Rises of " + std::to_string(kBigRise) + " or more</h2>\n<p class=\"note\">Every player whose overall "
         "rating rose by " + std::to_string(kBigRise) + " or more.";
  if (!league.breakthroughs)
    out += " Which of them broke through the development's list says: name it with <code>--breakthroughs</code>.";
  out += "</p>\n";
  // No `id` is passed, so this table has no filter box. Its players also appear under Gains, as
  // each rise of kBigRise or more is a rise.
  RatingTable(out, league, changes, changes.bigRises, "changes-rises.csv", emit, csvs);
  out += "<h2>Ages and contracts</h2>\n";
  AgeContractTable(out, league, changes, emit, csvs);
  out += "<h2>Left and arrived</h2>\n";
  MovesTable(out, league, changes, emit, csvs);
  EndPage(out, league);
  emit(out);
}

// Runs the same writer as the streamed page and joins its pieces, so both forms have the same
// text.
std::string ChangesPage(const SiteLeague& league, CsvFiles* csvs) {
  std::string page;
  WriteChangesPage(league, [&](std::string_view piece) { page += piece; }, CsvInto(csvs));
  return page;
}

}  // namespace qvr::site
