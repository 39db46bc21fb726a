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

Outcome WriteSample(Session& session, const std::string& folder, int teams, Dialogs& dialogs) {
  std::vector<std::string> files;
  for (const char* name : {"league.ros", "league.tms", "league.drs"}) files.push_back(JoinPath(folder, name));
  // The folder first, so that the league's files are written in it under its lock.
  Outcome outcome = RunWork(session, dialogs, {}, [&] { os::CreateFolders(folder); });
  if (outcome == Outcome::Done) {
    outcome = RunWork(session, dialogs, {.creates = files},
                      [&] { WriteSampleLeague(folder, teams, kSampleUnassigned); });
  }
  if (outcome == Outcome::Done && !session.checkOnly) {
    for (const std::string& file : files) dialogs.Message(file);
  }
  return outcome;
}

}  // namespace

std::vector<ToolDefinition> SampleTools() {
  return {
      {"sample-league",
       [](CLI::App& command, Invocation&) -> Flow {
         auto folder = std::make_shared<std::string>();
         auto teams = std::make_shared<int>(12);
         command.add_option("DIR", *folder, "the folder to write it into; made when missing")->required();
         command.add_option("--teams", *teams, "number of teams")->check(CLI::Range(1, 255))->capture_default_str();
         return [folder, teams](Session& session, Dialogs& dialogs) {
           return WriteSample(session, *folder, *teams, dialogs);
         };
       }},
  };
}

}  // namespace qvr::cli
