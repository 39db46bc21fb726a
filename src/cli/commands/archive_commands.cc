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
  AddFile(command, invocation, "FILE",
          "the league's roster (.ros); its team file (.tms) and player database (.drs) are kept with it");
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
  command.footer(
      "The seasons are kept in .qvrstuff/seasons/LABEL/ beside the league's files, as copies that nothing writes "
      "again; qvr site shows them as the league's history. A label kept already is refused without --replace.");
  return [options](Session& session, Dialogs& dialogs) {
    if (options->list) return ListSeasonsFlow(session, dialogs);
    return KeepSeasonFlow(session, dialogs, {options->label, options->replace});
  };
}

}  // namespace

std::vector<Command> ArchiveCommands() {
  return {
      {"archive", "keep the league's files of this season for its history, or list the seasons kept",
       DefineArchive},
  };
}

}  // namespace qvr::cli
