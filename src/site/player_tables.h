// The player tables that several pages share: ratings and season figures, and the profile of
// ages as a chart.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"

namespace qvr::site {

// The rating columns' headings, from the player's age to his extra rating, as ratings tables
// show them after the name and position.
void RatingHeadings(std::string& out, bool withContract);
// The cells of those columns for one player.
void RatingCells(std::string& out, const TRosPlayer& player, bool withContract);

// The number of players of each age from the youngest to the oldest, as a column chart.
std::string AgeChart(std::string_view id, std::string_view title, const std::vector<const TRosPlayer*>& players);

}  // namespace qvr::site
