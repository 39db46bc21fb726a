// The season-end development of a roster: every player either breaks through or is rerated
// skill by skill; the result goes to a new roster "RERATES.ROS" and the breakthroughs to "bt.txt".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/file_keeper.h"
#include "data/random.h"
#include "data/records.h"
#include "data/text_file.h"

namespace qvr {

inline constexpr const char* kReratesFileName = "RERATES.ROS";
inline constexpr const char* kBreakthroughsFileName = "bt.txt";

// Where a message box would tell the person something in the middle of an operation.
using ShowMessage = std::function<void(const std::string&)>;

// What one development run shares between its steps.
struct DevelopmentRun {
  Random& random;
  std::string reratesPath;        // where "RERATES.ROS" goes
  ShowMessage show;
  int32_t GamesPerSeason = 0;     // the most games any record of the chosen file played
  int32_t BreakthroughCount = 0;
  TextFile breakthroughs;  // "bt.txt", put in place once its summary is written
};

// The whole development of `roster` into "RERATES.ROS" at `reratesPath` and "bt.txt" at
// `breakthroughsPath`, both created anew, each put in place only when whole: "RERATES.ROS"
// first, then "bt.txt" with its summary. The chosen file, whose records set the season's
// length, and the roster are only read. `keeper` keeps earlier files of those names.
void RunDevelopment(const std::string& chosen, const std::string& roster, const std::string& reratesPath,
                    const std::string& breakthroughsPath, Random& random, const ShowMessage& show,
                    FileKeeper& keeper);

// Rerates `roster` and writes "RERATES.ROS".
void DevelopRosterFile(const std::string& roster, DevelopmentRun& run, FileKeeper& keeper);

// One non-empty roster slot: a breakthrough for a young player rated low for his age, or
// else a rerate of every skill.
void RerateRosPlayer(TRosPlayer& player, DevelopmentRun& run);

// The jump of a breakthrough, and his name added to "bt.txt".
void Breakthrough(TRosPlayer& player, DevelopmentRun& run);

}  // namespace qvr
