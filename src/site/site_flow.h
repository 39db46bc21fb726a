// The site as a command: the files it reads and writes checked and locked like every button's,
// and a failure shown as every button shows it.
#pragma once

#include <string>

#include "app/dialogs.h"
#include "app/flow.h"
#include "app/session.h"
#include "site/league.h"

namespace qvr::site {

struct SiteOptions {
  std::string folder;    // where the site goes; made when missing
  std::string title;     // empty: the roster's base name
  std::string before;    // empty: no changes to show
  std::string database;  // empty: the league's own database, when there is one
  std::string teams;     // empty: the roster's own team file, or the league's beside it
  std::string breakthroughs;  // empty: no list of the development's breakthroughs
  ResultScoring results;
};

// The team file the site of `roster` reads: the one named, else the roster's own; for a roster
// that has none, such as the development's RERATES.ROS, the league's beside it: that of the
// roster from before, or the only team file in the roster's folder.
std::string TeamFileFor(const std::string& roster, const SiteOptions& options);

// Chooses the roster, reads the league and writes the site into `options.folder`.
Outcome SiteFlow(Session& session, Dialogs& dialogs, const SiteOptions& options);

}  // namespace qvr::site
