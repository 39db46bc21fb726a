// The sections that the front page and each kept season's page share: the standings, the
// league leaders and the award candidates, each with its figures as CSV.
#pragma once

#include <string>
#include <string_view>

#include "site/figure_table.h"
#include "site/league.h"

namespace qvr::site {

// `csvPrefix` starts the names of the sections' CSV files ("" or "season-2026-"); the files
// are added to `csvs`.
void StandingsSection(std::string& out, const SiteLeague& league, const SiteSeason& season, std::string_view csvPrefix,
                      CsvFiles* csvs);
void LeadersSection(std::string& out, const SiteLeague& league, const SiteSeason& season, std::string_view csvPrefix,
                    CsvFiles* csvs);
void AwardsSection(std::string& out, const SiteLeague& league, const SiteSeason& season, std::string_view csvPrefix,
                   CsvFiles* csvs);

// What each trophy is for and the figure it ranks by, from its header line in the awards file.
struct AwardNote {
  std::string title;   // "Kelm Trophy"
  std::string purpose; // what it is for, and how it is ranked
  std::string figure;  // the name of the figure it ranks by
};
AwardNote NoteOf(std::string_view header);
// The figure a candidate was ranked by for the award of `header`, as the card shows it.
std::string RankedFigure(std::string_view header, const TAwardCandidate& candidate);

}  // namespace qvr::site
