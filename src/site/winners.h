// The award winners a league entered for a kept season, found among its players: a winner's
// name links to his page where the records tell which player he is.
#pragma once

#include <string>
#include <string_view>

#include "site/league.h"

namespace qvr::site {

// The entered winner of the trophy of that name, in any case; null where none was entered.
const seasons::Winner* EnteredWinner(const SiteSeason& season, std::string_view trophy);

struct NamedWinner {
  std::string html;      // his name, escaped, as a link to his page where one player is his
  std::string team;      // his team in the season, plain; empty where he was found on none
  std::string teamHtml;  // the team as a short link, or a dash
};
// The player of `name` (as typed, UTF-8) when exactly one player of the name is in the season's
// teams, or failing any there, exactly one career has the name; the name alone otherwise.
NamedWinner WinnerNamed(const SiteLeague& league, const SiteSeason& season, const std::string& name);

}  // namespace qvr::site
