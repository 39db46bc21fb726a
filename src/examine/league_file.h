// A league file read whole for looking at: its bytes, the whole records they make and the team
// names that go with a roster. Opened for reading only, so a write-protected file can be shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "examine/fields.h"

namespace qvr::examine {

struct LeagueFile {
  std::string path;
  RecordKind kind;
  std::vector<uint8_t> bytes;

  size_t recordSize() const { return LayoutOf(kind).size; }
  size_t count() const { return bytes.size() / recordSize(); }
  // Bytes at the end that make no whole record: no operation reads them as a record, and
  // every rewrite keeps them as they are after the last record it writes.
  size_t trailing() const { return bytes.size() % recordSize(); }
  const uint8_t* tail() const { return bytes.data() + count() * recordSize(); }
  const uint8_t* record(size_t index) const { return bytes.data() + index * recordSize(); }
};

// Every byte of a file, read for looking at only; a failure throws FileError.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Reads the file; a failure throws FileError with the text of the failure.
LeagueFile ReadLeagueFile(const std::string& path, RecordKind kind);

// A team's name and abbreviation as the team file stores them.
struct TeamLabel {
  std::string name;    // the stored bytes, untrimmed
  std::string abbrev;
};

// The teams of the team file of the same base name as `path`; nothing when there is no such
// file. A team file that is there but cannot be read throws FileError.
std::optional<std::vector<TeamLabel>> ReadTeamLabels(const std::string& path);

// "Team 3 Hawks" when the team is known, "Team 3" otherwise (team numbers count from 1).
std::string TeamTitle(const std::optional<std::vector<TeamLabel>>& teams, size_t team);

}  // namespace qvr::examine
