// The league's website from the largest league, its 100,000-record database, a roster from
// before and three kept seasons, into an empty folder and over the site it made before: within
// 3 times a plain copy of the files it writes, in no more memory than the league files it reads
// and 8 MiB. Keeping a season of that league: within 1.5 times durable copies of the files kept.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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

// Runs a command of the preparation quietly; what it said goes into the failure, should it fail.
void Shell(const League& league, const std::string& command) {
  const std::string said = league.dir + "/shell-output.txt";
  const int status = std::system((command + " > '" + said + "' 2>&1").c_str());
  std::ifstream in(said);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(said);
  if (status != 0) throw std::runtime_error("failed: " + command + "\n" + text);
}

// Three seasons kept, each after a development taken and the players aged, as a league keeps
// them; the league's files are restored before each case is measured, the seasons stay.
void KeepThreeSeasons(const League& league) {
  const std::string qvr = "'" + league.qvr + "'";
  const std::string roster = "'" + league.roster + "'";
  for (const char* season : {"2024", "2025", "2026"}) {
    Shell(league, qvr + " archive " + roster + " --season " + season + " --replace");
    Shell(league, qvr + " develop " + roster + " --age yes --contract yes");
  }
}

// What the site reads: the league's files, the roster from before and the roster and team file
// of each kept season.
std::vector<std::string> SiteReads(const League& league, const std::string& before) {
  std::vector<std::string> files = {league.roster, league.teams, league.database, before};
  for (const auto& season : std::filesystem::directory_iterator(league.dir + "/.qvrstuff/seasons")) {
    if (!season.is_directory() || season.path().filename().string().front() == '.') continue;
    for (const auto& file : std::filesystem::directory_iterator(season.path())) {
      const std::string extension = file.path().extension().string();
      if (extension == ".ros" || extension == ".tms") files.push_back(file.path().string());
    }
  }
  return files;
}

}  // namespace

std::vector<Case> SiteCases(const League& league) {
  const std::string before = league.dir + "/before.ros";
  const std::string site = league.dir + "/site";
  const std::string fresh = league.dir + "/fresh-site";
  // The yardstick copies what the site writes, so the site is made once before it is measured;
  // the seasons stay kept for both cases.
  const auto prepared = std::make_shared<bool>(false);
  const auto prepare = [league, before, site, prepared] {
    if (*prepared) return;
    KeepThreeSeasons(league);
    WriteEarlierRoster(league.roster, before);
    Shell(league, "'" + league.qvr + "' site '" + league.roster + "' '" + site + "' --before '" + before + "'");
    *prepared = true;
  };
  const auto goal = [&league, site](bool intoEmptyFolder) {
    return std::vector<Term>{{3, CopyFolder(league, site,
                                            intoEmptyFolder ? "cp -r site (what the site writes) into an empty folder"
                                                            : "cp -r site (what the site writes) over its copy",
                                            intoEmptyFolder)}};
  };
  const auto peakRss = [league, before] { return SizeKiB(SiteReads(league, before)) + 8 * 1024; };
  const std::string peakRssText = "the league files it reads + 8 MiB";
  return {
      {"qvr site league.ros fresh-site --before before.ros (3 kept seasons)",
       {"site", league.roster, fresh, "--before", before},
       goal(true),
       "3 x cp -r site",
       prepare,
       [fresh] { std::filesystem::remove_all(fresh); },
       peakRss,
       peakRssText},
      {"qvr site league.ros site --before before.ros (over its own site)",
       {"site", league.roster, site, "--before", before},
       goal(false),
       "3 x cp -r site",
       prepare,
       {},
       peakRss,
       peakRssText},
      // Each of the league's files kept, on the disk before the season counts as kept.
      {"qvr archive league.ros --season bench --replace",
       {"archive", league.roster, "--season", "bench", "--replace"},
       {{1.5, DurableCopy(league, {league.roster, league.teams, league.database},
                          "dd conv=fdatasync league.ros league.tms league.drs")}},
       "1.5 x dd-sync ros tms drs",
       [league] { Shell(league, "'" + league.qvr + "' archive '" + league.roster + "' --season bench --replace"); }},
  };
}

}  // namespace bench
