// Commands of the command line's own, beyond the buttons: the sample league.
#include "cli/command.h"
#include "data/file_error.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "sample/sample_league.h"

namespace qvr::cli {

namespace {

// A league small enough to read, big enough to try every command on.
constexpr int kSampleUnassigned = 60;

Outcome WriteSample(const std::string& folder, int teams, Dialogs& dialogs) {
  if (RunWork(dialogs, [&] { os::CreateFolders(folder); }) == Outcome::Failed) return Outcome::Failed;
  const Outcome outcome = RunWork(dialogs, [&] { WriteSampleLeague(folder, teams, kSampleUnassigned); });
  if (outcome == Outcome::Done) {
    for (const char* name : {"league.ros", "league.tms", "league.drs"}) dialogs.Message(JoinPath(folder, name));
  }
  return outcome;
}

}  // namespace

std::vector<Command> ToolCommands() {
  return {
      {"sample-league", "write a small synthetic league (league.ros, league.tms, league.drs)",
       [](CLI::App& command, Invocation&) -> Flow {
         auto folder = std::make_shared<std::string>();
         auto teams = std::make_shared<int>(12);
         command.add_option("DIR", *folder, "the folder to write it into; made when missing")->required();
         command.add_option("--teams", *teams, "number of teams")->check(CLI::Range(1, 255))->capture_default_str();
         return [folder, teams](Session&, Dialogs& dialogs) { return WriteSample(*folder, *teams, dialogs); };
       }},
  };
}

}  // namespace qvr::cli
