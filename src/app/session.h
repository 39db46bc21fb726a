// What lives for one run of the program: the random sequence, the folder where outputs named
// without a folder are written (the folder of the file chosen last), and how the buttons treat
// another command that is working on the same league.
#pragma once

#include <string>

#include "data/paths.h"
#include "data/random.h"

namespace qvr {

struct Session {
  Random random;
  std::string currentFolder = ".";
  // Whether a button waits for another command on the same league to end, or fails at once.
  bool waitForLeague = true;
  // A session that only checks the files a button would use, before anything runs for real:
  // the work itself never starts.
  bool checkOnly = false;

  std::string OutputPath(const std::string& name) const { return JoinPath(currentFolder, name); }
};

}  // namespace qvr
