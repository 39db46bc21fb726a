#include "ratings/development.h"

#include <algorithm>
#include <vector>

#include "data/batch.h"
#include "data/paths.h"
#include "data/rating.h"
#include "data/record_file.h"
#include "data/text.h"
#include "ratings/rerate_formulas.h"
#include "ratings/skill_caps.h"

namespace qvr {

namespace {

// The most games any whole record of the file played: the length of the season.
int32_t LongestSeason(const std::string& path) {
  RecordReader file(path, kRosRecordSize);
  uint8_t most = 0;
  TRosPlayer record;
  while (!file.AtEnd()) {
    file.Read(record);
    most = std::max(most, record.GamesPlayed);
  }
  return most;
}

int32_t LongestSeason(const std::vector<TRosPlayer>& players) {
  uint8_t most = 0;
  for (const TRosPlayer& player : players) most = std::max(most, player.GamesPlayed);
  return most;
}

void DevelopPlayers(std::vector<TRosPlayer>& players, DevelopmentRun& run, FileKeeper& keeper) {
  for (TRosPlayer& player : players) {
    if (!IsEmpty(player)) RerateRosPlayer(player, run);
  }
  RecordCreator out(run.reratesPath, kRosRecordSize);
  for (TRosPlayer& player : players) CapRatingsAt99(player);
  // In one write: the output hashes and buffers what it is given, cheaper all at once.
  out.WriteMany(players.data(), players.size());
  out.Commit(keeper);
  if (run.show) run.show(std::string("Rerates written to a file named ") + kReratesFileName);
}

// A skill grown by `gain`, held within a byte.
void Grow(TRosPlayer& player, int skill, int64_t gain) {
  player.Skill(skill) = ClampToByte(int64_t{player.Skill(skill)} + gain);
}

int Draw(Random& random, uint32_t n) { return static_cast<int>(random.Draw(n)); }

}  // namespace

void RunDevelopment(const std::string& chosen, const std::string& roster, const std::string& reratesPath,
                    const std::string& breakthroughsPath, Random& random, const ShowMessage& show,
                    FileKeeper& keeper) {
  DevelopmentRun run{random, reratesPath, show, 0, 0, TextFile(breakthroughsPath)};
  // The chosen file under its own name sets the season's length; the roster (of its base name,
  // as the flow finds it) is the one developed.
  // Chosen as itself (as it mostly is), the roster is read once for both.
  if (chosen == roster) {
    std::vector<TRosPlayer> players = LoadAllRecords<TRosPlayer>(roster).records;
    run.GamesPerSeason = LongestSeason(players);
    DevelopPlayers(players, run, keeper);
  } else {
    run.GamesPerSeason = LongestSeason(chosen);
    DevelopRosterFile(roster, run, keeper);
  }
  run.breakthroughs.WriteLine("---------------");
  run.breakthroughs.WriteLine("Antal BT: " + std::to_string(run.BreakthroughCount));
  run.breakthroughs.Commit(keeper);
}

void DevelopRosterFile(const std::string& roster, DevelopmentRun& run, FileKeeper& keeper) {
  std::vector<TRosPlayer> players = LoadAllRecords<TRosPlayer>(roster).records;
  DevelopPlayers(players, run, keeper);
}

void RerateRosPlayer(TRosPlayer& player, DevelopmentRun& run) {
  const int overall = OverallRating(player);
  const int room = 92 - overall - player.Age;
  // Drawn for every player, also for those too old to break through.
  const int d = Draw(run.random, 110);
  if (d < room && player.Age < 28) {
    Breakthrough(player, run);
    return;
  }
  const auto games = static_cast<uint8_t>(run.GamesPerSeason);
  // Each skill is rerated on the record as the earlier skills left it; what the context takes
  // from the player beside his skills stays as it is meanwhile.
  const TRerateContext shares = MakePlayerContext(player, games);
  for (int skill = 1; skill <= 11; ++skill) player.Skill(skill) = RerateSkill(player, skill, shares, run.random);
  for (int skill = 12; skill <= 13; ++skill) Grow(player, skill, ExperienceLeadershipBonus(player, skill, run.random));
  CapSkillsAt96(player);
  ClearGoalieSkaterSkills(player);
}

void Breakthrough(TRosPlayer& player, DevelopmentRun& run) {
  ++run.BreakthroughCount;
  Random& random = run.random;
  const int base = player.Age >= 18 && player.Age <= 23 ? 4 : 2;
  for (int skill = 1; skill <= 4; ++skill) Grow(player, skill, Draw(random, 8) + base - 1);
  if (Draw(random, 100) < 25) Grow(player, 5, Draw(random, 4) + base);
  if (Draw(random, 100) < 30) {
    Grow(player, 6, Draw(random, 4));
  } else if (Draw(random, 100) > 75) {
    Grow(player, 6, -Draw(random, 4));
  }
  for (int skill = 7; skill <= 11; ++skill) Grow(player, skill, Draw(random, 8) + base - 1);
  for (int skill = 12; skill <= 13; ++skill) Grow(player, skill, Draw(random, 6) + base - 2);
  // The name exactly as stored, padding and all.
  run.breakthroughs.WriteLine(RawText(player.Name, sizeof player.Name));
}

}  // namespace qvr
