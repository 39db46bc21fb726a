#include "app/season_recipe.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/flow.h"
#include "app/league_files.h"
#include "app/repeats.h"
#include "app/script_words.h"
#include "journal/journal.h"
#include "journal/recorder.h"
#include "data/file_keeper.h"
#include "data/league_memory.h"
#include "data/os_file.h"
#include "data/output_file.h"
#include "data/paths.h"
#include "data/whole_file.h"
#include "seasons/kept_seasons.h"
#include "site/site.h"

namespace qvr {

std::string ScriptWord(const std::string& text) {
  if (text.find_first_of(" \t'\"#\\$`") == std::string::npos) return text;
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\"'\"'") : std::string(1, c);
  return quoted + "'";
}

namespace {

struct Step {
  const char* name;  // the comment line that names it
  std::string command;
  bool optional = false;  // commented out: a step for some leagues, or some years
};

}  // namespace

std::string RecipePathOf(const std::string& leagueFolder) {
  return JoinPath(JoinPath(leagueFolder, kMemoryFolderName), kRecipeName);
}

std::string CurrentSeasonLabel(const std::string& leagueFolder) {
  try {
    const std::vector<seasons::KeptSeason> kept = seasons::KeptSeasons(leagueFolder);
    if (!kept.empty()) {
      const std::string& last = kept.back().label;
      if (!last.empty() && last.size() < 10 && last.find_first_not_of("0123456789") == std::string::npos)
        return std::to_string(std::stol(last) + 1);
    }
  } catch (...) {
    // Seasons that cannot be listed tell nothing of the season now.
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return std::to_string(local.tm_year + 1900);
}

bool HasSiteFolder(const std::string& leagueFolder) {
  std::error_code error;
  return std::filesystem::is_regular_file(
      std::filesystem::u8path(JoinPath(JoinPath(leagueFolder, "site"), ".qvr-site-files")), error);
}

std::string SeasonRecipeText(const std::string& roster, const std::string& label) {
  const std::string folder = FolderOfPath(roster);
  const std::string ros = ScriptWord(roster), drs = ScriptWord(DatabaseOf(roster));
  const std::string rerates = ScriptWord(JoinPath(folder, "RERATES.ROS")), pool = ScriptWord(JoinPath(folder, "new.drs"));
  const std::vector<Step> steps = {
      {"End of the regular season: the statistics for the site's import", "stats-csv " + ros + " --year " + label},
      {"The rosters and statistics as XML for the site", "xml " + ros},
      {"Awards: suggestions for the vote", "awards " + ros},
      {"Rookie games: who loses rookie status (on last season's roster)", "rookie-games " + ros, true},
      {"Off-season: who retires, demands a trade or tries free agency", "retire " + ros + " --games 82"},
      {"Development into RERATES.ROS and bt.txt (check them before adopting)",
       "develop " + ros + " --age no --contract no"},
      {"The developed ratings taken into the roster", "adopt " + rerates + " --into " + ros},
      {"Ageing and contract decrease", "contract-age " + ros + " --age up --contract down"},
      {"Holdouts: the unsigned players", "holdouts " + ros + " --unsuspend yes --condition yes"},
      {"Dump Overage, for a junior league with an age limit", "dump-overage " + ros + " --cutoff 20", true},
      {"Free agents: the roster's players as a new pool", "ros-to-drs " + ros, true},
      {"The pool merged into the league's database", "merge " + pool + " " + drs, true},
      {"After the draft: the used players taken out", "remove-used " + drs + " --confirm yes", true},
      {"The unassigned players developed and aged", "rerate-drs " + drs + " --age yes"},
      {"Their old season cleared", "zero-stats " + drs + " --confirm yes"},
      {"Now and then: skills tuned, hits zeroed", "zero-hits " + ros, true},
      {"The season kept for the league's history", "archive " + ros + " --season " + label},
  };
  std::string text =
      "# The year of the league of " + roster +
      ", one step a line: qvr season lists what is done, qvr season run\n"
      "# runs the rest. A line starting with # is left out; take the # away to make a step part of the year.\n";
  for (const Step& step : steps) {
    text += "\n# " + std::string(step.name) + "\n" + (step.optional ? "# " : "") + step.command + "\n";
  }
  if (HasSiteFolder(folder))
    text += "\n# The league's website, with the season kept\nsite " + ros + " " + ScriptWord(JoinPath(folder, "site")) + "\n";
  return text;
}

namespace {

using FileTime = std::filesystem::file_time_type;

std::optional<FileTime> WriteTimeOf(const std::string& path) {
  std::error_code error;
  const FileTime written = std::filesystem::last_write_time(std::filesystem::u8path(path), error);
  if (error) return std::nullopt;
  return written;
}

std::string UtcOf(FileTime time) {
  return journal::UtcText(std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(time)));
}

// The words of a step's command after "qvr" and its name, when it is that command's.
std::optional<std::vector<std::string>> WordsOf(const SeasonStep& step, std::string_view name) {
  const auto words = SplitWords(step.command);
  if (!words || words->size() < 2 || (*words)[0] != "qvr" || (*words)[1] != name) return std::nullopt;
  return std::vector<std::string>(words->begin() + 2, words->end());
}

// The value of `option` among `words` ("--season 2027" or "--season=2027"); empty when absent.
std::string OptionValue(const std::vector<std::string>& words, const std::string& option) {
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == option && i + 1 < words.size()) return words[i + 1];
    if (words[i].starts_with(option + "=")) return words[i].substr(option.size() + 1);
  }
  return {};
}

// The season an `archive` step keeps; empty for a step that is no keeping of one (--list).
std::string KeptLabelOf(const SeasonStep& step) {
  const auto words = WordsOf(step, "archive");
  return words ? OptionValue(*words, "--season") : std::string();
}

// The folder a `site` step writes: its second word that is neither an option nor an option's value.
std::string SiteFolderOf(const SeasonStep& step) {
  const auto words = WordsOf(step, "site");
  if (!words) return {};
  std::vector<std::string> positional;
  for (size_t i = 0; i < words->size(); ++i) {
    const std::string& word = (*words)[i];
    if (!word.starts_with("-")) {
      positional.push_back(word);
    } else if (word.starts_with("--") && word.find('=') == std::string::npos && word != "--no-wait" &&
               word != "--no-journal" && word != "--quiet") {
      ++i;  // every option of the site takes a value
    }
  }
  return positional.size() >= 2 ? positional[1] : std::string();
}

// When the site in `folder` was last written: its list of files, refreshed when the list or the
// state at its end changes, or its front page, written anew whenever what it says changes. Not
// the folder's own time: the check before a run moves it on Windows, where it tries a file in
// the folder to know that the folder can be written.
std::optional<FileTime> SiteWritten(const std::string& folder) {
  const std::optional<FileTime> list = WriteTimeOf(JoinPath(folder, site::kListFile));
  if (!list) return std::nullopt;
  return std::max(*list, WriteTimeOf(JoinPath(folder, "index.html")).value_or(*list));
}

// Whether a change of the journal made in the second the last season was kept came after it.
bool MadeAfter(const journal::Entry& entry, const std::string& since, std::optional<FileTime> kept) {
  if (entry.time != since || !kept) return entry.time >= since;
  const std::optional<FileTime> recorded = WriteTimeOf(JoinPath(entry.folder, journal::kRecordName));
  return !recorded || *recorded > *kept;
}

// The season just kept, while no step of the new one has a change: the archive step that kept
// the newest season, and a site step whose site was written since.
void MarkSeasonKept(const std::string& leagueFolder, std::vector<SeasonStep>& steps, const std::string& since,
                    FileTime kept) {
  for (const SeasonStep& step : steps)
    if (step.change != 0) return;
  for (SeasonStep& step : steps) {
    const std::string label = KeptLabelOf(step);
    if (label.empty()) continue;
    const std::optional<FileTime> folder = WriteTimeOf(seasons::SeasonFolderOf(leagueFolder, label));
    if (folder && *folder >= kept) step.doneOutsideJournal = true, step.time = since;
  }
  if (!YearKeptAt(steps)) return;
  for (SeasonStep& step : steps) {
    const std::string folder = SiteFolderOf(step);
    if (folder.empty()) continue;
    const std::optional<FileTime> written = SiteWritten(folder);
    if (written && *written > kept) step.doneOutsideJournal = true, step.time = UtcOf(*written);
  }
}

}  // namespace

bool IsDone(const SeasonStep& step) { return step.change != 0 || step.doneOutsideJournal; }

void MarkDone(const std::string& leagueFolder, std::vector<SeasonStep>& steps) {
  for (SeasonStep& step : steps) step.change = 0, step.time.clear(), step.doneOutsideJournal = false;
  const std::string since = LastArchiveTime(leagueFolder);
  const std::optional<FileTime> kept = LastArchiveWritten(leagueFolder);
  const journal::LeagueJournal journal(leagueFolder);
  if (journal.Exists()) {
    const std::vector<journal::Entry> entries = journal.Entries();
    const std::vector<bool> takenBack = journal::TakenBack(entries);
    for (size_t i = 0; i < entries.size(); ++i) {
      const journal::Entry& entry = entries[i];
      if (entry.kind != journal::EntryKind::Change || !entry.complete || entry.failed || takenBack[i] ||
          !entry.refused.empty() || !MadeAfter(entry, since, kept))
        continue;
      for (SeasonStep& step : steps) {
        if (step.command == entry.command) step.change = entry.number, step.time = entry.time;
      }
    }
  }
  if (kept) MarkSeasonKept(leagueFolder, steps, since, *kept);
}

std::vector<SeasonStep> RecipeSteps(const std::string& recipeText) {
  std::vector<SeasonStep> steps;
  std::istringstream text(recipeText);
  std::string line, before;
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto words = SplitWords(line);
    if (words && !words->empty()) {
      const std::string command = JoinWords(*words);
      steps.push_back({before.starts_with("# ") ? before.substr(2) : command, "qvr " + command});
    }
    before = line;
  }
  return steps;
}

SeasonChecklist ReadChecklist(const std::string& leagueFolder, const std::string& roster) {
  SeasonChecklist list;
  std::string ros = roster;
  if (ros.empty()) {
    const FoundFile found = LeagueRosterBeside({JoinPath(leagueFolder, "season")});
    if (found.path.empty()) throw FileError(found.problem, leagueFolder);
    ros = found.path;
  }
  // The recipe names the league's files by their full paths, so that it runs from any folder.
  std::error_code error;
  const std::u8string full = std::filesystem::absolute(std::filesystem::u8path(ros), error).lexically_normal().generic_u8string();
  if (!error) ros.assign(full.begin(), full.end());
  list.recipe = RecipePathOf(leagueFolder);
  list.made = MakeRecipe(leagueFolder, ros);
  const std::optional<std::string> text = ReadWholeFile(list.recipe);
  if (!text) throw FileError("The recipe " + list.recipe + " cannot be read.", list.recipe);
  list.steps = RecipeSteps(*text);
  MarkDone(leagueFolder, list.steps);
  list.next = NextStep(list.steps);
  return list;
}

std::optional<NewYear> NewYearOf(const std::string& leagueFolder, const SeasonChecklist& checklist) {
  if (!YearKeptAt(checklist.steps)) return std::nullopt;
  std::string was;
  for (const SeasonStep& step : checklist.steps)
    if (step.doneOutsideJournal && was.empty()) was = KeptLabelOf(step);
  const std::string now = CurrentSeasonLabel(leagueFolder);
  const bool number = !was.empty() && was.size() < 10 && was.find_first_not_of("0123456789") == std::string::npos;
  if (!number || now == was) return std::nullopt;
  return NewYear{was, now};
}

std::optional<NewYear> BeginNewYear(const std::string& leagueFolder, const SeasonChecklist& checklist) {
  const std::optional<NewYear> year = NewYearOf(leagueFolder, checklist);
  if (!year) return std::nullopt;
  const std::string& was = year->was;
  const std::string& now = year->now;
  const std::optional<std::string> text = ReadWholeFile(checklist.recipe);
  if (!text) throw FileError("The recipe " + checklist.recipe + " cannot be read.", checklist.recipe);
  // The label as a whole word after the option, with a blank or "=" between them.
  const std::regex named("(--(?:season|year)(?:=|[ \\t]+))" + was + "(?=[ \\t\\r]|$)");
  std::string moved;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) moved += std::regex_replace(line, named, "$01" + now) + "\n";
  if (!text->ends_with('\n')) moved.pop_back();
  if (moved == *text) return std::nullopt;
  SaveRecipe(leagueFolder, moved);
  return NewYear{was, now};
}

std::string StepState(const SeasonStep& step) {
  if (step.doneOutsideJournal) return "done, at " + LocalTimeText(step.time, false);
  if (step.change == 0) return "not yet";
  return "done, change " + std::to_string(step.change) + " at " + LocalTimeText(step.time, false);
}

std::vector<std::string> SeasonArguments(const std::string& action, const std::string& leagueFolder) {
  return {"season", action, leagueFolder};
}

namespace {

// Where the year's rest begins: after the archive step just made, else at the first step.
size_t RestBegins(const std::vector<SeasonStep>& steps) {
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].doneOutsideJournal && !KeptLabelOf(steps[i]).empty()) return i + 1;
  return 0;
}

}  // namespace

std::optional<size_t> NextStep(const std::vector<SeasonStep>& steps) {
  for (size_t i = RestBegins(steps); i < steps.size(); ++i)
    if (!IsDone(steps[i])) return i;
  for (size_t i = 0; i < steps.size(); ++i)
    if (!IsDone(steps[i])) return i;
  return std::nullopt;
}

std::optional<std::string> YearKeptAt(const std::vector<SeasonStep>& steps) {
  const size_t rest = RestBegins(steps);
  if (rest == 0) return std::nullopt;
  return steps[rest - 1].time;
}

std::vector<size_t> StepsLeft(const std::vector<SeasonStep>& steps) {
  std::vector<size_t> left;
  for (size_t i = RestBegins(steps); i < steps.size(); ++i)
    if (!IsDone(steps[i])) left.push_back(i);
  return left;
}

namespace {

constexpr const char* kRandomName = "season-random.txt";

// The journal's own: no change of the league.
void WriteMemoryFile(const std::string& path, const std::string& text) {
  OutputFile file(path, OutputFile::Durability::Whole);
  file.Write(text);
  file.Commit(KeepNothing());
}

}  // namespace

bool MakeRecipe(const std::string& leagueFolder, const std::string& roster) {
  const std::string path = RecipePathOf(leagueFolder);
  if (os::Examine(path).kind != os::Kind::Missing) return false;
  MakeMemoryFolder(leagueFolder, ".");
  WriteMemoryFile(path, SeasonRecipeText(roster, CurrentSeasonLabel(leagueFolder)));
  return true;
}

void SaveRecipe(const std::string& leagueFolder, const std::string& text) {
  MakeMemoryFolder(leagueFolder, ".");
  WriteMemoryFile(RecipePathOf(leagueFolder), text);
}

uint32_t SeasonRandomState(const std::string& leagueFolder) {
  const std::string path = JoinPath(MemoryFolderOf(leagueFolder), kRandomName);
  if (os::Examine(path).kind != os::Kind::Regular) return 0;
  // "SINCE STATE": the season it belongs to, told by the last kept season's time.
  std::istringstream in(ReadWholeFile(path).value_or(std::string()));
  std::string since;
  uint32_t state = 0;
  if (!std::getline(in, since) || !(in >> state) || since != "since " + LastArchiveTime(leagueFolder)) return 0;
  return state;
}

void KeepSeasonRandomState(const std::string& leagueFolder, uint32_t state) {
  WriteMemoryFile(JoinPath(MemoryFolderOf(leagueFolder), kRandomName),
                  "since " + LastArchiveTime(leagueFolder) + "\n" + std::to_string(state) + "\n");
}

}  // namespace qvr
