#include "examine/preview.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "data/file_error.h"
#include "data/os_file.h"
#include "data/paths.h"
#include "examine/diff.h"
#include "examine/display_text.h"
#include "examine/league_file.h"
#include "examine/show.h"

namespace qvr::examine {

namespace fs = std::filesystem;

namespace {

// Whether two names of copies are one file: where the system ignores case, RERATES.ROS and the
// roster of its base name, RERATES.ros, are the same copy.
bool SameCopy(const std::string& a, const std::string& b) {
#ifdef _WIN32
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
#else
  return a == b;
#endif
}

constexpr size_t kFirstLinesOfText = 5;
constexpr size_t kFirstLinesOfTable = 8;  // the heading, a team's title, the column titles and a few players
constexpr size_t kLineWidth = kTerminalWidth - 4;

bool IsRegularFile(const std::string& path) { return os::Examine(path).kind == os::Kind::Regular; }

bool IsFolder(const std::string& path) { return os::Examine(path).kind == os::Kind::Folder; }

void Check(const std::error_code& error, const std::string& path) {
  if (error) throw FileErrorFromErrorCode(error, path);
}

std::vector<std::string> FirstLines(std::string_view text, size_t count) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < count) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

std::string Head(const std::string& path, size_t limit) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(limit, bytes.size())));
}

}  // namespace

PreviewFolder::PreviewFolder(std::function<bool()> stopRequested)
    : stopRequested_(std::move(stopRequested)), path_(os::CreateTemporaryFolder("qvr-preview-")) {}

// Through the file seam, so that only a regular file is read and nothing is waited on, a
// chunk at a time, so that a stop is heeded at once.
void PreviewFolder::CopyFile(const std::string& original, const std::string& copy) const {
  uint64_t size = 0;
  os::File in = os::OpenForReading(original, size);
  if (size > kMostPreviewBytes)
    throw FileError("Too large to copy for a preview: " + std::to_string(size) +
                        " bytes, more than any league file holds (at most " + std::to_string(kMostPreviewBytes) + ")",
                    original);
  os::File out = os::CreateNewFile(copy);
  std::vector<char> chunk(1 << 16);
  uint64_t copied = 0;
  while (const size_t got = in.Read(chunk.data(), chunk.size(), original)) {
    if (stopRequested_ && stopRequested_()) throw PreviewStopped();
    copied += got;
    if (copied > kMostPreviewBytes) throw FileError("Too large to copy for a preview", original);
    out.WriteAll(std::string_view(chunk.data(), got), copy);
  }
  out.Close(copy);
  // A file nobody may write is copied as one, so that the command fails on it as it would.
  std::error_code error;
  fs::permissions(LibraryPath(copy), fs::status(LibraryPath(original), error).permissions(), error);
  Check(error, copy);
}

PreviewFolder::~PreviewFolder() {
  std::error_code ignored;
  // A command may leave a file it made without write permission (a season kept, say); the
  // folder still goes, and on Windows, where a read-only file cannot be removed, so do they.
  // The iterator is moved on with its error code: a destructor must not throw.
  for (fs::recursive_directory_iterator it(LibraryPath(path_), ignored), end; !ignored && it != end;
       it.increment(ignored)) {
    const fs::file_type type = it->symlink_status(ignored).type();
    if (type == fs::file_type::directory)
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    else if (type == fs::file_type::regular)
      fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
  }
  fs::remove_all(LibraryPath(path_), ignored);
}

const PreviewFolder::Folder& PreviewFolder::FolderFor(const std::string& folder) {
  std::error_code error;
  std::string canonical = PathText(fs::weakly_canonical(LibraryPath(folder), error));
  if (error) canonical = folder;
  for (const Folder& known : folders_)
    if (known.canonical == canonical) return known;
  Folder made{folder, canonical, JoinPath(path_, std::to_string(folders_.size() + 1))};
  // A folder that is not there is not made either, so the command fails as it would.
  if (IsFolder(folder)) {
    fs::create_directory(LibraryPath(made.copies), error);
    Check(error, made.copies);
  }
  folders_.push_back(std::move(made));
  return folders_.back();
}

std::string PreviewFolder::Stage(const std::string& file) {
  const Folder folder = FolderFor(FolderOfPath(file));
  const std::string staged = JoinPath(folder.copies, FileNameOfPath(file));
  for (const std::string& extension : {std::string(), std::string(".ros"), std::string(".tms"), std::string(".drs")}) {
    const std::string original = extension.empty() ? file : LeagueFileOf(file, extension);
    const std::string copy = JoinPath(folder.copies, FileNameOfPath(original));
    if (std::any_of(copies_.begin(), copies_.end(), [&](const Copy& c) { return SameCopy(c.copy, copy); })) continue;
    std::error_code error;
    const os::Kind kind = os::Examine(original).kind;
    // What is there and is no folder is copied, or refused as the command would refuse it.
    if (kind == os::Kind::Regular || kind == os::Kind::Other) {
      CopyFile(original, copy);
      copies_.push_back({original, copy, KindOfName(original)});
    } else if (extension.empty() && kind == os::Kind::Folder && IsFolder(folder.copies)) {
      // The command is to fail on a folder just as it would on the original.
      fs::create_directory(LibraryPath(copy), error);
      Check(error, copy);
    }
  }
  return staged;
}

void PreviewFolder::NoteKind(const std::string& copy, RecordKind kind) {
  for (Copy& c : copies_)
    if (SameCopy(c.copy, copy) && !c.kind) c.kind = kind;
}

std::string PreviewFolder::OriginalOf(const std::string& path) const {
  for (const Folder& folder : folders_) {
    const std::string prefix = JoinPath(folder.copies, "");
    if (path.compare(0, prefix.size(), prefix) == 0) return JoinPath(folder.original, path.substr(prefix.size()));
  }
  return path;
}

void PreviewFolder::ReportCopy(const Copy& copy, Output& out) const {
  const std::string title = "== " + DisplayPath(copy.original);
  if (!IsRegularFile(copy.copy)) {
    out.Line(title + ": the command would remove it");
    return;
  }
  if (!copy.kind) {
    const bool same = ReadFileBytes(copy.original) == ReadFileBytes(copy.copy);
    out.Line(title + (same ? ": unchanged" : ": changed"));
    return;
  }
  out.Line(title + " (" + LayoutOf(*copy.kind).noun + ")");
  const LeagueFile before = ReadLeagueFile(copy.original, *copy.kind);
  const LeagueFile after = ReadLeagueFile(copy.copy, *copy.kind);
  // What became of the bytes after the last whole record is told as diff tells it.
  std::optional<std::vector<TeamLabel>> teams;
  if (*copy.kind == RecordKind::Roster) teams = ReadTeamLabels(copy.original);
  WriteDiffText(before, after, Compare(before, after, stopRequested_), teams, out);
}

std::string PreviewFolder::OriginalText(std::string text) const {
  const auto continuesName = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  };
  for (const Folder& folder : folders_) {
    // A path inside the folder of copies, then the folder itself where it ends a word.
    const std::string inside = JoinPath(folder.copies, "");
    const std::string original = JoinPath(folder.original, "");
    for (size_t at = text.find(inside); at != std::string::npos; at = text.find(inside, at + original.size()))
      text.replace(at, inside.size(), original);
    for (size_t at = text.find(folder.copies); at != std::string::npos; at = text.find(folder.copies, at + 1)) {
      const size_t end = at + folder.copies.size();
      if (end < text.size() && continuesName(text[end])) continue;
      text.replace(at, folder.copies.size(), folder.original);
    }
  }
  return text;
}

std::vector<std::string> PreviewFolder::MadeIn(const Folder& folder) const {
  std::vector<std::string> made;
  if (!IsFolder(folder.copies)) return made;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(LibraryPath(folder.copies), error)) {
    const std::string path = JoinPath(folder.copies, PathText(entry.path().filename()));
    if (std::none_of(copies_.begin(), copies_.end(), [&](const Copy& c) { return SameCopy(c.copy, path); }))
      made.push_back(path);
  }
  Check(error, folder.copies);
  std::sort(made.begin(), made.end());
  return made;
}

std::vector<PreviewFolder::PreviewedFile> PreviewFolder::Files() const {
  std::vector<PreviewedFile> files;
  for (const Copy& copy : copies_) files.push_back({copy.original, copy.copy});
  for (const Folder& folder : folders_) {
    for (const std::string& path : MadeIn(folder)) files.push_back({OriginalOf(path), path, !IsRegularFile(path)});
  }
  return files;
}

void PreviewFolder::ReportOutputs(const Folder& folder, Output& out) const {
  std::error_code error;
  for (const std::string& path : MadeIn(folder)) {
    const std::string original = OriginalOf(path);
    if (!IsRegularFile(path)) {
      out.Line("== Would make the folder " + DisplayPath(original));
      continue;
    }
    const auto size = fs::file_size(LibraryPath(path), error);
    Check(error, path);
    out.Line(std::string("== Would ") + (fs::exists(LibraryPath(original), error) ? "replace " : "create ") +
             DisplayPath(original) + " (" + std::to_string(size) + (size == 1 ? " byte)" : " bytes)"));
    std::vector<std::string> lines;
    if (const auto kind = KindOfName(path)) {
      CapturedOutput table;
      LeagueFile file = ReadLeagueFile(path, *kind);
      file.path = original;  // the copy's name would mean nothing once the folder is gone
      WriteShowTable(file, std::nullopt, std::nullopt, table.output);
      lines = FirstLines(table.text, kFirstLinesOfTable);
    } else {
      for (const std::string& line : FirstLines(Head(path, 1 << 16), kFirstLinesOfText))
        lines.push_back(DisplayText(line));
    }
    for (const std::string& line : lines) out.Line(FitToWidth("  " + line, kLineWidth));
  }
}

void PreviewFolder::Report(Output& out) const {
  const StopCheck check(stopRequested_);
  for (const Copy& copy : copies_) {
    check.Now();
    ReportCopy(copy, out);
  }
  for (const Folder& folder : folders_) {
    check.Now();
    ReportOutputs(folder, out);
  }
  out.Line(kNothingWritten);
  out.Flush();
}

}  // namespace qvr::examine
