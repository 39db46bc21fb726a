// Helpers for the roster and database operation tests: a team file of any size, a file's
// expected bytes from its records, and the text a failing operation ends with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fixtures.h"

namespace qvr::test {

// A team file of `count` teams named T1, T2, ...
void WriteTeams(const std::string& path, size_t count);

// `count` roster slots: players "P0", "P1", ... aged 20 + k % 15 with position k % 5, and
// every seventh slot empty (an empty slot still carries bytes, age 30 among them).
std::vector<TRosPlayer> Slots(size_t count);

// The bytes of a file holding `records` one after another.
template <class Record>
std::vector<char> FileOf(const std::vector<Record>& records) {
  std::vector<char> bytes;
  for (const Record& record : records) {
    const std::vector<char> one = Bytes(record);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

// The text of the file failure that `work` ends with, or "no failure".
std::string FailureText(const std::function<void()>& work);

// Makes a file read-only for everybody.
void MakeReadOnly(const std::string& path);

}  // namespace qvr::test
