/*
 * Builds the team and roster inputs of the operation tests, and turns file failures into text they
 * can compare.
 */
#include "operation_fixtures.h"

#include <sys/stat.h>

#include "data/file_error.h"

namespace qvr::test {

void WriteTeams(const std::string& path, size_t count) {
  std::vector<TTmsTeam> teams;
  // The second argument wraps at 100, so team 100 gets T0 and team 101 gets T1 again.
  for (size_t i = 1; i <= count; ++i) teams.push_back(Team("T" + std::to_string(i), "T" + std::to_string(i % 100)));
  WriteRecords(path, teams);
}

std::vector<TRosPlayer> Slots(size_t count) {
  std::vector<TRosPlayer> slots;
  for (size_t k = 0; k < count; ++k) {
    slots.push_back(k % 7 == 3 ? EmptySlot() : Player("P" + std::to_string(k), static_cast<uint8_t>(k % 5), static_cast<uint8_t>(20 + k % 15)));
  }
  return slots;
}

std::string FailureText(const std::function<void()>& work) {
  // Only a FileError becomes text; another exception passes through.
  try {
    work();
  } catch (const FileError& error) {
    return error.text();
  }
  return "no failure";
}

void MakeReadOnly(const std::string& path) {
  if (::chmod(path.c_str(), 0444) != 0) throw std::runtime_error("cannot make " + path + " read-only");
}

}  // namespace qvr::test
