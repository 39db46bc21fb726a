#include "ratings/database_rerate.h"

#include "data/batch.h"
#include "data/paths.h"
#include "data/text.h"
#include "ratings/skill_caps.h"

namespace qvr {

namespace {

// Rewrites the database of `chosen`'s base name with only the players of the pool, those
// whose UsedFlag is 0, each edited, in file order; records marked used (or carrying any other
// flag) are left behind; the bytes after the last whole record stay at the end. The new file
// takes the old one's place only once it is whole, so a failure on the way leaves the database
// as it was.
template <class Edit>
void EditUnassignedPlayers(const std::string& chosen, Edit edit) {
  RewriteEachRecord<TDrsPlayer>(LeagueFileOf(chosen, ".drs"), [&edit](TDrsPlayer& record) {
    if (record.UsedFlag != 0) return false;
    edit(record);
    return true;
  });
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
  // The skills grow as plain integers and are capped on their true values, so a byte at its
  // top never wraps around to a small one.
  int skill[14];
  for (int k = 1; k <= 13; ++k) skill[k] = p.Skill(k);
  // R(1) still counts as a draw, so the oldest players use up one draw per skill too.
  for (int k = 1; k <= 11; ++k) skill[k] += static_cast<int>(random.Draw(base)) + 1;
  for (int k = 12; k <= 13; ++k) {
    if (random.Draw(100) < 50) skill[k] += static_cast<int>(random.Draw(5));
  }
  for (int k = 1; k <= 13; ++k) p.Skill(k) = static_cast<uint8_t>(skill[k] > 95 ? 96 : skill[k]);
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
