#include "journal/recorder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

#include "data/content_hash.h"
#include "data/interrupts.h"
#include "data/league_memory.h"
#include "data/os_file.h"
#include "data/output_file.h"
#include "data/paths.h"
#include "journal/summary.h"

namespace qvr::journal {

namespace {

constexpr const char* kReadMeName = "README.txt";
constexpr const char* kReadMe =
    "The journal of the league files in the folder above this one, kept by QVRStuff.\r\n"
    "\r\n"
    "Each numbered folder is one change: change.json says when it was made, by which command, and\r\n"
    "for each file its size and xxh128 hash before and after (xxhsum -H2 FILE gives the hash of a\r\n"
    "file). The other files in the folder are the files as they were before that change, under\r\n"
    "their own names. To take a change back by hand, copy them over the league's files; a file\r\n"
    "with \"before\": null did not exist before the change. \"qvr undo\" does the same, and checks\r\n"
    "first that the league's files are still what the change left.\r\n";

constexpr const char* kInterrupted = "Interrupted";
constexpr const char* kInterruptedKept = "Interrupted: what was changed so far is kept in the journal, to be taken back";

JournalError JournalFailure(const FileError& error, const std::string& folder) {
  return JournalError(error.text(), folder);
}

}  // namespace

std::string UtcText(std::time_t time) {
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &time);
#else
  gmtime_r(&time, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string UtcNow() { return UtcText(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())); }

ChangeRecorder::ChangeRecorder(std::optional<LeagueJournal> journal, EntryKind kind, std::string command,
                               std::vector<int> takesBack)
    : journal_(std::move(journal)) {
  entry_.kind = kind;
  entry_.command = std::move(command);
  entry_.takesBack = std::move(takesBack);
}

void ChangeRecorder::Begin() {
  if (!journal_ || !entry_.folder.empty()) return;
  entry_.time = UtcNow();
  const std::string changes = journal_->Folder();
  try {
    limits_ = journal_->ReadLimits();
    MakeMemoryFolder(journal_->leagueFolder(), kChangesFolder);
    // The league is locked: what a killed command left half-written in its last entry is nobody's.
    const int last = journal_->NextNumber() - 1;
    if (last > 0) os::RemoveStaleTemporaries(JoinPath(changes, EntryFolderName(last)));
    const std::string readMe = JoinPath(changes, kReadMeName);
    if (os::Examine(readMe).kind == os::Kind::Missing) {
      OutputFile file(readMe, OutputFile::Durability::Whole);
      file.Write(kReadMe);
      // The journal's own files are no part of the change.
      file.Commit(KeepNothing());
    }
    // Numbers are never given twice: a folder left by a command that was killed keeps its own.
    std::string folder;
    for (entry_.number = last + 1;; ++entry_.number) {
      folder = JoinPath(changes, EntryFolderName(entry_.number));
      if (os::Examine(folder).kind == os::Kind::Missing) break;
    }
    os::CreateFolders(folder);
    entry_.folder = folder;
  } catch (const FileError& error) {
    throw JournalFailure(error, changes);
  }
}

ChangeRecorder::~ChangeRecorder() {
  for (const Tracked& file : files_) {
    // Without a journal, and outside the league folder, the earlier files were kept for the
    // summary alone.
    if (!file.journaled && !file.kept.empty()) os::RemoveQuietly(file.kept);
  }
}

ChangeRecorder::Tracked* ChangeRecorder::Find(const std::string& target) {
  for (Tracked& file : files_) {
    if (file.target == target) return &file;
  }
  return nullptr;
}

ChangeRecorder::Tracked& ChangeRecorder::Track(const std::string& path, const std::string& target) {
  Tracked file{path, target, {}, {}, {}};
  file.journaled = journal_ && IsPlainName(journal_->NameOf(path));
  const os::Status status = os::Examine(target);
  if (status.kind == os::Kind::Regular) {
    file.before.present = true;
    file.before.size = status.size;
    if (file.journaled) {
      // Kept under its own name, apart from the record's.
      std::string kept = FileNameOfPath(path);
      for (int n = 2; kept == kRecordName || std::any_of(files_.begin(), files_.end(), [&](const Tracked& t) {
                        return t.before.kept == kept;
                      });
           ++n)
        kept = FileNameOfPath(path) + "." + std::to_string(n);
      file.before.kept = kept;
      file.kept = JoinPath(entry_.folder, kept);
    } else {
      file.kept = os::TemporaryNameBeside(target);
    }
  }
  // Until new contents take its name, the file is what it was.
  file.after = file.before;
  file.after.kept.clear();
  files_.push_back(std::move(file));
  return files_.back();
}

void ChangeRecorder::KeepAhead(size_t at, bool moving, bool durable) {
  const bool first = !recorded_;
  // A record not yet on the disk is written again, synced, for new contents that must last.
  const bool record = first || !files_[at].announced || (durable && !recordSynced_);
  const auto keep = [&] {
    const Tracked& file = files_[at];
    return file.before.present && !moving;
  };
  try {
    // A file that is removed is moved into the entry once the record names it; one that is
    // replaced is given its second name there first.
    if (keep()) os::KeepAs(files_[at].target, files_[at].kept, durable);
    if (record) {
      // The first record names every file the change expects to put in place, so that each
      // later one needs only its kept copy made; a kept copy the record names that is not there
      // says that its file was never replaced.
      if (first) {
        for (const std::string& path : expected_) {
          const std::string target = os::ReplacedFile(path);
          if (Find(target) == nullptr && IsPlainName(journal_->NameOf(path))) Track(path, target);
        }
      }
      Entry ahead = entry_;
      for (Tracked& tracked : files_) {
        if (!tracked.journaled) continue;
        tracked.announced = true;
        FileChange change{journal_->NameOf(tracked.path), {}, tracked.before, tracked.after, tracked.replaced > 0};
        ahead.files.push_back(std::move(change));
      }
      WriteRecord(ahead, durable);
    } else if (keep() && durable) {
      // Named already: the second name lasts once its folder is synced.
      os::SyncFolderQuietly(entry_.folder);
    }
  } catch (const FileError& error) {
    if (keep()) os::RemoveQuietly(files_[at].kept);
    if (!first) throw;  // the files put in place before stay, as after any failure
    // Nothing was put in place: the change has kept nothing in the journal.
    std::erase_if(files_, [](const Tracked& tracked) { return tracked.journaled; });
    os::RemoveFolderQuietly(entry_.folder);
    entry_.folder.clear();
    throw JournalFailure(error, journal_->Folder());
  }
  files_[at].keptYet = true;
}

size_t ChangeRecorder::Prepare(const std::string& path, const std::string& target) {
  for (size_t at = 0; at < files_.size(); ++at) {
    if (files_[at].target == target) return at;
  }
  Begin();
  Track(path, target);
  return files_.size() - 1;
}

std::string ChangeRecorder::BeforeReplacing(const std::string& path, const std::string& target, bool durable) {
  if (const Tracked* file = Find(target); file != nullptr && file->keptYet) return {};
  if (os::InterruptNoted()) throw Interrupted(recorded_ ? kInterruptedKept : kInterrupted, path);
  const size_t at = Prepare(path, target);
  if (!files_[at].journaled) {
    files_[at].keptYet = true;
    return files_[at].kept;
  }
  KeepAhead(at, false, durable);
  return {};  // kept already
}

RecordsWatch* ChangeRecorder::WatchRewrite(const std::string& path, size_t recordSize) {
  // A file put in place once already in this change is told from the files themselves: what a
  // later rewrite counted would be of no use, so none is counted.
  for (const Tracked& file : files_) {
    if (file.path == path && file.replaced > 0) return nullptr;
  }
  auto watch = std::make_unique<RewriteCount>(path, recordSize);
  RecordsWatch* const given = watch.get();
  // A rewrite of the path that never got put in place is of no more use.
  const auto same = std::find_if(watching_.begin(), watching_.end(), [&](const auto& w) { return w.first == path; });
  if (same != watching_.end()) same->second = std::move(watch);
  else watching_.emplace_back(path, std::move(watch));
  return given;
}

void ChangeRecorder::Replaced(const std::string& path, const std::string& target, uint64_t size,
                              const std::string& hash) noexcept {
  std::unique_ptr<RewriteCount> watch;
  const auto same = std::find_if(watching_.begin(), watching_.end(), [&](const auto& w) { return w.first == path; });
  if (same != watching_.end()) {
    watch = std::move(same->second);
    watching_.erase(same);
  }
  if (Tracked* file = Find(target)) {
    file->after = FileState{true, size, hash, {}};
    // What one rewrite counted stands for the file as it was before the change; a second one
    // started from the first one's file.
    file->counted = ++file->replaced == 1 ? std::move(watch) : nullptr;
  }
}

void ChangeRecorder::Remove(const std::string& path) {
  // One file, one step of a change.
  if (const Tracked* file = Find(path); file != nullptr && (file->keptYet || file->replaced > 0))
    throw FileErrorFromErrno(EINVAL, path);
  if (os::InterruptNoted()) throw Interrupted(recorded_ ? kInterruptedKept : kInterrupted, path);
  const size_t at = Prepare(path, path);
  // A removal is a rename that lasts: what keeps the file must last before it.
  if (files_[at].journaled) KeepAhead(at, true, true);
  // The file itself becomes the kept one: it goes from its name in one step.
  Tracked& removed = files_[at];
  removed.keptYet = true;
  if (removed.before.present) os::MoveAside(path, removed.kept);
  removed.replaced = 2;  // nothing counted of a rewrite stands for it
  removed.after = {};
}

void ChangeRecorder::WriteRecord(const Entry& entry, bool durable) {
  const std::string path = JoinPath(entry.folder, kRecordName);
  if (!recorded_) {
    // The first record goes straight into the new folder: cut short, it is no record, which
    // says the same as an entry that never named a file.
    os::File record = os::CreateNewFile(path);
    record.WriteAll(EntryText(entry), path);
    if (durable) record.Sync(path);
    record.Close(path);
    if (durable) {
      // The entry's folder with its names, and the folder's own name among the changes.
      os::SyncFolderQuietly(entry.folder);
      os::SyncFolderQuietly(FolderOfPath(entry.folder));
    }
  } else {
    OutputFile record(path, durable ? OutputFile::Durability::ThroughPowerCut : OutputFile::Durability::Whole);
    record.Write(EntryText(entry));
    record.Commit(KeepNothing());  // the journal's own, as the README is
    // Its folder's own name, where the first record was not synced.
    if (durable && !recordSynced_) os::SyncFolderQuietly(FolderOfPath(entry.folder));
  }
  recorded_ = true;
  recordSynced_ = durable;
}

std::vector<FileChange> ChangeRecorder::Finish(Ending ending) {
  entry_.files.clear();
  unkept_.clear();
  std::vector<std::string> unchanged;
  for (Tracked& file : files_) {
    // Never put in place, or nothing was there and nothing is: the file is as it was.
    if (file.replaced == 0 || (!file.before.present && !file.after.present)) {
      if (file.journaled && file.before.present) unchanged.push_back(file.kept);
      continue;
    }
    const std::string name = file.journaled ? journal_->NameOf(file.path) : FileNameOfPath(file.path);
    const Summary summary = Summarize(name, file.before, file.kept, file.after, file.path, file.counted.get());
    file.before.hash = summary.beforeHash;
    // The record says what the kept file holds, so that it is checked before it is put back.
    if (file.journaled && file.before.present && file.before.hash.empty()) {
      const std::optional<std::string> read = file.counted ? file.counted->BeforeHash(file.before.size) : std::nullopt;
      file.before.hash = read ? *read : HashOfFile(file.kept);
    }
    if (file.before.present == file.after.present && summary.same) {
      if (file.journaled) unchanged.push_back(file.kept);  // the same bytes again: nothing to keep
      continue;
    }
    (file.journaled ? entry_.files : unkept_).push_back({name, summary.text, file.before, file.after});
  }
  if (!journal_) {
    std::vector<FileChange> changed = std::move(unkept_);
    unkept_.clear();
    return changed;
  }
  // An undo or a redo says what it took back even where every file already was as it puts it.
  const bool saysOnItsOwn = entry_.kind != EntryKind::Change && ending == Ending::Whole && !entry_.takesBack.empty();
  if (entry_.files.empty() && saysOnItsOwn) Begin();
  if (entry_.folder.empty()) return {};
  for (const std::string& kept : unchanged) os::RemoveQuietly(kept);
  if (entry_.files.empty() && !saysOnItsOwn) {
    os::RemoveFolderQuietly(entry_.folder);
    return {};
  }
  entry_.complete = ending != Ending::Interrupted;
  entry_.interrupted = ending == Ending::Interrupted;
  entry_.failed = ending == Ending::Failed;
  // Whole, not synced: what the record says now is told again by the files it names.
  OutputFile record(JoinPath(entry_.folder, kRecordName), OutputFile::Durability::Whole);
  record.Write(EntryText(entry_));
  record.Commit(KeepNothing());
  recorded_ = true;
  droppedForBytes_ = journal_->Prune(limits_);
  return entry_.files;
}

}  // namespace qvr::journal
