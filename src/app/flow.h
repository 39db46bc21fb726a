// The pieces every button flow is made of: choosing the file, running the work so that a file
// failure ends it with the error box, asking for a number, and the rewrite confirmation.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "app/session.h"
#include "data/file_keeper.h"

namespace qvr::journal {
class ChangeRecorder;
}

namespace qvr {

// How a button's work ended.
enum class Outcome {
  Done,       // ran to its end (a No or Cancel answer, or a refused number, included)
  Cancelled,  // the open-file dialog was cancelled: nothing done
  Failed,     // a file operation failed and the error box was shown
  Refused,    // the files chosen would have been used wrongly: nothing read or written
};

// The files a button's work uses, as it uses them: checked before any of them is read, and
// their folders locked while the work runs. What it may change (the files it rewrites and
// those it creates) is told apart from what it only reads.
struct FilePlan {
  struct Chosen {
    std::string path;
    FileType kind;
    bool rewritten = false;  // read, then given new contents in its place
  };
  // The chosen files that the work reads as records of the kind their dialog asks for.
  std::vector<Chosen> chosen = {};
  // Every other file it only reads, such as the team file of a chosen file's base name.
  std::vector<std::string> reads = {};
  // Every other file it reads and then gives new contents in its place, such as the roster of
  // a chosen file's base name.
  std::vector<std::string> rewrites = {};
  // The files it creates anew, or makes again over an earlier file of that name.
  std::vector<std::string> creates = {};
  // The folders its outputs go into, made with the folders above them where they are missing,
  // before anything is locked: nothing is made for work that is refused.
  std::vector<std::string> folders = {};
  // How the journal keeps what the work changes: as a change of its own, or as the taking
  // back of earlier entries; or not at all, for outputs that are no league's (a site).
  enum class Kept { AsChange, AsUndo, AsRedo, Not };
  Kept kept = Kept::AsChange;
  std::vector<int> takesBack = {};
  // The folder whose journal keeps it; empty: the folder of the first file it may change.
  std::string league = {};
  // What the journal names the work by after the button's caption, where it is not a file of
  // `chosen`: the file the person chose when the work reads only files of its base name (Awards
  // reads the roster of the chosen file's), or the change that an undo takes back.
  std::string named = {};

  // Every file the work reads, the rewritten ones too.
  std::vector<std::string> Inputs() const;
  // Every file the work may change: those it rewrites, then those it creates.
  std::vector<std::string> Changes() const;
};

// Tests only: told of each plan RunWork is given, before anything is checked.
void SetPlanObserver(std::function<void(const FilePlan&)> observer);

// Why the files of `plan` would be used wrongly: a chosen file whose extension names another
// kind of league file, two chosen files that are one file, an output that would replace a file
// the work reads. Nothing when they would be used as they should.
std::optional<Refusal> RefusalOf(const FilePlan& plan);

// What a button's plan is made from, all known before its work starts: the files its open-file
// dialogs chose, in order; the folder where its outputs named without a folder go (that of the
// file chosen last); and the number each input box it asks first was given.
struct PlanRequest {
  std::vector<std::string> files;
  std::string outputFolder;
  std::map<const InputBox*, int32_t> numbers = {};

  std::string OutputPath(const std::string& name) const { return JoinPath(outputFolder, name); }
  int32_t Number(const InputBox& box) const { return numbers.at(&box); }
};

// A button's plan, declared apart from its flow so that it is known without running it: the
// flow makes its plan with it just before RunWork, the command line checks a command's files
// with it before the command runs, and the documents read what the files are.
using PlanFunction = FilePlan (*)(const PlanRequest& request);

// A kind of league file as a sentence names it: "roster", "team file", "player database".
std::string_view NounOf(FileType kind);

// The league files of a chosen file's base name.
inline std::string RosterOf(const std::string& path) { return LeagueFileOf(path, ".ros"); }
inline std::string TeamFileOf(const std::string& path) { return LeagueFileOf(path, ".tms"); }
inline std::string DatabaseOf(const std::string& path) { return LeagueFileOf(path, ".drs"); }

// Why `file` made a button's work fail with `failure` (a FileError's text), said with the file's
// name and, where `plan` knows it, the file the person chose: "The team file league.tms is
// missing beside league.ros.", "league.ros is read-only.". Without a plan it says what the file
// itself shows. `failure` may end in the error box's period.
std::string FailureCause(const std::string& failure, const std::string& file, const FilePlan* plan = nullptr);

// Where the session finds read-only files first (Session::readOnlyFirst): false, after the error
// box, when a file that `plan` rewrites is there but nobody may write it. For a flow that asks
// something before its work starts; RunWork checks the same before the work runs.
bool RewritesWritable(Session& session, Dialogs& dialogs, const FilePlan& plan);

// The common start of a button: the open-file dialog preset to `type`. Choosing a file makes
// its folder the place for outputs named without a folder.
std::optional<std::string> ChooseFile(Session& session, Dialogs& dialogs, FileType type,
                                      std::string_view title = {});

// Runs a button's work on the files of `plan`. Nothing starts on files that would be used
// wrongly (RefusalOf). Then the plan's folders are made, the folder of every file is locked
// (waiting while another command holds one, or failing at once when the session does not wait)
// and the temporary files that a killed command left there are removed. Before anything
// changes, an entry of the league folder's journal is started (a journal that cannot be written
// ends the work there); each file the work replaces is kept in it, and once the work has ended
// the entry says what each file became, and so do the session's changes. A failing file
// operation ends all of the work with the error box.
// The work puts its files in place through the keeper it is given: the record of this change,
// or KeepNothing() when the plan keeps nothing.
Outcome RunWork(Session& session, Dialogs& dialogs, const FilePlan& plan, const std::function<void(FileKeeper&)>& work);

// As RunWork, for work that takes changes back (an undo, a redo): it is also handed the record
// of its change (nullptr without a journal), to say there, under the league's lock, which
// changes it takes back.
Outcome RunTakeBack(Session& session, Dialogs& dialogs, const FilePlan& plan,
                    const std::function<void(FileKeeper&, journal::ChangeRecorder*)>& work);

// The text a command fails with when it does not wait for another one on the same league.
inline constexpr const char* kLeagueBusy = "Another command is working on this league";
inline constexpr const char* kNotEnoughMemory = "Not enough memory";

// Shows `box` and reads the number typed. A cancelled box shows "Operation Cancelled", a
// refused answer its message; both give nothing and the button ends.
std::optional<int32_t> AskNumber(Dialogs& dialogs, const InputBox& box);

// Reads a number from the text of an edit box (the skill window's); a refused text shows its
// message and gives nothing.
std::optional<int32_t> ReadEditBox(Dialogs& dialogs, const InputBox& box, const std::string& text);

// "Will now rewrite the file. OK?": asked after a whole file was loaded, before anything is
// written; true for Yes.
bool ConfirmRewrite(Dialogs& dialogs);

// Shows the progress bar for as long as it lives, and hides it again however the work ends.
class ProgressShown {
 public:
  explicit ProgressShown(Dialogs& dialogs) : dialogs_(dialogs) { dialogs_.ShowProgress(); }
  ~ProgressShown() { dialogs_.HideProgress(); }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;

 private:
  Dialogs& dialogs_;
};

}  // namespace qvr
