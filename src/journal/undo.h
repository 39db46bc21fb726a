// What taking changes back would do, worked out from the journal alone: which entries, and for
// each of their files the state it must be in now and the one it goes back to. Nothing is
// changed here; the undo flow carries it out under the league's lock.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "journal/entry.h"
#include "journal/journal.h"

namespace qvr::journal {

struct Restore {
  std::string name;  // as the journal names the file
  std::string path;
  FileState now;     // what the last change taken back left
  bool nowKnown = true;  // false where that change was interrupted before it said
  FileState back;    // what the file was before the first one
  std::string kept;  // where back's bytes are kept, when back.present
};

struct TakeBack {
  EntryKind kind = EntryKind::Undo;  // of the entry that records the taking back
  std::vector<int> numbers;          // the entries taken back, newest first
  std::vector<Restore> files;
  std::string what;                  // "change 7 (qvr contract-age ...)", for the person
};

// Whether undo takes back what the entry did, where nothing later took it back: a change (one
// that was interrupted too, when its record names a file), or a redo that ended whole.
bool Undoable(const Entry& entry);

// The undo or redo that did not end whole (interrupted, killed, or ended on a failure) when it
// is the last entry that stands: before anything else is taken back, its files are put back as
// they were before it (`files`, with `numbers` its own number), and it is marked reversed.
std::optional<TakeBack> PlanReversal(const LeagueJournal& journal);
// Marks the entry reversed in its record, once its files are put back.
void MarkReversed(const LeagueJournal& journal, int number);

// The last change that stands, or with `to` every change after entry `to`, taken back; or
// why nothing can be: a sentence. A change that was interrupted is taken back as any other,
// from what its record names. The last change of a script run is taken back with the other
// changes of that run that stand after every other change.
std::variant<TakeBack, std::string> PlanUndo(const LeagueJournal& journal, std::optional<int> to = std::nullopt);
// Change `number` alone taken back, where no later change that stands changed its files (a
// line of a script run, say); or why not.
std::variant<TakeBack, std::string> PlanUndoOf(const LeagueJournal& journal, int number);
// The last undo taken back, when no change that stands was made after it; or why not.
std::variant<TakeBack, std::string> PlanRedo(const LeagueJournal& journal);

// Whether the file at `path` is in `state` now (nothing there for an absent state).
bool IsInState(const std::string& path, const FileState& state);

// "change 7 (qvr contract-age league.ros --age up --contract down)".
std::string Describe(const Entry& entry);

}  // namespace qvr::journal
