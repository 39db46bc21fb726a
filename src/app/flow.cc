#include "app/flow.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <new>
#include <set>
#include <thread>

#include "app/input.h"
#include "app/questions.h"
#include "data/file_error.h"
#include "data/interrupts.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "journal/recorder.h"

namespace qvr {

std::optional<std::string> ChooseFile(Session& session, Dialogs& dialogs, FileType type, std::string_view title) {
  auto path = dialogs.ChooseFile(type, title);
  if (path) {
    session.currentFolder = FolderOfPath(*path);
    session.lastChosen = *path;
  }
  return path;
}

std::string_view NounOf(FileType kind) {
  switch (kind) {
    case FileType::Roster: return "roster";
    case FileType::Team: return "team file";
    case FileType::Database: break;
  }
  return "player database";
}

namespace {

// "roster league.ros", "team file league.tms", "file Awards.txt".
std::string NamedFile(const std::string& path) {
  const auto kind = KindOfName(path);
  return std::string(kind ? NounOf(*kind) : "file") + " " + FileNameOfPath(path);
}

// The file the person chose for the work of `plan`, as far as the plan knows it.
std::string ChosenFileOf(const FilePlan& plan) {
  if (!plan.chosen.empty()) return plan.chosen.front().path;
  if (!plan.named.empty() && KindOfName(plan.named)) return plan.named;
  return {};
}

// "File not found" for `file`: missing beside the file chosen, when it is a league file of the
// chosen file's base name, or missing itself.
std::string MissingFileCause(const std::string& file, const FilePlan* plan) {
  const std::string chosen = plan != nullptr ? ChosenFileOf(*plan) : std::string();
  if (!chosen.empty() && file != chosen && KindOfName(file) &&
      LeagueFileOf(chosen, ExtensionOf(*KindOfName(file))) == file)
    return "The " + NamedFile(file) + " is missing beside " + FileNameOfPath(chosen) + ".";
  return "The " + NamedFile(file) + " is not there.";
}

std::string AccessDeniedCause(const std::string& file) {
  const os::Status status = os::Examine(file);
  const std::string name = FileNameOfPath(file);
  switch (status.kind) {
    case os::Kind::Regular:
      if (!status.writable) return name + " is read-only.";
      return name + " cannot be opened: another program may be holding it, or its folder cannot be written.";
    case os::Kind::Folder: return name + " is a folder, not a file.";
    case os::Kind::Other: return name + " is not a file that can be read as one.";
    case os::Kind::Missing: break;
  }
  return name + " cannot be made: its folder cannot be written.";
}

}  // namespace

std::string FailureCause(const std::string& text, const std::string& file, const FilePlan* plan) {
  if (file.empty()) return {};
  // The text as the error box shows it, with its period, is read as the failure's own.
  const std::string failure = !text.empty() && text.back() == '.' ? text.substr(0, text.size() - 1) : text;
  const std::string name = FileNameOfPath(file);
  if (failure == "File not found") return MissingFileCause(file, plan);
  if (failure == "Invalid filename") return "The folder " + FolderOfPath(file) + " is not there.";
  if (failure == "File access denied") return AccessDeniedCause(file);
  if (failure == "Disk full") return "The disk that holds " + name + " is full.";
  if (failure == kReadBeyondEnd) return name + " ends before a record that the work reads in it.";
  if (failure == kNameTooLong) return "The name " + name + " is too long for its folder.";
  if (failure == "Too many open files") return name + " cannot be opened: too many files are open.";
  if (failure == kLeagueBusy) return "Another command is working on the league in " + file + ".";
  return "It failed on " + name + ".";
}

std::optional<Refusal> RefusalOf(const FilePlan& plan) {
  for (const auto& chosen : plan.chosen) {
    const auto found = KindOfName(chosen.path);
    if (found && *found != chosen.kind)
      return Refusal{Refusal::Reason::WrongKind, chosen.path, {}, *found, chosen.kind};
  }
  // Two names of one file are told apart by what they name, not by how they are written.
  for (size_t i = 0; i < plan.chosen.size(); ++i) {
    const auto id = os::IdentityOf(plan.chosen[i].path);
    for (size_t j = i + 1; id && j < plan.chosen.size(); ++j) {
      if (os::IdentityOf(plan.chosen[j].path) == id)
        return Refusal{Refusal::Reason::SameFile, plan.chosen[i].path, plan.chosen[j].path};
    }
  }
  // Each input is looked at once: a site's plan has thousands of outputs.
  const std::vector<std::string> inputs = plan.Inputs();
  std::vector<std::pair<os::FileId, const std::string*>> inputIds;
  for (const std::string& input : inputs) {
    if (const auto id = os::IdentityOf(input)) inputIds.emplace_back(*id, &input);
  }
  for (const std::string& output : plan.creates) {
    const auto id = os::IdentityOf(output);
    if (!id) continue;
    for (const auto& [inputId, input] : inputIds) {
      if (inputId == *id) return Refusal{Refusal::Reason::OutputOverInput, output, *input};
    }
  }
  return std::nullopt;
}

namespace {

// The folders of the plan's files, each once, in one order for every command, so that two
// commands that each lock two folders never wait for each other. A file reached through a
// symbolic link is written, and its temporary made, in its target's folder: that is the folder
// another command working on the same file locks too, whichever name it was given.
std::vector<std::pair<os::FileId, std::string>> FoldersOf(const FilePlan& plan) {
  std::vector<std::string> paths = plan.Inputs();
  paths.insert(paths.end(), plan.creates.begin(), plan.creates.end());
  std::vector<std::pair<os::FileId, std::string>> folders;
  // The folders, as written, that hold a file listed already that is no link: another file
  // there that is no link is written in that same folder, which needs no resolving again.
  std::set<std::string> listed;
  for (const std::string& path : paths) {
    const std::string written = FolderOfPath(path);
    const std::string name = FileNameOfPath(path);
    const bool plain = !name.empty() && name != "." && name != ".." && os::ExamineUnlessLink(path);
    if (plain && listed.contains(written)) continue;
    if (plain) listed.insert(written);
    const std::string folder = FolderOfPath(os::ReplacedFile(path));
    // A folder that is not there holds no league; the work fails on it as it would.
    const auto id = os::IdentityOf(folder);
    if (!id || std::any_of(folders.begin(), folders.end(), [&](const auto& f) { return f.first == *id; })) continue;
    folders.emplace_back(*id, folder);
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

std::vector<os::FolderLock> LockFolders(const Session& session, Dialogs& dialogs, const FilePlan& plan) {
  std::vector<os::FolderLock> locks;
  bool told = false;
  for (const auto& [id, folder] : FoldersOf(plan)) {
    for (;;) {
      if (auto lock = os::FolderLock::TryTake(folder)) {
        locks.push_back(std::move(*lock));
        break;
      }
      if (!session.waitForLeague) throw FileError(kLeagueBusy, folder);
      if (os::InterruptNoted()) throw journal::Interrupted("Interrupted", folder);
      if (!told) {
        dialogs.Waiting("Waiting for another command working on the league in " + folder + " to end...");
        told = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Nobody else works in the folder now: what a killed command left there is nobody's.
    os::RemoveStaleTemporaries(folder);
  }
  return locks;
}

}  // namespace

std::vector<std::string> FilePlan::Inputs() const {
  std::vector<std::string> inputs = reads;
  inputs.insert(inputs.end(), rewrites.begin(), rewrites.end());
  for (const Chosen& file : chosen) inputs.push_back(file.path);
  return inputs;
}

std::vector<std::string> FilePlan::Changes() const {
  std::vector<std::string> changes;
  for (const Chosen& file : chosen) {
    if (file.rewritten) changes.push_back(file.path);
  }
  changes.insert(changes.end(), rewrites.begin(), rewrites.end());
  changes.insert(changes.end(), creates.begin(), creates.end());
  return changes;
}

namespace {

std::function<void(const FilePlan&)>& PlanObserver() {
  static std::function<void(const FilePlan&)> observer;
  return observer;
}

}  // namespace

void SetPlanObserver(std::function<void(const FilePlan&)> observer) { PlanObserver() = std::move(observer); }

std::string RefusalText(const Refusal& refusal, std::string_view who) {
  const std::string name = refusal.work.empty() ? std::string(who) : refusal.work;
  switch (refusal.reason) {
    case Refusal::Reason::WrongKind:
      return refusal.file + " is a " + std::string(NounOf(refusal.found)) + "; " + name + " works on a " +
             std::string(NounOf(refusal.wanted)) + " (" + ExtensionOf(refusal.wanted) + ").";
    case Refusal::Reason::SameFile:
      return refusal.file + " and " + refusal.other + " are the same file; " + name + " needs two different files.";
    case Refusal::Reason::OutputOverInput:
      break;
  }
  if (refusal.file == refusal.other) return refusal.file + " is a file that " + name + " reads; its output would replace it.";
  return refusal.file + " is " + refusal.other + ", a file that " + name + " reads; its output would replace it.";
}

namespace {

journal::EntryKind EntryKindOf(FilePlan::Kept kept) {
  switch (kept) {
    case FilePlan::Kept::AsUndo: return journal::EntryKind::Undo;
    case FilePlan::Kept::AsRedo: return journal::EntryKind::Redo;
    case FilePlan::Kept::AsChange:
    case FilePlan::Kept::Not: break;
  }
  return journal::EntryKind::Change;
}

// The record of what the work changes, started before it changes anything; nothing for work
// that changes no league's files.
std::optional<journal::ChangeRecorder> StartRecord(const Session& session, const FilePlan& plan) {
  const std::vector<std::string> changes = plan.Changes();
  if (plan.kept == FilePlan::Kept::Not || changes.empty()) return std::nullopt;
  std::optional<journal::LeagueJournal> kept;
  if (session.journal) kept.emplace(plan.league.empty() ? FolderOfPath(changes.front()) : plan.league);
  std::string doing = session.doing;
  if (!session.doingNamesFiles) {
    // A button is named with the file the person chose, or the first it changes.
    if (!plan.named.empty()) {
      doing += ": " + plan.named;
    } else {
      doing += plan.chosen.empty() ? ": " + changes.front() : ": " + plan.chosen.front().path;
      for (size_t i = 1; i < plan.chosen.size(); ++i) doing += ", " + plan.chosen[i].path;
    }
  }
  return std::optional<journal::ChangeRecorder>(std::in_place, std::move(kept), EntryKindOf(plan.kept), doing,
                                                plan.takesBack);
}

using RecordedWork = std::function<void(FileKeeper&, journal::ChangeRecorder*)>;

// The files the work reads and then gives new contents in their place, each once.
std::vector<std::string> RewrittenFiles(const FilePlan& plan) {
  std::vector<std::string> files;
  for (const FilePlan::Chosen& file : plan.chosen) {
    if (file.rewritten) files.push_back(file.path);
  }
  for (const std::string& file : plan.rewrites) {
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  return files;
}

// The first file that the work would rewrite that is there but that nobody may write.
std::optional<std::string> ReadOnlyRewrite(const FilePlan& plan) {
  for (const std::string& file : RewrittenFiles(plan)) {
    const os::Status status = os::Examine(file);
    if (status.kind == os::Kind::Regular && !status.writable) return file;
  }
  return std::nullopt;
}

// The text of the failure of a file that nobody may write, as opening it would give.
constexpr const char* kAccessDenied = "File access denied";

// Runs the work with the record as the keeper of its files, then completes the record, also
// after a failure or an interruption: what the work did change before is kept and can be
// taken back.
void RunRecorded(Session& session, const FilePlan& plan, std::optional<journal::ChangeRecorder>& record,
                 const RecordedWork& work) {
  if (!record) return work(KeepNothing(), nullptr);
  std::exception_ptr failure;
  auto ending = journal::ChangeRecorder::Ending::Whole;
  try {
    work(*record, record->kept() ? &*record : nullptr);
  } catch (const journal::Interrupted&) {
    failure = std::current_exception();
    ending = journal::ChangeRecorder::Ending::Interrupted;
  } catch (...) {
    failure = std::current_exception();
    ending = journal::ChangeRecorder::Ending::Failed;
  }
  const size_t before = session.changes.size();
  try {
    const bool undo = plan.kept == FilePlan::Kept::AsUndo;
    for (const journal::FileChange& file : record->Finish(ending))
      session.changes.push_back({file.name, file.summary, record->number(), undo});
    for (const journal::FileChange& file : record->unkept())
      session.changes.push_back({file.name, file.summary, 0, undo});
    // A file the work was to rewrite and left as it was is said too, once the work ended whole.
    if (!failure) {
      for (const std::string& path : RewrittenFiles(plan)) {
        const std::string name = FileNameOfPath(path);
        const auto said = std::find_if(session.changes.begin() + static_cast<std::ptrdiff_t>(before),
                                       session.changes.end(), [&](const ChangeLine& line) { return line.file == name; });
        if (said == session.changes.end()) session.changes.push_back({name, "nothing changed", 0, false});
      }
    }
    if (const auto& dropped = record->droppedForBytes(); !dropped.empty()) {
      std::string numbers;
      for (size_t i = 0; i < dropped.size(); ++i)
        numbers += (i == 0 ? "" : i + 1 == dropped.size() ? " and " : ", ") + std::to_string(dropped[i]);
      session.changes.push_back({"journal",
                                 std::string(dropped.size() == 1 ? "change " : "changes ") + numbers +
                                     " can no longer be taken back: the journal keeps at most " +
                                     std::to_string(record->keptBytesBound()) +
                                     " bytes of earlier files (keepBytes in .qvrstuff/settings.json)",
                                 0, false});
    }
  } catch (...) {
    // The work's own failure is the one to tell; the record written ahead stays either way, and
    // is enough to take the change back.
    if (!failure) throw;
  }
  if (failure) std::rethrow_exception(failure);
}

Outcome RunPlanned(Session& session, Dialogs& dialogs, const FilePlan& plan, const RecordedWork& work) {
  if (const auto& observer = PlanObserver()) observer(plan);
  if (const auto refusal = RefusalOf(plan)) {
    dialogs.Refuse(*refusal);
    return Outcome::Refused;
  }
  // A step that changes the league again on each repeat is asked about when it was made on the
  // same files already this season.
  if (session.journal && plan.kept == FilePlan::Kept::AsChange) {
    const std::vector<std::string> changes = plan.Changes();
    if (!changes.empty()) {
      const std::string league = plan.league.empty() ? FolderOfPath(changes.front()) : plan.league;
      if (const auto repeat = FindRepeat(league, session.doing, changes); repeat && !dialogs.MakeAgain(*repeat))
        return Outcome::Done;
    }
  }
  // From here until the outcome is told, a request to end waits for the change to stop whole.
  const os::InterruptsHeld held;
  try {
    for (const std::string& folder : plan.folders) os::CreateFolders(folder);
    // A name too long for its folder would fail only when its output is put in place, after
    // the outputs before it were written.
    for (const std::string& output : plan.creates) os::CheckNameFits(output);
    const std::vector<os::FolderLock> locks = LockFolders(session, dialogs, plan);
    // Found before the work asks anything that a file it rewrites cannot be written.
    if (session.readOnlyFirst) {
      if (const auto file = ReadOnlyRewrite(plan)) throw FileError(kAccessDenied, *file);
    }
    std::optional<journal::ChangeRecorder> record = StartRecord(session, plan);
    if (record) {
      record->PartOf(session.run);
      record->Expect(plan.Changes());
    }
    RunRecorded(session, plan, record, work);
    return Outcome::Done;
  } catch (const journal::JournalError& error) {
    dialogs.JournalFailed(ErrorBoxText(error.text()), error.path());
  } catch (const FileError& error) {
    dialogs.FileErrorBox(ErrorBoxText(error.text()), error.path(), FailureCause(error.text(), error.path(), &plan));
  } catch (const std::bad_alloc&) {
    // Whatever the work had not put in place is gone with it; the league is as it was.
    dialogs.ErrorBox(ErrorBoxText(kNotEnoughMemory), {});
  }
  return Outcome::Failed;
}

}  // namespace

bool RewritesWritable(Session& session, Dialogs& dialogs, const FilePlan& plan) {
  if (!session.readOnlyFirst) return true;
  const auto file = ReadOnlyRewrite(plan);
  if (!file) return true;
  dialogs.FileErrorBox(ErrorBoxText(kAccessDenied), *file, FailureCause(kAccessDenied, *file, &plan));
  return false;
}

Outcome RunWork(Session& session, Dialogs& dialogs, const FilePlan& plan, const std::function<void(FileKeeper&)>& work) {
  return RunPlanned(session, dialogs, plan, [&](FileKeeper& keeper, journal::ChangeRecorder*) { work(keeper); });
}

Outcome RunTakeBack(Session& session, Dialogs& dialogs, const FilePlan& plan, const RecordedWork& work) {
  return RunPlanned(session, dialogs, plan, work);
}

namespace {

std::optional<int32_t> Accepted(Dialogs& dialogs, const InputReading& reading) {
  switch (reading.kind) {
    case InputReading::Kind::Value: return reading.value;
    case InputReading::Kind::Cancelled: dialogs.Message(questions::kCancelled); break;
    case InputReading::Kind::Refused: dialogs.Message(reading.refusal); break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int32_t> AskNumber(Dialogs& dialogs, const InputBox& box) {
  return Accepted(dialogs, ReadInput(box, dialogs.Input(box)));
}

std::optional<int32_t> ReadEditBox(Dialogs& dialogs, const InputBox& box, const std::string& text) {
  return Accepted(dialogs, ReadInput(box, text));
}

bool ConfirmRewrite(Dialogs& dialogs) { return dialogs.Ask(questions::kConfirmRewrite) == Answer::Yes; }

}  // namespace qvr
