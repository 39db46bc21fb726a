// Award suggestions: seven trophies, each with the three best-placed players of the league
// under its own ranking, written to "Awards.txt".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/file_keeper.h"
#include "reports/award_candidate.h"

namespace qvr {

inline constexpr const char* kAwardsFileName = "Awards.txt";
inline constexpr size_t kAwardPlaces = 3;

struct AwardResult {
  std::string_view header;              // the trophy's header line
  std::vector<TAwardCandidate> placed;  // its best-placed candidates, at most three
};

// The seven awards in the order of the file, each ranked on its own copy of `candidates`
// (which are in load order).
std::vector<AwardResult> SelectAwards(const std::vector<TAwardCandidate>& candidates);

// Ranks the league of `roster` (the roster and the team file of its base name) and writes the
// awards to `awardsPath`. The league files are read completely before the awards file is created.
// `keeper` keeps an earlier file of its name.
void WriteAwards(const std::string& roster, const std::string& awardsPath, FileKeeper& keeper);

}  // namespace qvr
