// What both windows do when the person acts: a push button's work or its role, a pass of the
// skill window, Ctrl+Z, the History page. A window draws what the controller tells it through
// its WindowFace and forwards what the person did; the league is decided about only here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/button_list.h"
#include "app/dialogs.h"
#include "app/history.h"
#include "app/session.h"

namespace qvr {

// What the controller asks of a window.
class WindowFace {
 public:
  virtual ~WindowFace() = default;
  // While a button's work runs the windows take no input: true before it, false after.
  virtual void BlockInput(bool blocked) = 0;
  virtual void ShowHint(const std::string& text) = 0;
  // "Modify Skills" chose `file`: the skill window shows with it.
  virtual void ShowSkillWindow(const std::string& file) = 0;
  // The History page draws HistoryRows() again.
  virtual void ShowHistory() = 0;
  // `text` in a read-only view titled `title`.
  virtual void ShowText(const std::string& title, const std::string& text) = 0;
  // Exit: the window closes, and with it the program.
  virtual void Close() = 0;
  // The leagues the History page offers changed (newest first): the window keeps them in its
  // settings, to offer them again the next time it starts.
  virtual void KeepLeagues(const std::vector<std::string>& leagues) = 0;

  // What qvr said and ended with, run by the Season page.
  struct ProgramResult {
    int status = 0;      // -1 where it could not be started
    std::string output;  // its standard output and standard error, as they came; why, at -1
  };
  // Runs qvr, the command line installed beside this program, with `args`, and waits for its
  // end: its standard input reads nothing, so that it never waits on a question.
  virtual ProgramResult RunQvr(const std::vector<std::string>& args) = 0;
  // `text` in an editor titled `title`: what the person saved, or nothing when he cancelled.
  virtual std::optional<std::string> EditText(const std::string& title, const std::string& text) = 0;
  // The Season page draws SeasonOf() again.
  virtual void ShowSeason() = 0;
};

// A step of the year as the Season page lists it.
struct SeasonRow {
  std::string step;   // "3. Awards: suggestions for the vote"
  std::string state;  // "done, change 12 at 2027-01-04 14:02:00", "not yet"
  bool next = false;  // the step Do next makes
  std::string command = {};  // "qvr awards /league/league.ros", as the recipe has it
};
struct SeasonView {
  std::string league;   // the line above the list: the league and its recipe, or why there is none
  std::vector<SeasonRow> rows;
};

class Controller {
 public:
  // `startFolder` is the league the window starts on, else the first of `leagues`, those its
  // settings kept (newest first): its History page and Ctrl+Z work on it until a press on a
  // file elsewhere ends without failing, or another league is chosen on the page.
  Controller(WindowFace& face, Dialogs& dialogs, const std::string& startFolder = {},
             std::vector<std::string> leagues = {});

  Session& session() { return session_; }
  bool Running() const { return running_; }
  const std::string& Hint() const { return hint_; }

  // A push button of the list was pressed.
  void Press(const ButtonEntry& entry);
  // A pass of the skill window, with what the window holds.
  void PressSkillPass(SkillPass pass, const SkillWindow& state);
  // Ctrl+Z: asks, naming the change, and takes back the last change of the page's league.
  void Undo();
  // Ctrl+Z in the skill window: the same in the league of the roster its passes change, which
  // its last pass is the last change of.
  void UndoSkillPass(const SkillWindow& state);
  // The History page's Undo: the change chosen in its list alone, or the last one when that is
  // the one chosen (or none is, or the one chosen cannot be taken back by itself).
  void UndoChosen();
  // The History page's Redo: brings back what the last undo took back.
  void Redo();

  // The History page: the league folder it shows (empty before any is known), and its
  // changes, newest first.
  std::string HistoryFolder() const { return league_; }
  std::vector<HistoryRow> HistoryRows() const;
  // The leagues the page offers, newest first; choosing one shows it.
  const std::vector<std::string>& Leagues() const { return leagues_; }
  void ChooseLeague(const std::string& folder);
  // The change chosen in the page's list (its number; 0 for none), for "What changed".
  void ChooseChange(int number) { chosen_ = number; }
  // The person chose change `number` in the list: it is chosen, and the hint line says it
  // whole, its command and what it did to each file, which the list's columns show only in
  // part. A window filling its list chooses with ChooseChange, leaving the hint line as it is.
  void PickChange(int number);
  int ChosenChange() const { return chosen_; }

  // The Season page: the year of the page's league, as its recipe has it (made on first use).
  SeasonView SeasonOf() const;
  // The person chose row `index` of the Season page's list: the hint line says the step whole,
  // its state and its command, as a list too narrow for them cannot.
  void PickStep(int index);

  // The window's setting: whether each change keeps the files it replaces in the journal.
  bool KeepsJournal() const { return session_.journal; }
  void KeepJournal(bool keep) { session_.journal = keep; }

 private:
  // Runs work to its end with the windows taking no input, then says on the hint line what it
  // changed; a second press while it runs does nothing.
  void Run(const std::string& doing, const std::function<Outcome()>& work);
  void ShowWhatChanged();
  // Has qvr do `action` of the year of the page's league, and shows what it said.
  void RunSeason(const std::string& action);
  void EditRecipe();
  void TakeBack(const std::string& doing, const UndoRequest& request);
  // The league the page shows from now on, first among those offered.
  void SwitchLeague(const std::string& folder);

  WindowFace& face_;
  Dialogs& dialogs_;
  Session session_;
  std::string league_;
  std::vector<std::string> leagues_;
  bool leaguesKept_ = true;  // the window's settings hold leagues_ as it is
  std::string hint_ = kHintText;
  int chosen_ = 0;
  bool running_ = false;
};

// The leagues offered with `folder` first, each once, at most kLeaguesOffered.
inline constexpr size_t kLeaguesOffered = 8;
std::vector<std::string> WithLeague(std::vector<std::string> leagues, const std::string& folder);

// The hint line after work that changed `changes`: "league.ros: 49 of 52 players changed
// (Hits) -- Ctrl+Z takes it back"; the hint itself when nothing changed.
std::string HintAfter(const std::vector<ChangeLine>& changes);

}  // namespace qvr
