// The commissioner's year as one command: the league's recipe (.qvrstuff/season.qvr), made on
// first use, its checklist read from the journal, and its steps run as one script run.
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/league_files.h"
#include "app/season_recipe.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/script.h"
#include "cli/terminal_dialogs.h"
#include "data/file_error.h"
#include "data/league_memory.h"
#include "data/paths.h"

namespace qvr::cli {

namespace {

struct SeasonOptions {
  std::vector<std::string> words;
  bool again = false;
};

constexpr const char* kActions[] = {"next", "run"};

bool IsRoster(const std::string& path) {
  std::string end = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".ros";
}

Outcome OutcomeOf(int status) {
  return status == 0 ? Outcome::Done : status == 2 ? Outcome::Refused : Outcome::Failed;
}

Outcome SeasonFlow(const SeasonOptions& options, Dialogs& dialogs) {
  auto* terminal = dynamic_cast<TerminalDialogs*>(&dialogs);
  if (terminal == nullptr) return Outcome::Refused;
  const Invocation& invocation = terminal->invocation();
  Console& console = terminal->console();
  std::vector<std::string> words = options.words;
  std::string action;
  if (!words.empty() && (words[0] == kActions[0] || words[0] == kActions[1])) {
    action = words[0];
    words.erase(words.begin());
  }
  if (words.size() > 1) throw CommandRefused("season takes one league file or folder, not " + words[1]);
  const std::string target = words.empty() ? "." : words[0];
  std::error_code error;
  const bool isFolder = std::filesystem::is_directory(std::filesystem::u8path(target), error);
  const std::string folder = isFolder ? target : FolderOfPath(target);
  std::string roster = target;
  if (isFolder || !IsRoster(target)) {
    const FoundFile found = LeagueRosterBeside({JoinPath(folder, "season")});
    if (found.path.empty()) throw CommandRefused(found.problem);
    roster = found.path;
  }
  const SeasonChecklist checklist = ReadChecklist(folder, roster);
  if (checklist.made)
    console.err << "qvr: made the season's recipe " << checklist.recipe << " from the year; edit it to suit the league\n";
  auto commands = LoadScript(checklist.recipe, console.inTerminal, console.err);
  if (!commands) return Outcome::Refused;
  const std::vector<SeasonStep>& steps = checklist.steps;
  if (steps.size() != commands->size()) throw CommandRefused("the recipe " + checklist.recipe + " cannot be read as steps");
  const std::optional<size_t> next = checklist.next;

  if (action.empty()) {
    std::ostringstream list;
    for (size_t i = 0; i < steps.size(); ++i) {
      list << (i + 1) << ". " << steps[i].name << ": " << StepState(steps[i]) << '\n';
    }
    if (next)
      list << "next: " << (*next + 1) << ". " << steps[*next].name << " (" << (*commands)[*next].text << ")";
    else
      list << "every step of the year is done";
    dialogs.Message(list.str());
    return Outcome::Done;
  }
  std::vector<ScriptCommand> chosen;
  if (action == "next") {
    if (next) chosen.push_back((*commands)[*next]);
  } else {
    for (size_t i = 0; i < steps.size(); ++i)
      if (options.again || steps[i].change == 0) chosen.push_back((*commands)[i]);
  }
  if (chosen.empty()) {
    dialogs.Message("every step of the year is done; qvr season run --again makes them all again");
    return Outcome::Done;
  }
  // The year's one random sequence goes on from the step before, as in one run of the recipe;
  // made all again, it starts where the recipe starts.
  uint32_t left = 0;
  const ScriptRun run{"qvr season " + action + " " + checklist.recipe,
                      invocation.noWait,
                      invocation.noJournal,
                      invocation.quiet,
                      false,
                      options.again ? 0u : SeasonRandomState(folder),
                      &left};
  const int status = RunCommands(chosen, run, console);
  if (status == 0) KeepSeasonRandomState(folder, left);
  return OutcomeOf(status);
}

Flow DefineSeason(CLI::App& command, Invocation& /*invocation*/) {
  auto options = std::make_shared<SeasonOptions>();
  command.add_option("WORDS", options->words,
                     "next (run the next step) or run (every step not yet done), then the league's roster or "
                     "folder (default: the folder you are in)")
      ->expected(0, 2)
      ->type_name("[next|run] [FILE|DIR]");
  command.add_flag("--again", options->again, "with run: make every step again, the ones done this season too");
  // The command line is read when the flow runs, from the dialogs it runs with: the one given
  // here is moved elsewhere once the words are parsed.
  return [options](Session&, Dialogs& dialogs) { return SeasonFlow(*options, dialogs); };
}

}  // namespace

std::vector<ToolDefinition> SeasonTools() { return {{"season", DefineSeason}}; }

}  // namespace qvr::cli
