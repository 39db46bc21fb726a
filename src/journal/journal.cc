#include "journal/journal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <string_view>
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

// Whether two names are one to a system that ignores case, as Windows and macOS do.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const char* NounOf(EntryKind kind) {
  switch (kind) {
    case EntryKind::Undo: return "undo";
    case EntryKind::Redo: return "redo";
    case EntryKind::Change: break;
  }
  return "change";
}

// Why the files `entry`'s record names cannot be used, or nothing: a record is data, and the
// names in it are taken for names in the league folder and in the entry's folder alone.
std::string RefusalOf(const Entry& entry) {
  const std::string whose =
      std::string(NounOf(entry.kind)) + " " + std::to_string(entry.number) + "'s record in " + entry.folder;
  for (const FileChange& file : entry.files) {
    if (!IsPlainName(file.name) || SameName(file.name, kMemoryFolderName))
      return whose + " names " + file.name + ", which is no file of the league folder";
    for (const FileState* state : {&file.before, &file.after}) {
      const std::string& kept = state->kept;
      if (kept.empty()) continue;
      const std::string as = whose + " keeps " + file.name + " as " + kept;
      if (!IsPlainName(kept) || SameName(kept, kRecordName)) return as + ", which is no file of the entry's folder";
      const auto status = os::ExamineUnlessLink(JoinPath(entry.folder, kept));
      if (!status) return as + ", a symbolic link, which the journal never makes";
      if (status->kind != os::Kind::Missing && status->kind != os::Kind::Regular)
        return as + ", which is no regular file";
    }
  }
  return {};
}

// The kind a record says its entry is of, told from its first bytes, where the program writes
// it, without the whole record read or parsed. A change where the record cannot tell, as an
// entry counts whose record ParseEntry cannot read.
class KindOfRecord {
 public:
  static EntryKind Read(const std::string& record) {
    try {
      const auto status = os::ExamineUnlessLink(record);
      if (!status || status->kind != os::Kind::Regular) return EntryKind::Change;
      uint64_t size = 0;
      os::File file = os::OpenForReading(record, size);
      std::string start(static_cast<size_t>(std::min<uint64_t>(size, kFirstBytes)), '\0');
      size_t filled = 0;
      while (filled < start.size()) {
        const size_t got = file.Read(start.data() + filled, start.size() - filled, record);
        if (got == 0) break;
        filled += got;
      }
      start.resize(filled);
      KindOfRecord first;
      Json::sax_parse(start, &first);
      if (first.kind_ || !first.cut_ || filled < kFirstBytes) return first.Kind();
      // A record that says its kind further on than the program writes it.
      KindOfRecord whole;
      Json::sax_parse(ReadWholeFile(record).value_or(std::string()), &whole);
      return whole.Kind();
    } catch (const FileError&) {
      return EntryKind::Change;
    }
  }

  // What the parser tells, as it reads.
  using Json = nlohmann::json;
  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(Json::number_integer_t) { return Value(); }
  bool number_unsigned(Json::number_unsigned_t) { return Value(); }
  bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
  bool binary(Json::binary_t&) { return Value(); }
  bool string(Json::string_t& text) {
    if (!atKind_) return true;
    kind_ = text;
    return false;  // all that is needed
  }
  bool key(Json::string_t& name) {
    atKind_ = depth_ == 1 && name == "kind";
    return true;
  }
  bool start_object(std::size_t) { return Enter(); }
  bool start_array(std::size_t) { return Enter(); }
  bool end_object() { return Leave(); }
  bool end_array() { return Leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    cut_ = true;
    return false;
  }

 private:
  static constexpr uint64_t kFirstBytes = 1024;

  EntryKind Kind() const {
    if (kind_ == "undo") return EntryKind::Undo;
    if (kind_ == "redo") return EntryKind::Redo;
    return EntryKind::Change;
  }
  bool Value() {
    if (!atKind_) return true;
    kind_ = std::string();  // a kind that is no text is no kind
    return false;
  }
  bool Enter() {
    if (atKind_) return Value();
    ++depth_;
    return true;
  }
  bool Leave() {
    --depth_;
    return true;
  }

  int depth_ = 0;
  bool atKind_ = false;
  bool cut_ = false;  // the bytes ended before the record did
  std::optional<std::string> kind_;
};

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
    // The journal makes its folders and its records itself: a link in their place is followed
    // nowhere, and read not at all.
    if (!os::ExamineUnlessLink(entryFolder)) {
      entries.push_back({.number = *number,
                         .folder = entryFolder,
                         .refused = "entry " + std::to_string(*number) + " of the journal, " + entryFolder +
                                    ", is a symbolic link, which the journal never makes"});
      continue;
    }
    const std::string record = JoinPath(entryFolder, kRecordName);
    const auto recordStatus = os::ExamineUnlessLink(record);
    if (!recordStatus) {
      entries.push_back({.number = *number,
                         .folder = entryFolder,
                         .refused = "entry " + std::to_string(*number) + "'s record " + record +
                                    " is a symbolic link, which the journal never makes"});
      continue;
    }
    // A record that is not there, or that is no record, was never finished; one that cannot
    // be read is a failure of its own.
    std::optional<Entry> entry;
    if (recordStatus->kind == os::Kind::Regular) entry = ParseEntry(ReadWholeFile(record).value_or(std::string()));
    if (!entry || entry->number != *number) entry = Entry{.number = *number};
    entry->folder = entryFolder;
    entry->refused = RefusalOf(*entry);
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
  if (last == INT_MAX)
    throw FileError("The journal holds change " + std::to_string(last) +
                        ", the last number it can give: with its folder moved aside, the next change starts a new "
                        "journal",
                    Folder());
  return last + 1;
}

Limits LeagueJournal::ReadLimits() const {
  Limits limits;
  const std::string path = JoinPath(MemoryFolderOf(leagueFolder_), kSettingsName);
  constexpr const char* kHolds = "it holds {\"keepChanges\": N, \"keepBytes\": N}, each a whole number above 0";
  const auto refused = [&](const std::string& why) {
    return FileError(path + " is not the journal's settings: " + why, path);
  };
  // Told before it is opened, which could wait for ever on a FIFO.
  switch (os::Examine(path).kind) {
    case os::Kind::Missing: return limits;
    case os::Kind::Folder: throw refused("it is a folder; " + std::string(kHolds));
    case os::Kind::Other: throw refused("it is not a file but a device, a pipe or the like; " + std::string(kHolds));
    case os::Kind::Regular: break;
  }
  // Far more than settings: not read at all.
  constexpr uint64_t kMostBytes = 1 << 16;
  const std::optional<std::string> text = ReadWholeFile(path, kMostBytes);
  if (!text) throw refused("it holds more than " + std::to_string(kMostBytes >> 10) + " KiB; " + kHolds);
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) throw refused(kHolds);
  // A setting misspelt would be left out without a word, and the bounds be other than meant.
  for (const auto& [key, value] : json.items()) {
    if (key != "keepChanges" && key != "keepBytes")
      throw refused("\"" + key + "\" is no setting of the journal; " + kHolds);
  }
  // A limit is a whole number above 0; a missing one keeps its default.
  bool valid = true;
  const auto read = [&](const char* key, uint64_t most, auto& value) {
    if (!valid || !json.contains(key)) return;
    const auto& field = json.at(key);
    valid = field.is_number_unsigned() && field.get<uint64_t>() > 0 && field.get<uint64_t>() <= most;
    if (valid) value = static_cast<std::decay_t<decltype(value)>>(field.get<uint64_t>());
  };
  read("keepChanges", 1000000, limits.changes);
  read("keepBytes", UINT64_MAX, limits.bytes);
  if (!valid) throw refused(kHolds);
  return limits;
}

std::vector<int> LeagueJournal::Prune(const Limits& limits) const {
  // Told from the folders alone while there are no more of them than changes to keep: how
  // many there are, and how many bytes each one's kept files hold. Their records are read only
  // beyond that, for which of them are changes: the undos and redos between them do not count.
  struct Kept {
    int number;
    std::string folder;
    bool link = false;
    uint64_t bytes = 0;
    std::vector<std::string> temporaries = {};
    // Counted against the bound: a change, or any entry while the records are not read.
    bool change = true;
  };
  std::vector<Kept> entries;
  try {
    for (const std::string& name : NamesIn(Folder())) {
      if (const auto number = EntryNumberOf(name)) entries.push_back({*number, JoinPath(Folder(), name)});
    }
    std::sort(entries.begin(), entries.end(), [](const Kept& a, const Kept& b) { return a.number < b.number; });
    const bool readKinds = entries.size() > static_cast<size_t>(limits.changes);
    for (Kept& entry : entries) {
      // A link in an entry's place is the journal's no more than what it names: not followed.
      const auto status = os::ExamineUnlessLink(entry.folder);
      entry.link = !status;
      // A link in an entry's place counts as no change, and goes as an undo would.
      if (entry.link) entry.change = !readKinds;
      if (!status || status->kind != os::Kind::Folder) continue;
      for (const std::string& name : os::FolderEntries(entry.folder)) {
        if (name == kRecordName) continue;
        if (os::IsTemporaryName(name)) {
          entry.temporaries.push_back(name);
          continue;
        }
        if (const auto file = os::ExamineUnlessLink(JoinPath(entry.folder, name))) entry.bytes += file->size;
      }
      if (readKinds) entry.change = KindOfRecord::Read(JoinPath(entry.folder, kRecordName)) == EntryKind::Change;
    }
  } catch (const FileError&) {
    return {};  // held to its bounds the next time
  }
  std::vector<int> forBytes;
  uint64_t kept = 0;
  size_t changes = 0;
  for (const Kept& entry : entries) {
    kept += entry.bytes;
    if (entry.change) ++changes;
  }
  // From the oldest; an undo or a redo goes once no change before it is left, the newest
  // entry never.
  for (size_t first = 0; entries.size() - first > 1; ++first) {
    const Kept& entry = entries[first];
    if (entry.change && changes <= static_cast<size_t>(limits.changes) && kept <= limits.bytes) break;
    if (entry.change && changes <= static_cast<size_t>(limits.changes)) forBytes.push_back(entry.number);
    if (entry.change) --changes;
    kept -= entry.bytes;
    if (entry.link) {
      os::RemoveLinkQuietly(entry.folder);
      continue;
    }
    // Only what the journal made there goes: the kept files its record names, the temporaries
    // of the program, the record last; then the folder, once that left it empty.
    std::vector<std::string> names;
    const std::string record = JoinPath(entry.folder, kRecordName);
    try {
      const auto status = os::ExamineUnlessLink(record);
      if (status && status->kind == os::Kind::Regular) {
        if (const auto read = ParseEntry(ReadWholeFile(record).value_or(std::string()))) {
          for (const FileChange& file : read->files) {
            for (const std::string* name : {&file.before.kept, &file.after.kept}) {
              if (IsPlainName(*name) && !SameName(*name, kRecordName)) names.push_back(*name);
            }
          }
        }
      }
    } catch (const FileError&) {
      // A record that cannot be read now: its kept files stay with it for the next time.
      continue;
    }
    names.insert(names.end(), entry.temporaries.begin(), entry.temporaries.end());
    names.push_back(kRecordName);
    os::RemoveNamedFilesQuietly(entry.folder, names);
  }
  return forBytes;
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
