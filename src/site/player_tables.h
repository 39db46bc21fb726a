// The player tables that several pages share: ratings and season figures, and the profile of
// ages as a chart.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "site/figure_table.h"

namespace qvr::site {

// The rating columns' headings, from the player's nationality to his extra rating, as ratings
// tables show them after the name and position.
void RatingHeadings(std::string& out, bool withContract);
// Skill k's (1..13) heading and long name.
const Column& SkillColumn(int k);
std::vector<FigureTable::Heading> RatingHeadings(bool withContract);
// The cells of those columns for one player.
void RatingCells(std::string& out, const TRosPlayer& player, bool withContract);
void RatingCells(FigureTable& table, const TRosPlayer& player, bool withContract);

// The season's columns of a skater and of a goalie, after the cells that name him, and their
// cells. The goalies' bytes are read as the goalie reading of the record says.
std::vector<FigureTable::Heading> SkaterSeasonHeadings();
void SkaterSeasonCells(FigureTable& table, const TRosPlayer& player);
std::vector<FigureTable::Heading> GoalieSeasonHeadings();
void GoalieSeasonCells(FigureTable& table, const TRosPlayer& player);
// Totals of a career's lines, in the same columns; the goalie's averages from his totals.
void SkaterTotalCells(FigureTable& table, const std::vector<const TRosPlayer*>& lines);
void GoalieTotalCells(FigureTable& table, const std::vector<const TRosPlayer*>& lines);

// Headings of the cells that name a player in a table: as Column gives them.
FigureTable::Heading HeadingOf(std::string_view heading, std::string_view title = {}, bool figure = true);

// The number of players of each age from the youngest to the oldest, as a column chart.
std::string AgeChart(std::string_view id, std::string_view title, const std::vector<const TRosPlayer*>& players);
// The same from the number of players of each age.
std::string AgeChart(std::string_view id, std::string_view title, const std::array<size_t, 256>& playersOfAge);

}  // namespace qvr::site
