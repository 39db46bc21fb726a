// The commissioner's year as a script of qvr's commands, made for one league: the steps in the
// order the year runs them, with the league's own file names and the answers a commissioner
// would give, kept as `.qvrstuff/season.qvr` in the league's memory folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qvr {

inline constexpr const char* kRecipeName = "season.qvr";

// A path as one word of a recipe's line: quoted where it holds a blank, a quote or a backslash.
std::string ScriptWord(const std::string& text);

// Where the league in `leagueFolder` keeps its recipe.
std::string RecipePathOf(const std::string& leagueFolder);

// The label of the season the league plays now: one after the newest kept season's when that
// label is a year (a number), else the year of today's date.
std::string CurrentSeasonLabel(const std::string& leagueFolder);

// Whether the league has a site folder: `site` beside its files, holding the list of files a
// site keeps there (.qvr-site-files).
bool HasSiteFolder(const std::string& leagueFolder);

// The recipe of the league whose roster is `roster`: each step a comment line naming it, then
// its command on the league's files (full paths, so that it runs from any folder); the steps
// a league needs only now and then commented out; `archive` of the season `label` last but
// the site, which is there only when the league has a site folder.
std::string SeasonRecipeText(const std::string& roster, const std::string& label);

// One step of the year, and whether it was made this season.
struct SeasonStep {
  std::string name;     // the comment line before it, without its "# "
  std::string command;  // as the journal names the change it makes: "qvr retire /league/league.ros --games 82"
  int change = 0;       // the change of this season that made it and still stands; 0: not yet
  std::string time = {};  // that change's, UTC as the journal gives it
  // Made where the journal keeps no change of it: the season kept by its `archive`, or the site
  // written after that, while nothing of the new season is made yet (change 0, `time` theirs).
  bool doneOutsideJournal = false;
};

// Whether the step counts as made this season: by a change, or outside the journal.
bool IsDone(const SeasonStep& step);

// The steps of a recipe's text, in its order: each line that holds a command, named by the
// comment line just before it ("# Awards: suggestions for the vote"; the command itself where
// there is none), its command as the journal names the change it makes. A line whose quote is
// left open is no step (a script run refuses it).
std::vector<SeasonStep> RecipeSteps(const std::string& recipeText);

// The checklist of the year: for each step, the last change since the league's last kept season
// (LastArchiveTime) that still stands and was made by the same command, word for word. While no
// step has such a change, the season just kept is shown too: the `archive` step that kept it
// (the newest kept season, of the label it names) done at its time, and a `site` step done when
// the site it writes was written after that. Failures to read the journal throw FileError.
void MarkDone(const std::string& leagueFolder, std::vector<SeasonStep>& steps);

// The year of the league in `leagueFolder` as its pages show it: its recipe (made from the year
// on first use, for the league's one roster), each step's state, and the next.
struct SeasonChecklist {
  std::string recipe;              // the recipe's path
  bool made = false;               // the recipe was made from the year just now
  std::vector<SeasonStep> steps;
  std::optional<size_t> next = {}; // nothing when every step is done
};
// `roster` is the league's roster where the person named it; else the one roster of the folder.
// Failures to find it, make the recipe or read the journal throw FileError.
SeasonChecklist ReadChecklist(const std::string& leagueFolder, const std::string& roster = {});

// A step's state as a checklist shows it: "done, change 12 at 2027-01-02 14:02" (local time),
// "done, at 2027-01-02 14:02" for a step made outside the journal, or "not yet".
std::string StepState(const SeasonStep& step);

// The words after the program's name with which qvr does `action` (next, run or preview) of
// the year of the league in `leagueFolder`.
std::vector<std::string> SeasonArguments(const std::string& action, const std::string& leagueFolder);

// The first step not yet made; nothing when the year is done. Just after the season was kept
// (YearKeptAt), the steps after its `archive` not yet made come first: they end that year.
std::optional<size_t> NextStep(const std::vector<SeasonStep>& steps);

// When the checklist shows the season just kept (its `archive` step made outside the journal):
// that time, UTC; nothing otherwise.
std::optional<std::string> YearKeptAt(const std::vector<SeasonStep>& steps);

// The steps that the rest of the year is made of, as `qvr season run` makes them: each not yet
// made, in their order; just after the season was kept, only those after its `archive`, so
// that a year ended is not begun again as a whole.
std::vector<size_t> StepsLeft(const std::vector<SeasonStep>& steps);

// A new year begun where the recipe's `archive` keeps a season kept already (YearKeptAt): the
// words of the recipe that name that season, the value of each --season and --year that is its
// label, now name the season after it (CurrentSeasonLabel), so that the year's files and its
// archive are the new season's. Only a label that is a number moves on. The old label and the
// new one, or nothing when the recipe is left as it was. Failures throw FileError.
struct NewYear {
  std::string was, now;
};
std::optional<NewYear> BeginNewYear(const std::string& leagueFolder, const SeasonChecklist& checklist);
// The labels BeginNewYear would move from and to, changing nothing.
std::optional<NewYear> NewYearOf(const std::string& leagueFolder, const SeasonChecklist& checklist);

// Makes the recipe file of the league from the year where there is none (true) or leaves the one
// there (false). Failures throw FileError.
bool MakeRecipe(const std::string& leagueFolder, const std::string& roster);

// Puts `text` in place as the league's recipe, as an editor saves it. Failures throw FileError.
void SaveRecipe(const std::string& leagueFolder, const std::string& text);

// Where the year's random sequence stands after the steps made so far this season, so that the
// year made step by step draws what the recipe run at once draws: 0 when the season has no step
// made by the recipe yet (or a season was kept since). Kept beside the recipe once a step ran.
uint32_t SeasonRandomState(const std::string& leagueFolder);
void KeepSeasonRandomState(const std::string& leagueFolder, uint32_t state);

}  // namespace qvr
