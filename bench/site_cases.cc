// The league's website from the largest league, its 100,000-record database, a roster from
// before and three kept seasons, over its own earlier site and into an empty folder: within 3
// times a plain copy of the files it writes. Keeping a season of that league: within 2 times a
// plain copy of the league's files.
#include <cstdlib>
#include <filesystem>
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

void Shell(const std::string& command) {
  if (std::system((command + " > /dev/null").c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// Three seasons kept, each after a development taken and the players aged, as a league keeps
// them; the league's files are restored before each case is measured, the seasons stay.
void KeepThreeSeasons(const League& league) {
  const std::string qvr = "'" + league.qvr + "'";
  const std::string roster = "'" + league.roster + "'";
  for (const char* season : {"2024", "2025", "2026"}) {
    Shell(qvr + " archive " + roster + " --season " + season + " --replace");
    Shell(qvr + " develop " + roster + " --age yes --contract yes");
  }
}

}  // namespace

std::vector<Case> SiteCases(const League& league) {
  const std::string before = league.dir + "/before.ros";
  const std::string site = league.dir + "/site";
  const std::vector<std::string> args = {"site", league.roster, site, "--before", before};
  // The yardstick copies what the site writes, so the site is made once before it is measured.
  const auto prepare = [league, before, site] {
    KeepThreeSeasons(league);
    WriteEarlierRoster(league.roster, before);
    Shell("'" + league.qvr + "' site '" + league.roster + "' '" + site + "' --before '" + before + "'");
  };
  const std::string copies = league.dir + "/league-copy";
  const auto prepareArchive = [league, copies] {
    std::filesystem::create_directories(copies);
    Shell("'" + league.qvr + "' archive '" + league.roster + "' --season bench --replace");
  };
  // The same site made where there is none yet: into an empty folder, made afresh before each run.
  const std::string fresh = league.dir + "/fresh-site";
  const auto empty = [fresh] {
    std::filesystem::remove_all(fresh);
    std::filesystem::create_directory(fresh);
  };
  return {
      {"qvr site league.ros site --before before.ros (3 kept seasons)", args,
       [](const Yardsticks& y) { return 3 * y.ownYardstick; }, "3 x cp site", prepare,
       "cp -r site (the files the site writes)", {"/bin/cp", "-r", "-T", site, league.dir + "/site-copy"}},
      {"qvr site league.ros fresh-site --before before.ros (into an empty folder)",
       {"site", league.roster, fresh, "--before", before}, [](const Yardsticks& y) { return 3 * y.ownYardstick; },
       "3 x cp site", prepare, "cp -r site (the files the site writes)",
       {"/bin/cp", "-r", "-T", site, league.dir + "/site-copy"}, empty},
      {"qvr archive league.ros --season bench --replace", {"archive", league.roster, "--season", "bench", "--replace"},
       [](const Yardsticks& y) { return 2 * y.ownYardstick; }, "2 x cp league", prepareArchive,
       "cp league.ros league.tms league.drs (the league's files)",
       {"/bin/cp", league.roster, league.teams, league.database, copies}},
  };
}

}  // namespace bench
