// One parsed qvr command: the flow to run and the answers that stand in for the window's
// dialogs.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs.h"
#include "app/flow.h"
#include "app/session.h"

namespace qvr::cli {

struct Console;

using Flow = std::function<Outcome(Session&, Dialogs&)>;

struct Invocation {
  std::string command;
  Flow run;
  std::vector<std::string> files;        // the choices of the open-file dialogs, in order
  std::map<const Question*, Answer> answers;  // questions answered on the command line
  std::vector<std::pair<const Question*, std::string>> questions;  // every question it may ask, with its option
  std::map<const InputBox*, std::optional<std::string>> inputs;       // typed texts; nothing for Cancel
  std::vector<std::pair<const InputBox*, std::string>> inputOptions;  // every input box it may show, with its option
  bool noWait = false;     // fail at once when another command is working on the same league
  bool noJournal = false;  // change the league without keeping the replaced files in its journal
  bool quiet = false;      // say nothing of the files changed
  std::string given;       // the command as given, for the journal: "qvr zero-hits league.ros"
  // Where a preview of the command is not a run of it on copies (an undo, which reads the
  // league's journal): what the preview does instead.
  Flow previewRun = {};
  // The files the command will use, as its command line tells them: its flow's declared plan,
  // checked before the command runs. Nothing where they are known only as it runs (an undo's,
  // from the journal), or where they can never be used wrongly.
  std::function<std::optional<FilePlan>(const Invocation& invocation)> plan = {};
  // The command that plan is of, where it is not this one: the one a preview runs.
  std::string planOf = {};
  // Whether the plan names only files its work surely reads and outputs it surely writes, as a
  // button's declared plan does; a tool's plan may name a file it reads only at times (show
  // reads a roster's team file, not a database's). A script checks a sure plan's files whole.
  bool planIsSure = false;
  // Its work runs on copies of the league files (a preview): it makes nothing in the league.
  bool onCopies = false;
  // The word of each option that answers a question, by the answer it gives.
  std::map<std::pair<const Question*, Answer>, std::string> answerWords = {};
  // Where the questions it leaves open are answered before it runs, when that is not in
  // `answers`: a preview of a script asks them for each line, as the line's own.
  std::function<void(Console& console)> askFirst = {};
};

// The text each input box of `invocation` is given: the option's, or OK on its default text.
std::optional<std::string> InputText(const Invocation& invocation, const InputBox& box);

// What parsing decided: run the invocation, or stop at once with a status and texts.
struct Parsed {
  std::optional<Invocation> invocation;
  std::optional<std::string> script;  // `run SCRIPT`
  bool noWait = false;                // for every command of the script
  bool noJournal = false;
  bool quiet = false;
  int status = 0;
  std::string out;  // help and version texts
  std::string err;  // why the command line was refused
};

}  // namespace qvr::cli
