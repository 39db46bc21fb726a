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
  FileState back;    // what the file was before the first one
  std::string kept;  // where back's bytes are kept, when back.present
};

struct TakeBack {
  EntryKind kind = EntryKind::Undo;  // of the entry that records the taking back
  std::vector<int> numbers;          // the entries taken back, newest first
  std::vector<Restore> files;
  std::string what;                  // "change 7 (qvr contract-age ...)", for the person
};

// The last change that stands, or with `to` every change after entry `to`, taken back; or
// why nothing can be: a sentence.
std::variant<TakeBack, std::string> PlanUndo(const LeagueJournal& journal, std::optional<int> to = std::nullopt);
// The last undo taken back, when no change that stands was made after it; or why not.
std::variant<TakeBack, std::string> PlanRedo(const LeagueJournal& journal);

// Whether the file at `path` is in `state` now (nothing there for an absent state).
bool IsInState(const std::string& path, const FileState& state);

// "change 7 (qvr contract-age league.ros --age up --contract down)".
std::string Describe(const Entry& entry);

}  // namespace qvr::journal
