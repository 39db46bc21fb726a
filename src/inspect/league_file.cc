/*
 * Loads league files whole into memory and looks up the team names that belong to a roster.
 * ReadLeagueFile accepts any length, so code that needs complete records has to call
 * RequireWholeRecords itself. ReadTeamLabels reads the .tms file of the same name through the same
 * path, and TeamTitle turns its raw labels into headings.
 */
#include "inspect/league_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/file_error.h"
#include "data/paths.h"
#include "data/records.h"
#include "data/text.h"
#include "inspect/display_text.h"

namespace qvr::inspect {

namespace {

// Closes the descriptor on every way out, including the throws in ReadFileBytes. Copying is ruled
// out because two owners would close the same descriptor twice.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  ReadOnlyFile file(path);
  if (file.fd() < 0) throw FileErrorFromErrno(errno, path);
  struct stat st {};
  if (::fstat(file.fd(), &st) != 0) throw FileErrorFromErrno(errno, path);
  // Opening a directory for reading succeeds, so it is refused here with the error a person would
  // expect.
  if (S_ISDIR(st.st_mode)) throw FileErrorFromErrno(EISDIR, path);
  std::vector<uint8_t> bytes;
  // The size only saves reallocations. Pipes and devices have no useful size, so nothing is
  // reserved for them.
  if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<size_t>(st.st_size));
  // Read to the end rather than to the size seen, which may change under us.
  uint8_t chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.fd(), chunk, sizeof chunk);
    if (got < 0) {
      // A signal interrupted the read before any data came; trying again loses nothing.
      if (errno == EINTR) continue;
      throw FileErrorFromErrno(errno, path);
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

LeagueFile ReadLeagueFile(const std::string& path, RecordKind kind) { return {path, kind, ReadFileBytes(path)}; }

void RequireWholeRecords(const LeagueFile& file) {
  if (file.trailing() == 0) return;
  const RecordLayout& layout = LayoutOf(file.kind);
  throw FileError("Not whole records: " + std::to_string(file.bytes.size()) + " bytes make " +
                      std::to_string(file.count()) + " " + layout.noun + " records of " + std::to_string(layout.size) +
                      " bytes and " + std::to_string(file.trailing()) + " bytes more",
                  file.path);
}

std::optional<std::vector<TeamLabel>> ReadTeamLabels(const std::string& path) {
  const std::string teamPath = ReplaceExtension(path, ".tms");
  // A missing team file is normal and gives no labels, but one that exists and cannot be read
  // throws.
  if (!Exists(teamPath)) return std::nullopt;
  const LeagueFile file = ReadLeagueFile(teamPath, RecordKind::Team);
  std::vector<TeamLabel> teams;
  teams.reserve(file.count());
  for (size_t i = 0; i < file.count(); ++i) {
    TTmsTeam team;
    std::memcpy(&team, file.record(i), sizeof team);
    // Labels keep their padding; whoever shows them trims it.
    teams.push_back({RawText(team.TeamName, sizeof team.TeamName), RawText(team.TeamAbbrev, sizeof team.TeamAbbrev)});
  }
  return teams;
}

std::string TeamTitle(const std::optional<std::vector<TeamLabel>>& teams, size_t team) {
  std::string title = "Team " + std::to_string(team);
  // Without a usable name the title is just the number, as in "Team 3".
  if (teams && team >= 1 && team <= teams->size()) {
    const std::string name = TrimmedText((*teams)[team - 1].name);
    if (!name.empty()) title += " " + DisplayText(name);
  }
  return title;
}

}  // namespace qvr::inspect
