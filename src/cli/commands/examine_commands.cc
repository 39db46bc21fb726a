// Commands that look inside league files and show what another command would change.
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/process.h"
#include "data/file_error.h"
#include "data/paths.h"
#include "examine/diff.h"
#include "examine/fields.h"
#include "examine/output.h"
#include "examine/preview.h"
#include "examine/show.h"

namespace qvr::cli {

namespace {

using examine::RecordKind;

// Listings reach standard output as the dialogs' messages, a large piece at a time.
examine::Output::Deliver ToMessages(Dialogs& dialogs) {
  return [&dialogs](std::string& lines) {
    lines.pop_back();  // a message brings its own line end
    dialogs.Message(lines);
  };
}

constexpr std::string_view kKinds = ".ros (roster), .drs (database) or .tms (team file), in any case";

std::string UnknownKind(const std::string& path) {
  return "cannot tell what kind of league file " + path + " is: its name must end in " + std::string(kKinds);
}

// A league file argument: its extension must say what kind of file it is.
CLI::Option* AddLeagueFile(CLI::App& command, Invocation& invocation, const std::string& name, const std::string& help) {
  return AddFile(command, invocation, name, help)->check(CLI::Validator(
      [](std::string& path) { return examine::KindOfPath(path) ? std::string() : UnknownKind(path); }, "LEAGUE-FILE"));
}

RecordKind KindOf(const std::string& path) {
  if (const auto kind = examine::KindOfPath(path)) return *kind;
  throw FileError(UnknownKind(path), path);
}

std::string_view NounOf(const std::string& path) { return examine::LayoutOf(KindOf(path)).noun; }

// --- show ---------------------------------------------------------------------------------

struct ShowOptions {
  int team = 0;  // 0: every team
  bool json = false;
};

Flow DefineShow(CLI::App& command, Invocation& invocation) {
  auto options = std::make_shared<ShowOptions>();
  AddLeagueFile(command, invocation, "FILE", "the roster (.ros), database (.drs) or team file (.tms) to list");
  command.add_option("--team", options->team, "only this team of a roster, counting from 1")
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  command.add_flag("--json", options->json,
                   "every field of every record as JSON, by the field names of the record types, text as UTF-8");
  command.callback([&invocation, options] {
    const std::string& path = invocation.files[0];
    if (options->team != 0 && KindOf(path) != RecordKind::Roster)
      throw CLI::ValidationError("--team", "only a roster has teams, and " + path + " is a " + std::string(NounOf(path)));
  });
  return [options](Session& session, Dialogs& dialogs) -> Outcome {
    const auto path = ChooseFile(session, dialogs, FileType::Roster);
    if (!path) return Outcome::Cancelled;
    examine::Output out(ToMessages(dialogs));
    return RunWork(session, dialogs, {.reads = {*path, TeamFileOf(*path)}}, [&] {
      std::optional<size_t> team;
      if (options->team != 0) team = static_cast<size_t>(options->team);
      examine::Show(*path, KindOf(*path), team, options->json, out);
    });
  };
}

// --- diff ---------------------------------------------------------------------------------

struct DiffOptions {
  bool json = false;
  bool exitCode = false;
};

Flow DefineDiff(CLI::App& command, Invocation& invocation) {
  auto options = std::make_shared<DiffOptions>();
  AddLeagueFile(command, invocation, "OLD", "the file as it was");
  AddLeagueFile(command, invocation, "NEW", "the file as it is now, of the same kind");
  command.add_flag("--json", options->json, "the differences as JSON");
  command.add_flag("--exit-code", options->exitCode, "exit with status 1 when the files differ");
  command.callback([&invocation] {
    const std::string& oldPath = invocation.files[0];
    const std::string& newPath = invocation.files[1];
    if (KindOf(oldPath) != KindOf(newPath))
      throw CLI::ValidationError("diff compares two files of one kind, and " + oldPath + " is a " +
                                 std::string(NounOf(oldPath)) + " while " + newPath + " is a " +
                                 std::string(NounOf(newPath)));
  });
  return [options](Session& session, Dialogs& dialogs) -> Outcome {
    const auto oldPath = ChooseFile(session, dialogs, FileType::Roster);
    if (!oldPath) return Outcome::Cancelled;
    const auto newPath = ChooseFile(session, dialogs, FileType::Roster);
    if (!newPath) return Outcome::Cancelled;
    examine::Output out(ToMessages(dialogs));
    bool differ = false;
    const FilePlan plan{.reads = {*oldPath, TeamFileOf(*oldPath), *newPath, TeamFileOf(*newPath)}};
    const Outcome outcome = RunWork(session, dialogs, plan, [&] {
      const RecordKind kind = KindOf(*oldPath);
      if (KindOf(*newPath) != kind)
        throw FileError("Not the same kind of file: " + std::string(NounOf(*oldPath)) + " and " +
                            std::string(NounOf(*newPath)),
                        *newPath);
      differ = examine::Diff(*oldPath, *newPath, kind, options->json, out);
    });
    out.Flush();
    // With --exit-code, differences end with status 1, so that a script can test for them.
    if (outcome == Outcome::Done && differ && options->exitCode) return Outcome::Failed;
    return outcome;
  };
}

// --- preview ------------------------------------------------------------------------------

RecordKind KindOfDialog(FileType type) {
  switch (type) {
    case FileType::Roster: return RecordKind::Roster;
    case FileType::Team: return RecordKind::Team;
    case FileType::Database: break;
  }
  return RecordKind::Database;
}

// The dialogs of the command a preview runs: its files are the copies; everything else is
// answered and shown as for the preview itself, and a failure names the original file.
class PreviewDialogs : public Dialogs {
 public:
  // Without a folder, the files are the originals: for the check before anything runs.
  PreviewDialogs(Dialogs& outer, examine::PreviewFolder* folder, std::vector<std::string> copies, std::string command)
      : outer_(outer), folder_(folder), copies_(std::move(copies)), command_(std::move(command)) {}

  std::optional<std::string> ChooseFile(FileType type, std::string_view) override {
    if (next_ >= copies_.size()) return std::nullopt;
    const std::string& copy = copies_[next_++];
    if (folder_) folder_->NoteKind(copy, KindOfDialog(type));
    return copy;
  }
  Answer Ask(const Question& question) override { return outer_.Ask(question); }
  std::optional<std::string> Input(const InputBox& box) override { return outer_.Input(box); }
  void Message(const std::string& text) override { outer_.Message(text); }
  void ErrorBox(const std::string& text, const std::string& file) override {
    outer_.ErrorBox(text, folder_ ? folder_->OriginalOf(file) : file);
  }
  void Refuse(const Refusal& refusal) override {
    Refusal original = refusal;
    original.work = command_;
    if (folder_) original.file = folder_->OriginalOf(refusal.file), original.other = folder_->OriginalOf(refusal.other);
    outer_.Refuse(original);
  }
  void Waiting(const std::string& text) override { outer_.Waiting(text); }
  void ShowProgress() override { outer_.ShowProgress(); }
  void SetProgressRange(int maximum) override { outer_.SetProgressRange(maximum); }
  void StepProgress() override { outer_.StepProgress(); }
  void HideProgress() override { outer_.HideProgress(); }

 private:
  Dialogs& outer_;
  examine::PreviewFolder* folder_;
  std::vector<std::string> copies_;
  std::string command_;
  size_t next_ = 0;
};

std::string WithoutLineEnd(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The command to preview, checked as the command line checks any command.
Invocation ParsePreviewed(const std::vector<std::string>& words) {
  if (words.empty()) throw CLI::ValidationError("COMMAND", "name the command to preview, with its arguments");
  Parsed parsed = ParseCommandLine(words);
  if (parsed.script) throw CLI::ValidationError("COMMAND", "preview runs one command, not a script");
  if (!parsed.invocation) {
    if (parsed.status == 0)
      throw CLI::ValidationError("COMMAND", "preview runs a command; for its help: qvr " + words[0] + " --help");
    throw CLI::ValidationError(WithoutLineEnd(parsed.err));
  }
  Invocation& previewed = *parsed.invocation;
  if (previewed.command == "preview") throw CLI::ValidationError("COMMAND", "a preview cannot preview a preview");
  if (previewed.files.empty())
    throw CLI::ValidationError("COMMAND", previewed.command + " works on no league file: there is nothing to preview");
  return std::move(previewed);
}

Flow DefinePreview(CLI::App& command, Invocation& invocation) {
  auto previewed = std::make_shared<std::optional<Invocation>>();
  // Everything from the command's name on belongs to the command, --no-wait included.
  command.prefix_command();
  command.fallthrough(false);
  command.footer("Usage: qvr preview COMMAND ARGS...  (for example: qvr preview zero-hits league.ros)");
  command.callback([&command, &invocation, previewed] {
    *previewed = ParsePreviewed(command.remaining());
    // The command's answers become the preview's, so that the check before running and the
    // questions on a terminal treat them as the command's own.
    invocation.answers = (*previewed)->answers;
    invocation.questions = (*previewed)->questions;
    invocation.inputs = (*previewed)->inputs;
    invocation.inputOptions = (*previewed)->inputOptions;
    invocation.noWait = invocation.noWait || (*previewed)->noWait;
  });
  return [previewed](Session& session, Dialogs& dialogs) -> Outcome {
    if (!*previewed) return Outcome::Cancelled;
    const Invocation& run = **previewed;
    // Before anything runs: the command's own check, on the files it names.
    if (session.checkOnly) {
      PreviewDialogs originals(dialogs, nullptr, run.files, run.command);
      return run.run(session, originals);
    }
    const DeferredSignals deferred;  // made first, so that it goes last
    // The league is not changed by a preview, but it is read throughout: no other command may
    // change it meanwhile, or the report would compare the copies with something else.
    FilePlan plan;
    for (const std::string& file : run.files) {
      plan.reads.push_back(file);
      for (const char* extension : {".ros", ".tms", ".drs"}) plan.reads.push_back(ReplaceExtension(file, extension));
    }
    std::optional<examine::PreviewFolder> folder;
    Outcome outcome = Outcome::Done;
    try {
      const Outcome locked = RunWork(session, dialogs, plan, [&] {
        folder.emplace(DeferredSignals::Pending);
        std::vector<std::string> copies;
        for (const std::string& file : run.files) copies.push_back(folder->Stage(file));
        dialogs.Message("Preview: " + run.command + " runs on copies of the league files.");
        PreviewDialogs onCopies(dialogs, &*folder, copies, run.command);
        // The preview leaves the random sequence where it was, so that the command run for
        // real next in the same script draws what the preview drew.
        Session apart = session;
        outcome = run.run(apart, onCopies);
        examine::Output out(ToMessages(dialogs));
        folder->Report(out);
      });
      // The command's own status; a report that could not be made fails too.
      if (locked != Outcome::Done) return locked;
    } catch (const examine::PreviewStopped&) {
      // A signal came while the league was being copied: the copies go with the folder, and
      // the signal ends the program once they are gone.
      return Outcome::Failed;
    }
    return outcome;
  };
}

}  // namespace

std::vector<Command> ExamineCommands() {
  return {
      {"show", "list what a league file holds: a roster team by team, a database, or the teams", DefineShow},
      {"diff", "compare two league files of one kind record by record", DefineDiff},
      {"preview", "run another command on copies of the league files and show what it would change",
       DefinePreview},
  };
}

}  // namespace qvr::cli
