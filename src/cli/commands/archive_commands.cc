// The league's seasons kept: each season's end copied into the league's memory folder, for its
// history on the site.
#include <memory>

#include "app/season_buttons.h"
#include "cli/command.h"
#include "seasons/season_label.h"
#include "seasons/season_rules.h"

namespace qvr::cli {

namespace {

// Declares the archive command, which either keeps a season under a label or lists the seasons
// kept. DefineArchive binds the options to one shared ArchiveOptions, which parsing fills and
// which the plan and the returned flow read afterwards. Both choose between listing and keeping by
// the list flag, and hand on the same four values when keeping, so a change to one branch belongs
// in the other too.
struct ArchiveOptions {
  std::string label;
  bool replace = false;
  bool list = false;
  seasons::SeasonRules rules;
  std::string winners;
};

Flow DefineArchive(CLI::App& command, Invocation& invocation) {
  auto options = std::make_shared<ArchiveOptions>();
  // CLI11 takes an empty string from a validator as acceptance and any other text as the error, so
  // no problem becomes "".
  CLI::Validator label([](std::string& text) { return seasons::LabelProblem(text).value_or(std::string()); }, "");
  auto* season = command.add_option("--season", options->label, "the season's label, such as its year: 2026")
                     ->check(label)
                     ->type_name("LABEL");
  command.add_flag("--replace", options->replace, "keep this season in the place of one kept under the same label");
  auto* list = command.add_flag("--list", options->list, "list the seasons kept, in season order, with their files");
  CLI::Validator scoring(
      [](std::string& text) {
        std::string problem;
        return seasons::ReadResultScoring(text, problem) ? std::string() : problem;
      },
      "");
  auto* results = command
                      .add_option_function<std::string>(
                          "--results",
                          [options](const std::string& text) {
                            std::string problem;
                            // The check below runs before this function and refuses text that
                            // cannot be read, so the optional holds a value here.
                            options->rules.results = *seasons::ReadResultScoring(text, problem);
                          },
                          "how the season's results were scored, kept with it for the site: the names and points "
                          "of the team file's three result counts, in its order (default: W=2,L=0,T=1)")
                      ->check(scoring)
                      ->type_name("SCORING");
  auto* winners = NamesFile(
      command.add_option("--winners", options->winners,
                         "the award winners the league chose, a line \"Trophy name: Player Name\" each, kept with the "
                         "season as its winners.txt; for a season kept already, given to it alone"),
      {"txt"});
  // CLI11 itself refuses --season together with --list; --replace is not excluded and has no
  // effect on a listing.
  season->excludes(list);
  command.callback([options, results, winners] {
    // An empty label stands for a missing --season: --list alone passes, while --replace alone is
    // refused.
    if (!options->list && options->label.empty()) throw CLI::ValidationError("give --season LABEL, or --list");
    // Said apart, so that --list's own help stays as it was.
    if (options->list && results->count() > 0) throw CLI::ValidationError("--results is for keeping a season, not --list");
    if (options->list && winners->count() > 0) throw CLI::ValidationError("--winners is for keeping a season, not --list");
  });
  invocation.plan = [options](const Invocation& given) -> std::optional<FilePlan> {
    if (options->list) return ListSeasonsPlan(given.files[0]);
    return KeepSeasonPlan(given.files[0], {options->label, options->replace, options->rules, options->winners});
  };
  // The lambda holds its own share of the options, which therefore outlive this function, and
  // reads them only when the command runs.
  return [options](Session& session, Dialogs& dialogs) {
    if (options->list) return ListSeasonsFlow(session, dialogs);
    return KeepSeasonFlow(session, dialogs, {options->label, options->replace, options->rules, options->winners});
  };
}

}  // namespace

std::vector<ToolDefinition> ArchiveTools() { return {{"archive", DefineArchive}}; }

}  // namespace qvr::cli
