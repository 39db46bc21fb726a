/*
 * Turns what the person does in either window into work on one league, league_, and tells the
 * window through face_ what to draw afterwards. Button flows, skill passes, undo and redo go
 * through Run, which blocks input, clears the session's record of changes and builds the hint line
 * from what the work left there. RunSeason does its own blocking, as it runs qvr as a separate
 * program. Both set running_, which turns away a second press. chosen_ is the change picked in the
 * History list, 0 for none.
 */
#include "app/controller.h"

#include <exception>
#include <stdexcept>

#include "app/buttons.h"
#include "app/season_recipe.h"
#include "data/file_error.h"
#include "data/whole_file.h"

namespace qvr {

Controller::Controller(WindowFace& face, Dialogs& dialogs, const std::string& startFolder,
                       std::vector<std::string> leagues)
    : face_(face), dialogs_(dialogs), leagues_(std::move(leagues)) {
  if (!startFolder.empty()) session_.currentFolder = startFolder;
  // The folder the window was started on is offered first; the settings keep it once a press
  // there has ended without failing.
  if (!startFolder.empty()) {
    leagues_ = WithLeague(std::move(leagues_), startFolder);
    // Starting on /b with /a, /b kept gives /b, /a, which the settings do not hold yet. The flag
    // makes the next SwitchLeague call KeepLeagues even when its list comes out the same.
    leaguesKept_ = false;
  }
  // With neither a start folder nor kept leagues this stays empty, which the pages answer with
  // kNoLeagueYet or an empty list.
  league_ = leagues_.empty() ? std::string() : leagues_.front();
  // The window names the button it ran and the file chosen in the journal, not a command line.
  session_.doingNamesFiles = false;
  session_.readOnlyFirst = true;
}

// Erasing first moves a league already listed to the front without listing it twice. A ninth
// folder makes nine entries for a moment, and the resize drops the last, the one used longest ago.
// Folders are compared as plain text, so two spellings of one folder count as two leagues.
std::vector<std::string> WithLeague(std::vector<std::string> leagues, const std::string& folder) {
  std::erase(leagues, folder);
  leagues.insert(leagues.begin(), folder);
  if (leagues.size() > kLeaguesOffered) leagues.resize(kLeaguesOffered);
  return leagues;
}

void Controller::SwitchLeague(const std::string& folder) {
  if (folder.empty()) return;
  league_ = folder;
  std::vector<std::string> leagues = WithLeague(leagues_, folder);
  if (leagues == leagues_ && leaguesKept_) return;
  leagues_ = std::move(leagues);
  leaguesKept_ = true;
  face_.KeepLeagues(leagues_);
}

void Controller::ChooseLeague(const std::string& folder) {
  if (running_ || folder.empty() || folder == league_) return;
  SwitchLeague(folder);
  // Change numbers belong to one league's journal, so a number kept from the former league would
  // name some other change here.
  chosen_ = 0;
  face_.ShowHistory();
}

// The first line speaks for the whole list: its entry and undone decide the wording around all the
// summaries. Two changed files with a nonzero entry read "a: x; b: y -- " and the undo keys; with
// entry 0 the keys are left out.
std::string HintAfter(const std::vector<ChangeLine>& changes) {
  if (changes.empty()) return kHintText;
  std::string text;
  for (const ChangeLine& line : changes) text += (text.empty() ? "" : "; ") + line.file + ": " + line.summary;
  if (changes.front().entry == 0) return text;
  if (changes.front().undone) return "Taken back: " + text;
  return text + " -- " + kUndoKeys;
}

void Controller::Run(const std::string& doing, const std::function<Outcome()>& work) {
  if (running_) return;
  running_ = true;
  face_.BlockInput(true);
  session_.doing = doing;
  // Cleared before the work, so that whatever stands in changes and lastChosen afterwards comes
  // from this press.
  session_.changes.clear();
  session_.lastChosen.clear();
  try {
    // A press on a file of another league that did not fail makes that league the page's.
    if (work() == Outcome::Done && !session_.lastChosen.empty()) SwitchLeague(FolderOfPath(session_.lastChosen));
  } catch (const std::exception& error) {
    // A fault of the program, not of the league's files: say so and keep the window.
    dialogs_.ErrorBox(std::string("The work stopped on an unexpected error: ") + error.what(), {});
  }
  // Reached after a caught exception too, so the windows take input again, and changes recorded
  // before the exception still get onto the hint line.
  face_.BlockInput(false);
  hint_ = HintAfter(session_.changes);
  // The page shows the newest change chosen once there is a new one.
  if (!session_.changes.empty()) chosen_ = 0;
  running_ = false;
  face_.ShowHint(hint_);
  face_.ShowHistory();
}

void Controller::Press(const ButtonEntry& entry) {
  switch (entry.role) {
    case ButtonRole::Flow:
      Run(CaptionText(entry), [&] { return entry.flow(session_, dialogs_); });
      return;
    case ButtonRole::SkillWindow:
      Run(CaptionText(entry), [&] {
        SkillWindow state;
        const Outcome outcome = ModifySkillsButton(session_, dialogs_, state);
        // Only the file name goes on to the window; the rest of state still has its defaults and
        // is dropped here.
        if (outcome == Outcome::Done) face_.ShowSkillWindow(state.FileName);
        return outcome;
      });
      return;
    case ButtonRole::Exit:
      face_.Close();
      return;
    case ButtonRole::Undo:
      UndoChosen();
      return;
    case ButtonRole::Redo:
      Redo();
      return;
    case ButtonRole::WhatChanged:
      ShowWhatChanged();
      return;
    case ButtonRole::SeasonNext:
    case ButtonRole::SeasonPreview:
    case ButtonRole::SeasonRest:
      RunSeason(SeasonAction(entry.role));
      return;
    case ButtonRole::SeasonRecipe:
      EditRecipe();
      return;
  }
}

// Reads the checklist afresh on each call. A file error becomes the line above the list, in place
// of the league and its recipe.
SeasonView Controller::SeasonOf() const {
  SeasonView view;
  if (league_.empty()) {
    view.league = kNoLeagueYet;
    return view;
  }
  try {
    const SeasonChecklist list = ReadChecklist(league_);
    view.league = "The year of " + LeagueChoiceText(league_) + ", as " + list.recipe + " has it:";
    for (size_t i = 0; i < list.steps.size(); ++i)
      view.rows.push_back({std::to_string(i + 1) + ". " + list.steps[i].name, StepState(list.steps[i]),
                           list.next == i, list.steps[i].command});
  } catch (const FileError& error) {
    view.league = error.text();
  }
  return view;
}

void Controller::PickStep(int index) {
  if (running_ || index < 0) return;
  // The steps are read again, so index is checked against the year as it is now, which may have
  // fewer rows than the list on screen.
  const SeasonView view = SeasonOf();
  if (static_cast<size_t>(index) >= view.rows.size()) return;
  const SeasonRow& row = view.rows[static_cast<size_t>(index)];
  hint_ = row.step + ": " + row.state + (row.next ? ", the next" : "") + " -- " + row.command;
  face_.ShowHint(hint_);
}

void Controller::RunSeason(const std::string& action) {
  if (running_) return;
  if (league_.empty()) {
    dialogs_.Message(kNoLeagueYet);
    return;
  }
  running_ = true;
  face_.BlockInput(true);
  const WindowFace::ProgramResult result = face_.RunQvr(SeasonArguments(action, league_));
  face_.BlockInput(false);
  running_ = false;
  // A negative status means qvr did not start, and output then says why. With any other status, a
  // failing one included, the person gets to read what qvr printed.
  if (result.status < 0)
    dialogs_.ErrorBox("qvr could not be started: " + result.output, {});
  else
    face_.ShowText(kSeasonResultTitle, result.output);
  // A preview leaves the chosen change and the History list alone; the other actions may have
  // added a change to the journal.
  if (action != "preview") {
    chosen_ = 0;
    face_.ShowHistory();
  }
  face_.ShowSeason();
}

void Controller::EditRecipe() {
  if (league_.empty()) {
    dialogs_.Message(kNoLeagueYet);
    return;
  }
  try {
    const SeasonChecklist list = ReadChecklist(league_);
    const std::optional<std::string> text = ReadWholeFile(list.recipe);
    // The editor opens empty when the recipe gives no text. Cancel returns nothing, which is not
    // the same as saving an empty text: that one is saved.
    const std::optional<std::string> saved = face_.EditText(kRecipeTitle + std::string(": ") + list.recipe, text.value_or(""));
    if (saved) SaveRecipe(league_, *saved);
  } catch (const FileError& error) {
    dialogs_.FileErrorBox(error.text(), error.path(), {});
  }
  face_.ShowSeason();
}

void Controller::PressSkillPass(SkillPass pass, const SkillWindow& state) {
  const SkillPassEntry& entry = SkillPassOf(pass);
  // Named as the journal and the question about a pass made again this season know it.
  Run(SkillPassDoing(entry), [&] {
    const Outcome outcome = entry.flow(session_, dialogs_, state);
    // The passes ask for no file, so the league to show comes from the roster they rewrite. A box
    // text that was refused also ends as Done, so the page switches then as well.
    if (outcome == Outcome::Done) SwitchLeague(FolderOfPath(RosterOf(state.FileName)));
    return outcome;
  });
}

void Controller::TakeBack(const std::string& doing, const UndoRequest& request) {
  Run(doing, [&] {
    if (request.folder.empty()) {
      // Said inside Run, so the hint line goes back to its usual text, as no change was recorded.
      dialogs_.Message(kNoLeagueYet);
      return Outcome::Done;
    }
    return UndoFlow(session_, dialogs_, request);
  });
}

void Controller::Undo() { TakeBack("Undo", UndoRequest{.folder = league_, .ask = true}); }

void Controller::UndoSkillPass(const SkillWindow& state) {
  if (state.FileName.empty()) return;
  TakeBack("Undo", UndoRequest{.folder = FolderOfPath(RosterOf(state.FileName)), .ask = true});
}

void Controller::UndoChosen() {
  UndoRequest request{.folder = league_, .ask = true};
  for (const HistoryRow& row : HistoryRows()) {
    // The row flagged undoable is left to the plain undo, which takes back the last change. If
    // that is change 7 and change 5 is chosen, only becomes 5; with 7 chosen it stays unset.
    if (row.number == chosen_ && row.change && row.state.empty() && !row.undoable) request.only = chosen_;
  }
  TakeBack("Undo", request);
}

void Controller::Redo() { TakeBack("Redo", UndoRequest{.folder = league_, .redo = true, .ask = true}); }

void Controller::PickChange(int number) {
  // The choice is recorded even while work runs; only the hint line is left alone then.
  chosen_ = number;
  if (number == 0 || running_) return;
  for (const HistoryListRow& row : HistoryListRows(HistoryRows(), league_)) {
    if (row.number != number) continue;
    hint_ = HistoryRowDetails(row);
    face_.ShowHint(hint_);
    return;
  }
}

std::vector<HistoryRow> Controller::HistoryRows() const {
  std::vector<HistoryRow> rows;
  if (league_.empty()) return rows;
  try {
    rows = HistoryOf(league_);
  } catch (const FileError&) {
    // A journal that cannot be read lists nothing; "What changed" says why.
  }
  // The journal's order is turned round: changes 1, 2, 3 come back as 3, 2, 1.
  return {rows.rbegin(), rows.rend()};
}

void Controller::ShowWhatChanged() {
  if (chosen_ == 0) {
    dialogs_.Message("Choose a change in the list first.");
    return;
  }
  try {
    face_.ShowText(std::string(kWhatChangedTitle) + ": change " + std::to_string(chosen_),
                   WhatChanged(league_, chosen_, /*playerLines=*/true));
  } catch (const FileError& error) {
    dialogs_.ErrorBox(ErrorBoxText(error.text()), error.path());
  } catch (const std::out_of_range&) {
    dialogs_.Message("The journal holds no change " + std::to_string(chosen_) + " any more.");
    face_.ShowHistory();
  }
}

}  // namespace qvr
