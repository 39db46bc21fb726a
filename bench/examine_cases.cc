// The commands that look inside league files, each within 10 times a copy of the file it
// reads, its whole output written (to nowhere) included; the listing of the database in no
// more memory than the file and 8 MiB.
#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness.h"

namespace bench {

namespace {

constexpr size_t kRosRecordSize = 86;
constexpr size_t kAgeOffset = 29;
constexpr size_t kHitsOffset = 84;

// The roster a season later: every slot, empty or not, one year older and with other hits.
void WriteChangedRoster(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + from);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty() || bytes.size() % kRosRecordSize != 0) throw std::runtime_error("not a roster: " + from);
  for (size_t at = 0; at < bytes.size(); at += kRosRecordSize) {
    bytes[at + kAgeOffset] = static_cast<char>(bytes[at + kAgeOffset] + 1);
    bytes[at + kHitsOffset] = static_cast<char>(bytes[at + kHitsOffset] + 7);
  }
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + to);
}

}  // namespace

std::vector<Case> ExamineCases(const League& league) {
  const std::string changed = league.dir + "/changed.ros";
  return {
      {"qvr diff league.ros changed.ros (every record differs)",
       {"diff", league.roster, changed},
       {{10, CopyRoster(league)}},
       "10 x cp ros",
       [roster = league.roster, changed] { WriteChangedRoster(roster, changed); }},
      // Read a piece at a time or whole, the database is all it needs to hold.
      {"qvr show league.drs --json",
       {"show", league.database, "--json"},
       {{10, CopyDatabase(league)}},
       "10 x cp drs",
       {},
       {},
       [&league] { return SizeKiB({league.database}) + 8 * 1024; },
       "league.drs + 8 MiB"},
  };
}

}  // namespace bench
