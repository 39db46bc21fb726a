#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "cli/script.h"
#include "cli/terminal_dialogs.h"
#include "data/file_error.h"
#include "sample/sample_league.h"

namespace qvr::cli {

namespace {

// Values of the options that are filled while parsing.
struct Options {
  std::string file;
  std::string age;
  std::string contract;
  std::string folder;
  int teams = 12;
  std::string script;
};

// A league small enough to read, big enough to try every command on.
constexpr int kSampleUnassigned = 60;

const std::map<std::string, Answer> kUpDownCancel{{"up", Answer::Yes}, {"down", Answer::No}, {"cancel", Answer::Cancel}};

CLI::Option* AddAnswer(CLI::App* command, const std::string& name, std::string& value,
                       const std::map<std::string, Answer>& choices, const std::string& help) {
  std::vector<std::string> words;
  for (const auto& [word, answer] : choices) words.push_back(word);
  return command->add_option(name, value, help)->check(CLI::IsMember(words));
}

void AddFile(CLI::App* command, Options& options) {
  command->add_option("FILE", options.file, "the league file to work on, as chosen in the open-file dialog")
      ->required();
}

// Records the answer given to `question`, or that it must be asked.
void Answered(Invocation& invocation, QuestionId question, const std::string& option, const std::string& value,
              const std::map<std::string, Answer>& choices) {
  invocation.questions.emplace_back(question, option);
  if (!value.empty()) invocation.answers[question] = choices.at(value);
}

Outcome WriteSample(const std::string& folder, int teams, Dialogs& dialogs) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    dialogs.ErrorBox(ErrorBoxText(FileErrorFromErrno(error.value(), folder).text()), folder);
    return Outcome::Failed;
  }
  try {
    WriteSampleLeague(folder, teams, kSampleUnassigned);
  } catch (const FileError& failure) {
    dialogs.ErrorBox(ErrorBoxText(failure.text()), failure.path());
    return Outcome::Failed;
  }
  for (const char* name : {"league.ros", "league.tms", "league.drs"}) dialogs.Message(JoinPath(folder, name));
  return Outcome::Done;
}

// Builds the invocation of the command that was chosen.
Invocation MakeInvocation(const std::string& command, const Options& options) {
  Invocation invocation;
  if (command == "zero-hits") {
    invocation.run = ZeroHitsButton;
    invocation.files = {options.file};
  } else if (command == "contract-age") {
    invocation.run = ContractAgeButton;
    invocation.files = {options.file};
    Answered(invocation, QuestionId::ChangeAge, "--age", options.age, kUpDownCancel);
    Answered(invocation, QuestionId::ChangeContract, "--contract", options.contract, kUpDownCancel);
  } else if (command == "sample-league") {
    invocation.run = [folder = options.folder, teams = options.teams](Session&, Dialogs& dialogs) {
      return WriteSample(folder, teams, dialogs);
    };
  } else if (command == "run") {
    invocation.script = options.script;
  }
  return invocation;
}

}  // namespace

Parsed ParseCommandLine(const std::vector<std::string>& args, bool inScript) {
  Options options;
  CLI::App app{"qvr: the commissioner's chores on a league's roster, database and team files, without the window.",
               "qvr"};
  app.set_version_flag("--version", std::string("QVRStuff ") + QVR_VERSION);
  app.require_subcommand(1);
  app.footer("Outputs named without a folder are written into the folder of FILE.");

  auto* zeroHits = app.add_subcommand("zero-hits", "0-hits: set the hits of every roster slot to 0");
  AddFile(zeroHits, options);

  auto* contractAge = app.add_subcommand("contract-age", "Contract & Age: move every player's age and contract by one");
  AddFile(contractAge, options);
  AddAnswer(contractAge, "--age", options.age, kUpDownCancel, "ages one year up, down, or left alone (cancel)");
  AddAnswer(contractAge, "--contract", options.contract, kUpDownCancel,
            "contracts one season up, down (never below 0), or left alone (cancel)");

  auto* sample = app.add_subcommand("sample-league", "write a small synthetic league (league.ros, league.tms, league.drs)");
  sample->add_option("DIR", options.folder, "the folder to write it into; made when missing")->required();
  sample->add_option("--teams", options.teams, "number of teams")->check(CLI::Range(1, 255))->capture_default_str();

  auto* run = app.add_subcommand("run", "run the commands of a script, one per line, in one process");
  run->add_option("SCRIPT", options.script, "the script file")->required();

  Parsed parsed;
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
  const std::string command = app.get_subcommands().front()->get_name();
  if (inScript && command == "run") {
    parsed.status = 2;
    parsed.err = "a script cannot run another script\n";
    return parsed;
  }
  parsed.invocation = MakeInvocation(command, options);
  return parsed;
}

namespace {

// Questions that the command line leaves open can only be asked on a terminal.
std::string UnanswerableQuestions(const Invocation& invocation, bool terminal) {
  if (terminal) return {};
  std::string missing;
  for (const auto& [question, option] : invocation.questions) {
    if (!invocation.answers.contains(question)) missing += option + " is required when there is no terminal to ask on\n";
  }
  return missing;
}

int StatusOf(Outcome outcome) { return outcome == Outcome::Failed ? 1 : 0; }

int Execute(const Invocation& invocation, Session& session, std::ostream& out, std::ostream& err, std::istream& in) {
  TerminalDialogs dialogs(invocation, out, err, in);
  return StatusOf(invocation.run(session, dialogs));
}

// Every line is checked before the first one runs; the first failing command ends the script.
int RunScript(const std::string& path, std::ostream& out, std::ostream& err, std::istream& in, bool terminal) {
  std::ifstream file(path);
  if (!file) {
    err << "qvr: cannot read the script " << path << '\n';
    return 2;
  }
  std::vector<Invocation> commands;
  std::string line;
  bool refused = false;
  for (int number = 1; std::getline(file, line); ++number) {
    const auto words = SplitWords(line);
    if (!words) {
      err << path << ":" << number << ": a quote is not closed\n";
      refused = true;
      continue;
    }
    if (words->empty()) continue;
    Parsed parsed = ParseCommandLine(*words, true);
    std::string problem = parsed.invocation ? UnanswerableQuestions(*parsed.invocation, terminal) : parsed.err;
    if (!parsed.invocation && parsed.status == 0) problem = "help and version are not commands to run\n";
    if (!problem.empty()) {
      err << path << ":" << number << ": " << problem;
      refused = true;
      continue;
    }
    commands.push_back(std::move(*parsed.invocation));
  }
  if (refused) return 2;
  Session session;
  for (const Invocation& command : commands) {
    if (const int status = Execute(command, session, out, err, in); status != 0) return status;
  }
  return 0;
}

}  // namespace

int RunQvr(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in,
           bool terminal) {
  Parsed parsed = ParseCommandLine(args);
  out << parsed.out;
  err << parsed.err;
  if (!parsed.invocation) return parsed.status;
  const Invocation& invocation = *parsed.invocation;
  if (invocation.script) return RunScript(*invocation.script, out, err, in, terminal);
  if (const std::string missing = UnanswerableQuestions(invocation, terminal); !missing.empty()) {
    err << missing;
    return 2;
  }
  Session session;
  return Execute(invocation, session, out, err, in);
}

}  // namespace qvr::cli
