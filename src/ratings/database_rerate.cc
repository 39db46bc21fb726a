#include "ratings/database_rerate.h"

#include "data/batch.h"
#include "data/paths.h"
#include "data/text.h"
#include "ratings/skill_caps.h"

namespace qvr {

namespace {

// Rewrites `database` with only the players of the pool, those
// whose UsedFlag is 0, each edited, in file order; records marked used (or carrying any other
// flag) are left behind; the bytes after the last whole record stay at the end. The new file
// takes the old one's place only once it is whole, so a failure on the way leaves the database
// as it was; `keeper` keeps that.
template <class Edit>
void EditUnassignedPlayers(const std::string& database, FileKeeper& keeper, Edit edit) {
  RewriteEachRecord<TDrsPlayer>(database, keeper, [&edit](TDrsPlayer& record) {
    if (record.UsedFlag != 0) return false;
    edit(record);
    return true;
  });
}

// How much each of the first eleven skills may grow in a season, by age: 1 to this (4 up to
// 18, 3 at 19, 2 at 20, 1 from 21). Counted rather than chosen: ages come in no order that a
// branch could guess.
uint32_t GrowthBase(uint8_t age) { return 1u + (age <= 20) + (age <= 19) + (age <= 18); }

// The true value capped: above 95 it becomes 96.
uint8_t CappedAt96(int value) { return static_cast<uint8_t>(value > 95 ? 96 : value); }

}  // namespace

void RerateDrsPlayer(TDrsPlayer& record, Random& random) {
  TRosPlayer& p = record.Player;
  const uint32_t base = GrowthBase(p.Age);
  // Drawn on a local copy of the sequence, which no store to the record's bytes can alias, so
  // that it stays in a register from draw to draw; it goes back to the caller's at the end.
  Random draws = random;
  // The skills grow as plain integers and are capped on their true values, so a byte at its
  // top never wraps around to a small one. R(1) still counts as a draw, so the oldest players
  // use up one draw per skill too. The eleven draws are made at once.
  draws.DrawEach<11>(base, [&p](size_t k, uint32_t drawn) {
    const int skill = static_cast<int>(k) + 1;
    p.Skill(skill) = CappedAt96(p.Skill(skill) + static_cast<int>(drawn) + 1);
  });
  // The last two grow by R(5) on an even chance, R(100) < 50: half the players each way, which
  // no branch could guess.
  for (int k = 12; k <= 13; ++k) p.Skill(k) = CappedAt96(p.Skill(k) + static_cast<int>(draws.DrawWhenBelow(100, 50, 5)));
  random = draws;
  ClearGoalieSkaterSkills(p);
}

void RerateDrsFile(const std::string& database, Random& random, FileKeeper& keeper) {
  EditUnassignedPlayers(database, keeper, [&random](TDrsPlayer& record) {
    if (!IsEmpty(record)) RerateDrsPlayer(record, random);
    CapRatingsAt99(record.Player);
  });
}

void AgeDrsFile(const std::string& database, FileKeeper& keeper) {
  EditUnassignedPlayers(database, keeper, [](TDrsPlayer& record) {
    if (!IsEmpty(record)) record.Player.Age = ClampToByte(record.Player.Age + 1);
  });
}

}  // namespace qvr
