#include "journal/journal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "data/file_error.h"
#include "data/league_memory.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "data/whole_file.h"

namespace qvr::journal {

namespace {

// The names in a folder of the journal; none where it is not there yet.
std::vector<std::string> NamesIn(const std::string& folder) {
  if (os::Examine(folder).kind != os::Kind::Folder) return {};
  return os::FolderEntries(folder);
}

}  // namespace

LeagueJournal::LeagueJournal(std::string leagueFolder) : leagueFolder_(std::move(leagueFolder)) {}

std::string LeagueJournal::Folder() const { return JoinPath(MemoryFolderOf(leagueFolder_), kChangesFolder); }

bool LeagueJournal::Exists() const { return os::Examine(Folder()).kind == os::Kind::Folder; }

std::vector<Entry> LeagueJournal::Entries() const {
  std::vector<Entry> entries;
  const std::string folder = Folder();
  for (const std::string& name : NamesIn(folder)) {
    const auto number = EntryNumberOf(name);
    if (!number) continue;
    const std::string entryFolder = JoinPath(folder, name);
    const std::string record = JoinPath(entryFolder, kRecordName);
    // A record that is not there, or that is no record, was never finished; one that cannot
    // be read is a failure of its own.
    std::optional<Entry> entry;
    if (os::Examine(record).kind == os::Kind::Regular) entry = ParseEntry(ReadWholeFile(record).value_or(std::string()));
    if (!entry || entry->number != *number) entry = Entry{.number = *number};
    entry->folder = entryFolder;
    entries.push_back(std::move(*entry));
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
  return entries;
}

std::optional<Entry> LeagueJournal::Find(int number) const {
  for (Entry& entry : Entries()) {
    if (entry.number == number) return std::move(entry);
  }
  return std::nullopt;
}

int LeagueJournal::NextNumber() const {
  int last = 0;
  for (const std::string& name : NamesIn(Folder())) last = std::max(last, EntryNumberOf(name).value_or(0));
  return last + 1;
}

Limits LeagueJournal::ReadLimits() const {
  Limits limits;
  const std::string path = JoinPath(MemoryFolderOf(leagueFolder_), kSettingsName);
  if (os::Examine(path).kind == os::Kind::Missing) return limits;
  const auto json = nlohmann::json::parse(ReadWholeFile(path).value_or(std::string()), nullptr, false);
  // A limit is a whole number above 0; a missing one keeps its default.
  bool valid = json.is_object();
  const auto read = [&](const char* key, uint64_t most, auto& value) {
    if (!valid || !json.contains(key)) return;
    const auto& field = json.at(key);
    valid = field.is_number_unsigned() && field.get<uint64_t>() > 0 && field.get<uint64_t>() <= most;
    if (valid) value = static_cast<std::decay_t<decltype(value)>>(field.get<uint64_t>());
  };
  read("keepChanges", 1000000, limits.changes);
  read("keepBytes", UINT64_MAX, limits.bytes);
  if (!valid)
    throw FileError(path + " is not the journal's settings: it holds {\"keepChanges\": N, \"keepBytes\": N}, each a "
                    "whole number above 0",
                    path);
  return limits;
}

void LeagueJournal::Prune(const Limits& limits) const {
  // Told from the folders alone, without reading a record: how many changes there are, and
  // how many bytes each one's kept files hold.
  struct Kept {
    int number;
    std::string folder;
    uint64_t bytes = 0;
  };
  std::vector<Kept> entries;
  try {
    for (const std::string& name : NamesIn(Folder())) {
      if (const auto number = EntryNumberOf(name)) entries.push_back({*number, JoinPath(Folder(), name)});
    }
    std::sort(entries.begin(), entries.end(), [](const Kept& a, const Kept& b) { return a.number < b.number; });
    for (Kept& entry : entries) {
      for (const std::string& name : NamesIn(entry.folder)) {
        if (name != kRecordName && !os::IsTemporaryName(name)) entry.bytes += os::Examine(JoinPath(entry.folder, name)).size;
      }
    }
  } catch (const FileError&) {
    return;  // held to its bounds the next time
  }
  uint64_t kept = 0;
  for (const Kept& entry : entries) kept += entry.bytes;
  for (size_t first = 0; entries.size() - first > 1 &&
                         (entries.size() - first > static_cast<size_t>(limits.changes) || kept > limits.bytes);
       ++first) {
    kept -= entries[first].bytes;
    os::RemoveFolderQuietly(entries[first].folder);
  }
}

std::string LeagueJournal::NameOf(const std::string& path) const {
  const auto here = os::IdentityOf(leagueFolder_);
  if (here && os::IdentityOf(FolderOfPath(path)) == here) return FileNameOfPath(path);
  return os::FullPath(path);
}

std::string LeagueJournal::PathOf(const std::string& name) const {
  if (os::RootLength(name) > 0) return name;
  return JoinPath(leagueFolder_, name);
}

bool TookBackWhole(const Entry& entry) {
  return entry.kind != EntryKind::Change && entry.complete && !entry.failed && !entry.reversed;
}

std::vector<bool> TakenBack(const std::vector<Entry>& entries) {
  std::vector<bool> taken(entries.size(), false);
  for (size_t i = entries.size(); i-- > 0;) {
    if (taken[i] || !TookBackWhole(entries[i])) continue;
    for (const int number : entries[i].takesBack) {
      for (size_t j = 0; j < i; ++j) {
        if (entries[j].number == number) taken[j] = true;
      }
    }
  }
  return taken;
}

std::string LeagueFolderOf(const std::string& fileOrFolder) {
  if (fileOrFolder.empty()) return ".";
  if (os::Examine(fileOrFolder).kind == os::Kind::Folder) return fileOrFolder;
  return FolderOfPath(fileOrFolder);
}

}  // namespace qvr::journal
