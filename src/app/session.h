// What lives for one run of the program: the random sequence, and the folder where outputs
// named without a folder are written (the folder of the file chosen last).
#pragma once

#include <string>

#include "data/paths.h"
#include "data/random.h"

namespace qvr {

struct Session {
  Random random;
  std::string currentFolder = ".";

  std::string OutputPath(const std::string& name) const { return JoinPath(currentFolder, name); }
};

}  // namespace qvr
