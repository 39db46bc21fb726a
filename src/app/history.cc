/*
 * Turns a league folder's journal into history rows, text and JSON, and carries out or previews
 * undo and redo. HistoryOf builds the rows that the line, list, tip and details functions then
 * format, while WhatChanged compares the kept copies of one entry's files record by record.
 * UndoFlow plans once to ask the person and to name the files involved, then plans again inside
 * RunTakeBack before it puts anything back. PreviewUndo makes such a plan too but just describes
 * it. An undo or redo that stopped halfway is reversed before a new one is planned.
 */
#include "app/history.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <stdexcept>
#include <variant>

#include "data/content_hash.h"
#include "data/file_keeper.h"
#include "data/os_file.h"
#include "data/output_file.h"
#include "data/paths.h"
#include "data/text.h"
#include "data/whole_file.h"
#include "examine/alignment.h"
#include "examine/diff.h"
#include "examine/display_text.h"
#include "journal/journal.h"
#include "journal/recorder.h"
#include "journal/undo.h"

namespace qvr {

namespace {

using journal::Entry;
using journal::FileChange;
using journal::FileState;

// "2024-01-02T03:04:05Z" becomes "2024-01-02 03:04:05", the 19-character form that LocalTime
// accepts. A time of another shape, an empty one included, comes back unchanged.
std::string ShownTime(const std::string& time) {
  std::string shown = time;
  if (shown.size() == 20 && shown[10] == 'T' && shown.back() == 'Z') {
    shown[10] = ' ';
    shown.pop_back();
  }
  return shown;
}

// Gives "name: summary" for each file, joined by "; ", and an empty string for an entry without
// files.
std::string FilesText(const Entry& entry) {
  std::string text;
  for (const FileChange& file : entry.files) {
    // A file the record named before it was put in place, when the command stopped before it said more.
    const std::string summary = file.afterKnown || !file.summary.empty() ? file.summary : "being changed when it stopped";
    text += (text.empty() ? "" : "; ") + file.name + ": " + summary;
  }
  return text;
}

// Where the bytes of `state` of a file of `entries[at]` are to be found: the league file itself
// while it is still in that state, or a later entry's copy of it. Empty when none is.
std::string FindBytes(const journal::LeagueJournal& journal, const std::vector<Entry>& entries, size_t at,
                      const FileChange& file, const FileState& state) {
  const std::string live = journal.PathOf(file.name);
  if (journal::IsInState(live, state)) return live;
  // An entry keeps its files as they were before it, so the bytes that entry `at` left can only be
  // in an entry after it.
  for (size_t later = at + 1; later < entries.size(); ++later) {
    for (const FileChange& other : entries[later].files) {
      // The size is compared first, so a kept copy of another size is never read just to be
      // hashed.
      if (other.name != file.name || !other.before.present || other.before.size != state.size) continue;
      // A league file's earlier hash is not taken when it is kept: it is taken here, once asked for.
      const std::string kept = JoinPath(entries[later].folder, other.before.kept);
      if ((other.before.hash.empty() ? HashOfFile(kept) : other.before.hash) == state.hash) return kept;
    }
  }
  return {};
}

// Two versions of a league file paired record by record, with the teams of the league's roster
// (`live`) where they are a roster's; an empty path stands for no file.
struct Compared {
  examine::LeagueFile oldFile;
  examine::LeagueFile newFile;
  examine::Comparison comparison;
  std::optional<std::vector<examine::TeamLabel>> teams;
};

Compared CompareVersions(const std::string& live, examine::RecordKind kind, const std::string& oldPath,
                         const std::string& newPath) {
  const auto read = [&](const std::string& path) {
    // An empty path becomes a file without records, so a created file compares as all added and a
    // removed one as all removed.
    return path.empty() ? examine::LeagueFile{path, kind, {}} : examine::ReadLeagueFile(path, kind);
  };
  Compared compared{read(oldPath), read(newPath), {}, std::nullopt};
  compared.comparison = examine::Compare(compared.oldFile, compared.newFile);
  // Team names come from the roster in the league now, not from either version, so `live` must be
  // passed even when both paths are kept copies.
  if (kind == examine::RecordKind::Roster) compared.teams = examine::ReadTeamLabels(live);
  return compared;
}

void AppendRecords(std::string& text, const std::string& live, examine::RecordKind kind, const std::string& oldPath,
                   const std::string& newPath) {
  const Compared c = CompareVersions(live, kind, oldPath, newPath);
  examine::CapturedOutput out;
  examine::WriteDiffText(c.oldFile, c.newFile, c.comparison, c.teams, out.output);
  // Flushed before out.text is read, so that no text still held by the writer is lost.
  out.output.Flush();
  text += out.text;
}

// One line of a record that differs: its place, what became of it, and the fields that changed
// with their values before and after.
std::string RecordLine(examine::RecordKind kind, const examine::RecordDifference& d, const examine::LeagueFile& oldFile,
                       const examine::LeagueFile& newFile, const std::optional<std::vector<examine::TeamLabel>>& teams) {
  using examine::Change;
  using examine::kNoRecord;
  // An added record has no place in the old file and a removed one none in the new, so either
  // pointer may be null from here on.
  const uint8_t* oldRecord = d.oldIndex != kNoRecord ? oldFile.record(d.oldIndex) : nullptr;
  const uint8_t* newRecord = d.newIndex != kNoRecord ? newFile.record(d.newIndex) : nullptr;
  // The new place is the one shown; the old one serves when the record is gone.
  const size_t index = d.newIndex != kNoRecord ? d.newIndex : d.oldIndex;
  std::string line;
  if (kind == examine::RecordKind::Roster) {
    constexpr size_t kSlots = 50;
    // Fifty slots to a team, both counted from 1 when shown: index 73 gives team 73 / 50 + 1 = 2
    // and slot 73 % 50 + 1 = 24.
    line = examine::TeamTitle(teams, index / kSlots + 1) + ", slot " + std::to_string(index % kSlots + 1) + ": ";
  } else {
    line = (kind == examine::RecordKind::Team ? "team " : "record ") + std::to_string(index + 1) + ": ";
  }
  const examine::RecordLayout& layout = examine::LayoutOf(kind);
  // A removed record can only be named from its old bytes; otherwise the name after the change is
  // used.
  const uint8_t* named = d.change == Change::Removed ? oldRecord : newRecord;
  // A player's name, or a team's: the first field of that key in the record's table.
  std::string name;
  for (const examine::Field& field : layout.fields) {
    if ((field.key != "Name" && field.key != "TeamName") || named == nullptr) continue;
    name = TrimmedText(examine::BytesOf(field, named));
    break;
  }
  if (d.change == Change::Added) line += "added ";
  if (d.change == Change::Removed) line += "removed ";
  if (d.moved) line += "moved ";
  if (name.empty()) {
    line += kind == examine::RecordKind::Roster ? "(empty slot)" : kind == examine::RecordKind::Team ? "(no name)" : "(empty record)";
  } else {
    line += examine::DisplayText(name);
  }
  // Field values are listed only when there is a record on both sides to read them from.
  if (d.change != Change::Changed || oldRecord == nullptr || newRecord == nullptr) return line;
  std::string fields;
  for (const size_t f : d.fields) {
    const examine::Field& field = layout.fields[f];
    const auto value = [&](const uint8_t* record) {
      if (field.type == examine::FieldType::Text)
        return "\"" + examine::DisplayText(TrimmedText(examine::BytesOf(field, record))) + "\"";
      return std::to_string(examine::NumberOf(field, record));
    };
    // Builds up text such as "Speed 70 -> 72, Passing 60 -> 61", which ends up in brackets after
    // the name.
    fields += (fields.empty() ? "" : ", ") + field.key + " " + value(oldRecord) + " -> " + value(newRecord);
  }
  // Differences outside the layout's fields have no name or value to show, so they are only
  // mentioned.
  if (!d.bytes.empty()) fields += std::string(fields.empty() ? "" : ", ") + "other bytes";
  return line + (fields.empty() ? "" : " (" + fields + ")");
}

void AppendRecordLines(std::string& text, const std::string& live, examine::RecordKind kind,
                       const std::string& oldPath, const std::string& newPath) {
  const Compared c = CompareVersions(live, kind, oldPath, newPath);
  for (const examine::RecordDifference& d : c.comparison.differences)
    text += RecordLine(kind, d, c.oldFile, c.newFile, c.teams) + "\n";
  if (!c.comparison.tailSame) text += "The bytes after the last whole record changed.\n";
  text += examine::SummaryLine(c.comparison) + "\n";
}

// What the person is told once it is done.
std::string Done(const UndoRequest& request, const journal::TakeBack& plan) {
  return "Took back " + plan.what + (request.redo ? ": the changes it took back are made again." : ".");
}

// Used in a question, in a refusal and in the preview. It carries no closing stop, because each of
// them adds its own ending.
std::string ChangedSinceText(const journal::Restore& file, const std::string& what) {
  return file.name + " is no longer what " + what + " left: it was changed since, by the simulator or by hand";
}

// Plan descriptions are worded for the middle of a sentence; this lets one open a message. Only a
// first letter from a to z is touched.
std::string Capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// A kept file's bytes put back, whole, through the keeper of the change being made; refused
// when they are not the bytes the record says were kept.
void PutBack(const journal::Restore& file, FileKeeper& keeper) {
  uint64_t size = 0;
  os::File source = os::OpenForReading(file.kept, size);
  OutputFile output(file.path, OutputFile::Durability::ThroughPowerCut);
  ContentHash hash;
  // The file is copied and hashed in pieces of at most 1 MiB, so its size does not decide how much
  // memory is needed.
  std::vector<char> buffer(1 << 20);
  uint64_t read = 0;
  for (;;) {
    const size_t got = source.Read(buffer.data(), buffer.size(), file.kept);
    if (got == 0) break;
    read += got;
    hash.Add(std::string_view(buffer.data(), got));
    output.Write(std::string_view(buffer.data(), got));
  }
  // Checked after the copy but before Commit, so a kept file that does not match throws without
  // being committed over the league file. A copy recorded without a hash is judged by its size
  // alone.
  if (read != file.back.size || (!file.back.hash.empty() && hash.Hex() != file.back.hash))
    throw FileError(file.kept + " is not the file the journal kept as " + file.name + ": it is not put back", file.kept);
  output.Commit(keeper);
}

}  // namespace

std::vector<HistoryRow> HistoryOf(const std::string& leagueFolder) {
  const journal::LeagueJournal journal(leagueFolder);
  const std::vector<Entry> entries = journal.Entries();
  const std::vector<bool> taken = journal::TakenBack(entries);
  std::vector<HistoryRow> rows;
  // Stays 0 when nothing can be undone, so entry numbers have to start above 0 for no row to be
  // marked then.
  int undoable = 0;
  // Walks from the newest entry back, and the first one that is not taken back and can be undone
  // wins. Testing before decrementing keeps the unsigned index from wrapping, and an empty journal
  // skips the loop.
  for (size_t i = entries.size(); i-- > 0;) {
    if (!taken[i] && journal::Undoable(entries[i])) {
      undoable = entries[i].number;
      break;
    }
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    HistoryRow row{entry.number, ShownTime(entry.time), entry.command, FilesText(entry), {}, entry.number == undoable};
    row.change = entry.kind == journal::EntryKind::Change;
    if (entry.run) {
      // HistoryLines and HistoryListRows cut this text apart again at ", line ", so the wording
      // must change in all three places together.
      row.run = entry.run->command + ", line " + std::to_string(entry.run->line);
      row.runId = entry.run->id;
    }
    if (entry.kind != journal::EntryKind::Change) row.command = journal::KindText(entry) + (row.command.empty() ? "" : ": " + row.command);
    // The order of these cases decides which single state is shown: a refused record hides
    // everything else, and a change taken back is reported as that even if it was also interrupted
    // or failed.
    if (!entry.refused.empty()) {
      row.state = "record refused: " + entry.refused;
    } else if (entry.reversed) {
      row.state = "interrupted, its files put back";
    } else if (taken[i]) {
      for (size_t j = i + 1; j < entries.size(); ++j) {
        for (const int n : entries[j].takesBack) {
          // Only a taking back that still stands and ended whole counts. If entry 5 took back 4
          // and was itself taken back, 5 is not named. With several matches the last one is shown,
          // as the loop runs on.
          if (n == entry.number && !taken[j] && journal::TookBackWhole(entries[j]))
            row.state = (entry.complete ? "" : "interrupted, ") + std::string("taken back by ") +
                        std::to_string(entries[j].number);
        }
      }
    } else if (!entry.complete) {
      row.state = "interrupted";
    } else if (entry.failed) {
      row.state = "ended on a failure";
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Reads like "7  2024-01-02 03:04:05  command  files  [state]". A missing time or command becomes
// "-", while files and state are left out when empty.
std::string HistoryLine(const HistoryRow& row) {
  std::string line = std::to_string(row.number) + "  " + (row.time.empty() ? "-" : row.time) + "  " +
                     (row.command.empty() ? "-" : row.command);
  if (!row.files.empty()) line += "  " + row.files;
  if (!row.state.empty()) line += "  [" + row.state + "]";
  return line;
}

std::vector<std::string> HistoryLines(const std::vector<HistoryRow>& rows) {
  std::vector<std::string> lines;
  std::string run;
  for (const HistoryRow& row : rows) {
    // A heading goes before the first row of each unbroken stretch of one run. A row outside any
    // run clears `run`, so the same run coming back after it gets a heading again.
    if (!row.runId.empty() && row.runId != run) {
      // Searched from the end, so a script name that itself contains ", line " is kept whole.
      const std::string script = row.run.substr(0, row.run.rfind(", line "));
      lines.push_back("run of " + script + ": its changes are taken back as one (--only N takes back one alone)");
    }
    run = row.runId;
    lines.push_back((row.runId.empty() ? "" : "  ") + HistoryLine(row) +
                    (row.runId.empty() ? "" : "  (" + row.run.substr(row.run.rfind("line ")) + ")"));
  }
  return lines;
}

namespace {

// Days from 1970-01-01 to the date, in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last, where it shifts no other month.
  year -= month <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 first to round down to
  // the right 400-year era.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // March counts as month 0 and February as 11; (153 * m + 2) / 5 is the number of days before
  // month m. April, m = 1, gives 155 / 5 = 31.
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For 1970-01-01
  // the year is 1969, era 4, day of era 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

}  // namespace

// Expects UTC as ShownTime writes it. Whatever cannot be read or converted is returned as it came,
// so a row always has something to show.
std::string LocalTime(const std::string& utcTime) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char end = 0;
  // Exactly six conversions must succeed: a seventh means that %c found a character left over
  // after the seconds.
  if (utcTime.size() != 19 || std::sscanf(utcTime.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour,
                                          &minute, &second, &end) != 6)
    return utcTime;
  // Second 60 is let through for a leap second.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return utcTime;
  // Worked out by hand because mktime would take the fields as local time, while these are UTC.
  const auto seconds = static_cast<std::time_t>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
      minute * 60 + second);
  std::tm local{};
#ifdef _WIN32
  // The Windows function takes its arguments in the opposite order and returns 0 on success; the
  // POSIX one returns null on failure.
  if (localtime_s(&local, &seconds) != 0) return utcTime;
#else
  if (localtime_r(&seconds, &local) == nullptr) return utcTime;
#endif
  char shown[32];
  if (std::strftime(shown, sizeof shown, "%Y-%m-%d %H:%M:%S", &local) == 0) return utcTime;
  return shown;
}

namespace {

// `text` with every path of a file in `folder` written as the file's name alone.
std::string WithinFolder(std::string text, const std::string& folder) {
  // With an empty folder the prefix would be a lone separator, and absolute paths would lose their
  // first character.
  if (folder.empty()) return text;
  for (const char separator : {'/', '\\'}) {
    const std::string prefix = folder + separator;
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
      // Only where the path starts: after a blank, or at the start of the text.
      if (at == 0 || text[at - 1] == ' ') {
        // `at` stays where it is, since the text after the prefix has moved up to it. With folder
        // "/lg", "fix /lg/a" becomes "fix a", but "/old/lg/a" is kept because "/lg/" does not
        // start a path there.
        text.erase(at, prefix.size());
      } else {
        at += prefix.size();
      }
    }
  }
  return text;
}

}  // namespace

// Makes the rows of a list view: times in local time, paths in the league folder shortened, and a
// heading row before each run. A heading has number 0 and no command, which HistoryRowTip and
// HistoryRowDetails rely on.
std::vector<HistoryListRow> HistoryListRows(const std::vector<HistoryRow>& rows, const std::string& leagueFolder) {
  std::vector<HistoryListRow> listed;
  std::string run;
  for (const HistoryRow& row : rows) {
    const std::string script = row.runId.empty() ? std::string() : row.run.substr(0, row.run.rfind(", line "));
    if (!row.runId.empty() && row.runId != run)
      listed.push_back({0, false, {}, script + ": its changes are taken back as one", {}, {}});
    run = row.runId;
    // The shortened command goes into `change`, while the full one is kept in `command` for the
    // tip.
    HistoryListRow line{row.number, !row.runId.empty(), LocalTime(row.time),
                        row.command.empty() ? "-" : WithinFolder(row.command, leagueFolder), row.state, row.files,
                        row.command};
    if (line.inRun) {
      const size_t at = row.run.rfind(", line ");
      line.change += " (" + (at == std::string::npos ? row.run : row.run.substr(at + 2) + " of " + script) + ")";
    }
    listed.push_back(std::move(line));
  }
  return listed;
}

std::string HistoryRowTip(const HistoryListRow& row) {
  // Headings have no command, so their own text is the tip.
  if (row.command.empty()) return row.change;
  return row.files.empty() ? row.command : row.command + "\n" + row.files;
}

std::string HistoryRowDetails(const HistoryListRow& row) {
  // Number 0 marks a heading, which is not a change and gets no "Change N: " in front.
  std::string text = (row.number == 0 ? "" : "Change " + std::to_string(row.number) + ": ") + row.change;
  if (!row.state.empty()) text += " (" + row.state + ")";
  if (!row.files.empty()) text += " -- " + row.files;
  return text;
}

std::string HistoryJson(const std::string& leagueFolder) {
  const journal::LeagueJournal journal(leagueFolder);
  const std::vector<Entry> entries = journal.Entries();
  const std::vector<bool> taken = journal::TakenBack(entries);
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (size_t i = 0; i < entries.size(); ++i) {
    // Going through the journal's own entry text gives the output that text's fields in their
    // order, with the two members below added at the end.
    auto json = nlohmann::ordered_json::parse(journal::EntryText(entries[i]));
    json["takenBack"] = static_cast<bool>(taken[i]);
    json["folder"] = entries[i].folder;
    all.push_back(std::move(json));
  }
  // Bytes that are not valid UTF-8, as a folder name may hold, are written as the replacement
  // character; the default handler would throw instead.
  return all.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string WhatChanged(const std::string& leagueFolder, int number, bool playerLines) {
  const journal::LeagueJournal journal(leagueFolder);
  const std::vector<Entry> entries = journal.Entries();
  size_t at = 0;
  while (at < entries.size() && entries[at].number != number) ++at;
  // An unknown number is an exception rather than an empty text, so callers must be ready for
  // std::out_of_range.
  if (at == entries.size()) throw std::out_of_range("no change " + std::to_string(number));
  const Entry& entry = entries[at];
  std::string text = "Change " + std::to_string(entry.number) + ", " +
                     (playerLines ? LocalTime(ShownTime(entry.time)) : ShownTime(entry.time) + " UTC") + ": " +
                     (entry.kind == journal::EntryKind::Change ? "" : journal::KindText(entry) + ": ") + entry.command +
                     "\n";
  if (!entry.complete && !entry.reversed)
    text += "It was interrupted: its record names the files it was putting in place when it stopped.\n";
  if (entry.reversed) text += "It was interrupted, and its files were put back as they were before it.\n";
  for (const FileChange& file : entry.files) {
    text += "\n" + file.name + ": " + file.summary + "\n";
    const auto kind = KindOfName(file.name);
    // A file whose name stands for no known kind of record gets its summary line only.
    if (!kind) continue;
    const std::string before = file.before.present ? JoinPath(entry.folder, file.before.kept) : std::string();
    // The entry keeps only the earlier bytes, in its own folder; the later ones have to be
    // searched for. An empty path here can mean that the change removed the file or that no copy
    // was found, which the next test tells apart.
    const std::string after = file.after.present ? FindBytes(journal, entries, at, file, file.after) : std::string();
    if (file.after.present && after.empty()) {
      text += "The file as this change left it is no longer kept, so its records cannot be shown.\n";
      continue;
    }
    if (playerLines) {
      AppendRecordLines(text, journal.PathOf(file.name), *kind, before, after);
    } else {
      AppendRecords(text, journal.PathOf(file.name), *kind, before, after);
    }
  }
  return text;
}

namespace {

// `redo` outranks `only`, and `only` outranks `to`; a request that sets several follows the first
// of these. The string alternative is the reason why nothing can be taken back.
std::variant<journal::TakeBack, std::string> PlanOf(const journal::LeagueJournal& journal, const UndoRequest& request) {
  if (request.redo) return journal::PlanRedo(journal);
  if (request.only) return journal::PlanUndoOf(journal, *request.only);
  return journal::PlanUndo(journal, request.to);
}

// What the request would take back; nothing, and the error box saying why, when nothing can be.
std::optional<journal::TakeBack> Planned(Dialogs& dialogs, const UndoRequest& request) {
  const journal::LeagueJournal journal(request.folder);
  auto planned = PlanOf(journal, request);
  if (const auto* why = std::get_if<std::string>(&planned)) {
    dialogs.ErrorBox(ErrorBoxText(*why), {});
    return std::nullopt;
  }
  return std::get<journal::TakeBack>(std::move(planned));
}

// Puts back what `plan` takes back, through `keeper`.
void PutBackFiles(const journal::TakeBack& plan, FileKeeper& keeper) {
  for (const journal::Restore& file : plan.files) {
    if (file.back.present) {
      // A file that was there before is written back. One the change created is removed, through
      // the same keeper, and one already gone needs nothing.
      PutBack(file, keeper);
    } else if (os::Examine(file.path).kind != os::Kind::Missing) {
      keeper.Remove(file.path);
    }
  }
}

// What the league's journal holds of the request now, under the league's lock: an undo or a
// redo that did not end whole is put back first, saying so; then what the request takes back,
// or why nothing is left to.
std::variant<journal::TakeBack, std::string> PlanUnderLock(Dialogs& dialogs, const UndoRequest& request,
                                                           bool& reversed) {
  const journal::LeagueJournal journal(request.folder);
  if (const auto reversal = journal::PlanReversal(journal)) {
    // The files as they were before it are kept in its entry; what it left half-done is nobody's.
    PutBackFiles(*reversal, KeepNothing());
    // Marked only after the files are back: if putting them back throws, the entry stays unmarked.
    journal::MarkReversed(journal, reversal->numbers.front());
    dialogs.Message(Capitalized(reversal->what) + " had not ended whole: its files are put back as they were before it.");
    reversed = true;
  }
  // Planned after the reversal, so that the plan starts from the league as it was put back.
  return PlanOf(journal, request);
}

// What an undo or a redo is named by in the journal: the command of the one entry it takes
// back, or the entries it takes back.
std::string TakenBackName(const journal::LeagueJournal& journal, const journal::TakeBack& plan) {
  // A plan of several entries has no single command to be named by, so its description is used, as
  // it is when the one entry's command is empty.
  if (plan.numbers.size() == 1) {
    for (const Entry& entry : journal.Entries()) {
      if (entry.number == plan.numbers.front() && !entry.command.empty()) return entry.command;
    }
  }
  return plan.what;
}

Outcome TakeBackChanges(Session& session, Dialogs& dialogs, const UndoRequest& request) {
  const journal::LeagueJournal journal(request.folder);
  // What the person is asked about, and the files to lock, from the journal before the lock;
  // the undo itself is planned again under the lock, where nobody else changes the journal.
  const auto reversal = journal::PlanReversal(journal);
  std::optional<journal::TakeBack> asked;
  {
    auto planned = PlanOf(journal, request);
    if (auto* plan = std::get_if<journal::TakeBack>(&planned)) {
      // Moved out of the variant so that it outlives this block: the questions, the file lists and
      // the check under the lock all use it.
      asked = std::move(*plan);
    } else if (!reversal) {
      // With a half-done undo or redo still to reverse, the flow goes on even though nothing else
      // can be taken back.
      dialogs.ErrorBox(ErrorBoxText(std::get<std::string>(planned)), {});
      return Outcome::Failed;
    }
  }
  const std::string verb = "Take back ";
  bool force = request.force;
  if (request.ask && asked) {
    const std::string text = verb + asked->what + (request.redo ? ", making its changes again?" : "?");
    // Declining is a normal end, not a failure, and nothing has been touched by then.
    if (dialogs.Ask(Question{request.redo ? "Redo" : "Undo", text, false, true}) != Answer::Yes) return Outcome::Done;
    for (const journal::Restore& file : asked->files) {
      // Only a file whose expected state is known and no longer matches needs the second question.
      if (force || !file.nowKnown || journal::IsInState(file.path, file.now)) continue;
      const std::string question = ChangedSinceText(file, asked->what) + ". " + verb + asked->what + " all the same?";
      if (dialogs.Ask(Question{request.redo ? "Redo" : "Undo", question, false, true}) != Answer::Yes)
        return Outcome::Done;
      // One yes covers the remaining files too, and also turns off the check under the lock, which
      // reads this same variable.
      force = true;
    }
  }
  FilePlan files{.kept = request.redo ? FilePlan::Kept::AsRedo : FilePlan::Kept::AsUndo, .league = request.folder};
  // Both plans' files are declared beforehand, because the work below may first reverse an
  // unfinished undo and then take back the change asked about.
  for (const journal::TakeBack* plan : std::initializer_list<const journal::TakeBack*>{reversal ? &*reversal : nullptr, asked ? &*asked : nullptr}) {
    if (plan == nullptr) continue;
    for (const journal::Restore& file : plan->files) {
      // A file known to be absent now will be created; one that is present, or whose present state
      // is unknown, counts as rewritten.
      auto& list = file.now.present || !file.nowKnown ? files.rewrites : files.creates;
      // The two plans may share a file, which must be listed once.
      if (std::find(list.begin(), list.end(), file.path) == list.end()) list.push_back(file.path);
      if (file.back.present) files.reads.push_back(file.kept);
    }
  }
  if (asked) {
    files.takesBack = asked->numbers;
    files.named = TakenBackName(journal, *asked);
  }
  // Said once the taking back is recorded whole.
  std::optional<std::string> done;
  const Outcome outcome = RunTakeBack(session, dialogs, files, [&](FileKeeper& keeper, journal::ChangeRecorder* record) {
    bool reversed = false;
    auto planned = PlanUnderLock(dialogs, request, reversed);
    if (const auto* why = std::get_if<std::string>(&planned)) {
      // Putting back an undo that had not ended whole may have been all there was to do.
      if (reversed) return;
      // An unfinished undo that was just reversed counts as success; without one, having nothing
      // to take back is an error.
      throw FileError(*why, {});
    }
    const journal::TakeBack& plan = std::get<journal::TakeBack>(planned);
    // The person was asked about one change; another one is not taken back in its place.
    if (request.ask && (!asked || plan.numbers != asked->numbers))
      throw FileError("The journal changed while you were asked: " + plan.what +
                          " is the one to take back now. Nothing was taken back",
                      {});
    for (const journal::Restore& file : plan.files) {
      // Checked again here because a file may have changed between the question and the lock. All
      // files are checked before the first is put back, so a refusal leaves none of this plan's
      // files half restored.
      if (!force && file.nowKnown && !journal::IsInState(file.path, file.now))
        throw FileError(ChangedSinceText(file, plan.what) + (request.forceHint.empty() ? "" : ". " + request.forceHint),
                        file.path);
    }
    // The record learns which entries are taken back before any file is touched. There may be no
    // record, hence the test.
    if (record != nullptr) record->TakesBack(plan.numbers);
    PutBackFiles(plan, keeper);
    if (request.say) done = Done(request, plan);
  });
  // The closing message waits for the outcome, so work that fails after its files were put back is
  // not reported as done.
  if (outcome == Outcome::Done && done) dialogs.Message(*done);
  return outcome;
}

}  // namespace

// Turns a FileError into an error box and Failed; exceptions of other types pass through to the
// caller.
Outcome UndoFlow(Session& session, Dialogs& dialogs, const UndoRequest& request) {
  // What is read before the league is locked (the journal, the files to compare) may fail too.
  try {
    return TakeBackChanges(session, dialogs, request);
  } catch (const FileError& error) {
    dialogs.ErrorBox(ErrorBoxText(error.text()), error.path());
  }
  return Outcome::Failed;
}

// Shows the plan through messages and puts no file back. Failed means that there was no plan or
// that a file could not be read.
Outcome PreviewUndo(Session&, Dialogs& dialogs, const UndoRequest& request) {
  const auto planned = Planned(dialogs, request);
  if (!planned) return Outcome::Failed;
  const journal::TakeBack& plan = *planned;
  try {
    dialogs.Message(std::string("Preview: ") + (request.redo ? "redo" : "undo") + " would take back " + plan.what +
                    (request.redo ? ", making its changes again." : "."));
    for (const journal::Restore& file : plan.files) {
      std::string text;
      if (!request.force && !journal::IsInState(file.path, file.now))
        text += ChangedSinceText(file, plan.what) + "; undo refuses it" +
                (request.forceHint.empty() ? "" : " (" + request.forceHint + ")") + ".\n";
      const bool there = os::Examine(file.path).kind != os::Kind::Missing;
      if (!file.back.present) {
        text += file.name + ": would be removed, as it was not there before.\n";
      } else if (const auto kind = KindOfName(file.name)) {
        text += file.name + ": would be put back as it was; what would change in it:\n";
        // The present file stands as the old version and the kept copy as the new one, so the
        // differences read in the direction of the undo. If the file is missing now, its records
        // all show as added.
        AppendRecords(text, file.path, *kind, there ? file.path : std::string(), file.kept);
      } else {
        text += file.name + ": would be put back as it was (" + std::to_string(file.back.size) + " bytes).\n";
      }
      std::string line;
      // One message per line. A line is sent when its newline is met, so each piece of text added
      // above has to end in one or its last line would not be shown.
      for (const char c : text) {
        if (c != '\n') {
          line += c;
          continue;
        }
        dialogs.Message(line);
        line.clear();
      }
    }
  } catch (const FileError& error) {
    dialogs.ErrorBox(ErrorBoxText(error.text()), error.path());
    return Outcome::Failed;
  }
  return Outcome::Done;
}

}  // namespace qvr
