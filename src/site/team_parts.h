// The parts of a team's page that other pages share: its results in words, its payroll, and its
// results season by season.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "site/figure_table.h"
#include "site/league.h"
#include "site/standings.h"

namespace qvr::site {

// "W 46 · L 25 · T 11: 82 games, 103 points", in the league's names and points.
std::string ResultsText(const ResultScoring& scoring, const std::array<uint8_t, 3>& results);

// What a team pays: its players' salaries added up, the contracts that end this season (one
// season left), the players without a contract, and the suspended (99 games: a holdout).
struct Payroll {
  size_t players = 0;
  int64_t total = 0;
  std::vector<size_t> ending;      // slots
  std::vector<size_t> unsigned_;   // slots
  std::vector<size_t> suspended;   // slots
};
Payroll PayrollOf(const SiteSeason& season, size_t team);

void PayrollSection(std::string& out, const SiteLeague& league, size_t team, CsvFiles* csvs);

// The standings of every season whose line a team's page shows: those the league keeps, and
// the one now when the roster holds a season of its own. Made once for all the teams' pages.
std::vector<std::vector<Standing>> StandingsBySeason(const SiteLeague& league);

// The team's line of every season the league keeps, and of the season now, where the team had
// its place in the team file then; nothing without kept seasons.
void ResultsBySeason(std::string& out, const SiteLeague& league, size_t team,
                     const std::vector<std::vector<Standing>>& standings, CsvFiles* csvs);

}  // namespace qvr::site
