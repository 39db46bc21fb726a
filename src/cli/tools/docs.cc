/*
 * Turns the tables the program runs from, the command tree and those of buttons, pages and tools,
 * into its written help: manual pages, bash completion, README lists, the user's guide and example
 * command lines. Commands() declares a command tree and DocOf() flattens its commands into plain
 * records; the writers further down work from those records and, for buttons, straight from the
 * button table. Text written by hand comes in as a page with marker lines, which Fill() and
 * FilledReadme() replace. Nothing is kept between calls, so each public function builds what it
 * needs anew.
 */
#include "cli/tools/docs.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>

#include "app/button_list.h"
#include "cli/command.h"
#include "cli/command_tree.h"

namespace qvr::docs {

namespace {

using cli::Invocation;

// --- Reading the command table -------------------------------------------------------------

// The league files a command's open-file dialogs choose, as its entry declares them.
std::span<const FileArgument> DeclaredFiles(const std::string& command) {
  // A button counts only when MakesItsCommand() accepts it, so one that merely names the command
  // does not decide its files. Tools are tried after the buttons, and a command found in neither
  // gets an empty span, which PositionalsOf() reads as no known kinds.
  for (const ButtonEntry& button : PushButtons()) {
    if (button.command != nullptr && command == button.command && MakesItsCommand(button)) return button.files;
  }
  if (const ToolEntry* tool = FindTool(command)) return tool->files;
  return {};
}

// "TEXT:{cancel,down,up}" -> the words; "TEXT:1..13|NAME" -> none.
std::vector<std::string> ChoicesOf(const std::string& type) {
  const auto open = type.find(":{");
  // The npos test has to come first: it keeps back() from being called on an empty type.
  if (open == std::string::npos || type.back() != '}') return {};
  std::vector<std::string> words;
  // The 3 taken off are the ":{" and the closing brace. For "TEXT:{cancel,down,up}", open is 4 and
  // the size 21, so 14 characters are read from index 6: "cancel,down,up".
  std::istringstream list(type.substr(open + 2, type.size() - open - 3));
  for (std::string word; std::getline(list, word, ',');) words.push_back(word);
  return words;
}

// What an option takes, as a synopsis shows it.
std::string ValueOf(const CLI::Option& option) {
  // A list of choices becomes "cancel|down|up". Otherwise the part after the colon is shown, so
  // "TEXT:1..13|NAME" gives "1..13|NAME".
  const std::string type = option.get_type_name();
  if (const auto choices = ChoicesOf(type); !choices.empty()) {
    std::string value;
    for (const std::string& word : choices) value += (value.empty() ? "" : "|") + word;
    return value;
  }
  const auto colon = type.find(':');
  // A validator's own wording, such as "INT:INT in [1 - 5]", is no name for a value, so the part
  // before the colon, "INT", is shown instead. Without a colon, substr(0, npos) returns the whole
  // type.
  if (colon != std::string::npos && type.find("Value") == std::string::npos && type.find(" in ") == std::string::npos)
    return type.substr(colon + 1);
  return type.substr(0, colon);
}

// Describes the options that have a long name, in the order CLI11 lists them. One with only a
// short name is left out, since its doc is named by its long name.
std::vector<OptionDoc> OptionsOf(CLI::App& app) {
  std::vector<OptionDoc> options;
  for (CLI::Option* option : app.get_options([](CLI::Option* o) { return o->nonpositional(); })) {
    // The help flag is left out because the writers add it themselves: GlobalOptions() by an entry
    // of its own, the completion script by a literal --help. The test for no long names also
    // guards the front() below.
    if (option == app.get_help_ptr() || option->get_lnames().empty()) continue;
    OptionDoc doc;
    doc.name = "--" + option->get_lnames().front();
    // A type size of 0 is a plain flag. Its value stays empty, which is how the writers further
    // down tell a flag from an option that takes a word.
    if (option->get_type_size() != 0) {
      doc.value = ValueOf(*option);
      doc.choices = ChoicesOf(option->get_type_name());
      // Words spelled out in the type win; WordsOffered() is asked only when the type lists none.
      if (doc.choices.empty()) doc.choices = cli::WordsOffered(*option);
      // An empty string stands for an option that takes no league file, and BashCompletion() then
      // writes no file entry for it.
      doc.files = cli::KindsOfFile(*option).value_or("");
    }
    doc.help = option->get_description();
    doc.required = option->get_required();
    options.push_back(std::move(doc));
  }
  return options;
}

// Matches declared files to positionals purely by position: the first positional gets the kind of
// the first file, and so on. A command whose positionals are declared in another order than its
// files would be documented with the wrong extensions. `invocation` may be null, and then no kinds
// are known.
std::vector<Positional> PositionalsOf(const CLI::App& app, const Invocation* invocation) {
  // The league files come first, in the order their dialogs are shown.
  const std::span<const FileArgument> files =
      invocation ? DeclaredFiles(invocation->command) : std::span<const FileArgument>();
  std::vector<Positional> positionals;
  for (const CLI::Option* option : app.get_options([](const CLI::Option* o) { return o->get_positional(); })) {
    // Words that stand for several arguments, each left out or given ("[next|run|preview]
    // [FILE|DIR]" of season): one positional each, a group of lower-case words offered as such.
    if (const std::string type = option->get_type_name(); type.starts_with("[")) {
      // For "[next|run|preview] [FILE|DIR]" the stream yields two groups, as it splits at white
      // space; a group must therefore hold no space itself.
      std::istringstream groups(type);
      for (std::string group; groups >> group;) {
        // The brackets are cut off here and put back by the synopsis, because the part is marked
        // as not required. "next|run|preview" passes the lower-case test and is split into three
        // words; "FILE|DIR" fails it and keeps only its name.
        Positional part{group.substr(1, group.size() - 2), {}, false, false};
        if (part.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz-|") == std::string::npos) {
          std::istringstream words(part.name);
          for (std::string word; std::getline(words, word, '|');) part.words.push_back(word);
        }
        positionals.push_back(std::move(part));
      }
      continue;
    }
    Positional positional{option->get_name(true, false), {}, false, option->get_required()};
    // The size of the list so far is the index of the positional being built, so this must be read
    // before the push_back below. anyKind is tested first, as it overrules the single kind of the
    // entry.
    if (positionals.size() < files.size() && files[positionals.size()].anyKind) {
      positional.extensions = {"ros", "drs", "tms"};
    } else if (positionals.size() < files.size()) {
      const FileType kind = files[positionals.size()].kind;
      positional.extensions = {std::string(ExtensionOf(kind)).substr(1)};  // without the dot
    } else if (positional.name == "DIR") {
      positional.folder = true;
    }
    positionals.push_back(std::move(positional));
  }
  return positionals;
}

// Unlike DeclaredFiles(), takes the first button that names the command, whether or not it makes
// its command: here only its page and caption are wanted. Null when no button names it.
const ButtonEntry* ButtonOf(const std::string& command) {
  for (const ButtonEntry& button : PushButtons()) {
    if (button.command != nullptr && command == button.command) return &button;
  }
  return nullptr;
}

// Both the group of a command without a page and the last heading of the grouped lists. Groups are
// compared by their text, so the places that use it must share this one constant.
constexpr const char* kBeyondTheButtons = "Beyond the buttons";

// The page of the command's button, or of the page its tool goes with.
std::string GroupOf(const std::string& command, const ButtonEntry* button) {
  // Stays empty when neither a button nor a tool gives a page, and the command then falls to the
  // group beyond the buttons. A button takes precedence over a tool of the same command.
  std::optional<Page> shown;
  if (button) {
    shown = button->page;
  } else if (const ToolEntry* tool = FindTool(command)) {
    shown = tool->page;
  }
  for (const PageEntry& page : Pages()) {
    if (shown && page.page == *shown) return page.groupCaption;
  }
  return kBeyondTheButtons;
}

// A caption as the window shows it: "&&" stands for one "&".
std::string Shown(std::string caption) {
  // The search goes on one past the "&" that was kept, so that it is not paired again: "&&&&"
  // becomes "&&", not "&".
  for (size_t at = caption.find("&&"); at != std::string::npos; at = caption.find("&&", at + 1)) caption.erase(at, 1);
  return caption;
}

// Describes one command or pass. `name` is the full name, "skills mod" for a pass; `invocation` is
// null where there is none, which leaves the file kinds unknown and the command not previewable.
CommandDoc DocOf(CLI::App& app, const std::string& name, const Invocation* invocation) {
  CommandDoc doc;
  doc.name = name;
  doc.help = app.get_description();
  doc.note = app.get_footer();
  // Buttons and tools are looked up by the first word only, so a pass lands in the group of its
  // command. For a name without a space, substr(0, npos) is the whole name.
  const ButtonEntry* button = ButtonOf(name.substr(0, name.find(' ')));
  doc.group = GroupOf(name.substr(0, name.find(' ')), button);
  if (button) doc.button = Shown(button->caption);
  doc.positionals = PositionalsOf(app, invocation);
  doc.options = OptionsOf(app);
  // With a filter CLI11 returns the declared subcommands; without one it would return those parsed
  // from a command line, and none has been parsed here.
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
    doc.subcommands.push_back(sub->get_name());
  doc.takesCommand = app.get_prefix_command();
  doc.previewable = invocation != nullptr && cli::CanPreview(name, *invocation);
  return doc;
}

}  // namespace

// Lists each command directly followed by its passes, and the script runner last. The tree is
// destroyed on return, so a record must own its text and hold no pointer into the tree.
std::vector<CommandDoc> Commands() {
  const std::unique_ptr<cli::CommandTree> tree = cli::DeclareCommandTree();
  std::vector<CommandDoc> docs;
  for (const cli::CommandTree::Declared& declared : tree->commands) {
    const std::string name = declared.command->get_name();
    docs.push_back(DocOf(*declared.command, name, declared.invocation.get()));
    // An index and not a reference, because the push_back in the loop below may move the vector's
    // elements.
    const size_t parent = docs.size() - 1;
    for (CLI::App* sub : declared.command->get_subcommands([](CLI::App*) { return true; })) {
      CommandDoc doc = DocOf(*sub, name + " " + sub->get_name(), nullptr);
      // The pass works on the command's own FILE, given before it.
      doc.note = docs[parent].note;
      // Puts the command's positionals in front of the pass's own, so that FILE is part of the
      // pass's synopsis and of its completion count.
      doc.positionals.insert(doc.positionals.begin(), docs[parent].positionals.begin(), docs[parent].positionals.end());
      docs.push_back(std::move(doc));
    }
  }
  // Without an invocation DocOf() marks it as not previewable, so the flag has to be set
  // afterwards.
  docs.push_back(DocOf(*tree->run, tree->run->get_name(), nullptr));
  // A preview runs a whole script on copies too.
  docs.back().previewable = true;
  return docs;
}

// Orders the commands by page, then those beyond the buttons; within a group the order of
// Commands() stays, so passes still follow their command. The writers print a heading when the
// group changes, which relies on this. Captions must differ between pages: two equal ones would
// list their commands twice.
std::vector<CommandDoc> CommandsByGroup() {
  const std::vector<CommandDoc> commands = Commands();
  std::vector<std::string> groups;
  for (const PageEntry& page : Pages()) groups.emplace_back(page.groupCaption);
  groups.emplace_back(kBeyondTheButtons);
  std::vector<CommandDoc> grouped;
  for (const std::string& group : groups) {
    for (const CommandDoc& command : commands) {
      if (command.group == group) grouped.push_back(command);
    }
  }
  return grouped;
}

std::vector<OptionDoc> GlobalOptions() {
  const std::unique_ptr<cli::CommandTree> tree = cli::DeclareCommandTree();
  std::vector<OptionDoc> options = OptionsOf(tree->app);
  // OptionsOf() drops the help flag, so it is put back here, in front, with its own wording.
  options.insert(options.begin(), OptionDoc{"--help", "", {}, "print the commands, or with a command its options, and end", false, ""});
  return options;
}

namespace {

// --- Manual pages ----------------------------------------------------------------------------

// Text as roff shows it as written: backslashes and dashes kept, no line taken for a request.
std::string Roff(const std::string& text) {
  // "--games" comes out as "\-\-games", and a text that begins ".ros" as "\&.ros": the \& takes no
  // room but keeps the dot from standing first on the line.
  std::string out;
  for (const char c : text) {
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// Bold() and Italic() escape their text themselves and return to the roman font. Pass them plain
// text: text that went through Roff() before would show its escapes on the page.
std::string Bold(const std::string& text) { return "\\fB" + Roff(text) + "\\fR"; }
std::string Italic(const std::string& text) { return "\\fI" + Roff(text) + "\\fR"; }

std::string OptionSynopsis(const OptionDoc& option) {
  std::string text = Bold(option.name);
  if (!option.value.empty()) text += " " + Italic(option.value);
  return option.required ? text : "[" + text + "]";
}

// Builds "qvr skills FILE mod": the first word of the name, then the positionals, then the rest of
// the name, because a pass is given after its command's file. PlainSynopsis() keeps the same
// order, so change both together.
std::string Synopsis(const CommandDoc& command) {
  std::string text = Bold("qvr " + command.name.substr(0, command.name.find(' ')));
  for (const Positional& positional : command.positionals)
    text += " " + (positional.required ? Italic(positional.name) : "[" + Italic(positional.name) + "]");
  if (const auto space = command.name.find(' '); space != std::string::npos)
    text += " " + Bold(command.name.substr(space + 1));
  if (!command.subcommands.empty()) text += " " + Italic("PASS") + " ...";
  for (const OptionDoc& option : command.options) text += " " + OptionSynopsis(option);
  // Its own options come before the words of the command it takes.
  if (command.takesCommand) text += " " + Italic("COMMAND") + " " + Italic("ARGS...");
  return text;
}

// For the extensions ros, drs and tms this gives "a roster (.ros), a player database (.drs) or a
// team file (.tms)". An extension other than ros and drs is called a team file, so a new kind
// needs its own noun here.
std::string KindsSaid(const Positional& positional) {
  if (positional.folder) return "a folder";
  std::string said;
  for (size_t i = 0; i < positional.extensions.size(); ++i) {
    const std::string& extension = positional.extensions[i];
    const std::string noun = extension == "ros" ? "a roster" : extension == "drs" ? "a player database" : "a team file";
    said += (i == 0 ? "" : i + 1 == positional.extensions.size() ? " or " : ", ") + noun + " (." + extension + ")";
  }
  return said;
}

// Writes one entry of the manual. The line after .TP is the entry's tag, so the synopsis must stay
// on a single line.
void WriteCommand(std::ostringstream& out, const CommandDoc& command) {
  out << ".TP\n" << Synopsis(command) << "\n";
  std::string help = command.help;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  if (!help.empty()) help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
  // The full stop is added here, so a command's help is written without one.
  out << Roff(help) << ".\n";
  // A command with passes leaves its note out, because Commands() copied it to the passes, where
  // it is printed.
  if (!command.note.empty() && command.subcommands.empty()) out << Roff(command.note) << "\n";
  for (const Positional& positional : command.positionals) {
    // KindsSaid() returns nothing for such an argument, and the sentence would have no end.
    if (!positional.folder && positional.extensions.empty()) continue;
    out << Italic(positional.name) << " is " << Roff(KindsSaid(positional)) << ".\n";
  }
  if (!command.subcommands.empty()) {
    std::string passes;
    for (const std::string& sub : command.subcommands) passes += (passes.empty() ? "" : ", ") + Bold(sub);
    out << Italic("PASS") << " is one of " << passes << ", below.\n";
  }
  // Leaves before .RS is written, so that an indent is opened only where .RE closes it.
  if (command.options.empty()) return;
  out << ".RS\n";
  for (const OptionDoc& option : command.options) {
    out << ".TP\n" << Bold(option.name);
    if (!option.value.empty()) out << " " << Italic(option.value);
    out << "\n" << Roff(option.help) << "\n";
  }
  out << ".RE\n";
}

std::string CommandsSection() {
  std::ostringstream out;
  // Starts empty, so the first command brings its heading; after that a heading is written only
  // when the group changes.
  std::string group;
  for (const CommandDoc& command : CommandsByGroup()) {
    if (command.group != group) {
      group = command.group;
      out << ".SS \"" << Roff(group) << "\"\n";
    }
    WriteCommand(out, command);
  }
  return out.str();
}

std::string GlobalOptionsSection() {
  std::ostringstream out;
  for (const OptionDoc& option : GlobalOptions()) out << ".TP\n" << Bold(option.name) << "\n" << Roff(option.help) << "\n";
  return out.str();
}

std::string ButtonsSection() {
  std::ostringstream out;
  for (const PageEntry& page : Pages()) {
    if (page.page == Page::About) continue;
    out << ".SS \"" << Roff(page.groupCaption) << "\"\n";
    for (const ButtonEntry& button : PushButtons()) {
      if (button.page != page.page || button.command == nullptr) continue;
      out << ".TP\n" << Bold(Shown(button.caption)) << "\n";
      // The .br ends the line after the hint, so that the command line stands on a line of its own
      // instead of running on in the same paragraph.
      if (button.hint) out << Roff(button.hint) << "\n.br\n";
      out << "The same on the command line: " << Bold(std::string("qvr ") + button.command) << ".\n";
    }
  }
  return out.str();
}

// Replaces the first `marker` that ends a line, together with its line end, so `text` has to bring
// its own last newline. A page without the marker comes back unchanged and no error is told.
std::string Fill(const std::string& page, const std::string& marker, const std::string& text) {
  std::string filled = page;
  const std::string line = marker + "\n";
  if (const auto at = filled.find(line); at != std::string::npos) filled.replace(at, line.size(), text);
  return filled;
}

std::string WithVersion(std::string page) {
  // Searches from the start after each replacement, which ends only because the version does not
  // contain the marker. The 9 is the length of "@VERSION@".
  for (auto at = page.find("@VERSION@"); at != std::string::npos; at = page.find("@VERSION@"))
    page.replace(at, 9, QVR_VERSION);
  return page;
}

}  // namespace

std::string QvrManPage(const std::string& page) {
  // The version goes in last, so the marker is also replaced inside the sections just filled in.
  return WithVersion(Fill(Fill(page, "@OPTIONS@", GlobalOptionsSection()), "@COMMANDS@", CommandsSection()));
}

std::string QvrstuffManPage(const std::string& page) { return WithVersion(Fill(page, "@BUTTONS@", ButtonsSection())); }

// --- Completion --------------------------------------------------------------------------------

namespace {

// The completion script splits these lists at white space again, so a word that holds a space
// would be offered as two.
std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// A word as a bash word in single quotes.
std::string Shell(const std::string& text) {
  // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped quote
  // and opens it again: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Must return exactly one word without spaces, and never an empty one: the script splits the
// joined kinds at spaces and finds an argument's kind by its index, so a missing word would shift
// the later ones. "ros|drs|tms" is the form _qvr_files compares extensions with.
std::string KindOf(const Positional& positional) {
  if (positional.folder) return "dir";
  if (positional.extensions.empty()) return "any";
  std::string kind;
  for (const std::string& extension : positional.extensions) kind += (kind.empty() ? "" : "|") + extension;
  return kind;
}

// What the completion script does with the tables: find the command and where the cursor
// stands in it, then offer its options, an option's answers or files, its subcommands or the
// files of the kind its next argument wants. The words of `preview` are another command's, one
// of those it can preview.
constexpr const char* kCompletionFunctions = R"(
# The files and folders that begin with $1 and whose extension is one of $2 ("ros|drs"), in any
# case; folders too, to go into. "any": every file; "dir": folders only. The league's memory
# folder, .qvrstuff, holds nothing to give a command.
_qvr_files() {
  local cur=$1 kinds=$2 f extension
  local IFS=$'\n'
  compopt -o filenames 2>/dev/null
  for f in $(if [[ $kinds == dir ]]; then compgen -d -- "$cur"; else compgen -f -- "$cur"; fi); do
    [[ ${f##*/} == .qvrstuff ]] && continue
    if [[ -d $f || $kinds == any || $kinds == dir ]]; then
      COMPREPLY+=("$f")
      continue
    fi
    [[ $f == *.* ]] || continue
    extension=${f##*.}
    extension=${extension,,}
    [[ "|$kinds|" == *"|$extension|"* ]] && COMPREPLY+=("$f")
  done
}

# Completes the words of a qvr command line from word $1 on; $2 "preview": the words a preview
# runs.
_qvr_from() {
  local first=$1 previewing=${2-} cur=${COMP_WORDS[COMP_CWORD]} command="" key="" word i
  local -i positional=0
  local expecting=""
  for ((i = first; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -n $expecting ]]; then
      expecting=""
      continue
    fi
    if [[ $word == -* ]]; then
      # An option that takes its value as the next word, unless written as --option=value.
      if [[ $word != *=* && -n ${_qvr_values["$key $word"]+set} ]]; then
        expecting=$word
      fi
      continue
    fi
    if [[ -z $command ]]; then
      command=$word
      key=$word
      if [[ $command == preview ]]; then
        _qvr_from $((i + 1)) preview
        return
      fi
      continue
    fi
    # A subcommand of the command (skills mod), once its positionals are given.
    if [[ " ${_qvr_subcommands[$key]-} " == *" $word "* ]] && ((positional >= ${_qvr_positional_count[$key]:-0})); then
      key="$key $word"
      continue
    fi
    positional+=1
  done

  if [[ -n $expecting ]]; then
    if [[ -n ${_qvr_option_files["$key $expecting"]+set} ]]; then
      _qvr_files "$cur" "${_qvr_option_files["$key $expecting"]}"
    else
      COMPREPLY=($(compgen -W "${_qvr_values["$key $expecting"]-}" -- "$cur"))
    fi
    return
  fi
  if [[ $cur == --*=* && -z $command ]]; then
    return
  fi
  if [[ $cur == --*=* ]]; then
    local option=${cur%%=*}
    if [[ -n ${_qvr_option_files["$key $option"]+set} ]]; then
      _qvr_files "${cur#*=}" "${_qvr_option_files["$key $option"]}"
      COMPREPLY=("${COMPREPLY[@]/#/$option=}")
      return
    fi
    COMPREPLY=($(compgen -P "$option=" -W "${_qvr_values["$key $option"]-}" -- "${cur#*=}"))
    return
  fi
  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W "$_qvr_global_options" -- "$cur"))
    elif [[ -n $previewing ]]; then
      COMPREPLY=($(compgen -W "$_qvr_previewable" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "$_qvr_commands" -- "$cur"))
    fi
    return
  fi
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "${_qvr_options[$key]-} --help $_qvr_anywhere_options" -- "$cur"))
    return
  fi
  local kinds=(${_qvr_positionals[$key]-})
  if ((positional < ${#kinds[@]})); then
    _qvr_files "$cur" "${kinds[positional]}"
    COMPREPLY+=($(compgen -W "${_qvr_words["$key $positional"]-}" -- "$cur"))
  elif [[ -n ${_qvr_subcommands[$key]-} ]]; then
    COMPREPLY=($(compgen -W "${_qvr_subcommands[$key]-}" -- "$cur"))
  fi
}

_qvr() {
  COMPREPLY=()
  _qvr_from 1
}

complete -F _qvr qvr
)";

}  // namespace

// Writes the script as data followed by fixed functions: the tables are filled from the command
// records, and kCompletionFunctions looks words up in them. The table names and the form of their
// keys must agree with that text.
std::string BashCompletion() {
  const std::vector<CommandDoc> commands = Commands();
  std::ostringstream out;
  out << "# bash completion for qvr " << QVR_VERSION
      << ": its commands, their options and answers, and the league files each command opens.\n"
      << "# Made from qvr's command table when it was built.\n\n";
  std::vector<std::string> names;
  std::vector<std::string> previewable;
  for (const CommandDoc& command : commands) {
    // A pass is no first word of a command line; the script offers it from _qvr_subcommands once
    // its command is typed.
    if (command.name.find(' ') != std::string::npos) continue;
    names.push_back(command.name);
    if (command.previewable) previewable.push_back(command.name);
  }
  std::vector<std::string> global;
  std::vector<std::string> anywhere;  // qvr's own flags, which may follow the command too
  for (const OptionDoc& option : GlobalOptions()) {
    global.push_back(option.name);
    // --help is added by the script itself after a command, and --version is offered only before
    // one.
    if (option.name != "--help" && option.name != "--version") anywhere.push_back(option.name);
  }
  out << "_qvr_commands=" << Shell(Joined(names)) << "\n";
  out << "_qvr_global_options=" << Shell(Joined(global)) << "\n";
  out << "_qvr_anywhere_options=" << Shell(Joined(anywhere)) << "\n";
  out << "_qvr_previewable=" << Shell(Joined(previewable)) << "\n";
  // The arrays must be declared associative before the first assignment, or bash would evaluate
  // the keys as arithmetic. The -g keeps them global when the script is sourced from inside a
  // function.
  out << "declare -gA _qvr_options=() _qvr_values=() _qvr_option_files=() _qvr_positionals=() _qvr_positional_count=() "
         "_qvr_subcommands=() _qvr_words=()\n";
  for (const CommandDoc& command : commands) {
    const std::string key = Shell(command.name);
    std::vector<std::string> options;
    for (const OptionDoc& option : command.options) {
      options.push_back(option.name);
      // Written even when there are no choices. The script asks only whether the entry is set, to
      // learn that the next word is the option's value: without an entry for "retire --games" its
      // value would be counted as a positional.
      if (!option.value.empty()) out << "_qvr_values[" << Shell(command.name + " " + option.name) << "]="
                                     << Shell(Joined(option.choices)) << "\n";
      if (!option.files.empty())
        out << "_qvr_option_files[" << Shell(command.name + " " + option.name) << "]=" << Shell(option.files) << "\n";
    }
    out << "_qvr_options[" << key << "]=" << Shell(Joined(options)) << "\n";
    std::vector<std::string> kinds;
    for (const Positional& positional : command.positionals) kinds.push_back(KindOf(positional));
    out << "_qvr_positionals[" << key << "]=" << Shell(Joined(kinds)) << "\n";
    // The script takes a word for a subcommand only after this many positionals, so a file that
    // happens to be named like a pass is still read as the file.
    out << "_qvr_positional_count[" << key << "]=" << kinds.size() << "\n";
    // Keyed by command and index, the form the script looks up: season's first argument gives the
    // key "season 0" with the value "next run preview". The index counts the same list as the
    // kinds above.
    for (size_t i = 0; i < command.positionals.size(); ++i) {
      if (!command.positionals[i].words.empty())
        out << "_qvr_words[" << Shell(command.name + " " + std::to_string(i)) << "]="
            << Shell(Joined(command.positionals[i].words)) << "\n";
    }
    if (!command.subcommands.empty())
      out << "_qvr_subcommands[" << key << "]=" << Shell(Joined(command.subcommands)) << "\n";
  }
  out << kCompletionFunctions;
  return out.str();
}

// --- The user's guide ---------------------------------------------------------------------------

namespace {

constexpr size_t kGuideWidth = 78;

// `text` as lines of at most kGuideWidth characters, each after `indent`; a word longer than a
// line stands on a line of its own.
std::string Wrapped(const std::string& text, const std::string& indent) {
  // White space of any length, newlines included, becomes one space or a line break, and text
  // without words gives an empty string.
  std::string out;
  std::string line;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    // The 1 is the space that joins the word to the line. With an indent of 4 a line has room for
    // 74 characters. The test for an empty line keeps a blank line from being written before a
    // word that is too long.
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > kGuideWidth) {
      out += indent + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += indent + line + "\n";
  return out;
}

std::string Underlined(const std::string& heading, char mark) {
  return heading + "\n" + std::string(heading.size(), mark) + "\n";
}

// A synopsis as plain text: "qvr retire FILE [--games TEXT]".
std::string PlainSynopsis(const CommandDoc& command) {
  std::string text = "qvr " + command.name.substr(0, command.name.find(' '));
  for (const Positional& positional : command.positionals)
    text += " " + (positional.required ? positional.name : "[" + positional.name + "]");
  if (const auto space = command.name.find(' '); space != std::string::npos) text += " " + command.name.substr(space + 1);
  if (!command.subcommands.empty()) text += " PASS ...";
  for (const OptionDoc& option : command.options) {
    std::string said = option.name + (option.value.empty() ? "" : " " + option.value);
    text += " " + (option.required ? said : "[" + said + "]");
  }
  if (command.takesCommand) text += " COMMAND ARGS...";
  return text;
}

// The pointer is into `commands` and holds only while that vector lives unchanged. Null when the
// name is not there, which the callers test for.
const CommandDoc* CommandNamed(const std::vector<CommandDoc>& commands, const std::string& name) {
  for (const CommandDoc& command : commands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// What a button does in a sentence: its hint where it has one, else its command's help without
// the caption in front.
std::string WhatItDoes(const char* hint, const char* help) {
  // A hint keeps its own full stop or is given one. Help has its text up to the first ": " cut
  // off, so "Retire: drop players" becomes "Drop players."; it always gets the stop, so it is
  // written without one.
  if (hint != nullptr) return std::string(hint).ends_with('.') ? hint : std::string(hint) + ".";
  std::string said = help != nullptr ? help : "";
  if (const auto colon = said.find(": "); colon != std::string::npos) said.erase(0, colon + 2);
  if (!said.empty()) said[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(said[0])));
  return said + ".";
}

// Walks pages and then buttons, so the guide has the order of the window. Each button gets its
// caption, what it does, its files and how the same is done on the command line; several roles end
// early with a text of their own.
std::string GuideButtons() {
  const std::vector<CommandDoc> commands = Commands();
  std::string out;
  for (const PageEntry& page : Pages()) {
    out += "\n" + Underlined(std::string(page.groupCaption) + ": the " + page.toolCaption + " page, Ctrl+" + page.key, '~');
    const char* said = nullptr;  // the command whose files the page said last: said once
    for (const ButtonEntry& button : PushButtons()) {
      if (button.page != page.page) continue;
      out += "\n" + Shown(button.caption) + "\n";
      // Has to be settled before the lookups below, which make a std::string of button.command and
      // so need one that is not null.
      if (button.role == ButtonRole::Exit) {
        out += Wrapped("Ends the program.", "    ");
        continue;
      }
      out += Wrapped(WhatItDoes(button.hint, button.help), "    ");
      const CommandDoc* command = CommandNamed(commands, button.command);
      // Compared by content through string_view, as two entries may hold the same command at
      // different addresses. Neighbouring buttons of one command thus print its files once; `said`
      // starts anew with each page.
      if (command && !command->note.empty() && (said == nullptr || std::string_view(said) != button.command))
        out += Wrapped("Files: " + command->note, "    ");
      // Set before the role branches, which continue, so that the season buttons count here too.
      said = button.command;
      // SeasonAction() gives null for a button without such an action. Those that have one get a
      // line with their own action in place of the command's full synopsis.
      if (const char* action = SeasonAction(button.role)) {
        out += Wrapped("Command line: qvr season " + std::string(action) + " [FILE|DIR]", "    ");
        continue;
      }
      if (button.role == ButtonRole::SeasonRecipe) {
        out += Wrapped("The recipe is a text file: any editor can change it; qvr season [FILE|DIR] lists its steps.", "    ");
        continue;
      }
      if (button.role == ButtonRole::SkillWindow) {
        out += Wrapped("It opens the Skills Modification window, where a skill is chosen on the left and one of "
                       "its buttons pressed:",
                       "    ");
        for (const SkillPassEntry& pass : SkillPasses()) {
          out += Wrapped(std::string(pass.caption) + ": " + WhatItDoes(pass.hint, pass.help), "      ");
          // The key is built as Commands() names a pass, command, space, subcommand. The deeper
          // indents, 6 and 8, set the passes below the button's own text.
          if (const CommandDoc* sub = CommandNamed(commands, std::string(button.command) + " " + pass.subcommand))
            out += Wrapped("Command line: " + PlainSynopsis(*sub), "        ");
        }
        continue;
      }
      if (command) out += Wrapped("Command line: " + PlainSynopsis(*command), "    ");
    }
  }
  return out;
}

// The plain text counterpart of CommandsSection(): the same grouped order with a heading at each
// change of group, but without the options' own help.
std::string GuideCommands() {
  std::string out;
  std::string group;
  for (const CommandDoc& command : CommandsByGroup()) {
    if (command.group != group) {
      group = command.group;
      out += "\n" + group + ":\n";
    }
    out += Wrapped(PlainSynopsis(command), "  ");
    std::string help = command.help;
    if (!help.empty()) help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
    out += Wrapped(help + ".", "      ");
  }
  return out;
}

}  // namespace

// --- The README's lists of commands ----------------------------------------------------------

namespace {

constexpr size_t kReadmeSynopsisWidth = 58;

// `text` on one line, as a cell of a Markdown table.
std::string Cell(const std::string& text) {
  // A newline would end the table's row and a bare "|" its cell, so the one becomes a space and
  // the other is escaped.
  std::string cell;
  for (const char c : text) {
    if (c == '\n') cell += ' ';
    else if (c == '|') cell += "\\|";
    else cell += c;
  }
  return cell;
}

// A line of the README's list: the synopsis, and after it a comment.
std::string ReadmeLine(const std::string& synopsis, const std::string& comment) {
  const std::string line = "    " + synopsis;
  // Comments line up at column 62, the width plus the 4 of the indent. A synopsis of 20 characters
  // makes a line of 24 and is padded by 38; one of 70 makes 74, which is past the column, and gets
  // 2 spaces. Taking the maximum first keeps the unsigned subtraction from going below zero.
  return line + std::string(std::max<size_t>(line.size() + 2, kReadmeSynopsisWidth + 4) - line.size(), ' ') + "# " +
         comment + "\n";
}

// The part of the README between the line `begin` and the line `end`, those lines included.
std::optional<std::pair<size_t, size_t>> Marked(const std::string& readme, const std::string& begin,
                                                const std::string& end) {
  // Both markers must be followed directly by a newline, and the end is looked for only after the
  // beginning. The result is a start offset and one past the end line's newline, or nothing when
  // either marker is missing.
  const auto from = readme.find(begin + "\n");
  if (from == std::string::npos) return std::nullopt;
  const auto to = readme.find(end + "\n", from);
  if (to == std::string::npos) return std::nullopt;
  return std::make_pair(from, to + end.size() + 1);
}

}  // namespace

// Keeps the order of Commands() and not that of the pages, and prints a heading wherever it
// differs from the one before.
std::string ReadmeCommands() {
  std::string out = std::string(kReadmeCommandsBegin) + "\n\n";
  std::string group;
  for (const CommandDoc& command : Commands()) {
    if (!command.subcommands.empty()) continue;  // its passes stand for it
    // The tools together, also those a button of the History page does the work of.
    const std::string heading =
        FindTool(command.name.substr(0, command.name.find(' '))) ? std::string(kBeyondTheButtons) : command.group;
    if (heading != group) {
      group = heading;
      out += "    # " + group + "\n";
    }
    out += ReadmeLine(PlainSynopsis(command), command.help);
  }
  out += ReadmeLine("qvr preview run SCRIPT [--full]", "a whole script, on copies");
  out += "    qvr --help | qvr COMMAND --help | qvr --version\n";
  std::string global;
  for (const OptionDoc& option : GlobalOptions()) {
    // These two have just been shown on the line above as command lines of their own.
    if (option.name != "--help" && option.name != "--version") global += (global.empty() ? "" : ", ") + option.name;
  }
  out += "    # Before or after any command: " + global + "\n\n";
  return out + kReadmeCommandsEnd + "\n";
}

std::string ReadmeChanges() {
  std::string out = std::string(kReadmeChangesBegin) + "\n\n| Command | What it changes, and where its outputs go |\n|---|---|\n";
  for (const CommandDoc& command : Commands()) {
    // Passes carry a copy of their command's note, so their rows would only repeat it.
    if (command.name.find(' ') != std::string::npos) continue;
    out += "| " + command.name + " | " + Cell(command.note) + " |\n";
  }
  return out + "\n" + kReadmeChangesEnd + "\n";
}

// Replaces both marked parts, or returns nothing when either is missing, so a caller never gets a
// half-filled README. The new texts begin and end with the same marker lines, so the result can be
// filled again.
std::optional<std::string> FilledReadme(const std::string& readme) {
  std::string filled = readme;
  for (const auto& [begin, end, text] : {std::tuple{kReadmeCommandsBegin, kReadmeCommandsEnd, ReadmeCommands()},
                                         std::tuple{kReadmeChangesBegin, kReadmeChangesEnd, ReadmeChanges()}}) {
    // Searched in `filled` and not in `readme`, because the first replacement may have moved the
    // second part.
    const auto marked = Marked(filled, begin, end);
    if (!marked) return std::nullopt;
    filled.replace(marked->first, marked->second - marked->first, text);
  }
  return filled;
}

// --- Example command lines ------------------------------------------------------------------------

std::string ExampleCommands() {
  // Writes one line for each button of the Flow role that makes its command. A line starts with
  // the command's name, without "qvr" in front.
  std::string out;
  for (const ButtonEntry& entry : PushButtons()) {
    if (entry.role != ButtonRole::Flow || entry.command == nullptr || !MakesItsCommand(entry)) continue;
    std::string setup;
    std::vector<std::string> words{entry.command};
    for (size_t i = 0; i < entry.files.size(); ++i) {
      const std::string extension = ExtensionOf(entry.files[i].kind);
      // A second file of a kind is another one: a copy of the league's, made first.
      const bool again = std::any_of(entry.files.begin(), entry.files.begin() + static_cast<long>(i),
                                     [&](const FileArgument& earlier) { return earlier.kind == entry.files[i].kind; });
      const bool later = std::any_of(entry.files.begin() + static_cast<long>(i) + 1, entry.files.end(),
                                     [&](const FileArgument& next) { return next.kind == entry.files[i].kind; });
      if (entry.files[i].option != nullptr) words.push_back(entry.files[i].option);
      // True for the first of several files of one kind. With two rosters the first turn sets up
      // "cp league.ros other.ros ;; " and adds other.ros; the second finds an earlier roster and
      // adds league.ros. The command so works on two different files.
      if (later && !again) {
        setup = "cp league" + extension + " other" + extension + " ;; ";
        words.push_back("other" + extension);
      } else {
        words.push_back("league" + extension);
      }
    }
    // Gives every answer of the entry its example value, so that the line leaves none of them
    // open.
    for (const AnswerEntry& answer : entry.answers) {
      words.push_back(answer.option);
      words.push_back(answer.example);
    }
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    out += setup + line + "\n";
  }
  return out;
}

std::string UserGuide(const std::string& page, LineEnds ends) {
  std::string text = WithVersion(Fill(Fill(page, "@BUTTONS@", GuideButtons()), "@COMMANDS@", GuideCommands()));
  const std::span<const PageEntry> pages = Pages();
  // Taken from the first and last page, so the range follows the page table. The table must not be
  // empty, as front() and back() need an element.
  const std::string keys =
      std::string("Ctrl+") + pages.front().key + " to Ctrl+" + pages.back().key;
  for (auto at = text.find("@PAGE_KEYS@"); at != std::string::npos; at = text.find("@PAGE_KEYS@"))
    text.replace(at, std::string_view("@PAGE_KEYS@").size(), keys);
  // Line ends are settled last, so that they also hold for the text filled in. Dropping every '\r'
  // first lets the page come with either kind of line end: "\r\n" becomes "\r\n" again for Windows
  // and not "\r\r\n".
  std::string ended;
  for (const char c : text) {
    if (c == '\r') continue;
    if (c == '\n' && ends == LineEnds::Windows) ended += '\r';
    ended += c;
  }
  return ended;
}

}  // namespace qvr::docs
