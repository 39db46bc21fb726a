// The league's website from the largest league, its 100,000-record database and a roster from
// before included: within 3 times a plain copy of the files it writes.
#include <cstdlib>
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
constexpr size_t kSkillsOffset = 32;
constexpr size_t kSkills = 13;

// The roster a season earlier: every player a year younger, every third one rated lower.
void WriteEarlierRoster(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + from);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty() || bytes.size() % kRosRecordSize != 0) throw std::runtime_error("not a roster: " + from);
  for (size_t at = 0, record = 0; at < bytes.size(); at += kRosRecordSize, ++record) {
    bytes[at + kAgeOffset] = static_cast<char>(bytes[at + kAgeOffset] - 1);
    if (record % 3 != 0) continue;
    for (size_t k = 0; k < kSkills; ++k) {
      auto& skill = reinterpret_cast<unsigned char&>(bytes[at + kSkillsOffset + k]);
      skill = static_cast<unsigned char>(skill * 9 / 10);
    }
  }
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + to);
}

}  // namespace

std::vector<Case> SiteCases(const League& league) {
  const std::string before = league.dir + "/before.ros";
  const std::string site = league.dir + "/site";
  const std::vector<std::string> args = {"site", league.roster, site, "--before", before};
  // The yardstick copies what the site writes, so the site is made once before it is measured.
  const auto prepare = [qvr = league.qvr, roster = league.roster, before, site] {
    WriteEarlierRoster(roster, before);
    const std::string command = "'" + qvr + "' site '" + roster + "' '" + site + "' --before '" + before + "' > /dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make the site: " + command);
  };
  return {
      {"qvr site league.ros site --before before.ros", args, [](const Yardsticks& y) { return 3 * y.ownYardstick; },
       "3 x cp site", prepare, "cp -r site (the files the site writes)",
       {"/bin/cp", "-r", "-T", site, league.dir + "/site-copy"}},
  };
}

}  // namespace bench
