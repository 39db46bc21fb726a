// The league's website as a flow, as a button's work is: the files it reads and the pages it
// writes declared as its plan, checked and locked like every button's, and a failure shown as
// every button shows it. The pages themselves are made by the site's own library.
#pragma once

#include <string>

#include "app/dialogs.h"
#include "app/flow.h"
#include "app/session.h"
#include "site/league.h"

namespace qvr {

struct SiteOptions {
  std::string folder;    // where the site goes; made when missing
  std::string title;     // empty: the roster's base name
  std::string before;    // empty: no changes to show
  std::string database;  // empty: the league's own database, when there is one
  std::string teams;     // empty: the roster's own team file, or the league's beside it
  std::string breakthroughs;  // empty: no list of the development's breakthroughs
  site::ResultScoring results;
  std::string managers;  // empty: no general managers shown; lines "Team name: General manager"
  std::string note;      // empty: no commissioner's note on the front page
};

// The team file the site of `roster` reads: the one named, else the roster's own; for a roster
// that has none, such as the development's RERATES.ROS, the league's beside it: that of the
// roster from before, or the only team file in the roster's folder.
std::string TeamFileFor(const std::string& roster, const SiteOptions& options);

// The files the site of `roster` reads and every page it may write, as the league's files stand
// now: a page name that is a link to a league file is refused before anything is read.
FilePlan SitePlan(const std::string& roster, const SiteOptions& options);

// Chooses the roster, reads the league and writes the site into `options.folder`.
Outcome SiteFlow(Session& session, Dialogs& dialogs, const SiteOptions& options);

}  // namespace qvr
