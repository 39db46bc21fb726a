// The league's website, made from the league files in one command.
#include <memory>

#include "cli/command.h"
#include "app/site_flow.h"
#include "seasons/season_rules.h"

namespace qvr::cli {

namespace {

// The options live in one shared object that the parser fills and that both the plan and the flow
// read afterwards. Capturing the pointer keeps it alive once this function has returned, and means
// both see the values as parsed.
Flow DefineSite(CLI::App& command, Invocation& invocation) {
  auto options = std::make_shared<SiteOptions>();
  command.add_option("OUTDIR", options->folder, "the folder the site goes into; made when missing")->required();
  command.add_option("--title", options->title, "the league's name on every page (default: the roster's base name)");
  NamesFile(command.add_option("--before", options->before,
                               "a copy of the roster from before an operation: the Changes page shows what it changed"),
            {"ros"});
  NamesFile(command.add_option("--database", options->database,
                               "the player database whose unassigned players are the free agents (default: FILE's "
                               ".drs, when there is one, else the league's beside its team file)"),
            {"drs"});
  NamesFile(command.add_option("--teams", options->teams,
                               "the league's team file, for a roster without one of its own such as RERATES.ROS "
                               "(default: FILE's .tms; without it, that of --before, or the folder's only .tms)"),
            {"tms"});
  // A CLI11 validator answers with an empty string to accept the text and with the message to show
  // otherwise, so the reader's `problem` becomes the command line's error.
  CLI::Validator scoring(
      [](std::string& text) {
        std::string problem;
        return seasons::ReadResultScoring(text, problem) ? std::string() : problem;
      },
      "");
  command
      .add_option_function<std::string>(
          "--results",
          [options](const std::string& text) {
            // The scoring is read a second time here, now to keep it. The result is dereferenced
            // without a test because CLI11 runs the check below before this callback, so text that
            // cannot be read never gets this far. Removing that check would make the dereference
            // invalid.
            std::string problem;
            options->results = *seasons::ReadResultScoring(text, problem);
          },
          "the names and points of the team file's three result counts, in its order (default: W=2,L=0,T=1)")
      ->check(scoring)
      ->type_name("SCORING");
  NamesFile(command.add_option("--breakthroughs", options->breakthroughs,
                               "the development's bt.txt: the Changes page lists its players as the breakthroughs"),
            {"txt"});
  NamesFile(command.add_option("--managers", options->managers,
                               "the teams' general managers, a line \"Team name: General manager\" each, shown on the "
                               "team pages and the standings"),
            {"txt"});
  NamesFile(command.add_option("--note", options->note,
                               "the commissioner's note for the front page: plain text, paragraphs parted by blank lines"),
            {"txt"});
  // The plan takes the first file of the invocation it is handed, so that invocation must name at
  // least one. It must also be asked for only after parsing, since the options hold just their
  // defaults until then.
  invocation.plan = [options](const Invocation& given) -> std::optional<FilePlan> {
    return SitePlan(given.files[0], *options);
  };
  // The flow passes on the same options the plan was made from, so the files planned and the site
  // made follow one set of choices.
  return [options](Session& session, Dialogs& dialogs) { return SiteFlow(session, dialogs, *options); };
}

}  // namespace

std::vector<ToolDefinition> SiteTools() { return {{"site", DefineSite}}; }

}  // namespace qvr::cli
