#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/file_uses.h"
#include "app/input.h"
#include "app/questions.h"
#include "cli/command.h"
#include "cli/command_tree.h"
#include "cli/script.h"
#include "cli/terminal_dialogs.h"
#include "data/file_error.h"
#include "journal/recorder.h"

namespace qvr::cli {

namespace {

bool IsCommandName(const std::string& word, const std::vector<Command>& commands) {
  if (word == kRunCommand) return true;
  return std::any_of(commands.begin(), commands.end(), [&](const Command& c) { return c.name == word; });
}

bool IsOwnFlag(const std::string& arg) { return arg == "--no-wait" || arg == "--no-journal" || arg == "--quiet"; }

// The command that `args` name, when the words before it are only qvr's own flags: the parse
// then never looks at any other command. An empty name where `args` ask for the version alone,
// which no command takes part in. Anything else (help, a word that is no command, a flag written
// otherwise, no command at all) is parsed by the whole tree, which alone can tell it.
std::optional<std::string> NamedCommand(const std::vector<std::string>& args, const std::vector<Command>& commands) {
  bool version = false;
  for (const std::string& arg : args) {
    if (IsOwnFlag(arg)) continue;
    if (arg == "--version" && !version) {
      version = true;
      continue;
    }
    if (!version && IsCommandName(arg, commands)) return arg;
    return std::nullopt;
  }
  if (version) return std::string();
  return std::nullopt;
}

// DeclareCommandTree, of `commands` (every command, as AllCommands() gives them).
std::unique_ptr<CommandTree> DeclareTree(const std::vector<Command>& commands, std::optional<std::string_view> only) {
  auto tree = std::make_unique<CommandTree>();
  CLI::App& app = tree->app;
  app.name("qvr");
  app.description(
      "qvr: the commissioner's chores on a league's roster, database and team files, without the window.");
  app.set_version_flag("--version", std::string("QVRStuff ") + QVR_VERSION, "print the version and end");
  app.require_subcommand(1);
  // A path such as /home/gm/league.ros is a file, never an option written the Windows way.
  app.allow_windows_style_options(false);
  app.add_flag("--no-wait", tree->noWait,
               "when another command is working on the same league, fail at once (status 1) instead of waiting for "
               "it to end");
  app.add_flag("--no-journal", tree->noJournal,
               "change the league without keeping the files it replaces in its journal (.qvrstuff/changes beside "
               "the league files), so that qvr undo cannot take the change back");
  app.add_flag("--quiet", tree->quiet, "say nothing on standard error of the files a command changed");
  // These may come after the command too.
  app.fallthrough();

  for (const Command& command : commands) {
    if (only && command.name != *only) continue;
    CommandTree::Declared& d = tree->commands.emplace_back(CommandTree::Declared{
        app.add_subcommand(std::string(command.name), std::string(command.help)), std::make_unique<Invocation>()});
    d.invocation->command = command.name;
    d.invocation->run = command.define(*d.command, *d.invocation);
    if (d.command->get_footer().empty() && !command.changes.empty()) d.command->footer(std::string(command.changes));
  }
  if (!only || *only == kRunCommand) {
    const ToolEntry& run = *FindTool(kRunCommand);
    tree->run = app.add_subcommand(kRunCommand, run.help);
    tree->run->add_option("SCRIPT", tree->script, "the script file")->required();
    tree->run->add_flag("--echo", tree->echo, "print each command on standard output before it runs");
    tree->run->footer(run.changes);
  }
  // Last: a command made earlier would take it for its own.
  app.footer("qvr COMMAND --help tells what a command changes and which answers it takes; man qvr tells it all.");
  return tree;
}

}  // namespace

std::unique_ptr<CommandTree> DeclareCommandTree(std::optional<std::string_view> only) {
  return DeclareTree(AllCommands(), only);
}

namespace {

// --- Mistakes ------------------------------------------------------------------------------

// How many single-letter edits, or swaps of two letters side by side, make `a` into `b`.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The known word closest to `word`, when it is close enough to be what was meant.
std::optional<std::string> Nearest(const std::string& word, const std::vector<std::string>& known) {
  std::optional<std::string> best;
  size_t bestDistance = 0;
  for (const std::string& candidate : known) {
    const size_t distance = EditDistance(word, candidate);
    if (!best || distance < bestDistance) best = candidate, bestDistance = distance;
  }
  const size_t letters = word.find_first_not_of('-') == std::string::npos ? 0 : word.size() - word.find_first_not_of('-');
  if (best && bestDistance <= std::max<size_t>(2, letters / 3) && bestDistance < letters) return best;
  return std::nullopt;
}

// The commands being parsed, outermost first: qvr, the command, and a subcommand of it.
std::vector<const CLI::App*> ParsedChain(const CLI::App& app) {
  std::vector<const CLI::App*> chain{&app};
  for (;;) {
    const auto subs = chain.back()->get_subcommands([](const CLI::App* sub) { return sub->parsed() > 0; });
    if (subs.empty()) return chain;
    chain.push_back(subs.front());
  }
}

std::string CommandPath(const std::vector<const CLI::App*>& chain) {
  std::string path;
  for (const CLI::App* app : chain) path += (path.empty() ? "" : " ") + app->get_name();
  return path;
}

// A word written as an option: a dash and more than a negative number.
bool IsOptionWord(const std::string& arg) {
  return arg.size() > 1 && arg[0] == '-' && arg.find_first_not_of("-0123456789.") != std::string::npos;
}

// The option of the commands being parsed nearest to `word` ("--yaer=2026" is --yaer), when it
// is near enough to be the one meant.
std::optional<std::string> NearestOption(const CLI::App& app, const std::string& word) {
  std::vector<std::string> known;
  for (const CLI::App* level : ParsedChain(app)) {
    for (const CLI::Option* opt : level->get_options([](const CLI::Option* o) { return o->nonpositional(); })) {
      for (const std::string& long_name : opt->get_lnames()) known.push_back("--" + long_name);
      for (const std::string& short_name : opt->get_snames()) known.push_back("-" + short_name);
    }
  }
  return Nearest(word.substr(0, word.find('=')), known);
}

// An argument the command line did not expect, said as the person can act on it: an unknown
// option named, with the known option nearest to it; a word too many named, with the
// subcommand nearest to it where the command has subcommands.
std::string Unexpected(const CLI::App& app, const std::vector<std::string>& extras) {
  const auto chain = ParsedChain(app);
  const std::string path = CommandPath(chain);
  const std::string help = "(" + path + " --help lists " + (chain.size() > 1 ? "its" : "the") + " options)";
  // The first word out of place is the mistake; what follows it may only be its value.
  if (IsOptionWord(extras.front())) {
    const std::string name = extras.front().substr(0, extras.front().find('='));
    if (const auto nearest = NearestOption(app, name)) return "qvr: unknown option " + name + "; did you mean " + *nearest + "?\n";
    return "qvr: unknown option " + name + " " + help + "\n";
  }
  const std::string& word = extras.front();
  std::vector<std::string> subcommands;
  for (const CLI::App* sub : chain.back()->get_subcommands([](const CLI::App*) { return true; }))
    subcommands.push_back(sub->get_name());
  if (const auto nearest = Nearest(word, subcommands))
    return "qvr: unexpected argument " + word + "; did you mean " + *nearest + "?\n";
  return "qvr: unexpected argument " + word + " (" + path + " --help tells what it takes)\n";
}

// Why the command line was refused, as the person can act on it.
std::string ParseErrorText(const CLI::App& app, const CLI::ParseError& error) {
  const auto chain = ParsedChain(app);
  const std::string path = CommandPath(chain);
  const bool extras = dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr;
  const bool required = dynamic_cast<const CLI::RequiredError*>(&error) != nullptr;
  // A subcommand left out: which ones there are, or the word that stood where one belongs.
  std::vector<std::string> subcommands;
  for (const CLI::App* sub : chain.back()->get_subcommands([](const CLI::App*) { return true; }))
    subcommands.push_back(sub->get_name());
  const bool noSubcommand = required && !subcommands.empty() && chain.back()->get_subcommands().empty();
  if (extras || noSubcommand) {
    if (const auto words = app.remaining(true); !words.empty()) return Unexpected(app, words);
  }
  if (noSubcommand) {
    if (chain.size() == 1) return "qvr: name a command (qvr --help lists the commands)\n";
    std::string names;
    for (size_t i = 0; i < subcommands.size(); ++i)
      names += (i == 0 ? "" : i + 1 == subcommands.size() ? " or " : ", ") + subcommands[i];
    return "qvr: " + path.substr(path.find(' ') + 1) + ": name one of " + names + " (" + path +
           " --help tells what each does)\n";
  }
  // An option misspelt is the likelier mistake than one left out: "--yaer 2026" is the --year
  // that the parse then finds missing.
  if (required) {
    const auto words = app.remaining(true);
    if (!words.empty() && IsOptionWord(words.front()) && NearestOption(app, words.front()))
      return Unexpected(app, words);
  }
  // A preview's command was refused with a text of its own, already said as qvr says it.
  const std::string what = error.what();
  if (required || dynamic_cast<const CLI::ArgumentMismatch*>(&error))
    return ErrorLines(what + " (" + path + " --help tells what it takes)");
  return ErrorLines(what);
}

// `qvr skills mod --help` asks for the help of the pass, whose FILE comes before it: the parse,
// which fills a required argument first, took the pass's name for the FILE and found no pass.
const CLI::App* SubcommandTakenForFile(const CLI::App& app) {
  const CLI::App& last = *ParsedChain(app).back();
  if (!last.get_subcommands().empty()) return nullptr;
  for (const CLI::Option* positional : last.get_options([](const CLI::Option* o) { return o->get_positional(); })) {
    for (const std::string& value : positional->results()) {
      const auto subs = last.get_subcommands([&](const CLI::App* sub) { return sub->get_name() == value; });
      if (!subs.empty()) return subs.front();
    }
  }
  return nullptr;
}

// A script may neither run nor preview another script: `run` or `preview run` anywhere in it.
bool RunsAScript(const std::vector<std::string>& args) {
  auto word = std::find_if(args.begin(), args.end(), [](const std::string& a) { return a.empty() || a[0] != '-'; });
  if (word != args.end() && *word == "preview")
    word = std::find_if(word + 1, args.end(), [](const std::string& a) { return a.empty() || a[0] != '-'; });
  return word != args.end() && *word == kRunCommand;
}

}  // namespace

Parsed ParseCommandTree(const std::vector<std::string>& args, bool inScript, bool& echo) {
  Parsed parsed;
  const std::vector<Command> commands = AllCommands();
  const std::optional<std::string> named = NamedCommand(args, commands);
  // A first word that is no option is the command: named, or else no command at all.
  if (!args.empty() && !args[0].empty() && args[0][0] != '-' && named != args[0]) {
    std::vector<std::string> names{kRunCommand};
    for (const Command& command : commands) names.emplace_back(command.name);
    parsed.status = 2;
    if (const auto nearest = Nearest(args[0], names))
      parsed.err = "qvr: unknown command '" + args[0] + "'; did you mean " + *nearest + "?\n";
    else
      parsed.err = "qvr: unknown command '" + args[0] + "' (qvr --help lists the commands)\n";
    return parsed;
  }
  if (inScript && RunsAScript(args)) {
    parsed.status = 2;
    parsed.err = "a script cannot run another script\n";
    return parsed;
  }

  const std::unique_ptr<CommandTree> tree = DeclareTree(commands, named);
  CLI::App& app = tree->app;
  std::ostringstream out;
  std::ostringstream err;
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::CallForHelp& help) {
    if (const CLI::App* sub = SubcommandTakenForFile(app)) {
      parsed.out = sub->help(CommandPath(ParsedChain(app)));
    } else {
      app.exit(help, out, err);
      parsed.out = out.str();
    }
    return parsed;
  } catch (const CLI::Success& success) {  // --version
    app.exit(success, out, err);
    parsed.out = out.str();
    return parsed;
  } catch (const CLI::ParseError& error) {
    parsed.status = 2;
    parsed.err = ParseErrorText(app, error);
    return parsed;
  }
  if (tree->run != nullptr && tree->run->parsed()) {
    parsed.script = tree->script;
    parsed.noWait = tree->noWait;
    parsed.noJournal = tree->noJournal;
    parsed.quiet = tree->quiet;
    echo = tree->echo;
    return parsed;
  }
  for (CommandTree::Declared& d : tree->commands) {
    if (!d.command->parsed()) continue;
    parsed.invocation = std::move(*d.invocation);
    parsed.invocation->noWait = parsed.invocation->noWait || tree->noWait;
    parsed.invocation->noJournal = parsed.invocation->noJournal || tree->noJournal;
    parsed.invocation->quiet = parsed.invocation->quiet || tree->quiet;
    parsed.invocation->given = "qvr " + JoinWords(args);
  }
  return parsed;
}

Parsed ParseCommandLine(const std::vector<std::string>& args, bool inScript) {
  bool echo = false;
  return ParseCommandTree(args, inScript, echo);
}

std::optional<std::string> InputText(const Invocation& invocation, const InputBox& box) {
  if (auto it = invocation.inputs.find(&box); it != invocation.inputs.end()) return it->second;
  return std::string(box.defaultText);
}

namespace {

// Files that the command would use wrongly, told by the plan its flow declares: nothing runs.
std::string FileRefusals(const Invocation& invocation) {
  if (!invocation.plan) return {};
  const std::optional<FilePlan> plan = invocation.plan(invocation);
  if (!plan) return {};
  const std::optional<Refusal> refusal = RefusalOf(*plan);
  if (!refusal) return {};
  return RefusalText(*refusal, invocation.planOf.empty() ? invocation.command : invocation.planOf) + "\n";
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

// What the command changed, one line per file on standard error, after everything else it said;
// before them, the league file it took in place of the one given (the roster of a database's
// base name), where it took another.
void SayChanges(const Session& session, const Invocation& invocation, Console& console) {
  if (invocation.quiet) return;
  // A preview says what it ran on in its own way.
  if (invocation.plan && invocation.planOf.empty() && !invocation.files.empty()) {
    if (const std::optional<FilePlan> plan = invocation.plan(invocation)) {
      if (const auto worked = WorkedOnText(*plan, invocation.files[0])) console.err << "qvr: " << *worked << '\n';
    }
  }
  for (const ChangeLine& line : session.changes) {
    const char* back = line.entry == 0 ? "" : line.undone ? " -- qvr redo brings it back" : " -- qvr undo takes it back";
    console.err << line.file << ": " << line.summary << back << '\n';
  }
  console.err << std::flush;
}

// `heading` names the command where it is one of many: said before the first failure it reports.
// What it was told to leave undone is added to `notices`, when given.
int Execute(const Invocation& invocation, Session& session, Console& console, const std::string& heading = {},
            std::vector<std::string>* notices = nullptr) {
  session.waitForLeague = !invocation.noWait;
  session.journal = !invocation.noJournal;
  session.doing = invocation.given;
  session.changes.clear();
  TerminalDialogs dialogs(invocation, console);
  dialogs.SetFailureHeading(heading);
  int status = 0;
  try {
    status = StatusOf(invocation.run(session, dialogs));
  } catch (const CommandRefused& refused) {
    dialogs.ShowFailureHeading();
    console.err << "qvr: " << refused.what() << '\n';
    return 2;
  } catch (...) {
    // The text of what stopped it is said last, by the caller.
    dialogs.ShowFailureHeading();
    throw;
  }
  // A command may end with a status and no text, as diff --exit-code does.
  if (status != 0) {
    dialogs.ShowFailureHeading();
  } else {
    SayChanges(session, invocation, console);
  }
  if (notices) notices->insert(notices->end(), dialogs.notices().begin(), dialogs.notices().end());
  return status;
}

}  // namespace

int RunCommands(std::vector<ScriptCommand>& commands, const ScriptRun& run, Console& console) {
  // The questions of every line, before the first line changes anything.
  if (console.inTerminal) {
    for (ScriptCommand& command : commands) AskOpenQuestions(command.invocation, console, command.Where());
  }
  Session session;
  session.random = Random(run.randomFrom);
  // The run's changes carry its mark, so that the journal takes them back as one.
  const std::string runId = journal::UtcNow() + "-" +
                            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  std::string undone;
  for (ScriptCommand& command : commands) {
    const size_t colon = command.location.rfind(':');
    session.run = journal::RunTag{run.command, runId, std::atoi(command.location.c_str() + colon + 1)};
    command.invocation.noWait = command.invocation.noWait || run.noWait;
    command.invocation.noJournal = command.invocation.noJournal || run.noJournal;
    command.invocation.quiet = command.invocation.quiet || run.quiet;
    if (run.echo) console.out << command.Where() << '\n' << std::flush;
    std::vector<std::string> notices;
    if (const int status = Execute(command.invocation, session, console, command.Where(), &notices); status != 0)
      return status;
    for (const std::string& notice : notices) undone += ErrorLines(notice, command.location + ": ");
  }
  console.err << undone << std::flush;
  if (run.randomLeft != nullptr) *run.randomLeft = session.random.state();
  return 0;
}

namespace {

// Every line is checked before the first one runs; the first failing command ends the script.
// A script that ran to its end says last which of its lines were cancelled or answered No, so
// that none of them goes unseen among the lines of a long run; a failure's text stays last.
int RunScript(const Parsed& parsed, bool echo, Console& console) {
  auto commands = LoadScript(*parsed.script, console.inTerminal, console.err);
  if (!commands) return 2;
  return RunCommands(*commands, {"qvr run " + *parsed.script, parsed.noWait, parsed.noJournal, parsed.quiet, echo},
                     console);
}

int Run(const std::vector<std::string>& args, Console& console) {
  bool echo = false;
  Parsed parsed = ParseCommandTree(args, false, echo);
  console.out << parsed.out;
  console.err << parsed.err;
  if (parsed.script) return RunScript(parsed, echo, console);
  if (!parsed.invocation) return parsed.status;
  Invocation& invocation = *parsed.invocation;
  if (const std::string refusals = Refusals(invocation, console.inTerminal); !refusals.empty()) {
    console.err << ErrorLines(refusals);
    return 2;
  }
  if (console.inTerminal) AskOpenQuestions(invocation, console);
  Session session;
  return Execute(invocation, session, console);
}

}  // namespace

std::string ErrorLines(const std::string& lines, const std::string& where) {
  constexpr std::string_view kQvr = "qvr: ";
  std::string said;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(kQvr)) line.erase(0, kQvr.size());
    said += std::string(kQvr) + where + line + '\n';
  }
  return said;
}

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
