#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/input.h"
#include "app/questions.h"
#include "cli/command.h"
#include "cli/script.h"
#include "cli/terminal_dialogs.h"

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
    }
    return parsed;
  }
  for (Declared& d : declared) {
    if (d.command->parsed()) parsed.invocation = std::move(*d.invocation);
  }
  return parsed;
}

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
    const InputReading reading = ReadInput(questions::InputBoxOf(id), typed->second);
    if (reading.kind == InputReading::Kind::Refused) refusals += option + ": " + reading.refusal + "\n";
  }
  return refusals;
}

namespace {

int StatusOf(Outcome outcome) { return outcome == Outcome::Failed ? 1 : 0; }

int Execute(const Invocation& invocation, Session& session, Console& console) {
  TerminalDialogs dialogs(invocation, console);
  try {
    return StatusOf(invocation.run(session, dialogs));
  } catch (const UnansweredQuestion& question) {
    console.err << "qvr: " << question.what() << '\n';
    return 2;
  }
}

// The whole script as text, or why it cannot be read.
bool ReadScript(const std::string& path, std::string& text, std::string& problem) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    problem = "it is a folder";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    problem = std::filesystem::exists(path, error) ? "it cannot be opened" : "it does not exist";
    return false;
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad() || contents.fail()) {
    // An empty file makes the copy above fail too; it is simply a script with no lines.
    if (file.bad() || std::filesystem::file_size(path, error) != 0) {
      problem = "it cannot be read";
      return false;
    }
  }
  text = contents.str();
  // Some editors begin a text file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return true;
}

// Every line is checked before the first one runs; the first failing command ends the script.
int RunScript(const std::string& path, Console& console) {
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
  if (parsed.script) return RunScript(*parsed.script, console);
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
