// Test helpers for looking inside league files: qvr run in this process, records whose every
// byte differs from every other, and a folder's files with their bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "examine/fields.h"

namespace qvr::test {

// How a stored value reads: text, an unsigned or signed little-endian number, or a list of bytes.
enum class Reading { Text, Unsigned, Signed, Bytes };

struct FormatField {
  std::string name;  // a database's player fields as "Player.Age"
  size_t offset;
  size_t size;
  Reading reading;
};

// The fields of each record type as the league's record format describes them, written out
// independently of the record structs and of the tables under test.
std::vector<FormatField> FormatFields(examine::RecordKind kind);

struct QvrRun {
  int status;
  std::string out;
  std::string err;
  std::string LastErrorLine() const;
};

// The whole program on `args`, with no terminal.
QvrRun RunQvrHere(const std::vector<std::string>& args);

// A record of `size` bytes whose byte k holds 0x80 + k (modulo 256): each field holds values
// of its own, text fields hold characters beyond ASCII (controls among them), and signed
// fields come out negative.
std::vector<uint8_t> DistinctRecord(size_t size);

void WriteRecordBytes(const std::string& path, const std::vector<std::vector<uint8_t>>& records);

// Every file under a folder, by its path inside the folder, with its bytes.
std::map<std::string, std::vector<char>> Snapshot(const std::string& folder);

// Splits text into its lines, without their line ends.
std::vector<std::string> LinesOf(const std::string& text);

}  // namespace qvr::test
