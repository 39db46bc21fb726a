// The commissioner's year as one command: the league's recipe (.qvrstuff/season.qvr), made on
// first use, its checklist read from the journal, and its steps run as one script run.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/repeats.h"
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

// The recipe of the league, made from the year when it is missing: said on standard error.
std::string RecipeOf(const std::string& folder, const std::string& roster, Console& console) {
  const std::string path = RecipePathOf(folder);
  if (MakeRecipe(folder, roster))
    console.err << "qvr: made the season's recipe " << path << " from the year; edit it to suit the league\n";
  return path;
}

// The comment line before each command of the recipe names its step.
std::vector<SeasonStep> StepsOf(const std::string& recipe, const std::vector<ScriptCommand>& commands) {
  std::vector<std::string> lines;
  {
    std::ifstream in(std::filesystem::u8path(recipe), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
  }
  std::vector<SeasonStep> steps;
  for (const ScriptCommand& command : commands) {
    const size_t number = static_cast<size_t>(std::atoi(command.location.c_str() + command.location.rfind(':') + 1));
    std::string name = command.text;
    if (number >= 2 && number - 2 < lines.size() && lines[number - 2].starts_with("# "))
      name = lines[number - 2].substr(2);
    steps.push_back({name, command.invocation.given});
  }
  return steps;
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
  // The recipe names the league's files by their full paths, so that it runs from any folder.
  const std::u8string full = std::filesystem::absolute(std::filesystem::u8path(roster), error).lexically_normal().generic_u8string();
  if (!error) roster.assign(full.begin(), full.end());
  const std::string recipe = RecipeOf(folder, roster, console);
  auto commands = LoadScript(recipe, console.inTerminal, console.err);
  if (!commands) return Outcome::Refused;
  std::vector<SeasonStep> steps = StepsOf(recipe, *commands);
  MarkDone(folder, steps);
  const std::optional<size_t> next = NextStep(steps);

  if (action.empty()) {
    std::ostringstream list;
    for (size_t i = 0; i < steps.size(); ++i) {
      list << (i + 1) << ". " << steps[i].name << ": ";
      if (steps[i].change != 0)
        list << "done, change " << steps[i].change << " at " << LocalTimeText(steps[i].time, false);
      else
        list << "not yet";
      list << '\n';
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
  const ScriptRun run{"qvr season " + action + " " + recipe,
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
