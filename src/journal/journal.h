// The journal of one league folder: `.qvrstuff/changes/` beside the league files, one numbered
// folder per change holding its record and the files it replaced. Listing, bounding and the
// question of which changes still stand live here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "journal/entry.h"

namespace qvr::journal {

// How much the journal keeps: the last `changes` changes (undos and redos not counted), and at
// most `bytes` of kept files; the oldest go first. Set in `.qvrstuff/settings.json` as
// {"keepChanges": N, "keepBytes": N}.
struct Limits {
  int changes = 50;
  uint64_t bytes = uint64_t{1} << 30;
};

inline constexpr const char* kChangesFolder = "changes";
inline constexpr const char* kSettingsName = "settings.json";

class LeagueJournal {
 public:
  // The journal of the league whose files are in `leagueFolder`, whether it exists or not.
  explicit LeagueJournal(std::string leagueFolder);

  const std::string& leagueFolder() const { return leagueFolder_; }
  // `.qvrstuff/changes` of the league folder.
  std::string Folder() const;
  bool Exists() const;

  // Every entry, oldest first. An entry whose record is missing or is no record is an
  // incomplete one that has only its number; a record that cannot be read throws FileError.
  // An entry whose folder or record is a link, or whose record names a file that is no plain
  // name in the league folder or the entry's folder, says why in `refused`: nothing is read
  // through a link.
  std::vector<Entry> Entries() const;
  std::optional<Entry> Find(int number) const;
  // The number the next entry gets; FileError when the journal holds INT_MAX.
  int NextNumber() const;

  // The settings file's limits, or the defaults where it says nothing. A settings file that
  // cannot be read as such (no regular file, no object of the two limits, a key of no use)
  // throws FileError naming it; nothing is opened that could wait, as a FIFO would.
  Limits ReadLimits() const;
  // Removes the oldest entries while there are more changes, or kept bytes, than the limits
  // allow; an undo or a redo goes once no change before it is left, and the newest entry always
  // stays. Of an entry only what the journal made goes (its record, the kept files it names,
  // the program's temporaries), then its folder once empty; a link in an entry's place goes
  // itself, never followed. A journal that cannot be read is left as it is.
  // Gives the changes that went for the bytes alone, though fewer changes than the limit
  // allows were kept: the person is told of those.
  std::vector<int> Prune(const Limits& limits) const;

  // How an entry names a file of this league: its name when it is in the league folder, its
  // full path when it is elsewhere; and back.
  std::string NameOf(const std::string& path) const;
  std::string PathOf(const std::string& name) const;

 private:
  std::string leagueFolder_;
};

// Whether an undo or a redo ended whole, so that what it names is taken back.
bool TookBackWhole(const Entry& entry);

// For each entry (as Entries gives them), whether a later entry that still stands took its
// change back. An undo takes back the changes it names, a redo the undos it names; one that
// did not end whole takes back nothing.
std::vector<bool> TakenBack(const std::vector<Entry>& entries);

// The league folder of a command's argument: a folder itself, a file's folder, "." for none.
std::string LeagueFolderOf(const std::string& fileOrFolder);

}  // namespace qvr::journal
