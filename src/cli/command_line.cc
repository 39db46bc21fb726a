#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/input.h"
#include "app/questions.h"
#include "cli/command.h"
#include "cli/script.h"
#include "cli/terminal_dialogs.h"
#include "data/file_error.h"
#include "data/os_file.h"
#include "data/whole_file.h"

namespace qvr::cli {

namespace {

constexpr const char* kRun = "run";

bool IsCommandName(const std::string& word) {
  if (word == kRun) return true;
  const auto commands = AllCommands();
  return std::any_of(commands.begin(), commands.end(), [&](const Command& c) { return c.name == word; });
}

}  // namespace

Parsed ParseCommandLine(const std::vector<std::string>& args, bool inScript) {
  Parsed parsed;
  if (!args.empty() && !args[0].empty() && args[0][0] != '-' && !IsCommandName(args[0])) {
    parsed.status = 2;
    parsed.err = "qvr: unknown command '" + args[0] + "' (qvr --help lists the commands)\n";
    return parsed;
  }

  CLI::App app{"qvr: the commissioner's chores on a league's roster, database and team files, without the window.",
               "qvr"};
  app.set_version_flag("--version", std::string("QVRStuff ") + QVR_VERSION);
  app.require_subcommand(1);
  // A path such as /home/gm/league.ros is a file, never an option written the Windows way.
  app.allow_windows_style_options(false);
  app.footer("Outputs named without a folder are written into the folder of FILE.");
  bool noWait = false;
  app.add_flag("--no-wait", noWait,
               "when another command is working on the same league, fail at once (status 1) instead of waiting for "
               "it to end");
  // --no-wait may come after the command too.
  app.fallthrough();

  // Each command binds its arguments into an invocation of its own.
  struct Declared {
    CLI::App* command;
    std::unique_ptr<Invocation> invocation;
  };
  std::vector<Declared> declared;
  for (const Command& command : AllCommands()) {
    Declared& d = declared.emplace_back(
        Declared{app.add_subcommand(std::string(command.name), std::string(command.help)), std::make_unique<Invocation>()});
    d.invocation->command = command.name;
    d.invocation->run = command.define(*d.command, *d.invocation);
  }
  std::string script;
  CLI::App* run = app.add_subcommand(kRun, "run the commands of a script, one per line, in one process");
  run->add_option("SCRIPT", script, "the script file")->required();

  std::ostringstream out;
  std::ostringstream err;
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::Success& success) {  // --help, --version
    app.exit(success, out, err);
    parsed.out = out.str();
    return parsed;
  } catch (const CLI::ParseError& error) {
    app.exit(error, out, err);
    parsed.status = 2;
    parsed.err = err.str();
    return parsed;
  }
  if (run->parsed()) {
    if (inScript) {
      parsed.status = 2;
      parsed.err = "a script cannot run another script\n";
    } else {
      parsed.script = script;
      parsed.noWait = noWait;
    }
    return parsed;
  }
  for (Declared& d : declared) {
    if (!d.command->parsed()) continue;
    parsed.invocation = std::move(*d.invocation);
    parsed.invocation->noWait = parsed.invocation->noWait || noWait;
  }
  return parsed;
}

namespace {

// The dialogs of a run that only checks the files a command would use: the answers of the
// command line, nothing shown, and the refusals kept.
class CheckingDialogs : public Dialogs {
 public:
  explicit CheckingDialogs(const Invocation& invocation) : invocation_(invocation) {}

  std::optional<std::string> ChooseFile(FileType, std::string_view) override {
    if (next_ >= invocation_.files.size()) return std::nullopt;
    return invocation_.files[next_++];
  }
  Answer Ask(const Question& question) override {
    const auto it = invocation_.answers.find(&question);
    return it != invocation_.answers.end() ? it->second : Answer::Cancel;
  }
  std::optional<std::string> Input(const InputBox& box) override {
    if (auto it = invocation_.inputs.find(&box); it != invocation_.inputs.end()) return it->second;
    return std::string(box.defaultText);
  }
  void Message(const std::string&) override {}
  void ErrorBox(const std::string&, const std::string&) override {}
  void Refuse(const Refusal& refusal) override { refusals += RefusalText(refusal, invocation_.command) + "\n"; }
  void Waiting(const std::string&) override {}
  void ShowProgress() override {}
  void SetProgressRange(int) override {}
  void StepProgress() override {}
  void HideProgress() override {}

  std::string refusals;

 private:
  const Invocation& invocation_;
  size_t next_ = 0;
};

// Files that the command would use wrongly, found by running its flow in a session that only
// checks: the flow chooses its files and reads its inputs as it would, and stops there.
std::string FileRefusals(const Invocation& invocation) {
  if (!invocation.run) return {};
  Session checking;
  checking.checkOnly = true;
  CheckingDialogs dialogs(invocation);
  invocation.run(checking, dialogs);
  return dialogs.refusals;
}

}  // namespace

std::string Refusals(const Invocation& invocation, bool terminal) {
  std::string refusals;
  if (!terminal) {
    for (const auto& [question, option] : invocation.questions) {
      if (!invocation.answers.contains(question))
        refusals += option + " is required when there is no terminal to ask on\n";
    }
  }
  for (const auto& [id, option] : invocation.inputOptions) {
    const auto typed = invocation.inputs.find(id);
    if (typed == invocation.inputs.end()) continue;
    const InputReading reading = ReadInput(*id, typed->second);
    if (reading.kind == InputReading::Kind::Refused) refusals += option + ": " + reading.refusal + "\n";
  }
  return refusals + FileRefusals(invocation);
}

namespace {

int StatusOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::Failed: return 1;
    case Outcome::Refused: return 2;
    case Outcome::Done:
    case Outcome::Cancelled: break;
  }
  return 0;
}

int Execute(const Invocation& invocation, Session& session, Console& console) {
  session.waitForLeague = !invocation.noWait;
  TerminalDialogs dialogs(invocation, console);
  try {
    return StatusOf(invocation.run(session, dialogs));
  } catch (const UnansweredQuestion& question) {
    console.err << "qvr: " << question.what() << '\n';
    return 2;
  }
}

// A script is a page of commands: anything near this size is not one.
constexpr uint64_t kMostScriptBytes = uint64_t{16} << 20;

// The whole script as text, or why it cannot be read. Only a regular file is read, and
// nothing is ever waited on.
bool ReadScript(const std::string& path, std::string& text, std::string& problem) {
  switch (os::Examine(path).kind) {
    case os::Kind::Missing: problem = "it does not exist"; return false;
    case os::Kind::Folder: problem = "it is a folder"; return false;
    case os::Kind::Other: problem = "it is not a file but a device, a pipe or the like"; return false;
    case os::Kind::Regular: break;
  }
  std::optional<std::string> bytes;
  try {
    bytes = ReadWholeFile(path, kMostScriptBytes);
  } catch (const FileError& error) {
    problem = "it cannot be read: " + ErrorBoxText(error.text());
    return false;
  }
  if (!bytes) {
    problem = "it is larger than " + std::to_string(kMostScriptBytes >> 20) + " MiB, far more than a script";
    return false;
  }
  const auto decoded = ScriptText(std::move(*bytes), problem);
  if (!decoded) return false;
  text = *decoded;
  return true;
}

// Every line is checked before the first one runs; the first failing command ends the script.
int RunScript(const std::string& path, bool noWait, Console& console) {
  std::string text;
  std::string problem;
  if (!ReadScript(path, text, problem)) {
    console.err << "qvr: cannot read the script " << path << ": " << problem << '\n';
    return 2;
  }
  std::vector<Invocation> commands;
  bool refused = false;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (line.find('\0') != std::string::npos) {
      console.err << where << "a line may not hold a NUL byte\n";
      refused = true;
      continue;
    }
    const auto words = SplitWords(line);
    if (!words) {
      console.err << where << "a quote is not closed\n";
      refused = true;
      continue;
    }
    if (words->empty()) continue;
    Parsed parsed = ParseCommandLine(*words, true);
    std::string refusal = parsed.err;
    if (parsed.invocation) refusal = Refusals(*parsed.invocation, console.inTerminal);
    else if (parsed.status == 0) refusal = "help and version are not commands to run\n";
    if (!refusal.empty()) {
      console.err << where << refusal;
      refused = true;
      continue;
    }
    parsed.invocation->noWait = parsed.invocation->noWait || noWait;
    commands.push_back(std::move(*parsed.invocation));
  }
  if (refused) return 2;
  Session session;
  for (const Invocation& command : commands) {
    if (const int status = Execute(command, session, console); status != 0) return status;
  }
  return 0;
}

int Run(const std::vector<std::string>& args, Console& console) {
  Parsed parsed = ParseCommandLine(args);
  console.out << parsed.out;
  console.err << parsed.err;
  if (parsed.script) return RunScript(*parsed.script, parsed.noWait, console);
  if (!parsed.invocation) return parsed.status;
  const Invocation& invocation = *parsed.invocation;
  if (const std::string refusals = Refusals(invocation, console.inTerminal); !refusals.empty()) {
    console.err << refusals;
    return 2;
  }
  Session session;
  return Execute(invocation, session, console);
}

}  // namespace

int RunGuarded(const std::function<int()>& run, std::ostream& err) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    err << ErrorBoxText(kNotEnoughMemory) << '\n';
  } catch (const std::exception& error) {
    err << "qvr: stopped by an unexpected error: " << error.what() << '\n';
  } catch (...) {
    err << "qvr: stopped by an unexpected error\n";
  }
  return 1;
}

int RunQvr(const std::vector<std::string>& args, Console& console) {
  return RunGuarded([&] { return Run(args, console); }, console.err);
}

}  // namespace qvr::cli
