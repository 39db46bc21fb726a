// The league's website, made from the league files in one command.
#include <memory>

#include "cli/command.h"
#include "site/site_flow.h"

namespace qvr::cli {

namespace {

Flow DefineSite(CLI::App& command, Invocation& invocation) {
  // Shared ownership is needed because CLI11 writes into these fields when it parses, after this
  // function has returned, and the flow reads them later still. A local SiteOptions would be gone
  // by then, leaving the options bound to dead memory.
  auto options = std::make_shared<site::SiteOptions>();
  AddFile(command, invocation, "FILE",
          "the league's roster (.ros); its team file (.tms) and player database (.drs) are found beside it");
  command.add_option("OUTDIR", options->folder, "the folder the site goes into; made when missing")->required();
  command.add_option("--title", options->title, "the league's name on every page (default: the roster's base name)");
  NamesFile(command.add_option("--before", options->before,
                               "a copy of the roster from before an operation: the Changes page shows what it changed"),
            {"ros"});
  NamesFile(command.add_option("--database", options->database,
                               "the player database whose unassigned players are the free agents (default: FILE's "
                               ".drs, when there is one)"),
            {"drs"});
  command.footer("Open OUTDIR/index.html, or copy OUTDIR to any web server as it is.");
  // Capturing the pointer by value keeps the options alive as long as any copy of the flow. They
  // are read when the flow runs, not here, so it sees the parsed values.
  return [options](Session& session, Dialogs& dialogs) { return site::SiteFlow(session, dialogs, *options); };
}

}  // namespace

std::vector<Command> SiteCommands() {
  return {
      {"site", "write the league's website: teams, rosters, leaders, award candidates, free agents and changes",
       DefineSite},
  };
}

}  // namespace qvr::cli
