// The commissioner's year as one command: the league's recipe (.qvrstuff/season.qvr), made on
// first use, its checklist read from the journal, and its steps run as one script run or
// previewed on copies.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/league_files.h"
#include "app/repeats.h"
#include "app/season_recipe.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/command_tree.h"
#include "cli/preview_run.h"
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
  bool full = false;
};

constexpr std::string_view kActions[] = {"next", "run", "preview"};

bool IsAction(const std::string& word) {
  return std::find(std::begin(kActions), std::end(kActions), word) != std::end(kActions);
}

bool IsRoster(const std::string& path) {
  std::string end = path.size() >= 4 ? path.substr(path.size() - 4) : "";
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".ros";
}

Outcome OutcomeOf(int status) {
  return status == 0 ? Outcome::Done : status == 2 ? Outcome::Refused : Outcome::Failed;
}

// What the steps of `chosen` would change, run on copies as a preview of a script runs its lines,
// drawing from where the year's random sequence stands. A site is written where its command
// says, not on the copies: its step is left out and said so.
Outcome PreviewSeason(std::vector<ScriptCommand> chosen, const SeasonChecklist& checklist, const SeasonOptions& options,
                      uint32_t randomFrom, Session& session, Dialogs& dialogs) {
  auto* terminal = dynamic_cast<TerminalDialogs*>(&dialogs);
  std::vector<ScriptCommand> previewed;
  std::vector<std::string> leftOut;
  for (ScriptCommand& command : chosen) {
    const Invocation& invocation = command.invocation;
    if (invocation.command == kSiteCommand) {
      leftOut.push_back(command.Where());
      continue;
    }
    if (!CanPreview(invocation.command, invocation) || invocation.previewRun)
      throw CommandRefused(command.location + ": " + invocation.command + " cannot be previewed");
    previewed.push_back(std::move(command));
  }
  // The questions the recipe leaves open, asked before anything is copied, as a run asks them.
  if (terminal != nullptr && terminal->console().inTerminal) {
    for (ScriptCommand& command : previewed) AskOpenQuestions(command.invocation, terminal->console(), command.Where());
  }
  for (const std::string& where : leftOut)
    dialogs.Message(std::string(kSiteLeftOut) + where);
  if (previewed.empty()) return Outcome::Done;
  PreviewRun how;
  how.heading = "Preview: the steps of " + checklist.recipe + " not yet made run on copies of the league files.";
  if (options.again) how.heading = "Preview: every step of " + checklist.recipe + " runs on copies of the league files.";
  how.scriptLines = true;
  how.full = options.full;
  how.seasonsTold = true;
  session.random = Random(randomFrom);
  return PreviewOnCopies(previewed, how, session, dialogs);
}

Outcome SeasonFlow(const SeasonOptions& options, Session& session, Dialogs& dialogs) {
  auto* terminal = dynamic_cast<TerminalDialogs*>(&dialogs);
  if (terminal == nullptr) return Outcome::Refused;
  const Invocation& invocation = terminal->invocation();
  Console& console = terminal->console();
  std::vector<std::string> words = options.words;
  std::string action;
  if (!words.empty() && IsAction(words[0])) {
    action = words[0];
    words.erase(words.begin());
  }
  if (words.size() > 1) throw CommandRefused("season takes one league file or folder, not " + words[1]);
  if (options.full && action != "preview") throw CommandRefused("--full is for qvr season preview");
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

  const std::optional<std::string> kept = YearKeptAt(steps);
  const std::vector<size_t> left = StepsLeft(steps);
  // A year just ended, whose steps after the archive are made too.
  const bool ended = kept && left.empty();

  if (action.empty()) {
    std::ostringstream list;
    for (size_t i = 0; i < steps.size(); ++i) {
      list << (i + 1) << ". " << steps[i].name << ": " << StepState(steps[i]) << '\n';
    }
    if (ended) {
      list << "the year is done: its season was kept at " << LocalTimeText(*kept, false) << '\n';
      if (const std::optional<NewYear> year = NewYearOf(folder, checklist))
        list << "qvr season next begins the new year: the recipe's season " << year->was << " then moves on to "
             << year->now << '\n';
    }
    if (next)
      list << "next: " << (*next + 1) << ". " << steps[*next].name << " (" << (*commands)[*next].text << ")";
    else
      list << "every step of the year is done";
    dialogs.Message(list.str());
    return Outcome::Done;
  }
  // The new year's first step: the recipe's season is kept, so its words move on to the next.
  if (ended && action == "next") {
    if (const std::optional<NewYear> year = BeginNewYear(folder, checklist)) {
      console.err << "qvr: a new year begins: " << checklist.recipe << " now names season " << year->now
                  << " where it named season " << year->was << ", which is kept\n";
      // Its random sequence starts where the recipe starts, as the first year's did.
      KeepSeasonRandomState(folder, 0);
      return SeasonFlow(options, session, dialogs);
    }
  }
  std::vector<ScriptCommand> chosen;
  if (action == "next") {
    if (next) chosen.push_back((*commands)[*next]);
  } else if (options.again) {
    chosen = *commands;
  } else {
    for (const size_t i : left) chosen.push_back((*commands)[i]);
  }
  if (chosen.empty()) {
    if (ended)
      dialogs.Message("the year is done: its season was kept at " + LocalTimeText(*kept, false) +
                      "; qvr season next starts the new year");
    else
      dialogs.Message("every step of the year is done; qvr season run --again makes them all again");
    return Outcome::Done;
  }
  // The year's one random sequence goes on from the step before, as in one run of the recipe;
  // made all again, or a new year begun right after the season was kept, it starts where the
  // recipe starts.
  const bool newYear = ended && action == "next";
  const uint32_t from = options.again || newYear ? 0u : SeasonRandomState(folder);
  if (action == "preview") return PreviewSeason(chosen, checklist, options, from, session, dialogs);
  uint32_t randomLeft = 0;
  const ScriptRun run{"qvr season " + action + " " + checklist.recipe,
                      invocation.noWait,
                      invocation.noJournal,
                      invocation.quiet,
                      false,
                      from,
                      &randomLeft};
  const int status = RunCommands(chosen, run, console);
  if (status == 0) KeepSeasonRandomState(folder, randomLeft);
  return OutcomeOf(status);
}

Flow DefineSeason(CLI::App& command, Invocation& /*invocation*/) {
  auto options = std::make_shared<SeasonOptions>();
  command.add_option("WORDS", options->words,
                     "next (run the next step), run (every step not yet done) or preview (what those would "
                     "change, on copies), then the league's roster or folder (default: the folder you are in)")
      ->expected(0, 2)
      ->type_name("[next|run|preview] [FILE|DIR]");
  command.add_flag("--again", options->again,
                   "with run or preview: make every step again, the ones done this season too");
  command.add_flag("--full", options->full,
                   "with preview: tell what changed record by record, as qvr preview --full does");
  // The command line is read when the flow runs, from the dialogs it runs with: the one given
  // here is moved elsewhere once the words are parsed.
  return [options](Session& session, Dialogs& dialogs) { return SeasonFlow(*options, session, dialogs); };
}

}  // namespace

std::vector<ToolDefinition> SeasonTools() { return {{"season", DefineSeason}}; }

}  // namespace qvr::cli
