/*
 * Turns player records into the columns and cells that several pages' tables share, and counts
 * players by age for a chart. Each set of headings has functions that add the matching cells in
 * the same order, so the two must be changed together. The caller begins the row and adds the
 * cells that name the player first; these functions only append to it. Skaters and goalies share
 * one record, so the goalie functions read fields named for skaters' figures as wins, losses,
 * ties, shutouts and penalty minutes. Totals are formed from the season records themselves, not
 * from finished cells.
 */
#include "site/player_tables.h"

#include <algorithm>

#include "data/rating.h"
#include "site/charts.h"
#include "site/html.h"
#include "site/leaders.h"
#include "site/page_parts.h"

namespace qvr::site {

namespace {

// The order is that of TRosPlayer::Skill, whose k counts from 1: entry k - 1 heads the cell of
// Skill(k). Moving an entry would put a heading over another skill's figures.
constexpr Column kSkills[] = {
    {"IN", "Intensity"},  {"SP", "Speed"},      {"ST", "Strength"},     {"EN", "Endurance"}, {"DU", "Durability"},
    {"DI", "Discipline"}, {"SK", "Skating"},    {"PA", "Passing"},      {"PC", "Puck control"},
    {"DF", "Defense"},    {"SC", "Scoring"},    {"EX", "Experience"},   {"LD", "Leadership"},
};

// Both forms of RatingHeadings take their columns from here, and both forms of RatingCells must
// follow the same order. There are 17 columns, or 19 with the contract and salary between age and
// overall rating.
std::vector<Column> RatingColumns(bool withContract) {
  std::vector<Column> columns = {{"Nat", "Nationality", false}, {"Age", ""}};
  if (withContract) {
    columns.push_back({"Ctr", "Seasons left on the contract"});
    columns.push_back({"Salary", ""});
  }
  columns.push_back({"Ovr", "Overall rating"});
  columns.insert(columns.end(), std::begin(kSkills), std::end(kSkills));
  columns.push_back({"XR", "Extra rating"});
  return columns;
}

std::vector<FigureTable::Heading> Headings(std::initializer_list<Column> columns) {
  std::vector<FigureTable::Heading> headings;
  for (const Column& c : columns) headings.push_back(HeadingOf(c.heading, c.title, c.figure));
  return headings;
}

std::string Dash() { return "\xE2\x80\x93"; }

// A goalie's average and percentage from figures of any size, as the awards form them.
void AverageCells(FigureTable& table, int64_t minutes, int64_t against, int64_t shots, int64_t games) {
  // Goals against are scaled to 60 minutes: 50 in 1200 minutes give 50 * 60 / 1200 = 2.50. Without
  // games or minutes there is no quotient, and the cell is a dash with an empty plain value.
  if (games > 0 && minutes > 0) {
    const std::string text = DecimalText(static_cast<long double>(against) * 60 / static_cast<long double>(minutes), 2);
    table.Figure(text, text);
  } else {
    table.Figure(Dash(), "");
  }
  // Shots stand between the two quotients because the goalie's columns run GAA, SA, SV%.
  table.Number(shots);
  if (games > 0 && shots > 0) {
    // The share of shots stopped: 1000 shots with 80 goals against give 920 / 1000 = 0.92.
    const double share = static_cast<double>(shots - against) / static_cast<double>(shots);
    table.Figure(SavePercentageText(share), DecimalText(share, 3), DecimalText(share, 3));
  } else {
    table.Figure(Dash(), "");
  }
}

}  // namespace

// k is not checked and must be from 1 to 13; the reference is to the constant table and stays
// valid.
const Column& SkillColumn(int k) { return kSkills[k - 1]; }

// The text is copied, so the views need not outlive the call.
FigureTable::Heading HeadingOf(std::string_view heading, std::string_view title, bool figure) {
  return {std::string(heading), std::string(title), figure, std::string(heading)};
}

void RatingHeadings(std::string& out, bool withContract) {
  const std::vector<Column> columns = RatingColumns(withContract);
  HeaderCells(out, columns.data(), columns.size());
}

std::vector<FigureTable::Heading> RatingHeadings(bool withContract) {
  std::vector<FigureTable::Heading> headings;
  for (const Column& c : RatingColumns(withContract)) headings.push_back(HeadingOf(c.heading, c.title, c.figure));
  return headings;
}

void RatingCells(std::string& out, const TRosPlayer& p, bool withContract) {
  Cell(out, LeagueText(std::string_view(p.Nationality, sizeof p.Nationality)));
  NumberCell(out, p.Age);
  if (withContract) {
    // These two cells must be present exactly when the headings were made with the same
    // withContract, or every later figure stands one or two columns off.
    NumberCell(out, p.Contract);
    // Grouped for reading; the script sorts by the plain number.
    out += "<td class=\"n\" data-sort=\"";
    AppendNumber(out, p.Salary);
    out += "\">" + GroupedText(p.Salary) + "</td>";
  }
  NumberCell(out, OverallRating(p));
  for (int k = 1; k <= 13; ++k) NumberCell(out, p.Skill(k));
  NumberCell(out, p.ExtraRating);
}

void RatingCells(FigureTable& table, const TRosPlayer& p, bool withContract) {
  const std::string_view nation(p.Nationality, sizeof p.Nationality);
  // The nationality is a field of fixed width, so it is passed with its size instead of being read
  // up to an ending zero. The page and the plain value each get their own form of it.
  table.Text(LeagueText(nation), LeagueUtf8(nation));
  table.Number(p.Age);
  if (withContract) {
    table.Number(p.Contract);
    table.Figure(GroupedText(p.Salary), NumberText(p.Salary), NumberText(p.Salary));
  }
  table.Number(OverallRating(p));
  for (int k = 1; k <= 13; ++k) table.Number(p.Skill(k));
  table.Number(p.ExtraRating);
}

std::vector<FigureTable::Heading> SkaterSeasonHeadings() {
  return Headings({{"GP", "Games played"}, {"G", "Goals"}, {"A", "Assists"}, {"P", "Points"}, {"+/-", "Plus/minus"},
                   {"PIM", "Penalty minutes"}, {"S", "Shots"}, {"PPG", "Power-play goals"},
                   {"SHG", "Short-handed goals"}, {"GWG", "Game-winning goals"}, {"GTG", "Game-tying goals"},
                   {"HIT", "Hits"}, {"GS", "Goal streak"}, {"PS", "Point streak"}});
}

void SkaterSeasonCells(FigureTable& table, const TRosPlayer& p) {
  table.Number(p.GamesPlayed);
  table.Number(p.Goals);
  table.Number(p.Assists);
  // Points are not a field of the record but the sum of goals and assists.
  table.Number(int64_t{p.Goals} + p.Assists);
  table.Figure(SignedText(p.PlusMinus), NumberText(p.PlusMinus), NumberText(p.PlusMinus));
  for (const int64_t figure : {int64_t{p.Pim}, int64_t{p.Shots}, int64_t{p.Ppg}, int64_t{p.Shg}, int64_t{p.Gwg},
                               int64_t{p.Gtg}, int64_t{p.Hits}, int64_t{p.GoalStreak}, int64_t{p.PointStreak}})
    table.Number(figure);
}

std::vector<FigureTable::Heading> GoalieSeasonHeadings() {
  return Headings({{"GP", "Games played"}, {"W", "Wins"}, {"L", "Losses"}, {"T", "Ties"}, {"MIN", "Minutes played"},
                   {"GA", "Goals against"}, {"GAA", "Goals-against average"}, {"SA", "Shots against"},
                   {"SV%", "Save percentage"}, {"SO", "Shutouts"}, {"PIM", "Penalty minutes"}});
}

// For a goalie Shg holds the wins, Gwg the losses, Gtg the ties, Ppg the shutouts, Goals the
// penalty minutes and Shots the shots against.
void GoalieSeasonCells(FigureTable& table, const TRosPlayer& p) {
  table.Number(p.GamesPlayed);
  table.Number(p.Shg);
  table.Number(p.Gwg);
  table.Number(p.Gtg);
  table.Number(GoalieMinutes(p));
  table.Number(GoalsAgainst(p));
  // As the awards see him: his own figures, where the quotients have a value.
  const TAwardCandidate figures = GoalieFigures(p);
  // The dash is for the reader only: where there is no average, the plain value is left empty.
  table.Figure(AverageText(figures), AverageText(figures) == Dash() ? "" : AverageText(figures));
  table.Number(p.Shots);
  table.Figure(SaveText(figures), SavePercentageOf(figures) ? DecimalText(*SavePercentageOf(figures), 3) : "",
               SavePercentageOf(figures) ? DecimalText(*SavePercentageOf(figures), 3) : "");
  table.Number(p.Ppg);
  table.Number(p.Goals);
}

void SkaterTotalCells(FigureTable& table, const std::vector<const TRosPlayer*>& lines) {
  int64_t sums[12] = {};
  int64_t streaks[2] = {};
  for (const TRosPlayer* p : lines) {
    // The order is that of the first twelve skater columns, and the loops below run over the size
    // of sums, so both arrays must keep the same length.
    const int64_t figures[] = {p->GamesPlayed, p->Goals, p->Assists, int64_t{p->Goals} + p->Assists, p->PlusMinus,
                               p->Pim,         p->Shots, p->Ppg,     p->Shg,                          p->Gwg,
                               p->Gtg,         p->Hits};
    for (size_t i = 0; i < std::size(sums); ++i) sums[i] += figures[i];
    streaks[0] = std::max<int64_t>(streaks[0], p->GoalStreak);
    streaks[1] = std::max<int64_t>(streaks[1], p->PointStreak);
  }
  for (size_t i = 0; i < std::size(sums); ++i) {
    // Index 4 is plus/minus, the one sum shown with its sign.
    if (i == 4) table.Figure(SignedText(sums[i]), NumberText(sums[i]));
    else table.Number(sums[i]);
  }
  // A streak does not add up: the longest of the seasons.
  for (const int64_t streak : streaks) table.Number(streak);
}

void GoalieTotalCells(FigureTable& table, const std::vector<const TRosPlayer*>& lines) {
  int64_t games = 0, wins = 0, losses = 0, ties = 0, minutes = 0, against = 0, shots = 0, shutouts = 0, pim = 0;
  for (const TRosPlayer* p : lines) {
    games += p->GamesPlayed, wins += p->Shg, losses += p->Gwg, ties += p->Gtg;
    // Minutes and goals against are summed so that the averages weigh each season by its play: 20
    // goals in 600 minutes and 5 in 60 make 25 * 60 / 660 = 2.27, not the 3.50 between 2.00 and
    // 5.00.
    minutes += GoalieMinutes(*p), against += GoalsAgainst(*p), shots += p->Shots, shutouts += p->Ppg, pim += p->Goals;
  }
  for (const int64_t figure : {games, wins, losses, ties, minutes, against}) table.Number(figure);
  // This fills three columns, the average, the shots and the percentage, between goals against and
  // shutouts.
  AverageCells(table, minutes, against, shots, games);
  table.Number(shutouts);
  table.Number(pim);
}

std::string AgeChart(std::string_view id, std::string_view title, const std::vector<const TRosPlayer*>& players) {
  std::array<size_t, 256> ages{};
  // The age is the index, so it must be below 256.
  for (const TRosPlayer* p : players) ++ages[p->Age];
  return AgeChart(id, title, ages);
}

std::string AgeChart(std::string_view id, std::string_view title, const std::array<size_t, 256>& playersOfAge) {
  std::vector<Bar> columns;
  const auto has = [](size_t count) { return count > 0; };
  const auto youngest = std::find_if(playersOfAge.begin(), playersOfAge.end(), has);
  if (youngest != playersOfAge.end()) {
    // The base of the reverse iterator lies one past the oldest age, which makes it the end of the
    // loop. Ages between with no players keep a column of 0: players of 18, 18 and 21 give 2, 0,
    // 0, 1. With no players at all the chart gets no columns.
    const auto oldest = std::find_if(playersOfAge.rbegin(), playersOfAge.rend(), has).base();
    for (auto at = youngest; at != oldest; ++at) {
      const int age = static_cast<int>(at - playersOfAge.begin());
      columns.push_back({std::to_string(age), static_cast<long double>(*at), std::to_string(*at), "", Tone::Plain});
    }
  }
  return ColumnChart(id, title, columns, "Age", "Players");
}

}  // namespace qvr::site
