// The league's memory as both windows and qvr show it: the journal's changes listed, what one
// of them did record by record, and the flow that takes the last one back (or brings back what
// an undo took).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/flow.h"
#include "app/session.h"

namespace qvr {

struct HistoryRow {
  int number = 0;
  std::string time;     // "2027-01-02 10:20:30" UTC, as the entry gives it
  std::string command;  // as given, or the button and the file chosen
  std::string files;    // "league.ros: 289 of 312 players changed (Age, Contract); bt.txt: new, 80 bytes"
  std::string state;    // "", "taken back by 9", "interrupted", "ended on a failure"
  bool undoable = false;  // the change that an undo would take back now
  std::string run = {};   // "qvr run season.qvr, line 3" for a line of a script run
  std::string runId = {}; // the same for the lines of one run
  bool change = true;     // a change of its own, not an undo or a redo of others
};

// The changes kept for the league in `leagueFolder`, oldest first; none without a journal.
std::vector<HistoryRow> HistoryOf(const std::string& leagueFolder);

// "7  2027-01-02 10:20:30  qvr zero-hits league.ros  league.ros: 289 of 312 players changed (Hits)".
std::string HistoryLine(const HistoryRow& row);

// The rows as qvr lists them, one line each, and before the lines of a script run a line that
// names the run: "run of qvr run season.qvr: its changes are taken back as one".
std::vector<std::string> HistoryLines(const std::vector<HistoryRow>& rows);

// A row's time as the clock of the computer shows it: "2027-01-02 12:20:30" for "2027-01-02
// 10:20:30" UTC where the clock is two hours ahead. A time it cannot read stays as it is.
std::string LocalTime(const std::string& utcTime);

// A line of a window's History list: a change, or the heading of a script run, whose changes
// follow it, grouped as HistoryLines groups them.
struct HistoryListRow {
  int number = 0;       // the change; 0 for a run's heading
  bool inRun = false;   // a change of the run whose heading is above it
  std::string time;     // local
  std::string change;   // the command, with its line of the run; a heading's: the run
  std::string state;    // "", "taken back by 9", ...
  std::string files;    // what it did to each file
  std::string command = {};  // the change as the journal names it, in full
};

// The rows in their order (newest first, as the windows list them), with the heading of each
// script run before its changes; the files of the league in `leagueFolder`, which the page
// names above its list, named by their names alone.
std::vector<HistoryListRow> HistoryListRows(const std::vector<HistoryRow>& rows, const std::string& leagueFolder = {});

// A row's tooltip, in each of its columns: the change in full as the journal names it, then on
// a line of its own what it did to the files.
std::string HistoryRowTip(const HistoryListRow& row);
// What the hint line says of the row the person chose, so that a change and what it did read
// whole however narrow the list's columns: "Change 4: Holdouts: league.ros (taken back by 5)
// -- league.ros: 3 players changed (Contract)".
std::string HistoryRowDetails(const HistoryListRow& row);

// The whole journal as JSON: every entry's record, with whether a later one took it back.
std::string HistoryJson(const std::string& leagueFolder);

// What change `number` did, file by file: its summary, then for a league file every record
// that differs, as qvr diff shows them. Throws FileError when the journal cannot be read, and
// std::out_of_range when it has no such change. With `playerLines`, as the windows show it: one
// line a record (a player, or a team), with the fields that changed.
std::string WhatChanged(const std::string& leagueFolder, int number, bool playerLines = false);

struct UndoRequest {
  std::string folder;             // the league folder whose journal it takes back from
  bool redo = false;              // take back the last undo instead
  std::optional<int> to = {};     // take back every change after this one
  std::optional<int> only = {};   // take back this change alone
  bool force = false;             // even when a file is no longer what the change left
  bool ask = false;               // ask first, naming the change (and again when a file changed since)
  bool say = false;               // a message says what was taken back
  std::string forceHint = {};     // how the person forces it, said when a file changed since
};

// Takes back the last change (or what the request says) in one step under the league's lock:
// each file is put back whole as it was, or removed where the change had made it; the taking
// back is itself a change of the journal. Refused, naming the file, when a file is no longer
// what the change left, unless forced.
Outcome UndoFlow(Session& session, Dialogs& dialogs, const UndoRequest& request);

// What UndoFlow would do, told without doing it: the change it would take back and, file by
// file, what would become of each.
Outcome PreviewUndo(Session& session, Dialogs& dialogs, const UndoRequest& request);

}  // namespace qvr
