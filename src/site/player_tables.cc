/*
 * Makes the rating columns that team and pool tables share, and the chart of ages. Headings and
 * cells are made by separate functions that know nothing of each other, so their order and number
 * must be kept equal by hand.
 */
#include "site/player_tables.h"

#include <algorithm>

#include "data/rating.h"
#include "site/charts.h"
#include "site/html.h"
#include "site/page_parts.h"

namespace qvr::site {

namespace {

// In the order of Skill(1) to Skill(13), which RatingCells and the pool's rows write by number; a
// heading moved here would name another skill's figures.
constexpr Column kSkills[] = {
    {"IN", "Intensity"},  {"SP", "Speed"},      {"ST", "Strength"},     {"EN", "Endurance"}, {"DU", "Durability"},
    {"DI", "Discipline"}, {"SK", "Skating"},    {"PA", "Passing"},      {"PC", "Puck control"},
    {"DF", "Defense"},    {"SC", "Scoring"},    {"EX", "Experience"},   {"LD", "Leadership"},
};

}  // namespace

// Appends cells only, with no row tags, because callers put their own columns first. The flag must
// be the one given to RatingCells for the same table.
void RatingHeadings(std::string& out, bool withContract) {
  std::vector<Column> columns = {{"Nat", "Nationality", false}, {"Age", ""}};
  if (withContract) {
    columns.push_back({"Ctr", "Seasons left on the contract"});
    columns.push_back({"Salary", ""});
  }
  columns.push_back({"Ovr", "Overall rating"});
  columns.insert(columns.end(), std::begin(kSkills), std::end(kSkills));
  columns.push_back({"XR", "Extra rating"});
  HeaderCells(out, columns.data(), columns.size());
}

void RatingCells(std::string& out, const TRosPlayer& p, bool withContract) {
  Cell(out, LeagueText(std::string_view(p.Nationality, sizeof p.Nationality)));
  NumberCell(out, p.Age);
  if (withContract) {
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

std::string AgeChart(std::string_view id, std::string_view title, const std::vector<const TRosPlayer*>& players) {
  std::vector<Bar> columns;
  // With no players there is no youngest or oldest to dereference, so the chart is made without
  // columns.
  if (!players.empty()) {
    const auto [youngest, oldest] = std::minmax_element(
        players.begin(), players.end(), [](const TRosPlayer* a, const TRosPlayer* b) { return a->Age < b->Age; });
    // One count for each age in the range, both ends included: ages 19 to 23 give 23 - 19 + 1 = 5.
    // An age nobody has keeps its column, with a count of 0.
    std::vector<int> counts((*oldest)->Age - (*youngest)->Age + 1, 0);
    for (const TRosPlayer* p : players) ++counts[p->Age - (*youngest)->Age];
    for (size_t i = 0; i < counts.size(); ++i) {
      const int age = (*youngest)->Age + static_cast<int>(i);
      columns.push_back({std::to_string(age), static_cast<long double>(counts[i]), std::to_string(counts[i]), "", Tone::Plain});
    }
  }
  return ColumnChart(id, title, columns, "Age");
}

}  // namespace qvr::site
