// Checking ahead, from their plans alone, that commands run one after another will find their
// files: what each one reads is there or made by an earlier one, and it can write where it writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/flow.h"

namespace qvr {

// One command of several run in order, as far as its plan tells it before anything runs.
struct PlannedCommand {
  // The files its open-file dialogs choose: a dialog chooses only a file that is there.
  std::vector<std::string> chosen;
  // Its plan; nothing where its work would not start (a box cancelled it), touching no file.
  std::optional<FilePlan> plan;
  // The plan names only files the work surely reads and outputs it surely writes, as a button's
  // declared plan does. Of any other plan only the folders it makes and the names of its
  // outputs are sure: a tool may name a file it reads only at times.
  bool sure = false;
  // What it does to files is not known before it runs (an undo's, told by the journal): a file
  // missing after it may be one it puts back.
  bool unknown = false;
  // It runs on copies of the league files (a preview): it makes nothing and writes nowhere else.
  bool onCopies = false;
};

// For each command in order, what would fail on its files before it could do its work, each as
// the failure would say it after the file's name: "league.tms: File not found." Nothing for a
// command whose files are as its work needs them. Only what the plans make certain is told: a
// file missing now and made by no earlier plan, a folder to be made where a file stands, a
// folder written into that cannot be written (found by making, in it, a file with no name or
// one removed at once), a name longer than its folder takes.
std::vector<std::vector<std::string>> FileProblemsAhead(const std::vector<PlannedCommand>& commands);

}  // namespace qvr
