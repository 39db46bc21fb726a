/*
 * Turns a journal entry into the JSON text of its record and back, and an entry's number into its
 * folder name and back. EntryText and ParseEntry share their key names, so a key changed in one
 * must change in the other. Reading is lenient about missing keys, which take defaults, but a
 * value of the wrong type makes ParseEntry give up the whole record. An entry's folder and refusal
 * are not written; LeagueJournal::Entries sets them after parsing, and uses IsPlainName to vet the
 * file names a record holds.
 */
#include "journal/entry.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace qvr::journal {

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the value of EntryKind, in both directions: the order here must stay that of the
// enum.
constexpr const char* kKindNames[] = {"change", "undo", "redo"};

// A file that was not there becomes null, which StateOf reads back as not present. An empty hash
// or kept name is left out and comes back empty.
Json StateJson(const FileState& state) {
  if (!state.present) return nullptr;
  Json json = {{"size", state.size}};
  if (!state.hash.empty()) json["xxh128"] = state.hash;
  if (!state.kept.empty()) json["kept"] = state.kept;
  return json;
}

FileState StateOf(const Json& json) {
  FileState state;
  if (!json.is_object()) return state;
  state.present = true;
  state.size = json.value("size", uint64_t{0});
  state.hash = json.value("xxh128", std::string());
  state.kept = json.value("kept", std::string());
  return state;
}

// The first match wins: an entry both complete and reversed is written as "reversed", and is read
// back with complete false.
const char* StateName(const Entry& entry) {
  if (entry.reversed) return "reversed";
  if (entry.complete) return "complete";
  return entry.interrupted ? "interrupted" : "incomplete";
}

}  // namespace

bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length is given so that the NUL counts among the four characters instead of ending the
  // text.
  if (name.find_first_of(std::string_view("/\\:\0", 4)) != std::string::npos) return false;
#ifdef _WIN32
  // "league.ros." and "league.ros " are league.ros to Windows; "..." is the folder itself.
  if (name.back() == '.' || name.back() == ' ') return false;
  // A device's name opens the device in every folder, with any extension.
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  // "com7 .log" is cut to "com7 ", then "com7", and compared as "COM7".
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (stem == device) return false;
  if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0' && stem[3] <= '9')
    return false;
#endif
  return true;
}

std::string EntryFolderName(int number) {
  char name[16];
  // Six is a least width, not a limit: 42 gives "000042" and 1234567 gives "1234567".
  std::snprintf(name, sizeof name, "%06d", number);
  return name;
}

std::optional<int> EntryNumberOf(const std::string& folderName) {
  // INT_MAX has ten digits: anything longer is no number of the journal, and the sum below
  // cannot overflow.
  if (folderName.size() < 6 || folderName.size() > 10) return std::nullopt;
  int64_t number = 0;
  for (const char c : folderName) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  // Ten digits can still exceed an int, as 9999999999 does, so the sum is held in 64 bits until
  // this check.
  if (number == 0 || number > INT_MAX) return std::nullopt;
  // The one name of each number: six digits at least, and no zero before a longer one.
  if (folderName.size() > 6 && folderName[0] == '0') return std::nullopt;
  return static_cast<int>(number);
}

std::string EntryText(const Entry& entry) {
  Json files = Json::array();
  for (const FileChange& file : entry.files) {
    Json json = {{"name", file.name}, {"summary", file.summary}, {"before", StateJson(file.before)}};
    // A missing "after" says the outcome is not known yet; a null one says the change left no
    // file.
    if (file.afterKnown) json["after"] = StateJson(file.after);
    files.push_back(std::move(json));
  }
  Json json = {{"number", entry.number},
               {"kind", kKindNames[static_cast<int>(entry.kind)]},
               {"state", StateName(entry)},
               {"time", entry.time},
               {"command", entry.command}};
  // ParseEntry looks only for the key, not at its text.
  if (entry.failed) json["ended"] = "on a failure";
  if (!entry.takesBack.empty()) json["takesBack"] = entry.takesBack;
  if (entry.run) json["run"] = {{"command", entry.run->command}, {"id", entry.run->id}, {"line", entry.run->line}};
  json["files"] = files;
  // Names and commands are UTF-8 as the program holds them; anything else is shown replaced.
  return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<Entry> ParseEntry(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, tested next.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("number")) return std::nullopt;
  try {
    Entry entry;
    entry.number = json.at("number").get<int>();
    const std::string kind = json.value("kind", std::string("change"));
    // An unknown kind matches nothing and leaves the default, Change.
    for (int k = 0; k < 3; ++k)
      if (kind == kKindNames[k]) entry.kind = static_cast<EntryKind>(k);
    const std::string state = json.value("state", std::string());
    // "incomplete", or any other word, leaves all three flags false.
    entry.complete = state == "complete";
    entry.interrupted = state == "interrupted";
    entry.reversed = state == "reversed";
    entry.failed = json.contains("ended");
    entry.time = json.value("time", std::string());
    entry.command = json.value("command", std::string());
    if (json.contains("takesBack")) entry.takesBack = json.at("takesBack").get<std::vector<int>>();
    if (json.contains("run")) {
      const Json& run = json.at("run");
      entry.run = RunTag{run.value("command", std::string()), run.value("id", std::string()), run.value("line", 0)};
      // Without an id the line cannot be matched to the others of its run, so the entry counts as
      // outside any run.
      if (entry.run->id.empty()) entry.run.reset();
    }
    for (const Json& file : json.value("files", Json::array())) {
      FileChange change;
      change.name = file.value("name", std::string());
      change.summary = file.value("summary", std::string());
      change.before = StateOf(file.value("before", Json()));
      change.afterKnown = file.contains("after");
      change.after = StateOf(file.value("after", Json()));
      entry.files.push_back(std::move(change));
    }
    return entry;
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

std::string KindText(const Entry& entry) {
  std::string numbers;
  for (const int n : entry.takesBack) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
  switch (entry.kind) {
    case EntryKind::Undo: return "undo of " + numbers;
    case EntryKind::Redo: return "redo of " + numbers;
    case EntryKind::Change: break;
  }
  return "change";
}

}  // namespace qvr::journal
