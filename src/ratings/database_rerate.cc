#include "ratings/database_rerate.h"

#include <functional>
#include <vector>

#include "data/batch.h"
#include "data/paths.h"
#include "data/record_file.h"
#include "data/text.h"
#include "ratings/skill_caps.h"

namespace qvr {

namespace {

// The players of the pool: every record whose UsedFlag is 0, in file order. Records marked
// used (or carrying any other flag) are left behind and vanish with the rewrite.
std::vector<TDrsPlayer> LoadUnassignedPlayers(const std::string& path) {
  RecordFile file = OpenRecordFile(path, kDrsRecordSize);
  std::vector<TDrsPlayer> players;
  TDrsPlayer record;
  while (!AtEnd(file)) {
    ReadRecord(file, record);
    if (record.UsedFlag == 0) players.push_back(record);
  }
  CloseRecordFile(file);
  return players;
}

void EditUnassignedPlayers(const std::string& chosen, const std::function<void(TDrsPlayer&)>& edit) {
  const std::string path = ReplaceExtension(chosen, ".drs");
  std::vector<TDrsPlayer> players = LoadUnassignedPlayers(path);
  for (TDrsPlayer& record : players) edit(record);
  RewriteAllRecords<TDrsPlayer>(path, players, KeepEvery<TDrsPlayer>);
}

int GrowthBase(int age) {
  if (age <= 18) return 4;
  if (age == 19) return 3;
  if (age == 20) return 2;
  return 1;
}

}  // namespace

void RerateDrsPlayer(TDrsPlayer& record, Random& random) {
  TRosPlayer& p = record.Player;
  const uint32_t base = static_cast<uint32_t>(GrowthBase(p.Age));
  // R(1) still counts as a draw, so the oldest players use up one draw per skill too.
  for (int k = 1; k <= 11; ++k) p.Skill(k) = ClampToByte(int64_t{p.Skill(k)} + random.Draw(base) + 1);
  for (int k = 12; k <= 13; ++k) {
    if (random.Draw(100) < 50) p.Skill(k) = ClampToByte(int64_t{p.Skill(k)} + random.Draw(5));
  }
  CapSkillsAt96(p);
  ClearGoalieSkaterSkills(p);
}

void RerateDrsFile(const std::string& path, Random& random) {
  EditUnassignedPlayers(path, [&random](TDrsPlayer& record) {
    if (!IsEmpty(record)) RerateDrsPlayer(record, random);
    CapRatingsAt99(record.Player);
  });
}

void AgeDrsFile(const std::string& path) {
  EditUnassignedPlayers(path, [](TDrsPlayer& record) {
    if (!IsEmpty(record)) record.Player.Age = ClampToByte(record.Player.Age + 1);
  });
}

}  // namespace qvr
