// The manual page and the bash completion are made from the command table: every command and
// every option that qvr parses is in both, and each command's files are those its dialogs open.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>

#include "app/button_list.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/command_tree.h"
#include "cli/tools/docs.h"
#include "ops/skills.h"

namespace qvr::docs {
namespace {

// The page as text: roff's escaped dashes and font changes taken out.
std::string Plain(std::string page) {
  for (const std::string mark : {"\\-", "\\fB", "\\fI", "\\fR"}) {
    for (auto at = page.find(mark); at != std::string::npos; at = page.find(mark, at))
      page.replace(at, mark.size(), mark == "\\-" ? "-" : "");
  }
  return page;
}

bool Has(const std::string& text, const std::string& wanted) { return text.find(wanted) != std::string::npos; }

TEST(Docs, EveryCommandAndOptionIsInTheManualPageAndTheCompletion) {
  const std::string page = Plain(QvrManPage("@OPTIONS@\n@COMMANDS@\n"));
  const std::string completion = BashCompletion();
  const std::unique_ptr<cli::CommandTree> tree = cli::DeclareCommandTree();
  std::vector<const CLI::App*> commands;
  for (const auto& declared : tree->commands) commands.push_back(declared.command);
  commands.push_back(tree->run);
  ASSERT_EQ(commands.size(), cli::AllCommands().size() + 1);
  const auto commandList = completion.substr(0, completion.find('\n', completion.find("_qvr_commands=")));
  for (const CLI::App* command : commands) {
    const std::string name = command->get_name();
    SCOPED_TRACE(name);
    EXPECT_TRUE(Has(page, "qvr " + name + " ") || Has(page, "qvr " + name + "\n")) << "not in the manual page";
    EXPECT_TRUE(Has(commandList, " " + name + " ") || Has(commandList, "'" + name + " ") ||
                Has(commandList, " " + name + "'"))
        << "not offered by the completion";
    std::vector<const CLI::App*> levels{command};
    for (const CLI::App* sub : command->get_subcommands([](const CLI::App*) { return true; })) levels.push_back(sub);
    for (const CLI::App* level : levels) {
      const std::string key = level == command ? name : name + " " + level->get_name();
      const auto options = completion.find("_qvr_options['" + key + "']=");
      ASSERT_NE(options, std::string::npos) << key;
      // The words between the quotes of `_qvr_options['KEY']='--a --b'`, each with a space either side.
      const auto open = completion.find("='", options) + 2;
      const std::string offered = " " + completion.substr(open, completion.find('\'', open) - open) + " ";
      for (const CLI::Option* option : level->get_options([](const CLI::Option* o) { return o->nonpositional(); })) {
        if (option->get_lnames().empty() || option == level->get_help_ptr()) continue;
        const std::string flag = "--" + option->get_lnames().front();
        EXPECT_TRUE(Has(page, flag)) << key << " " << flag << " is not in the manual page";
        EXPECT_TRUE(Has(offered, " " + flag + " ")) << key << " " << flag << " is not offered";
      }
    }
  }
  for (const std::string global : {"--no-wait", "--no-journal", "--quiet", "--version", "--help"}) {
    EXPECT_TRUE(Has(page, global)) << global;
    EXPECT_TRUE(Has(completion, "_qvr_global_options='--help --version --no-wait --no-journal --quiet'")) << global;
  }
}

TEST(Docs, EachFileIsCompletedWithTheKindItsDialogOpens) {
  const struct {
    std::string command;
    std::vector<std::vector<std::string>> extensions;
  } cases[] = {
      {"zero-hits", {{"ros"}}},
      {"names-positions", {{"drs"}}},
      {"remove-used", {{"drs"}}},
      {"merge", {{"drs"}, {"drs"}}},
      {"adopt", {{"ros"}}},  // the roster it takes the ratings into is --into's
      {"show", {{"ros", "drs", "tms"}}},
      {"diff", {{"ros", "drs", "tms"}, {"ros", "drs", "tms"}}},
      {"skills mod", {{"drs"}}},
  };
  const std::vector<CommandDoc> docs = Commands();
  for (const auto& c : cases) {
    const auto doc = std::find_if(docs.begin(), docs.end(), [&](const CommandDoc& d) { return d.name == c.command; });
    ASSERT_NE(doc, docs.end()) << c.command;
    ASSERT_EQ(doc->positionals.size(), c.extensions.size()) << c.command;
    for (size_t i = 0; i < c.extensions.size(); ++i) EXPECT_EQ(doc->positionals[i].extensions, c.extensions[i]) << c.command;
  }
  const auto sample = std::find_if(docs.begin(), docs.end(), [](const CommandDoc& d) { return d.name == "sample-league"; });
  ASSERT_NE(sample, docs.end());
  EXPECT_TRUE(sample->positionals.at(0).folder);
}

TEST(Docs, TheWindowsPageNamesEveryButtonWithItsCommand) {
  const std::string page = Plain(QvrstuffManPage(".SH BUTTONS\n@BUTTONS@\n"));
  for (const ButtonEntry& button : PushButtons()) {
    if (button.command == nullptr) continue;
    EXPECT_TRUE(Has(page, std::string("qvr ") + button.command + ".")) << button.name;
  }
  EXPECT_TRUE(Has(page, "Contract & Age")) << "a doubled ampersand is shown as one";
}

const CommandDoc& DocNamed(const std::vector<CommandDoc>& docs, const std::string& name) {
  const auto doc = std::find_if(docs.begin(), docs.end(), [&](const CommandDoc& d) { return d.name == name; });
  if (doc == docs.end()) throw std::out_of_range("no command " + name);
  return *doc;
}

const OptionDoc& OptionNamed(const CommandDoc& command, const std::string& name) {
  const auto option = std::find_if(command.options.begin(), command.options.end(),
                                   [&](const OptionDoc& o) { return o.name == name; });
  if (option == command.options.end()) throw std::out_of_range(command.name + " has no " + name);
  return *option;
}

TEST(Docs, OptionsThatNameFilesOrSkillsAreCompletedWithThem) {
  const std::vector<CommandDoc> docs = Commands();
  EXPECT_EQ(OptionNamed(DocNamed(docs, "site"), "--before").files, "ros");
  EXPECT_EQ(OptionNamed(DocNamed(docs, "site"), "--database").files, "drs");
  EXPECT_EQ(OptionNamed(DocNamed(docs, "site"), "--title").files, "");
  EXPECT_EQ(OptionNamed(DocNamed(docs, "adopt"), "--into").files, "ros");
  for (const std::string pass : {"skills mod", "skills fix"}) {
    const OptionDoc& skill = OptionNamed(DocNamed(docs, pass), "--skill");
    SCOPED_TRACE(pass);
    // Every word offered is one qvr takes, and every skill can be named by number and by name.
    std::set<int> numbered;
    std::set<int> named;
    size_t names = 0;
    for (const std::string& word : skill.choices) {
      const auto index = SkillIndexOf(word);
      ASSERT_TRUE(index.has_value()) << word;
      const bool number = std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
      (number ? numbered : named).insert(*index);
      if (!number) ++names;
    }
    EXPECT_EQ(numbered.size(), static_cast<size_t>(kSkillCount));
    EXPECT_EQ(named.size(), static_cast<size_t>(kSkillCount));
    // Each skill by one name, the one its radio button shows.
    EXPECT_EQ(names, static_cast<size_t>(kSkillCount));
    for (const std::string_view caption : kSkillCaptions)
      EXPECT_NE(std::find(skill.choices.begin(), skill.choices.end(), caption), skill.choices.end()) << caption;
    EXPECT_EQ(skill.value, "1..13|NAME") << "the manual page's synopsis is as before";
  }
}

// The completion offers after `preview` exactly the commands that qvr previews: each one whose
// preview is refused as "nothing to preview" must be left out, every other one offered.
TEST(Docs, PreviewOffersOnlyTheCommandsItPreviews) {
  const std::string completion = BashCompletion();
  const auto start = completion.find("_qvr_previewable='");
  ASSERT_NE(start, std::string::npos);
  const auto open = start + std::string("_qvr_previewable='").size();
  std::istringstream words(completion.substr(open, completion.find('\'', open) - open));
  std::set<std::string> offered;
  for (std::string word; words >> word;) offered.insert(word);
  // The command line's own tools, each with what it needs to be parsed; a button's command takes
  // its files from the open-file dialog, so a preview runs it on copies.
  const std::map<std::string, std::pair<std::vector<std::string>, bool>> tools = {
      {"show", {{"x.ros"}, true}},
      {"diff", {{"a.ros", "b.ros"}, true}},
      {"site", {{"x.ros", "out"}, true}},
      {"run", {{"season.qvr"}, true}},
      {"sample-league", {{"dir"}, false}},
      {"archive", {{"x.ros", "--list"}, true}},
      // The year's recipe runs its steps itself, never on copies.
      {"season", {{}, false}},
      {"preview", {{"zero-hits", "x.ros"}, false}},
      // The journal's own: history only reads; an undo is told from the journal, not run on copies.
      {"history", {{}, false}},
      {"undo", {{}, true}},
      {"redo", {{}, true}},
  };
  for (const CommandDoc& doc : Commands()) {
    if (doc.name.find(' ') != std::string::npos) continue;
    SCOPED_TRACE(doc.name);
    const auto tool = tools.find(doc.name);
    ASSERT_TRUE(tool != tools.end() || !doc.button.empty()) << "a tool that this test does not know";
    std::vector<std::string> args{"preview", doc.name};
    const std::vector<std::string> rest = tool != tools.end() ? tool->second.first : std::vector<std::string>{"x.ros"};
    args.insert(args.end(), rest.begin(), rest.end());
    const bool previews = tool != tools.end() ? tool->second.second : true;
    const std::string err = cli::ParseCommandLine(args).err;
    const bool refused = Has(err, "nothing to preview") || Has(err, "cannot preview a preview");
    EXPECT_EQ(!refused, previews) << "qvr itself: " << err;
    EXPECT_EQ(offered.contains(doc.name), previews) << "the completion";
  }
}

// The README's list of commands shows each command's options as --help and the manual page
// do: the same options, answers that may be left out in brackets, and the same words to answer.
TEST(Docs, TheReadmesCommandsHaveTheOptionsOfTheCommandTable) {
  std::ifstream file(QVR_SOURCE_DIR "/README.md");
  if (!file) GTEST_SKIP() << "README.md cannot be read from here";
  const std::vector<CommandDoc> docs = Commands();
  std::set<std::string> listed;
  // The list of commands is the block that begins with its first group's heading; the
  // examples further on show only what they need.
  bool inList = false;
  for (std::string line; std::getline(file, line);) {
    if (line == "    # Outputs") inList = true;
    if (!inList) continue;
    if (!line.starts_with("    ")) break;
    if (!line.starts_with("    qvr ")) continue;
    line = line.substr(0, line.find("  #"));
    std::vector<std::string> words;
    std::istringstream split(line);
    for (std::string word; split >> word;) words.push_back(word);
    if (words.size() < 2 || words[1].starts_with("-")) continue;
    std::string name = words[1];
    // A pass of skills: qvr skills FILE mod ...
    if (words.size() > 3 && std::any_of(docs.begin(), docs.end(), [&](const CommandDoc& d) {
          return d.name == name + " " + words[3];
        }))
      name += " " + words[3];
    SCOPED_TRACE(line);
    const CommandDoc& doc = DocNamed(docs, name);
    listed.insert(name);
    std::map<std::string, std::pair<bool, std::string>> options;  // name -> left out in brackets, value
    for (size_t i = 2; i < words.size(); ++i) {
      const bool bracketed = words[i].starts_with("[--");
      if (!bracketed && !words[i].starts_with("--")) continue;
      std::string option = words[i].substr(bracketed ? 1 : 0);
      bool closed = option.ends_with("]");
      if (closed) option.pop_back();
      std::string value;
      if (!closed && i + 1 < words.size() && !words[i + 1].starts_with("-") && !words[i + 1].starts_with("[")) {
        value = words[++i];
        if (value.ends_with("]")) value.pop_back();
      }
      options[option] = {bracketed, value};
    }
    std::set<std::string> wanted;
    for (const OptionDoc& option : doc.options) {
      wanted.insert(option.name);
      const auto said = options.find(option.name);
      if (said == options.end()) continue;
      EXPECT_EQ(said->second.first, !option.required) << option.name << ": brackets say whether it may be left out";
      std::string choices;
      for (const std::string& word : option.choices) choices += (choices.empty() ? "" : "|") + word;
      if (option.value == choices) {
        EXPECT_EQ(said->second.second, option.value) << option.name;
      }
    }
    std::set<std::string> shown;
    for (const auto& [option, how] : options) shown.insert(option);
    EXPECT_EQ(shown, wanted);
  }
  for (const CommandDoc& doc : docs) {
    if (doc.subcommands.empty()) {
      EXPECT_TRUE(listed.contains(doc.name)) << doc.name << " is not in the README";
    }
  }
}

// readme.txt: every page and button with its command's whole synopsis, the command line in
// brief, Windows' line ends throughout, and nothing of the template left.
TEST(Docs, TheUsersGuideNamesEveryButtonAndCommand) {
  const std::string guide = UserGuide("Version @VERSION@\n@BUTTONS@\n@COMMANDS@\nend\n");
  for (size_t at = guide.find('\n'); at != std::string::npos; at = guide.find('\n', at + 1)) {
    ASSERT_TRUE(at > 0 && guide[at - 1] == '\r') << "a line ends without CR at " << at;
  }
  std::string text;
  for (const char c : guide) {
    if (c != '\r') text += c;
  }
  EXPECT_EQ(text.find('@'), std::string::npos) << text;
  EXPECT_TRUE(Has(text, std::string("Version ") + QVR_VERSION_TEXT));
  // Long lines are wrapped; the words of a synopsis may be broken over lines, so compare words.
  std::string words;
  std::istringstream split(text);
  for (std::string word; split >> word;) words += word + " ";
  for (const PageEntry& page : Pages()) {
    EXPECT_TRUE(Has(words, std::string(page.groupCaption) + ": the " + page.toolCaption + " page")) << page.toolCaption;
  }
  for (const ButtonEntry& button : PushButtons()) {
    std::string caption = button.caption;
    if (const auto amp = caption.find("&&"); amp != std::string::npos) caption.erase(amp, 1);
    EXPECT_TRUE(Has(words, caption + " ")) << button.name;
  }
  for (const CommandDoc& doc : Commands()) {
    std::string synopsis = "qvr " + doc.name.substr(0, doc.name.find(' '));
    for (const Positional& positional : doc.positionals)
      synopsis += " " + (positional.required ? positional.name : "[" + positional.name + "]");
    if (const auto space = doc.name.find(' '); space != std::string::npos) synopsis += doc.name.substr(space);
    for (const OptionDoc& option : doc.options) {
      const std::string said = option.name + (option.value.empty() ? "" : " " + option.value);
      synopsis += " " + (option.required ? said : "[" + said + "]");
    }
    EXPECT_TRUE(Has(words, synopsis + " ")) << synopsis;
  }
}

// The guide as Linux installs it is the same text with a line feed alone at each line's end, and
// it names the keys of every page the tool bar has.
TEST(Docs, TheGuideForLinuxEndsItsLinesWithALineFeed) {
  const std::string page = "Keys: @PAGE_KEYS@.\n@BUTTONS@\n";
  const std::string forLinux = UserGuide(page, LineEnds::Linux);
  EXPECT_EQ(forLinux.find('\r'), std::string::npos);
  std::string windows = UserGuide(page, LineEnds::Windows);
  std::erase(windows, '\r');
  EXPECT_EQ(windows, forLinux);
  const std::span<const PageEntry> pages = Pages();
  EXPECT_TRUE(Has(forLinux, "Keys: Ctrl+1 to Ctrl+" + std::to_string(pages.size()) + ".\n")) << forLinux.substr(0, 40);
  EXPECT_EQ(pages.back().key, static_cast<char>('0' + pages.size()));
}

// The journal's commands take the league's file or folder, or the current folder when it is left
// out: their synopses show it in brackets, and every command is listed under one heading of its
// group, redo with undo.
TEST(Docs, TheManualListsEachGroupOnceWithTheJournalsCommandsTogether) {
  const std::vector<CommandDoc> docs = Commands();
  for (const std::string name : {"history", "undo", "redo"}) {
    const CommandDoc& doc = DocNamed(docs, name);
    ASSERT_FALSE(doc.positionals.empty()) << name;
    EXPECT_FALSE(doc.positionals.front().required) << name;
    EXPECT_EQ(doc.group, DocNamed(docs, "undo").group) << name;
  }
  EXPECT_TRUE(DocNamed(docs, "zero-hits").positionals.front().required);
  const std::string page = Plain(QvrManPage("@COMMANDS@\n"));
  EXPECT_TRUE(Has(page, "qvr history [FILE|DIR] [--json]")) << page;
  EXPECT_TRUE(Has(page, "qvr redo [FILE|DIR] [--force]"));
  std::map<std::string, int> headings;
  for (size_t at = page.find(".SS "); at != std::string::npos; at = page.find(".SS ", at + 1))
    ++headings[page.substr(at, page.find('\n', at) - at)];
  for (const auto& [heading, times] : headings) EXPECT_EQ(times, 1) << heading;
  const std::vector<CommandDoc> grouped = CommandsByGroup();
  ASSERT_EQ(grouped.size(), docs.size());
  const auto at = [&](const std::string& name) {
    return std::find_if(grouped.begin(), grouped.end(), [&](const CommandDoc& d) { return d.name == name; }) -
           grouped.begin();
  };
  EXPECT_EQ(at("redo"), at("undo") + 1);
}

}  // namespace
}  // namespace qvr::docs
