/*
 * Works out, from the journal's entries, what an undo, a redo or a reversal would put back, and
 * gives a plan or a sentence saying why there is none. The planners walk the entries beside the
 * flags of TakenBack, which share their index, pick those to take back, newest first, and hand
 * them to Combine, which folds them into one Restore for each file. Planning only looks at the
 * disk. MarkReversed does write, and has to come after the files are put back, since no later plan
 * picks a reversed entry.
 */
#include "journal/undo.h"

#include <algorithm>

#include "data/content_hash.h"
#include "data/file_keeper.h"
#include "data/os_file.h"
#include "data/output_file.h"
#include "data/paths.h"

namespace qvr::journal {

namespace {

std::string Numbers(const std::vector<int>& numbers) {
  std::string text;
  // The last number is joined by "and", those before it by commas: 7, 6, 5 gives "7, 6 and 5", and
  // a single number stands alone.
  for (size_t i = 0; i < numbers.size(); ++i)
    text += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
  return text;
}

// Whether the entry did what it says, so that it stands before the older ones: a change that
// names a file, or an undo or a redo that ended whole.
bool Counts(const Entry& entry) {
  if (entry.reversed) return false;
  // An interrupted change counts once its record names a file, as that file may be changed
  // already. An interrupted undo or redo does not count and is left to PlanReversal.
  if (entry.kind == EntryKind::Change) return entry.complete || !entry.files.empty();
  return TookBackWhole(entry);
}

// The plan that takes back `chosen` (newest first): each file goes back to what it was before
// the oldest of them that touched it.
std::variant<TakeBack, std::string> Combine(const LeagueJournal& journal, const std::vector<const Entry*>& chosen,
                                            EntryKind kind) {
  TakeBack plan;
  plan.kind = kind;
  for (const Entry* entry : chosen) {
    if (!entry->refused.empty()) return entry->refused;
    plan.numbers.push_back(entry->number);
    for (const FileChange& file : entry->files) {
      // Both names are checked before either is joined to a folder.
      if (!IsPlainName(file.name) || (file.before.present && !IsPlainName(file.before.kept)))
        return Describe(*entry) + " names " + (IsPlainName(file.name) ? file.before.kept : file.name) +
               ", which is no file of the league folder: its record in " + entry->folder + " cannot be used.";
      const std::string kept = file.before.present ? JoinPath(entry->folder, file.before.kept) : std::string();
      // A command stopped before it put this file in place never kept it: the file is as it was.
      if (!entry->complete && file.before.present && os::Examine(kept).kind == os::Kind::Missing) continue;
      // At most one Restore for each name: a file touched by several chosen entries is found again
      // here, and its Restore is extended.
      auto found = std::find_if(plan.files.begin(), plan.files.end(), [&](const Restore& r) { return r.name == file.name; });
      if (found == plan.files.end()) {
        // Reached by the newest entry that touched the file, so the state expected now is the one
        // that entry left.
        plan.files.push_back({file.name, journal.PathOf(file.name), file.after, file.afterKnown, {}, {}});
        found = plan.files.end() - 1;
      }
      // Overwritten by each older entry, so the oldest wins: if change 5 took a file from A to B
      // and change 7 from B to C, the plan expects C now and goes back to A.
      found->back = file.before;
      found->kept = kept;
    }
  }
  // Checked after the folding, so only the copies the plan will use must exist; a missing copy
  // from an entry in between stops nothing.
  for (const Restore& file : plan.files) {
    if (file.back.present && os::Examine(file.kept).kind != os::Kind::Regular)
      return file.name + " as it was before is no longer kept in the journal (" + file.kept + " is missing).";
  }
  plan.what = chosen.size() == 1 ? Describe(*chosen.front()) : "changes " + Numbers(plan.numbers);
  return plan;
}

std::string NoJournal(const LeagueJournal& journal) {
  return "The league in " + journal.leagueFolder() + " has no change kept in a journal.";
}

}  // namespace

std::string Describe(const Entry& entry) {
  const char* noun = entry.kind == EntryKind::Change ? "change " : entry.kind == EntryKind::Undo ? "undo " : "redo ";
  return noun + std::to_string(entry.number) + (entry.command.empty() ? "" : " (" + entry.command + ")");
}

std::variant<TakeBack, std::string> PlanUndo(const LeagueJournal& journal, std::optional<int> to) {
  const std::vector<Entry> entries = journal.Entries();
  if (entries.empty()) return NoJournal(journal);
  const std::vector<bool> taken = TakenBack(entries);
  std::vector<const Entry*> chosen;
  for (size_t i = entries.size(); i-- > 0;) {
    if (taken[i] || !Undoable(entries[i])) continue;
    // Relies on numbers rising with the index: with `to` 2 and entries 1 to 5, this picks 5, 4 and
    // 3 and stops at 2.
    if (to && entries[i].number <= *to) break;
    // The lines of one script run go back together, as the run was made.
    if (!to && !chosen.empty() && (!entries[i].run || entries[i].run->id != chosen.front()->run->id)) break;
    chosen.push_back(&entries[i]);
    // A change outside a run goes back alone. Stopping here also means that chosen.front() has a
    // run whenever the test above reads its id.
    if (!to && !entries[i].run) break;
  }
  if (chosen.empty())
    return to ? "No change after " + std::to_string(*to) + " is left to take back."
              : "Every change in the journal of " + journal.leagueFolder() + " has been taken back.";
  return Combine(journal, chosen, EntryKind::Undo);
}

std::variant<TakeBack, std::string> PlanUndoOf(const LeagueJournal& journal, int number) {
  const std::vector<Entry> entries = journal.Entries();
  const std::vector<bool> taken = TakenBack(entries);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].number != number) continue;
    if (taken[i]) return Describe(entries[i]) + " has been taken back already.";
    if (!Undoable(entries[i])) return Describe(entries[i]) + " is no change that undo takes back.";
    // A later change that stands and changed one of its files depends on it.
    for (size_t later = i + 1; later < entries.size(); ++later) {
      if (taken[later] || entries[later].reversed || !Undoable(entries[later])) continue;
      for (const FileChange& file : entries[i].files) {
        for (const FileChange& other : entries[later].files) {
          // Putting back the older state would wipe out the later change. For change 5 the
          // sentence offers --to 4, which takes back 5 and everything undoable after it.
          if (other.name == file.name)
            return Describe(entries[later]) + " changed " + file.name + " after " + Describe(entries[i]) +
                   ": take that back first, or both with --to " + std::to_string(number - 1) + ".";
        }
      }
    }
    return Combine(journal, {&entries[i]}, EntryKind::Undo);
  }
  return "The journal of " + journal.leagueFolder() + " has no change " + std::to_string(number) + ".";
}

std::variant<TakeBack, std::string> PlanRedo(const LeagueJournal& journal) {
  const std::vector<Entry> entries = journal.Entries();
  if (entries.empty()) return NoJournal(journal);
  const std::vector<bool> taken = TakenBack(entries);
  for (size_t i = entries.size(); i-- > 0;) {
    if (taken[i] || !Counts(entries[i])) continue;
    // An undo's `before` states are the files as they were ahead of it, so taking the undo back is
    // the redo.
    if (entries[i].kind == EntryKind::Undo) return Combine(journal, {&entries[i]}, EntryKind::Redo);
    return "There is no undo to redo: the last change that stands is " + Describe(entries[i]) + ".";
  }
  return "There is no undo to redo.";
}

bool Undoable(const Entry& entry) { return entry.kind != EntryKind::Undo && Counts(entry); }

std::optional<TakeBack> PlanReversal(const LeagueJournal& journal) {
  const std::vector<Entry> entries = journal.Entries();
  const std::vector<bool> taken = TakenBack(entries);
  for (size_t i = entries.size(); i-- > 0;) {
    const Entry& entry = entries[i];
    if (taken[i] || entry.reversed) continue;
    // An entry that counts stands above anything older, so an unfinished undo beneath it is not
    // reversed.
    if (Counts(entry)) return std::nullopt;
    if (entry.kind == EntryKind::Change) continue;  // it named no file: nothing to put back
    // Keeps the entry's own kind, unlike the other planners, which pass the kind of the new taking
    // back.
    auto plan = Combine(journal, {&entry}, entry.kind);
    if (auto* reversal = std::get_if<TakeBack>(&plan)) return std::move(*reversal);
    return std::nullopt;  // what cannot be put back is said by the undo that follows
  }
  return std::nullopt;
}

void MarkReversed(const LeagueJournal& journal, int number) {
  std::optional<Entry> entry = journal.Find(number);
  if (!entry) return;
  entry->reversed = true;
  // The whole record is written anew with only the flag changed; a number the journal lacks has
  // returned above without writing.
  OutputFile record(JoinPath(entry->folder, kRecordName), OutputFile::Durability::Whole);
  record.Write(EntryText(*entry));
  record.Commit(KeepNothing());
}

bool IsInState(const std::string& path, const FileState& state) {
  const os::Status status = os::Examine(path);
  if (!state.present) return status.kind == os::Kind::Missing;
  // The size is compared first, so the file is read for its hash only when the sizes agree.
  if (status.kind != os::Kind::Regular || status.size != state.size) return false;
  return HashOfFile(path) == state.hash;
}

}  // namespace qvr::journal
