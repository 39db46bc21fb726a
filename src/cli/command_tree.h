// Every command of qvr as CLI11 declares it, with the program's own options and `run`: what
// the command line parses, and what the manual page and the shell completion are made from.
#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/invocation.h"

namespace qvr::cli {

inline constexpr const char* kRunCommand = "run";

struct CommandTree {
  CLI::App app;
  bool noWait = false;
  bool noJournal = false;
  bool quiet = false;
  // Each command, bound into an invocation of its own.
  struct Declared {
    CLI::App* command;
    std::unique_ptr<Invocation> invocation;
  };
  std::vector<Declared> commands;
  // `run SCRIPT [--echo]`, parsed apart from the table: a script cannot hold it.
  CLI::App* run = nullptr;
  std::string script;
  bool echo = false;
};

// A fresh tree: every command of AllCommands(), then `run`. A command whose definition says
// nothing of what it changes gets the note of its button. With `only`, the tree holds that one
// command alone (or `run` alone; with an empty name, none): enough to parse a command line that
// names it before anything but qvr's own flags, and no more to make.
std::unique_ptr<CommandTree> DeclareCommandTree(std::optional<std::string_view> only = std::nullopt);

// Whether `preview` can run `command` on copies: one that takes its league files from the
// open-file dialog (others would write where they were told, not on the copies).
bool CanPreview(const std::string& name, const Invocation& command);

// ParseCommandLine, and whether `run` was asked to print each command before it runs.
Parsed ParseCommandTree(const std::vector<std::string>& args, bool inScript, bool& echo);

}  // namespace qvr::cli
