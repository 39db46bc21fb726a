// The league's almanac: career leaders and the best single seasons over every season the site
// has, and each kept season's champion and award winners.
#include <algorithm>
#include <array>

#include "site/html.h"
#include "site/leaders.h"
#include "site/page_parts.h"
#include "site/pages.h"
#include "site/season_sections.h"
#include "site/standings.h"
#include "site/winners.h"

namespace qvr::site {

namespace {

constexpr const char* kDash = "\xE2\x80\x93";
constexpr const char* kChosen = "chosen by the league";
constexpr const char* kSuggested = "suggested";
constexpr size_t kShownHolders = 3;

// What a season's record of a player counts in each figure the almanac ranks, skaters' and
// goalies' apart, as the goalie reading of the record says.
struct Figures {
  // Names the figure on its card and in the records; RecordsTable lowers the first letter for
  // goalies, so it must be a plain capital from A to Z.
  const char* title;
  const char* heading;
  bool goalies;
  // Reads the figure from one season's record. It does not check the position, so callers must
  // first match the record against `goalies`, or a skater's field would be read as a goalie's.
  int64_t (*of)(const TRosPlayer&);
};
// At most four figures fit here, as Totals keeps them in an array of four by their place in this
// list.
constexpr Figures kSkaterFigures[] = {
    {"Points", "P", false, [](const TRosPlayer& p) { return int64_t{p.Goals} + p.Assists; }},
    {"Goals", "G", false, [](const TRosPlayer& p) { return int64_t{p.Goals}; }},
    {"Assists", "A", false, [](const TRosPlayer& p) { return int64_t{p.Assists}; }},
    {"Games", "GP", false, [](const TRosPlayer& p) { return int64_t{p.GamesPlayed}; }},
};
// A goalie's record keeps his wins in Shg and his shutouts in Ppg, the fields that hold other
// figures for a skater.
constexpr Figures kGoalieFigures[] = {
    {"Wins", "W", true, [](const TRosPlayer& p) { return int64_t{p.Shg}; }},
    {"Shutouts", "SO", true, [](const TRosPlayer& p) { return int64_t{p.Ppg}; }},
    {"Games", "GP", true, [](const TRosPlayer& p) { return int64_t{p.GamesPlayed}; }},
};

// Whether the site counts the season of this index: every kept one, and the roster now when it
// holds a season of its own.
bool Counted(const SiteLeague& league, size_t season) { return season < league.NowIndex() || league.nowOwnSeason; }

// The plain name, for CSV cells; SeasonCell gives its counterpart for the page, with a link for a
// kept season. A season with an empty label is the roster now.
std::string SeasonName(const SiteSeason& season) { return season.label.empty() ? std::string("Now") : season.label; }
std::string SeasonCell(const SiteSeason& season) { return season.label.empty() ? std::string("Now") : SeasonLink(season); }

// The career's name as his last season's record holds it, and the link to his page.
const TRosPlayer& LastRecord(const SiteLeague& league, size_t career) {
  // Needs a career with at least one line; the last line is taken as the latest season.
  const seasons::CareerLine& last = league.careers[career].back();
  return league.Season(last.season).roster[last.record];
}
std::string CareerLink(const SiteLeague& league, size_t career) {
  return "<a href=\"" + PlayerFile(career) + "\">" + PlayerName(LastRecord(league, career)) + "</a>";
}

// Small, as there is one for each career of the league.
struct Ranked {
  // The career's index in league.careers, which also indexes the totals, so a ranked entry still
  // leads to its player after sorting.
  uint32_t who = 0;  // a career
  int32_t value = 0;
  uint32_t place = 0;
};

// The best first, at most kLeaderRows and the players tied with the last of them; nobody with
// none of the figure. Equals share a place and keep the order they were given in.
std::vector<Ranked> Rank(std::vector<Ranked> all, size_t& moreTied) {
  // Dropping the zeros first keeps them from filling the places left when fewer than kLeaderRows
  // players have any of the figure.
  all.erase(std::remove_if(all.begin(), all.end(), [](const Ranked& r) { return r.value <= 0; }), all.end());
  // Stable, so that equal players stay in the order of their careers and the page comes out the
  // same each time.
  std::stable_sort(all.begin(), all.end(), [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
  size_t shown = std::min(all.size(), kLeaderRows);
  // Counts on past the cut while the value equals the last one shown. With a limit of 3 and the
  // values 9, 7, 5, 5, 5, 2, `end` stops at 5 and moreTied is 2. With nobody ranked the loop does
  // not run, so all[shown - 1] is not touched.
  size_t end = shown;
  while (end < all.size() && all[end].value == all[shown - 1].value) ++end;
  moreTied = end - shown;
  all.resize(shown);
  // The place after a tie skips the shared ones: 9, 7, 7, 5 get the places 1, 2, 2, 4.
  for (size_t i = 0; i < all.size(); ++i)
    all[i].place = i > 0 && all[i].value == all[i - 1].value ? all[i - 1].place : static_cast<uint32_t>(i + 1);
  return all;
}

// A career's totals: a few hundred seasons of figures of a byte each at most.
struct Totals {
  uint32_t seasons = 0;
  // Indexed as kSkaterFigures or kGoalieFigures, whichever the totals were made for; goalies use
  // the first three and leave the fourth at 0.
  std::array<int32_t, 4> figures{};
};

// Each career's totals as a skater or as a goalie, over the seasons counted.
std::vector<Totals> CareerTotals(const SiteLeague& league, bool goalies) {
  std::vector<Totals> totals(league.careers.size());
  const auto figures = goalies ? std::span<const Figures>(kGoalieFigures) : std::span<const Figures>(kSkaterFigures);
  for (size_t c = 0; c < league.careers.size(); ++c) {
    for (const seasons::CareerLine& line : league.careers[c]) {
      if (!Counted(league, line.season)) continue;
      const TRosPlayer& p = league.Season(line.season).roster[line.record];
      // A player who has been both skater and goalie is split by season: each season goes to the
      // totals of the position he had in it, and so does its count in `seasons`.
      if ((p.Position == kGoalie) != goalies) continue;
      ++totals[c].seasons;
      for (size_t f = 0; f < figures.size(); ++f) totals[c].figures[f] += static_cast<int32_t>(figures[f].of(p));
    }
  }
  return totals;
}

// Writes a card of leaders for each figure of one kind of player. The totals are worked out once
// and ranked anew for each figure, and the rows of all the cards go into a single CSV file, told
// apart by its Figure column.
void CareerCards(std::string& out, const SiteLeague& league, bool goalies, CsvFiles* csvs) {
  static constexpr Column kCsvColumns[] = {
      {"Figure", "", false}, {"Place", ""}, {"Player", "", false}, {"Seasons", ""}, {"Total", ""}};
  // Only for the CSV file: the cards are written by hand below, which is why the player's page
  // cell is left empty here.
  FigureTable all(kCsvColumns, goalies ? "almanac-career-goalies.csv" : "almanac-career-skaters.csv");
  const std::vector<Totals> totals = CareerTotals(league, goalies);
  const auto figures = goalies ? std::span<const Figures>(kGoalieFigures) : std::span<const Figures>(kSkaterFigures);
  out += std::string("<h3>") + (goalies ? "Goalies" : "Skaters") + "</h3>\n<div class=\"grid\">\n";
  for (size_t f = 0; f < figures.size(); ++f) {
    std::vector<Ranked> candidates;
    for (size_t c = 0; c < totals.size(); ++c) {
      if (totals[c].seasons > 0 && totals[c].figures[f] > 0)
        candidates.push_back({static_cast<uint32_t>(c), totals[c].figures[f], 0});
    }
    size_t moreTied = 0;
    const std::vector<Ranked> ranked = Rank(std::move(candidates), moreTied);
    out += std::string("<section class=\"card\"><h4>") + figures[f].title + "</h4>\n";
    if (ranked.empty()) {
      // Closes the section itself, because the continue skips the closing at the end of the loop.
      out += "<p class=\"note\">Nobody has any yet.</p></section>\n";
      continue;
    }
    out += "<table class=\"sortable\"><thead><tr><th scope=\"col\" class=\"n\">#</th><th scope=\"col\">Player</th>"
           "<th scope=\"col\" class=\"n\" title=\"Seasons\">Yrs</th><th scope=\"col\" class=\"n\">" +
           std::string(figures[f].heading) + "</th></tr></thead>\n<tbody>\n";
    for (const Ranked& r : ranked) {
      out += "<tr>";
      NumberCell(out, static_cast<int64_t>(r.place));
      out += "<td>" + CareerLink(league, r.who) + "</td>";
      NumberCell(out, static_cast<int64_t>(totals[r.who].seasons));
      NumberCell(out, r.value);
      out += "</tr>\n";
      all.Row();
      all.Text(figures[f].title, figures[f].title);
      all.Number(static_cast<int64_t>(r.place));
      all.Text({}, PlainName(LastRecord(league, r.who)));
      all.Number(static_cast<int64_t>(totals[r.who].seasons));
      all.Number(r.value);
    }
    out += "</tbody></table>\n";
    // The tied players left out have the value of the last row shown, so that row's value stands
    // for theirs.
    if (moreTied > 0) out += "<p class=\"note\">and " + std::to_string(moreTied) + " more with " + NumberText(ranked.back().value) + "</p>\n";
    out += "</section>\n";
  }
  out += "</div>\n";
  // When nobody has any of the figures there is neither a file nor a link to one.
  if (all.rows() > 0) {
    out += CsvLink(all.csvName());
    all.AddCsv(csvs);
  }
}

// The best single season in each figure: every player who holds it, with the season and his
// team then.
void RecordsTable(std::string& out, const SiteLeague& league, CsvFiles* csvs) {
  static constexpr Column kColumns[] = {{"Record", "", false}, {"Figure", ""}, {"Player", "", false},
                                        {"Season", "", false}, {"Team", "", false}};
  // The page shows a few holders of each record; the CSV file has them all.
  FigureTable table(kColumns, ""), all(kColumns, "almanac-records.csv");
  // Gathers, for the note under the table, the records with more holders than the page shows.
  std::string more;
  std::vector<const Figures*> figures;
  for (const Figures& f : kSkaterFigures) figures.push_back(&f);
  for (const Figures& f : kGoalieFigures) figures.push_back(&f);
  for (const Figures* f : figures) {
    // Starting at 0 lets any positive value become the first best, while the test below drops
    // zeros.
    int64_t best = 0;
    std::vector<std::pair<size_t, size_t>> holders;  // (season, record)
    // Goes through the rosters rather than the careers, so a record that belongs to no career can
    // hold a record too. NowIndex is included and left to Counted to accept or refuse.
    for (size_t s = 0; s <= league.NowIndex(); ++s) {
      if (!Counted(league, s)) continue;
      const SiteSeason& season = league.Season(s);
      for (size_t t = 0; t < season.teams.size(); ++t) {
        for (size_t slot = 0; slot < season.teams[t].slots; ++slot) {
          const TRosPlayer& p = season.At({t, slot});
          if (IsEmpty(p) || (p.Position == kGoalie) != f->goalies) continue;
          const int64_t value = f->of(p);
          if (value <= 0 || value < best) continue;
          // A better value ends the claim of those before it, an equal one joins them: 50, 52, 52
          // leaves the two with 52. Holders so stand in order of season, then team, then slot.
          if (value > best) holders.clear();
          best = value;
          holders.emplace_back(s, season.teams[t].first + slot);
        }
      }
    }
    // Gives "Points in a season" for a skater's figure and "Goalie wins in a season" for a
    // goalie's, which keeps the two "Games" records apart.
    const std::string title = std::string(f->goalies ? "Goalie " : "") +
                              (f->goalies ? std::string(1, static_cast<char>(f->title[0] - 'A' + 'a')) + (f->title + 1)
                                          : std::string(f->title)) +
                              " in a season";
    if (holders.empty()) {
      // A record nobody holds still gets a row of dashes in both tables, so the CSV file is not
      // empty and its link below needs no condition.
      for (FigureTable* t : {&table, &all}) {
        t->Row();
        t->Name(title, title);
        t->Figure(kDash, "");
        for (int i = 0; i < 3; ++i) t->Text(kDash, "");
      }
      continue;
    }
    for (size_t h = 0; h < holders.size(); ++h) {
      const auto [s, record] = holders[h];
      const SiteSeason& season = league.Season(s);
      // Undoes the sum made when the holder was stored, which holds as long as each team's slots
      // lie within its own run of kSlotsPerTeam records.
      const size_t team = record / kSlotsPerTeam;
      const uint32_t career = season.careerOf[record];
      const TRosPlayer& p = season.roster[record];
      // The first kShownHolders go to the page and the CSV file, the rest to the CSV file alone.
      for (FigureTable* t : h < kShownHolders ? std::vector<FigureTable*>{&table, &all} : std::vector<FigureTable*>{&all}) {
        t->Row();
        t->Name(title, title);
        t->Number(best);
        // A record without a career has no page to link to, so the name stands alone.
        t->Text(career == SiteSeason::kNone ? PlayerName(p)
                                            : "<a href=\"" + PlayerFile(career) + "\">" + PlayerName(p) + "</a>",
                PlainName(p));
        t->Text(SeasonCell(season), SeasonName(season));
        t->Text(TeamLink(league, season, team), PlainTeamName(season, team));
      }
    }
    if (holders.size() > kShownHolders)
      more += (more.empty() ? "" : "; ") + title + ", " + std::to_string(holders.size()) + " seasons of " + NumberText(best);
  }
  out += "<h2 id=\"records\">Single-season records</h2>\n<p class=\"note\">The best season of any player in each "
         "figure; players who share a record are listed, up to " + std::to_string(kShownHolders) + " of them.</p>\n" +
         table.Html("sortable", "records-table");
  if (!more.empty()) out += "<p class=\"note\">Shared by more: " + more + ". The CSV file lists them all.</p>\n";
  out += CsvLink(all.csvName());
  all.AddCsv(csvs);
}

// The team of that name in the season, in any case; npos for none.
size_t TeamNamed(const SiteSeason& season, std::string_view name) {
  for (size_t t = 0; t < season.teams.size(); ++t) {
    if (SameName(PlainTeamName(season, t), name)) return t;
  }
  return std::string::npos;
}

// Adds a row for each kept season; the roster now has no champion yet. An entered champion goes
// before the standings, and the standings still supply the record and points of whichever team it
// is.
void ChampionsTable(std::string& out, const SiteLeague& league, CsvFiles* csvs) {
  static constexpr Column kColumns[] = {{"Season", "", false}, {"Champion", "", false}, {"Record", "", false},
                                        {"Pts", "Points, as the season was scored"}, {"How", "", false}};
  FigureTable table(kColumns, "almanac-champions.csv");
  for (const SiteSeason& season : league.kept) {
    const std::vector<Standing> standings = Standings(season, season.scoring);
    const seasons::Winner* entered = EnteredWinner(season, seasons::kChampionTrophy);
    // An entered name that fits no team gives npos and does not fall back on the standings.
    // Without an entry the first team of the standings is taken, but only if it has played, so a
    // season without games names nobody.
    const size_t team = entered ? TeamNamed(season, entered->name)
                                : !standings.empty() && standings[0].games > 0 ? standings[0].team : std::string::npos;
    table.Row();
    table.Name(SeasonLink(season), season.label);
    // The league's choice is shown as typed even when no team has that name; its record and points
    // are then dashes, as no standing matches.
    if (entered && team == std::string::npos) {
      table.Text(TypedText(entered->name), entered->name);
    } else if (team == std::string::npos) {
      table.Text(kDash, "");
    } else {
      table.Text(TeamLink(league, season, team), PlainTeamName(season, team));
    }
    const auto standing = std::find_if(standings.begin(), standings.end(), [&](const Standing& s) { return s.team == team; });
    if (standing == standings.end()) {
      table.Text(kDash, "");
      table.Figure(kDash, "");
    } else {
      std::string record;
      // The three result counts in the team file's order, as "40-20-5"; what they are called
      // depends on the season's scoring.
      for (size_t i = 0; i < 3; ++i) record += (i > 0 ? "-" : "") + std::to_string(standing->counts[i]);
      table.Text(record, record);
      table.Number(standing->points);
    }
    // An entry is asked for first, so an entered champion counts as chosen even when it matched no
    // team. The text is empty only where the champion is a dash.
    const char* how = entered ? kChosen : team == std::string::npos ? "" : "best regular season";
    table.Text(how, how);
  }
  out += "<h2 id=\"champions\">Champions</h2>\n<p class=\"note\">Each kept season's team with the best regular "
         "season, by the season's own scoring, unless the league entered its champion with the season's winners "
         "(a line <code>Champion: Team name</code>).</p>\n" +
         table.Html();
  table.AddCsv(csvs);
}

// The cells of a winner the league entered: he, his team, and that the league chose him.
void EnteredCells(FigureTable& table, const SiteLeague& league, const SiteSeason& season, const std::string& name) {
  const NamedWinner found = WinnerNamed(league, season, name);
  // The page shows the name as WinnerNamed resolved it, while the CSV file keeps it as the league
  // typed it.
  table.Text(found.html, name);
  table.Text(found.teamHtml, found.team);
  table.Text(kChosen, kChosen);
}

// Lists each kept season's trophies in two passes: first those the awards report ranks, with the
// league's choice in place of the report's, then the entered ones that the first pass did not use.
void AwardsTable(std::string& out, const SiteLeague& league, CsvFiles* csvs) {
  static constexpr Column kColumns[] = {{"Season", "", false}, {"Trophy", "", false}, {"Winner", "", false},
                                        {"Team", "", false},   {"Chosen", "", false}};
  FigureTable table(kColumns, "almanac-awards.csv");
  for (const SiteSeason& season : league.kept) {
    // Without a game played the report's order means nothing, so such a season suggests nobody and
    // shows dashes unless a winner was entered.
    const bool played = AnyGamesPlayed(season);
    // Holds the entries already shown by address, not by name. If a trophy was entered twice, the
    // entry EnteredWinner did not return is therefore still listed in the second pass.
    std::vector<const seasons::Winner*> shown;
    for (size_t a = 0; a < season.awards.results.size(); ++a) {
      // The title of the award's note is what an entered trophy name is matched against.
      const std::string trophy = NoteOf(season.awards.results[a].header).title;
      const seasons::Winner* entered = EnteredWinner(season, trophy);
      table.Row();
      table.Name(SeasonLink(season), season.label);
      table.Text(TypedText(trophy), trophy);
      if (entered) {
        shown.push_back(entered);
        EnteredCells(table, league, season, entered->name);
      } else if (played && !season.awards.results[a].placed.empty()) {
        // Read only once `placed` is known to hold somebody.
        const PlayerRef first = *season.awards.players[a][0];
        table.Text(PlayerLink(season, first), PlainName(season.At(first)));
        table.Text(TeamShortLink(league, season, first.team), PlainTeamName(season, first.team));
        table.Text(kSuggested, kSuggested);
      } else {
        for (int i = 0; i < 3; ++i) table.Text(kDash, "");
      }
    }
    // The league's own trophies, which the awards report does not rank.
    for (const seasons::Winner& w : season.winners) {
      // The champion has a table of its own, so its line is not repeated among the trophies.
      if (SameName(w.trophy, seasons::kChampionTrophy) || std::find(shown.begin(), shown.end(), &w) != shown.end())
        continue;
      table.Row();
      table.Name(SeasonLink(season), season.label);
      table.Text(TypedText(w.trophy), w.trophy);
      EnteredCells(table, league, season, w.name);
    }
  }
  out += "<h2 id=\"winners\">Award winners</h2>\n<p class=\"note\">The winners the league chose, where it entered "
         "them with the season (<code>qvr archive --winners</code>); elsewhere the candidate the awards report "
         "ranked first, as a suggestion.</p>\n" +
         table.Html();
  table.AddCsv(csvs);
}

}  // namespace

// Builds the page from top to bottom in one string, and each section adds its own CSV files to
// `csvs` on the way.
std::string AlmanacPage(const SiteLeague& league, CsvFiles* csvs) {
  std::string out;
  out.reserve(64 * 1024);
  BeginPage(out, league, "Almanac", Section::Almanac);
  out += "<h1>Almanac</h1>\n";
  // Trouble with the kept seasons is told before any figures, as the records below may lack what
  // could not be read.
  for (const std::string& problem : league.keptProblems) out += "<p class=\"note warning\">" + TypedText(problem) + "</p>\n";
  out += "<p class=\"lead\">The league's records over " + std::to_string(league.kept.size()) +
         (league.kept.size() == 1 ? " kept season" : " kept seasons") +
         (league.nowOwnSeason ? " and the season now" : "") + ".</p>\n";
  out += "<h2 id=\"careers\">Career leaders</h2>\n";
  // Skaters and goalies share the one heading above, so these two calls must follow it directly.
  CareerCards(out, league, false, csvs);
  CareerCards(out, league, true, csvs);
  RecordsTable(out, league, csvs);
  ChampionsTable(out, league, csvs);
  AwardsTable(out, league, csvs);
  EndPage(out, league);
  return out;
}

}  // namespace qvr::site
