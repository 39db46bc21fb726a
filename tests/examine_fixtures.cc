/*
 * Runs qvr inside the test process with string streams in place of its output, and builds and
 * reads back the files it works on. FormatFields derives the database layout from the roster
 * table, so a change to a roster entry reaches both. LinesOf splits the captured error text for
 * LastErrorLine, and the file helpers go through WriteBytes and ReadBytes. Nothing is kept from
 * one call to the next, as the only shared data is the constant roster table.
 */
#include "examine_fixtures.h"

#include <filesystem>
#include <sstream>

#include "cli/command_line.h"
#include "fixtures.h"

namespace qvr::test {

namespace {

// Each entry starts where the one before it ends: Salary at 46 takes 4 bytes, so Contract is at
// 50. The last, Hits, ends at 84 + 2 = 86, the length of a roster record.
const std::vector<FormatField> kRosterFields = {
    {"Name", 0, 22, Reading::Text},           {"Position", 22, 1, Reading::Unsigned},
    {"ShirtNo", 23, 1, Reading::Unsigned},    {"RookieFlag", 24, 2, Reading::Unsigned},
    {"Hand", 26, 1, Reading::Unsigned},       {"Height", 27, 1, Reading::Unsigned},
    {"Weight", 28, 1, Reading::Unsigned},     {"Age", 29, 1, Reading::Unsigned},
    {"Reserved30", 30, 1, Reading::Unsigned}, {"Condition", 31, 1, Reading::Unsigned},
    {"Intensity", 32, 1, Reading::Unsigned},  {"Speed", 33, 1, Reading::Unsigned},
    {"Strength", 34, 1, Reading::Unsigned},   {"Endurance", 35, 1, Reading::Unsigned},
    {"Durability", 36, 1, Reading::Unsigned}, {"Discipline", 37, 1, Reading::Unsigned},
    {"Skating", 38, 1, Reading::Unsigned},    {"Passing", 39, 1, Reading::Unsigned},
    {"PuckControl", 40, 1, Reading::Unsigned}, {"Defense", 41, 1, Reading::Unsigned},
    {"Scoring", 42, 1, Reading::Unsigned},    {"Experience", 43, 1, Reading::Unsigned},
    {"Leadership", 44, 1, Reading::Unsigned}, {"ExtraRating", 45, 1, Reading::Unsigned},
    {"Salary", 46, 4, Reading::Signed},       {"Contract", 50, 1, Reading::Unsigned},
    {"Suspension", 51, 1, Reading::Unsigned}, {"GamesPlayed", 52, 1, Reading::Unsigned},
    {"Goals", 53, 1, Reading::Unsigned},      {"Assists", 54, 1, Reading::Unsigned},
    {"PlusMinus", 55, 2, Reading::Signed},    {"Pim", 57, 2, Reading::Signed},
    {"Shots", 59, 2, Reading::Signed},        {"Ppg", 61, 1, Reading::Unsigned},
    {"Shg", 62, 1, Reading::Unsigned},        {"Gwg", 63, 1, Reading::Unsigned},
    {"Gtg", 64, 1, Reading::Unsigned},        {"GoalStreak", 65, 1, Reading::Unsigned},
    {"PointStreak", 66, 1, Reading::Unsigned}, {"Reserved67", 67, 2, Reading::Signed},
    {"Reserved69", 69, 2, Reading::Signed},   {"SecondGoals", 71, 1, Reading::Unsigned},
    {"SecondAssists", 72, 1, Reading::Unsigned}, {"AwardScore", 73, 2, Reading::Signed},
    {"Reserved75", 75, 1, Reading::Unsigned}, {"Nationality", 76, 3, Reading::Text},
    {"Reserved79", 79, 1, Reading::Unsigned}, {"Reserved80", 80, 1, Reading::Unsigned},
    {"SecondGamesPlayed", 81, 1, Reading::Unsigned}, {"SecondGoalsAgainst", 82, 2, Reading::Unsigned},
    {"Hits", 84, 2, Reading::Signed},
};

}  // namespace

std::vector<FormatField> FormatFields(examine::RecordKind kind) {
  switch (kind) {
    case examine::RecordKind::Roster: return kRosterFields;
    case examine::RecordKind::Database: {
      std::vector<FormatField> fields = {{"UsedFlag", 0, 2, Reading::Unsigned}};
      // The player follows the two flag bytes, so each offset moves up by 2: Age at 29 becomes
      // Player.Age at 31.
      for (const FormatField& f : kRosterFields) fields.push_back({"Player." + f.name, f.offset + 2, f.size, f.reading});
      return fields;
    }
    case examine::RecordKind::Team: break;
  }
  return {{"TeamName", 0, 10, Reading::Text}, {"TeamAbbrev", 61, 3, Reading::Text}, {"TeamResults", 130, 3, Reading::Bytes}};
}

std::string QvrRun::LastErrorLine() const {
  const auto lines = LinesOf(err);
  // With nothing on the error stream there is no last element to take, so the answer is an empty
  // string.
  return lines.empty() ? "" : lines.back();
}

QvrRun RunQvrHere(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::istringstream in;
  // The input stream is empty, so a read from it meets the end at once instead of waiting.
  cli::Console console{out, err, in, false, false};
  const int status = cli::RunQvr(args, console);
  return {status, out.str(), err.str()};
}

std::vector<uint8_t> DistinctRecord(size_t size) {
  std::vector<uint8_t> bytes(size);
  // The cast wraps: byte 127 is 0xFF and byte 128 is 0x00. Values repeat only in records longer
  // than 256 bytes.
  for (size_t k = 0; k < size; ++k) bytes[k] = static_cast<uint8_t>(0x80 + k);
  return bytes;
}

void WriteRecordBytes(const std::string& path, const std::vector<std::vector<uint8_t>>& records) {
  std::vector<char> bytes;
  for (const auto& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  WriteBytes(path, bytes);
}

std::map<std::string, std::vector<char>> Snapshot(const std::string& folder) {
  std::map<std::string, std::vector<char>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string inside = std::filesystem::relative(entry.path(), folder).string();
    // Anything but a regular file is entered as a single '/' and never opened, so a folder that
    // appears or vanishes changes the map too.
    files[inside] = entry.is_regular_file() ? ReadBytes(entry.path().string()) : std::vector<char>{'/'};
  }
  return files;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline adds no empty line, but blank lines between others are kept, and tests index
  // and count by them.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace qvr::test
