// What lives for one run of the program: the random sequence, the folder where outputs named
// without a folder are written (the folder of the file chosen last), and how the buttons treat
// another command that is working on the same league.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/paths.h"
#include "data/random.h"
#include "journal/entry.h"

namespace qvr {

// What one command or button did to one file, as it says so afterwards.
struct ChangeLine {
  std::string file;     // as the league folder names it
  std::string summary;  // "289 of 312 players changed (Age, Contract)"
  int entry = 0;        // the journal entry that can take it back; 0 when none keeps it
  bool undone = false;  // the entry is an undo: a redo, not an undo, takes it back
};

struct Session {
  Random random;
  std::string currentFolder = ".";
  // Whether a button waits for another command on the same league to end, or fails at once.
  bool waitForLeague = true;
  // Whether a change keeps the files it replaces in the league folder's journal, so that it
  // can be taken back.
  bool journal = true;
  // The work as the journal names it: the command as given, or the button's caption, which
  // the files it chose then follow.
  std::string doing;
  bool doingNamesFiles = true;
  // Whether a read-only file that the work would rewrite ends it before it asks anything, as
  // the windows want; the command line finds it where the work opens the file.
  bool readOnlyFirst = false;
  // The file chosen last in an open-file dialog, until the face clears it.
  std::string lastChosen;
  // The script run the work is a line of, when it is one: its changes are taken back as one.
  std::optional<journal::RunTag> run;
  // What the work run since the face last cleared it changed, file by file.
  std::vector<ChangeLine> changes;

  std::string OutputPath(const std::string& name) const { return JoinPath(currentFolder, name); }
};

}  // namespace qvr
