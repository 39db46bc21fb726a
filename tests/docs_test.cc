// The manual page and the bash completion are made from the command table: every command and
// every option that qvr parses is in both, and each command's files are those its dialogs open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/button_list.h"
#include "cli/command.h"
#include "cli/command_tree.h"
#include "cli/tools/docs.h"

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
  for (const std::string global : {"--no-wait", "--version", "--help"}) {
    EXPECT_TRUE(Has(page, global)) << global;
    EXPECT_TRUE(Has(completion, "_qvr_global_options='--help --version --no-wait'")) << global;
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

}  // namespace
}  // namespace qvr::docs
