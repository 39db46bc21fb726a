// Every control of the program's two windows as plain data that each face reads: the pages,
// the push buttons with their place, caption and hint, the skill window's controls, and the
// flow and the qvr command of each button. The Qt window, the Windows window and qvr's command
// table are all built from here, so adding a button is one line of this list.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/buttons.h"
#include "app/league_files.h"
#include "app/questions.h"
#include "ops/skills.h"

namespace qvr {

// --- The main window ----------------------------------------------------------------------------

// Places and sizes in pixels of the window's client area, as designed.
struct Place {
  int left, top, width, height;
};

// Tall enough for the tool bar's five buttons and for the History page's list of changes; the
// pages keep their place and width.
inline constexpr Place kMainWindow{367, 311, 386, 362};  // left and top on the screen; client size
inline constexpr int kToolBarWidth = 53;
inline constexpr Place kPageArea{72, 8, 297, 289};
// Room for three lines: a longer hint wraps, its last line where a short one stands.
inline constexpr Place kHintLine{64, 301, 305, 44};
inline constexpr Place kProgressBar{64, 349, 305, 9};
// A page's push buttons sit in a grid of three rows and three columns, inside the page.
inline constexpr int kButtonColumnLeft[] = {8, 104, 200};
inline constexpr int kButtonRowTop[] = {24, 80, 136};
inline constexpr int kPageButtonWidth = 89;
inline constexpr int kPageButtonHeight = 41;

inline constexpr const char* kProgramTitle = "QVR Routines";
inline constexpr const char* kWindowTitle = "QVRStuff";
inline constexpr const char* kHintText = "Hold mouse over button for an explanation of what it does.";

// The pages, in the order of the tool bar.
enum class Page { Outputs, Roster, Database, About, History, Season };

struct PageEntry {
  Page page;
  const char* toolName;      // the tool bar's button that shows the page
  const char* toolCaption;
  const char* groupName;     // the group box that is the page
  const char* groupCaption;
  char key;                  // Ctrl and this key show the page, in both windows
};

// The tool button's tooltip: its caption and the keys that show its page, "Outputs (Ctrl+1)".
std::string ToolTipOf(const PageEntry& page);

std::span<const PageEntry> Pages();

using ButtonFlow = Outcome (*)(Session&, Dialogs&);

// What pressing a push button does.
enum class ButtonRole {
  Flow,         // runs `flow`
  SkillWindow,  // "Modify Skills": chooses the file and shows the skill window with it
  Exit,         // ends the program
  Undo,         // takes back the change chosen in the History page's list, or the last one, asking first
  Redo,         // brings back what the last undo took back, asking first
  WhatChanged,  // shows what the change chosen in the History page's list did
  SeasonNext,     // makes the year's next step, as qvr season next does
  SeasonPreview,  // shows what the steps not yet made would change, as qvr season preview does
  SeasonRest,     // makes every step not yet made, as one run, as qvr season run does
  SeasonRecipe,   // opens the league's recipe to edit, and keeps it when the person saves it
};

// The word of qvr season that does what a Season page button does: next, preview or run;
// nullptr for another role.
const char* SeasonAction(ButtonRole role);

struct ButtonEntry;
// Whether qvr's command of the button is made from its entry; otherwise the button does the
// work of one of qvr's own tools (undo, history, archive) in the window's way.
bool MakesItsCommand(const ButtonEntry& entry);

// The words that answer a question on qvr's command line, each standing for one answer.
struct AnswerWord {
  const char* word;
  Answer answer;
};
inline constexpr AnswerWord kYesNoWords[] = {{"no", Answer::No}, {"yes", Answer::Yes}};
inline constexpr AnswerWord kUpDownCancelWords[] = {
    {"cancel", Answer::Cancel}, {"down", Answer::No}, {"up", Answer::Yes}};

// Something a button asks: a question or an input box, and the option of qvr that answers it
// instead. A question is asked while the work runs; an input box before it starts, so that the
// work, and its plan, are only made once the box has given a number.
struct AnswerEntry {
  const char* option;                     // "--age"
  const Question* question = nullptr;     // one of these two
  const InputBox* box = nullptr;
  std::span<const AnswerWord> words = {};  // a question's: the words the option takes
  const char* help = "";
  bool required = false;    // qvr refuses the command without it, even on a terminal
  bool cancelWord = false;  // an input box's: the word "cancel" stands for its Cancel button
  const char* example = "";  // an answer that does the work, for examples and tests
};

// The file that a command's option stands for when it is left out, found from the files given
// before it (FoundFile, or why there is not exactly one to take).
using FileFinder = FoundFile (*)(const std::vector<std::string>& chosen);

// A file that a button's open-file dialog chooses, as a positional argument of its command.
struct FileArgument {
  const char* name;
  const char* help;
  FileType kind;          // what the dialog is preset to
  bool anyKind = false;   // any kind of league file will do, told by its extension (show, diff)
  // On the command line the value of this option ("--into"), after the files given in their
  // places, rather than a positional argument; the window asks for it as for any other file.
  const char* option = nullptr;
  // The option left out: the file this finds. Without it the option must be given.
  FileFinder byDefault = nullptr;
};
inline constexpr const char* kFileHelp = "the league file to work on, as chosen in the open-file dialog";
inline constexpr FileArgument kRosterFile[] = {{"FILE", kFileHelp, FileType::Roster}};
inline constexpr FileArgument kDatabaseFile[] = {{"FILE", kFileHelp, FileType::Database}};

struct ButtonEntry {
  const char* name;  // the designer name, kept as the control's name
  Page page;
  int row;              // 1 to 3, top to bottom; 0 for a button placed on its own
  int column;           // 1 to 3, left to right
  const char* caption;  // as designed: "&&" shows one "&"
  const char* hint;     // nullptr when the button has none
  bool showHint;        // a hint may be carried without being shown as a tooltip
  ButtonRole role;
  ButtonFlow flow;      // for ButtonRole::Flow
  // The plan its flow makes, declared for the command line's check and the documents: every
  // button that makes its command has one, but the skill window's, whose passes have theirs.
  PlanFunction plan;
  const char* command;  // the qvr command that does the same work; nullptr for Exit
  const char* help;     // that command's one line of help
  // What the work changes and where its outputs go, said in the command's help and manual.
  const char* changes = nullptr;
  // The files its open-file dialogs choose, in order, and what it asks while it runs.
  std::span<const FileArgument> files = kRosterFile;
  std::span<const AnswerEntry> answers = {};
};

// The caption as the person reads it: "&&" is one "&".
std::string CaptionText(const ButtonEntry& entry);

// Every push button of the pages, page by page, in reading order.
std::span<const ButtonEntry> PushButtons();

// Tests only: `entry` is one more push button at the end of the list, and so one more command
// of qvr, for as long as this lives. It shows that a button needs nothing but its entry.
class ExtraButton {
 public:
  explicit ExtraButton(const ButtonEntry& entry);
  ~ExtraButton();
  ExtraButton(const ExtraButton&) = delete;
  ExtraButton& operator=(const ExtraButton&) = delete;
};

// The About page's Exit button sits apart from the grid.
inline constexpr Place kExitPlace{216, 144, 73, 25};

// --- The History page -----------------------------------------------------------------------------

// The league whose changes the page lists, chosen above the list among those worked on or with
// the folder button beside; the page's buttons sit in a row below the list.
inline constexpr Place kHistoryLeagueLabel{8, 22, 46, 14};
inline constexpr Place kHistoryLeagueBox{56, 18, 203, 22};
inline constexpr Place kHistoryBrowse{263, 18, 26, 22};
inline constexpr Place kHistoryList{8, 44, 281, 190};
// The window's setting of what qvr's --no-journal does for one command: checked, every
// change keeps the files it replaces.
struct PageControl {
  const char* name;
  const char* caption;
  Place place;
};
inline constexpr PageControl kKeepJournal{"chkJournal", "Keep every change in the journal, to take it back",
                                          {8, 238, 281, 16}};
inline constexpr PageControl kHistoryLeague{"lblLeagueCaption", "&League:", kHistoryLeagueLabel};
inline constexpr PageControl kHistoryBrowseButton{"btnChooseLeague", "...", kHistoryBrowse};
inline constexpr const char* kHistoryBrowseHint = "Choose the league's folder";
inline constexpr int kHistoryButtonTop = 260;
inline constexpr int kHistoryButtonHeight = 25;
// A button of the History page: row 1 is its row below the list; its column, from the left,
// each as wide as its caption needs.
inline constexpr int kHistoryButtonLeft[] = {8, 51, 94, 183};
inline constexpr int kHistoryButtonWidth[] = {40, 40, 86, 105};
inline constexpr const char* kHistoryListName = "lstChanges";
inline constexpr const char* kHistoryFolderName = "cboLeague";  // the box that chooses the league
// A league as the page's box offers it: its folder's name first, then where that is.
std::string LeagueChoiceText(const std::string& folder);
// What the list says when its league holds no change, or when no league is chosen yet; and
// what Ctrl+Z says then.
inline constexpr const char* kNoChangesText = "No change of this league is kept yet.";
inline constexpr const char* kNoLeagueChosen = "No league is chosen yet: choose one above.";
inline constexpr const char* kNoLeagueYet =
    "No league is chosen yet: choose one on the History page, or press a button on one of its files.";
// The columns of the page's list, left to right: what became of a change stays in view beside
// its time, however long its command.
inline constexpr const char* kHistoryColumns[] = {"No.", "Time", "State", "Change", "Files"};
enum HistoryColumn { kNumberColumn, kTimeColumn, kStateColumn, kChangeColumn, kFilesColumn };
// The hint line after a button that changed files: what it changed, and how to take it back.
inline constexpr const char* kUndoKeys = "Ctrl+Z takes it back";
// The title of the read-only view of what a change did.
inline constexpr const char* kWhatChangedTitle = "What changed";

// --- The Season page ------------------------------------------------------------------------------

// The year of the league the History page shows, step by step as its recipe has them: the
// league named above the list, the page's buttons in a row below it.
inline constexpr PageControl kSeasonLeague{"lblSeasonLeague", "", {8, 22, 281, 14}};
inline constexpr Place kSeasonList{8, 40, 281, 186};
inline constexpr const char* kSeasonListName = "lstSeasonSteps";
inline constexpr const char* kSeasonColumns[] = {"Step", "State"};
inline constexpr int kSeasonButtonTop = 232;
inline constexpr int kSeasonButtonHeight = 25;
inline constexpr int kSeasonButtonLeft[] = {8, 74, 136, 212};
inline constexpr int kSeasonButtonWidth[] = {62, 58, 72, 77};
// The title of the view of what qvr said of a step made, or of the preview.
inline constexpr const char* kSeasonResultTitle = "The league's year";
inline constexpr const char* kRecipeTitle = "The league's recipe";

// Where a push button sits in its page: in the grid, in the History page's row, or apart.
Place ButtonPlace(const ButtonEntry& entry);

// The push button of the list that has `name`; nullptr when there is none.
const ButtonEntry* FindButton(std::string_view name);

// --- The skill window ---------------------------------------------------------------------------

inline constexpr Place kSkillWindow{423, 272, 191, 240};
inline constexpr const char* kSkillWindowTitle = "Skills Modification";
// Under the window's controls, the roster its passes change: the window grows to hold it.
inline constexpr Place kSkillRosterLine{8, 242, 175, 14};
inline constexpr const char* kSkillRosterName = "lblRoster";
// "Changes league.ros" for the window's `FileName`.
std::string SkillRosterText(const std::string& file);
// Where an owned window of `width` x `height` (its frame) opens beside the frame of its owner
// `owner`, within the screen's work area `screen`: right of the owner, else left of it, else
// over the owner's right edge; its top level with the owner's, moved up where it would leave
// the screen.
Place BesideOwner(const Place& owner, int width, int height, const Place& screen);
inline constexpr Place kSkillGroup{8, 0, 105, 233};
inline constexpr const char* kSkillGroupCaption = "Skills";
// Radio button k (1 to 13) shows kSkillCaptions[k - 1] at {8, 16 * k, 89, 17} inside the group.
inline constexpr Place SkillRadioPlace(int skill) { return {8, 16 * skill, 89, 17}; }
inline constexpr int kSkillButtonWidth = 49;
inline constexpr int kSkillButtonHeight = 25;

enum class SkillPass { ModSkill, ModAll, Fix };
using SkillFlow = Outcome (*)(Session&, Dialogs&, const SkillWindow&);

struct SkillPassEntry {
  SkillPass pass;
  const char* name;
  const char* caption;
  int left, top;
  const char* hint;
  bool showHint;
  SkillFlow flow;
  const char* subcommand;  // of `qvr skills`
  const char* help;
  const InputBox* box;  // the edit box it reads before it starts
  PlanFunction plan;
};

// "Mod Skill", "Mod All" and "Fix", from the top.
std::span<const SkillPassEntry> SkillPasses();
const SkillPassEntry& SkillPassOf(SkillPass pass);

// What a pass of the skill window is named by, in the journal and when it is made again: the
// caption of the button that opens the window, then the pass's ("Modify Skills, Mod All").
std::string SkillPassDoing(const SkillPassEntry& pass);

// --- Plans known before anything runs ------------------------------------------------------------

// The text a box would be given, as Dialogs::Input gives it: nothing for its Cancel.
using TypedText = std::function<std::optional<std::string>(const InputBox& box)>;

// The plan of a button's work (or a skill pass's) for the files its dialogs would choose and the
// texts its boxes would be given, made as its flow makes it; nothing where the flow would end
// before its work (a box cancelled, or given a text it refuses). The files' folder, that of the
// last one, is where its outputs named without a folder go.
std::optional<FilePlan> PlanOf(const ButtonEntry& entry, const std::vector<std::string>& files,
                               const TypedText& typed);
std::optional<FilePlan> PlanOf(const SkillPassEntry& pass, const std::string& file, const TypedText& typed);

// The labels and edit boxes beside the passes, and the window's own Exit.
struct SkillControl {
  const char* name;
  std::string_view caption;  // a label's text, or an edit box's text when the window is made
  Place place;               // width and height 0: as large as the text
};
inline constexpr SkillControl kModifyByLabel{"Label2", "Modify By", {128, 72, 0, 0}};
inline constexpr SkillControl kModifyByBox{"txtMod", questions::kModifyBy.defaultText, {136, 88, 33, 21}};
inline constexpr SkillControl kMaxValueLabel{"Label1", "Max Value", {128, 152, 0, 0}};
inline constexpr SkillControl kMaxValueBox{"txtMax", questions::kMaxValue.defaultText, {136, 176, 33, 21}};
inline constexpr SkillControl kSkillExit{"Button1", "Exit", {128, 208, kSkillButtonWidth, kSkillButtonHeight}};

// --- qvr's own commands ---------------------------------------------------------------------------

// A command of qvr that no button makes: the command line defines its options and its flow, and
// everything else that lists commands (the help, the manual page, the completion, the guide)
// reads it here, as it reads a button's entry.
struct ToolEntry {
  const char* command;
  const char* help;     // its one line of help
  const char* changes;  // what it changes and where its outputs go, in its help and manual
  // The league files its open-file dialogs choose, in order, as its first positional arguments.
  std::span<const FileArgument> files = {};
  // The page of the window whose work it goes with, where no button there is its own (redo,
  // beside Undo): the manual lists it with that page's commands.
  std::optional<Page> page = std::nullopt;
};

// Every tool, in the order `qvr --help` lists them after the buttons' commands; `run` last.
std::span<const ToolEntry> ToolCommands();
// The tool that has `command`; nullptr when there is none.
const ToolEntry* FindTool(std::string_view command);

}  // namespace qvr
