// Commands of the command line's own, beyond the buttons: the sample league.
#include "cli/command.h"
#include "data/file_error.h"
#include "data/paths.h"
#include "sample/sample_league.h"

namespace qvr::cli {

namespace {

// A league small enough to read, big enough to try every command on.
constexpr int kSampleUnassigned = 60;

// The league's files, in a folder made when it is missing.
FilePlan SamplePlan(const std::string& folder) {
  FilePlan plan{.folders = {folder}};
  for (const char* name : {"league.ros", "league.tms", "league.drs"}) plan.creates.push_back(JoinPath(folder, name));
  return plan;
}

Outcome WriteSample(Session& session, const std::string& folder, int teams, Dialogs& dialogs) {
  const FilePlan plan = SamplePlan(folder);
  const Outcome outcome = RunWork(session, dialogs, plan, [&](FileKeeper& keeper) {
    WriteSampleLeague(folder, teams, kSampleUnassigned, keeper);
  });
  if (outcome == Outcome::Done) {
    for (const std::string& file : plan.creates) dialogs.Message(file);
  }
  return outcome;
}

}  // namespace

std::vector<ToolDefinition> SampleTools() {
  return {
      {"sample-league",
       [](CLI::App& command, Invocation& invocation) -> Flow {
         auto folder = std::make_shared<std::string>();
         auto teams = std::make_shared<int>(12);
         command.add_option("DIR", *folder, "the folder to write it into; made when missing")->required();
         command.add_option("--teams", *teams, "number of teams")->check(CLI::Range(1, 255))->capture_default_str();
         invocation.plan = [folder](const Invocation&) -> std::optional<FilePlan> { return SamplePlan(*folder); };
         return [folder, teams](Session& session, Dialogs& dialogs) {
           return WriteSample(session, *folder, *teams, dialogs);
         };
       }},
  };
}

}  // namespace qvr::cli
