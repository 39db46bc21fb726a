// Commands that look inside league files and show what another command would change.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/command_tree.h"
#include "cli/script.h"
#include "cli/terminal_dialogs.h"
#include "cli/preview_run.h"
#include "cli/process.h"
#include "data/content_hash.h"
#include "data/file_error.h"
#include "data/league_memory.h"
#include "data/os_file.h"
#include "data/records.h"
#include "data/paths.h"
#include "examine/diff.h"
#include "examine/display_text.h"
#include "examine/fields.h"
#include "examine/output.h"
#include "examine/preview.h"
#include "examine/show.h"
#include "journal/summary.h"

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

RecordKind KindOf(const std::string& path) {
  if (const auto kind = KindOfName(path)) return *kind;
  throw FileError(UnknownKindText(path), path);
}

std::string_view NounOf(const std::string& path) { return examine::LayoutOf(KindOf(path)).noun; }

// --- show ---------------------------------------------------------------------------------

// The file listed, with the team file of its base name for a roster's team names.
FilePlan ShowPlan(const std::string& path) { return {.reads = {path, TeamFileOf(path)}}; }

struct ShowOptions {
  int team = 0;
  bool oneTeam = false;  // otherwise every team
  bool json = false;
};

// A team the roster does not have is a wrong command line, like any refused answer, found
// before anything is read: the roster's size tells its teams. A file that cannot be looked at
// here fails as the listing reads it.
void CheckTeam(const std::string& path, int team) {
  const os::Status file = os::Examine(path);
  if (file.kind != os::Kind::Regular) {
    if (team < 1) throw CLI::ValidationError("team " + std::to_string(team) + ": teams count from 1");
    return;
  }
  const uint64_t records = file.size / examine::LayoutOf(RecordKind::Roster).size;
  const uint64_t teams = (records + kSlotsPerTeam - 1) / kSlotsPerTeam;
  if (team >= 1 && static_cast<uint64_t>(team) <= teams) return;
  std::string has = "the roster has teams 1 to " + std::to_string(teams);
  if (teams == 0) has = "the roster has no team";
  if (teams == 1) has = "the roster has only team 1";
  throw CLI::ValidationError("team " + std::to_string(team) + ": " + has);
}

Flow DefineShow(CLI::App& command, Invocation& invocation) {
  auto options = std::make_shared<ShowOptions>();
  CLI::Option* team = command.add_option("--team", options->team, "only this team of a roster, counting from 1");
  command.add_flag("--json", options->json,
                   "every field of every record as JSON, by the field names of the record types, text as UTF-8");
  command.callback([&invocation, options, team] {
    const std::string& path = invocation.files[0];
    options->oneTeam = team->count() > 0;
    if (!options->oneTeam) return;
    if (KindOf(path) != RecordKind::Roster)
      throw CLI::ValidationError("--team", "only a roster has teams, and " + path + " is a " + std::string(NounOf(path)));
    CheckTeam(path, options->team);
  });
  invocation.plan = [](const Invocation& given) -> std::optional<FilePlan> { return ShowPlan(given.files[0]); };
  return [options](Session& session, Dialogs& dialogs) -> Outcome {
    const auto path = ChooseFile(session, dialogs, FileType::Roster);
    if (!path) return Outcome::Cancelled;
    examine::Output out(ToMessages(dialogs));
    return RunWork(session, dialogs, ShowPlan(*path), [&](FileKeeper&) {
      std::optional<size_t> only;
      if (options->oneTeam) only = static_cast<size_t>(options->team);
      examine::Show(*path, KindOf(*path), only, options->json, out);
    });
  };
}

// --- diff ---------------------------------------------------------------------------------

FilePlan DiffPlan(const std::string& oldPath, const std::string& newPath) {
  return {.reads = {oldPath, TeamFileOf(oldPath), newPath, TeamFileOf(newPath)}};
}

struct DiffOptions {
  bool json = false;
  bool exitCode = false;
};

Flow DefineDiff(CLI::App& command, Invocation& invocation) {
  auto options = std::make_shared<DiffOptions>();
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
  invocation.plan = [](const Invocation& given) -> std::optional<FilePlan> {
    return DiffPlan(given.files[0], given.files[1]);
  };
  return [options](Session& session, Dialogs& dialogs) -> Outcome {
    const auto oldPath = ChooseFile(session, dialogs, FileType::Roster);
    if (!oldPath) return Outcome::Cancelled;
    const auto newPath = ChooseFile(session, dialogs, FileType::Roster);
    if (!newPath) return Outcome::Cancelled;
    examine::Output out(ToMessages(dialogs));
    bool differ = false;
    const Outcome outcome = RunWork(session, dialogs, DiffPlan(*oldPath, *newPath), [&](FileKeeper&) {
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

// The dialogs of the command a preview runs: its files are the copies; everything else is
// answered and shown as for the preview itself, and a failure names the original file.
class PreviewDialogs : public Dialogs {
 public:
  // With `own`, the command's answers are its own (a script's line), and only what it leaves
  // open goes to the preview's dialogs.
  PreviewDialogs(Dialogs& outer, examine::PreviewFolder& folder, std::vector<std::string> copies, std::string command,
                 const Invocation* own = nullptr)
      : outer_(outer), folder_(folder), copies_(std::move(copies)), command_(std::move(command)), own_(own) {}

  std::optional<std::string> ChooseFile(FileType type, std::string_view) override {
    if (next_ >= copies_.size()) return std::nullopt;
    const std::string& copy = copies_[next_++];
    folder_.NoteKind(copy, type);
    return copy;
  }
  Answer Ask(const Question& question) override {
    if (own_) {
      if (const auto it = own_->answers.find(&question); it != own_->answers.end()) return it->second;
    }
    return outer_.Ask(question);
  }
  std::optional<std::string> Input(const InputBox& box) override {
    if (!own_) return outer_.Input(box);
    if (const auto it = own_->inputs.find(&box); it != own_->inputs.end()) return it->second;
    return std::string(box.defaultText);  // left out: OK on the default text
  }
  // What the command says names the files as the command run on the league would name them.
  void Message(const std::string& text) override { outer_.Message(folder_.OriginalText(text)); }
  void ErrorBox(const std::string& text, const std::string& file) override {
    outer_.ErrorBox(folder_.OriginalText(text), folder_.OriginalOf(file));
  }
  void Refuse(const Refusal& refusal) override {
    Refusal original = refusal;
    original.work = command_;
    original.file = folder_.OriginalOf(refusal.file);
    original.other = folder_.OriginalOf(refusal.other);
    outer_.Refuse(original);
  }
  void Waiting(const std::string& text) override { outer_.Waiting(folder_.OriginalText(text)); }
  void ShowProgress() override { outer_.ShowProgress(); }
  void SetProgressRange(int maximum) override { outer_.SetProgressRange(maximum); }
  void StepProgress() override { outer_.StepProgress(); }
  void HideProgress() override { outer_.HideProgress(); }

 private:
  Dialogs& outer_;
  examine::PreviewFolder& folder_;
  std::vector<std::string> copies_;
  std::string command_;
  const Invocation* own_;
  size_t next_ = 0;
};

std::string WithoutLineEnd(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// What a preview runs on copies: one command, or the commands of a script in their order.
struct Previewed {
  std::vector<ScriptCommand> commands;
  std::optional<std::string> script;
  bool echo = false;
  bool full = false;  // the report record by record, rather than a line per file
  std::vector<std::string> leftOut = {};  // the script's lines of a site, as ScriptCommand::Where
};

constexpr std::string_view kFullReport = "--full";

// The words of the command previewed, without the preview's own --full, which may stand among
// them (qvr preview zero-hits league.ros --full) as long as no "--" came before it.
std::vector<std::string> WithoutFullReport(const std::vector<std::string>& words, bool& full) {
  std::vector<std::string> kept;
  bool literal = false;
  for (const std::string& word : words) {
    if (!literal && word == kFullReport) {
      full = true;
      continue;
    }
    literal = literal || word == "--";
    kept.push_back(word);
  }
  return kept;
}

// What the command did to each file it changed or made, a line each, counted as the journal's
// change lines count it: "league.ros: 97 of 102 players changed (Hits)". Files it left as they
// were are not named.
// The seasons a command kept in the copies' memory folder `made`, a line each, named as the
// league's memory folder `original` would hold them.
void WriteKeptSeasons(const std::string& original, const std::string& made, examine::Output& out) {
  std::error_code error;
  std::vector<std::string> labels;
  for (const auto& item : std::filesystem::directory_iterator(std::filesystem::u8path(JoinPath(made, "seasons")), error)) {
    const std::u8string name = item.path().filename().u8string();
    if (item.is_directory(error)) labels.emplace_back(name.begin(), name.end());
  }
  std::sort(labels.begin(), labels.end());
  for (const std::string& label : labels)
    out.Line(examine::DisplayPath(JoinPath(JoinPath(original, "seasons"), label)) + ": new, the season kept");
}

void WriteSummary(const examine::PreviewFolder& folder, examine::Output& out, bool seasonsTold) {
  const auto stateOf = [](const std::string& path) {
    const os::Status status = os::Examine(path);
    return journal::FileState{status.kind == os::Kind::Regular, status.size};
  };
  bool told = false;
  for (const examine::PreviewFolder::PreviewedFile& file : folder.Files()) {
    if (DeferredSignals::Pending()) throw examine::PreviewStopped();
    const std::string name = examine::DisplayPath(file.original);
    if (file.folder && seasonsTold && FileNameOfPath(file.original) == kMemoryFolderName) {
      WriteKeptSeasons(file.original, file.copy, out);
      told = true;
      continue;
    }
    if (file.folder) {
      out.Line(name + ": a new folder");
      told = true;
      continue;
    }
    const journal::FileState before = stateOf(file.original);
    journal::FileState after = stateOf(file.copy);
    // A file of no league kind and of the same size is told apart by its bytes.
    if (!KindOfName(file.original) && before.present && after.present && before.size == after.size)
      after.hash = HashOfFile(file.copy);
    const journal::Summary summary = journal::Summarize(file.original, before, file.original, after, file.copy);
    if (summary.same && before.present == after.present) continue;
    out.Line(name + ": " + summary.text);
    told = true;
  }
  if (!told) out.Line("No file would change.");
  out.Line(examine::kNothingWritten);
  out.Flush();
}

void CheckPreviewable(const Invocation& command, const std::string& where) {
  if (command.command == "preview") throw CLI::ValidationError(where + "a preview cannot preview a preview");
  // The pages go where the command says, not among the copies: a preview would write them.
  if (command.command == kSiteCommand && where.empty())
    throw CLI::ValidationError("a site is written into its folder, not into the league's files: a preview would "
                               "write it there; to look at one, write it into a new folder");
  if (!CanPreview(command.command, command))
    throw CLI::ValidationError(where + command.command + " works on no league file: there is nothing to preview");
}

}  // namespace

bool CanPreview(const std::string& name, const Invocation& command) {
  return name != "preview" && (!command.files.empty() || command.previewRun);
}

namespace {

// The command or script to preview, checked as the command line checks any command or script.
Previewed ParsePreviewed(const std::vector<std::string>& given, bool full) {
  Previewed previewed;
  previewed.full = full;
  const std::vector<std::string> words = WithoutFullReport(given, previewed.full);
  if (words.empty()) throw CLI::ValidationError("name the command to preview, with its arguments");
  Parsed parsed = ParseCommandTree(words, false, previewed.echo);
  if (parsed.script) {
    // The lines are checked with questions left open; the preview asks for their answers as
    // its own, so that without a terminal it is refused before anything runs.
    std::ostringstream why;
    auto commands = LoadScript(*parsed.script, /*terminal=*/true, why);
    if (!commands) {
      const std::string lines = WithoutLineEnd(why.str());
      throw CLI::ValidationError(lines.starts_with("qvr") ? lines : "qvr: the script cannot be previewed:\n" + lines);
    }
    for (const ScriptCommand& command : *commands) {
      CheckPreviewable(command.invocation, command.location + ": ");
      // The copies have no journal: what an undo would take back is told by previewing it alone.
      if (command.invocation.previewRun)
        throw CLI::ValidationError(command.location + ": " + command.invocation.command +
                                   " cannot be previewed in a script; qvr preview " + command.invocation.command +
                                   " tells what it would do");
    }
    // A site's line writes into its folder, not on the copies: it is left out, and said so.
    for (ScriptCommand& command : *commands) {
      if (command.invocation.command == kSiteCommand) previewed.leftOut.push_back(command.Where());
      else previewed.commands.push_back(std::move(command));
    }
    previewed.script = *parsed.script;
    for (ScriptCommand& command : previewed.commands) command.invocation.noWait = command.invocation.noWait || parsed.noWait;
    return previewed;
  }
  if (!parsed.invocation) {
    if (parsed.status == 0)
      throw CLI::ValidationError("preview runs a command; for its help: qvr " + words[0] + " --help");
    throw CLI::ValidationError(WithoutLineEnd(parsed.err));
  }
  CheckPreviewable(*parsed.invocation, "");
  previewed.commands.push_back({{}, {}, std::move(*parsed.invocation)});
  return previewed;
}

// The usage of a command that takes another command's words as they come.
class PreviewFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override {
    return "Usage: qvr preview [--full] COMMAND ARGS...\n       qvr preview run SCRIPT [--echo] [--full]\n";
  }
};

Flow DefinePreview(CLI::App& command, Invocation& invocation) {
  auto previewed = std::make_shared<std::optional<Previewed>>();
  auto full = std::make_shared<bool>(false);
  command.add_flag(std::string(kFullReport), *full,
                   "tell what changed record by record, as qvr diff does, and show the first lines of each file "
                   "made, instead of a line per file; may also come after the command's own words");
  // Everything from the command's name on belongs to the command, --no-wait included.
  command.prefix_command();
  command.fallthrough(false);
  command.formatter(std::make_shared<PreviewFormatter>());
  command.callback([&command, &invocation, previewed, full] {
    *previewed = ParsePreviewed(command.remaining(), *full);
    const Previewed& what = **previewed;
    // Its work runs on copies: a script's check asks of its files only that they are there.
    invocation.onCopies = true;
    if (!what.script) {
      // The command's answers become the preview's, so that the check before running and the
      // questions on a terminal treat them as the command's own.
      const Invocation& one = what.commands.front().invocation;
      invocation.answers = one.answers;
      invocation.questions = one.questions;
      invocation.inputs = one.inputs;
      invocation.inputOptions = one.inputOptions;
      invocation.answerWords = one.answerWords;
      invocation.files = one.files;
      invocation.noWait = invocation.noWait || one.noWait;
      // Before anything runs: the command's own check, on the files it names.
      if (one.plan && !one.previewRun) {
        invocation.plan = [previewed](const Invocation&) {
          const Invocation& run = (*previewed)->commands.front().invocation;
          return run.plan(run);
        };
        invocation.planOf = one.command;
        invocation.planIsSure = one.planIsSure;
      }
      return;
    }
    // A script's questions that its lines leave open are the preview's, named by their line;
    // on a terminal each is asked before anything is copied, and answered as its line's own.
    for (const ScriptCommand& line : what.commands) {
      for (const auto& [question, option] : line.invocation.questions) {
        if (!line.invocation.answers.contains(question))
          invocation.questions.emplace_back(question, line.location + ": " + option);
      }
      invocation.noWait = invocation.noWait || line.invocation.noWait;
    }
    invocation.askFirst = [previewed](Console& console) {
      for (ScriptCommand& line : (*previewed)->commands) AskOpenQuestions(line.invocation, console, line.Where());
    };
  });
  return [previewed](Session& session, Dialogs& dialogs) -> Outcome {
    if (!*previewed) return Outcome::Cancelled;
    const Previewed& what = **previewed;
    // A command that previews itself (an undo, told from its journal) changes nothing to copy.
    if (!what.script && what.commands.front().invocation.previewRun)
      return what.commands.front().invocation.previewRun(session, dialogs);
    PreviewRun how;
    how.heading = what.script ? "Preview: the commands of " + *what.script + " run on copies of the league files."
                              : "Preview: " + what.commands.front().invocation.command +
                                    " runs on copies of the league files.";
    how.scriptLines = what.script.has_value();
    how.echo = what.echo;
    how.full = what.full;
    for (const std::string& where : what.leftOut) dialogs.Message(std::string(kSiteLeftOut) + where);
    if (what.commands.empty()) return Outcome::Done;
    return PreviewOnCopies(what.commands, how, session, dialogs);
  };
}

}  // namespace

Outcome PreviewOnCopies(const std::vector<ScriptCommand>& commands, const PreviewRun& how, Session& session,
                        Dialogs& dialogs) {
  const DeferredSignals deferred;  // made first, so that it goes last
  // The league is not changed by a preview, but it is read throughout: no other command may
  // change it meanwhile, or the report would compare the copies with something else.
  FilePlan plan;
  for (const ScriptCommand& line : commands) {
    for (const std::string& file : line.invocation.files) {
      plan.reads.push_back(file);
      for (const char* extension : {".ros", ".tms", ".drs"}) plan.reads.push_back(LeagueFileOf(file, extension));
    }
  }
  std::optional<examine::PreviewFolder> folder;
  Outcome outcome = Outcome::Done;
  try {
    const Outcome locked = RunWork(session, dialogs, plan, [&](FileKeeper&) {
      folder.emplace(DeferredSignals::Pending);
      // Every file is copied before the first command runs, so that a later command finds
      // what an earlier one made or changed, as it would in the league.
      std::vector<std::vector<std::string>> copies;
      for (const ScriptCommand& line : commands) {
        std::vector<std::string>& staged = copies.emplace_back();
        for (const std::string& file : line.invocation.files) staged.push_back(folder->Stage(file));
      }
      dialogs.Message(how.heading);
      // The preview leaves the random sequence where it was, so that the command run for
      // real next in the same script draws what the preview drew.
      Session apart = session;
      // The copies are the preview's own: nothing of them is kept in a journal.
      apart.journal = false;
      for (size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& line = commands[i];
        if (how.echo) dialogs.Message(line.Where());
        if (how.scriptLines) SetFailureHeading(dialogs, line.Where());
        PreviewDialogs onCopies(dialogs, *folder, copies[i], line.invocation.command,
                                how.scriptLines ? &line.invocation : nullptr);
        outcome = line.invocation.run(apart, onCopies);
        if (how.scriptLines) SetFailureHeading(dialogs, {});
        // As when the script runs: the first command that fails ends it.
        if (outcome == Outcome::Failed || outcome == Outcome::Refused) break;
      }
      // A long report stops too, between its pieces, when a signal came.
      examine::Output out([deliver = ToMessages(dialogs)](std::string& lines) {
        if (DeferredSignals::Pending()) throw examine::PreviewStopped();
        deliver(lines);
      });
      if (how.full) {
        folder->Report(out);
      } else {
        WriteSummary(*folder, out, how.seasonsTold);
      }
    });
    // The command's own status; a report that could not be made fails too.
    if (locked != Outcome::Done) return locked;
  } catch (const examine::PreviewStopped&) {
    // A signal came while the league was being copied: the copies go with the folder, and
    // the signal ends the program once they are gone.
    return Outcome::Failed;
  }
  return outcome;
}

std::vector<ToolDefinition> ExamineTools() {
  return {{"show", DefineShow}, {"diff", DefineDiff}, {"preview", DefinePreview}};
}

}  // namespace qvr::cli
