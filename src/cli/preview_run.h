// Commands run on copies of the league files they name, and what they would change told: the
// work of `qvr preview` for one command or a script, and of the season's preview of its rest.
#pragma once

#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/session.h"
#include "cli/script.h"

namespace qvr::cli {

// A site is written where its command says, not on the copies: a preview leaves its line out,
// saying so with this and the line.
inline constexpr const char* kSiteCommand = "site";
inline constexpr const char* kSiteLeftOut = "Left out of the preview, which writes no site: ";

struct PreviewRun {
  std::string heading;       // said once the copies are made: "Preview: zero-hits runs on copies ..."
  bool scriptLines = false;  // the commands are a script's lines, with their own answers, named on failure
  bool echo = false;         // each line said before it runs
  bool full = false;         // the report record by record, rather than a line per file
  // In that line per file, the seasons kept in the league's memory folder a line each, rather
  // than the folder as one made.
  bool seasonsTold = false;
};

// Runs `commands` in their order on one set of copies of their files, with the league locked
// for reading meanwhile and no journal, until one fails; then tells what differs between the
// copies and the league. The league is left as it was, and so is the session's random sequence.
Outcome PreviewOnCopies(const std::vector<ScriptCommand>& commands, const PreviewRun& how, Session& session,
                        Dialogs& dialogs);

}  // namespace qvr::cli
