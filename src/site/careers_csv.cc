// Every player's every season in one CSV file: the figures of all the players' pages.
#include "data/rating.h"
#include "site/figure_table.h"
#include "site/html.h"
#include "site/page_parts.h"
#include "site/pages.h"

namespace qvr::site {

namespace {

constexpr Column kColumns[] = {
    {"Page", ""},  {"Player", "", false}, {"Season", "", false}, {"Team", "", false}, {"Pos", "", false},
    {"Age", ""},   {"Ovr", ""},           {"GP", ""},            {"G", ""},           {"A", ""},
    {"P", ""},     {"+/-", ""},           {"PIM", ""},           {"S", ""},           {"PPG", ""},
    {"SHG", ""},   {"GWG", ""},           {"GTG", ""},           {"HIT", ""},         {"W", ""},
    {"L", ""},     {"T", ""},             {"MIN", ""},           {"GA", ""},          {"SA", ""},
    {"SO", ""},
};

void Figures(FigureTable& table, std::initializer_list<int64_t> values) {
  for (const int64_t v : values) table.Number(v);
}

void Blanks(FigureTable& table, size_t count) {
  for (size_t i = 0; i < count; ++i) table.Figure({}, {});
}

}  // namespace

std::string CareersCsv(const SiteLeague& league) {
  FigureTable table(kColumns, kCareersCsv);
  for (size_t c = 0; c < league.careers.size(); ++c) {
    for (const seasons::CareerLine& line : league.careers[c]) {
      if (line.season == league.NowIndex() && !league.nowOwnSeason) continue;
      const SiteSeason& season = league.Season(line.season);
      const TRosPlayer& p = season.roster[line.record];
      table.Row();
      table.Number(static_cast<int64_t>(c + 1));
      table.Text({}, PlainName(p));
      table.Text({}, season.label.empty() ? "Now" : season.label);
      table.Text({}, PlainTeamName(season, line.record / kSlotsPerTeam));
      table.Position(p.Position);
      Figures(table, {p.Age, OverallRating(p), p.GamesPlayed});
      // The same bytes mean other figures for a goalie: each kind has columns of its own.
      if (p.Position == kGoalie) {
        Blanks(table, 1);
        Figures(table, {p.Assists});
        Blanks(table, 2);
        Figures(table, {p.Goals});
        Blanks(table, 5);
        Figures(table, {p.Hits, p.Shg, p.Gwg, p.Gtg, GoalieMinutes(p), GoalsAgainst(p), p.Shots, p.Ppg});
      } else {
        Figures(table, {p.Goals, p.Assists, int64_t{p.Goals} + p.Assists, p.PlusMinus, p.Pim, p.Shots, p.Ppg, p.Shg,
                        p.Gwg, p.Gtg, p.Hits});
        Blanks(table, 7);
      }
    }
  }
  return table.Csv();
}

}  // namespace qvr::site
