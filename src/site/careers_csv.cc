// Every player's every season in one CSV file: the figures of all the players' pages.
#include "data/rating.h"
#include "site/figure_table.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"

namespace qvr::site {

namespace {

// WriteCareersCsv fills these by position, so a column added or moved here needs the same change
// in both of its branches. After the eight fields common to both kinds, eighteen remain: a skater
// writes 11 and leaves 7 blank, a goalie writes 10 and leaves 8.
constexpr Column kColumns[] = {
    {"Page", ""},  {"Player", "", false}, {"Season", "", false}, {"Team", "", false}, {"Pos", "", false},
    {"Age", ""},   {"Ovr", ""},           {"GP", ""},            {"G", ""},           {"A", ""},
    {"P", ""},     {"+/-", ""},           {"PIM", ""},           {"S", ""},           {"PPG", ""},
    {"SHG", ""},   {"GWG", ""},           {"GTG", ""},           {"HIT", ""},         {"W", ""},
    {"L", ""},     {"T", ""},             {"MIN", ""},           {"GA", ""},          {"SA", ""},
    {"SO", ""},
};

// One line of the file, its fields as the figure tables write them.
class Line {
 public:
  explicit Line(std::string& out) : out_(out) {}
  // The line ends when the object goes out of scope, so each one must be gone before the next
  // begins or `out` is handed on.
  ~Line() { out_ += "\r\n"; }
  void Text(std::string_view text) { AppendCsvField(Next(), text, false); }
  void Numbers(std::initializer_list<int64_t> values) {
    for (const int64_t v : values) AppendNumber(Next(), v);
  }
  void Blanks(size_t count) {
    for (size_t i = 0; i < count; ++i) Next();
  }

 private:
  // Puts the comma before each field but the first, so a call with nothing appended after it, as
  // in Blanks, leaves an empty field.
  std::string& Next() {
    if (!first_) out_ += ',';
    first_ = false;
    return out_;
  }
  std::string& out_;
  bool first_ = true;
};

}  // namespace

void WriteCareersCsv(const SiteLeague& league, const Emit& emit) {
  std::string out = FigureTable(kColumns, kCareersCsv).CsvStart();
  for (size_t c = 0; c < league.careers.size(); ++c) {
    for (const seasons::CareerLine& line : league.careers[c]) {
      if (line.season == league.NowIndex() && !league.nowOwnSeason) continue;
      const SiteSeason& season = league.Season(line.season);
      const TRosPlayer& p = season.roster[line.record];
      Line csv(out);
      csv.Numbers({static_cast<int64_t>(c + 1)});
      csv.Text(PlainName(p));
      csv.Text(season.label.empty() ? "Now" : season.label);
      csv.Text(PlainTeamName(season, line.record / kSlotsPerTeam));
      csv.Text(PositionLabel(p.Position));
      csv.Numbers({p.Age, OverallRating(p), p.GamesPlayed});
      // The same bytes mean other figures for a goalie: each kind has columns of its own.
      if (p.Position == kGoalie) {
        // One blank skips G; after A, two skip P and +/-. Goals goes under PIM, and five blanks
        // skip S to GTG. The last eight run from HIT to SO, with Shg, Gwg and Gtg as W, L and T
        // and Ppg as SO.
        csv.Blanks(1);
        csv.Numbers({p.Assists});
        csv.Blanks(2);
        csv.Numbers({p.Goals});
        csv.Blanks(5);
        csv.Numbers({p.Hits, p.Shg, p.Gwg, p.Gtg, GoalieMinutes(p), GoalsAgainst(p), p.Shots, p.Ppg});
      } else {
        csv.Numbers({p.Goals, p.Assists, int64_t{p.Goals} + p.Assists, p.PlusMinus, p.Pim, p.Shots, p.Ppg, p.Shg,
                     p.Gwg, p.Gtg, p.Hits});
        csv.Blanks(7);
      }
    }
    Spill(out, emit);
  }
  emit(out);
}

std::string CareersCsv(const SiteLeague& league) {
  std::string csv;
  WriteCareersCsv(league, [&](std::string_view piece) { csv += piece; });
  return csv;
}

}  // namespace qvr::site
