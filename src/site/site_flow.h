// The site as a command: the files it reads and writes checked and locked like every button's,
// and a failure shown as every button shows it.
#pragma once

#include <string>

#include "app/dialogs.h"
#include "app/flow.h"
#include "app/session.h"

namespace qvr::site {

struct SiteOptions {
  std::string folder;    // where the site goes; made when missing
  std::string title;     // empty: the roster's base name
  std::string before;    // empty: no changes to show
  std::string database;  // empty: the roster's own database, when there is one
};

// Chooses the roster, reads the league and writes the site into `options.folder`.
Outcome SiteFlow(Session& session, Dialogs& dialogs, const SiteOptions& options);

}  // namespace qvr::site
