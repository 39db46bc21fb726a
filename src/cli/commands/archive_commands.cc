// The league's seasons kept: each season's end copied into the league's memory folder, for its
// history on the site.
#include <memory>

#include "app/season_buttons.h"
#include "cli/command.h"
#include "seasons/season_label.h"

namespace qvr::cli {

namespace {

struct ArchiveOptions {
  std::string label;
  bool replace = false;
  bool list = false;
};

Flow DefineArchive(CLI::App& command, Invocation& invocation) {
  auto options = std::make_shared<ArchiveOptions>();
  CLI::Validator label([](std::string& text) { return seasons::LabelProblem(text).value_or(std::string()); }, "");
  auto* season = command.add_option("--season", options->label, "the season's label, such as its year: 2026")
                     ->check(label)
                     ->type_name("LABEL");
  command.add_flag("--replace", options->replace, "keep this season in the place of one kept under the same label");
  auto* list = command.add_flag("--list", options->list, "list the seasons kept, in season order, with their files");
  season->excludes(list);
  command.callback([options] {
    if (!options->list && options->label.empty()) throw CLI::ValidationError("give --season LABEL, or --list");
  });
  invocation.plan = [options](const Invocation& given) -> std::optional<FilePlan> {
    if (options->list) return ListSeasonsPlan(given.files[0]);
    return KeepSeasonPlan(given.files[0], {options->label, options->replace});
  };
  return [options](Session& session, Dialogs& dialogs) {
    if (options->list) return ListSeasonsFlow(session, dialogs);
    return KeepSeasonFlow(session, dialogs, {options->label, options->replace});
  };
}

}  // namespace

std::vector<ToolDefinition> ArchiveTools() { return {{"archive", DefineArchive}}; }

}  // namespace qvr::cli
