#include "ratings/database_rerate.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// What a skill of the rating block (see skill_caps.h) may grow to: 96 (a true value above 95
// becomes 96); the bytes that are no skills are left as they are, and ExtraRating gets
// `extra`.
constexpr RatingBlock SkillCaps(uint8_t extra) {
  RatingBlock caps{};
  for (size_t k = 0; k < caps.size(); ++k) caps[k] = 96;
  caps[0] = caps[1] = 255;
  caps[15] = extra;
  return caps;
}

// The lanes of the block that a skill and a goalie's cleared skills are in.
constexpr size_t SkillLane(int skill) { return static_cast<size_t>(31 + skill) - kRatingBlockOffset; }
static_assert(SkillLane(1) == offsetof(TRosPlayer, Intensity) - kRatingBlockOffset);
static_assert(SkillLane(10) == offsetof(TRosPlayer, Defense) - kRatingBlockOffset);
static_assert(SkillLane(11) == offsetof(TRosPlayer, Scoring) - kRatingBlockOffset);

// The rating block grown by `by` and capped at `caps` (each a byte's lane of two words, the
// first eight bytes in the first), with the bytes that `kept` clears set to 0: min(min(block,
// caps) + by, caps) & kept, byte by byte. On x86-64 the words go straight into a vector
// register; written to memory and loaded as one they would wait for both stores to land.
static_assert(std::endian::native == std::endian::little);
void GrowBlock(RatingBlock& block, const uint64_t (&by)[2], const uint64_t (&kept)[2], const RatingBlock& caps) {
#if defined(__SSE2__)
  const __m128i cap = _mm_loadu_si128(reinterpret_cast<const __m128i*>(caps.data()));
  const __m128i gains = _mm_set_epi64x(static_cast<long long>(by[1]), static_cast<long long>(by[0]));
  const __m128i keep = _mm_set_epi64x(static_cast<long long>(kept[1]), static_cast<long long>(kept[0]));
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.data()));
  v = _mm_and_si128(_mm_min_epu8(_mm_add_epi8(_mm_min_epu8(v, cap), gains), cap), keep);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(block.data()), v);
#else
  for (size_t k = 0; k < block.size(); ++k) {
    const auto lane = [k](const uint64_t (&words)[2]) { return static_cast<uint8_t>(words[k / 8] >> (8 * (k % 8))); };
    const uint8_t grown = static_cast<uint8_t>(std::min(block[k], caps[k]) + lane(by));
    block[k] = static_cast<uint8_t>(std::min(grown, caps[k]) & lane(kept));
  }
#endif
}

// The growth of a player, each skill capped at `caps`, all thirteen at once: the gains are
// gathered in two words, which no store to the record waits on, and the rating block is loaded
// once, grown, capped and stored once. A skill's true value is its byte plus its gain; with
// the byte first held at its cap, the sum cannot wrap, and capping it again gives what capping
// the true value gives.
void Grow(TRosPlayer& p, Random& random, const RatingBlock& caps) {
  const uint32_t base = GrowthBase(p.Age);
  // Drawn on a local copy of the sequence, which no store to the record's bytes can alias, so
  // that it stays in a register from draw to draw; it goes back to the caller's at the end.
  Random draws = random;
  uint64_t gains[2] = {0, 0};
  const auto gain = [&gains](size_t lane, uint64_t by) { gains[lane / 8] |= by << (8 * (lane % 8)); };
  // R(1) still counts as a draw, so the oldest players use up one draw per skill too. The
  // eleven draws are made at once.
  draws.DrawEach<11>(base, [&gain](size_t k, uint32_t drawn) { gain(SkillLane(static_cast<int>(k) + 1), drawn + 1u); });
  // The last two grow by R(5) on an even chance, R(100) < 50: half the players each way, which
  // no branch could guess.
  for (int k = 12; k <= 13; ++k) gain(SkillLane(k), draws.DrawWhenBelow(100, 50, 5));
  random = draws;
  // A goalie has no Defense or Scoring.
  const uint64_t goalie = p.Position == kGoalie ? ~uint64_t{0} : 0;
  uint64_t cleared[2] = {0, 0};
  for (const int skill : {10, 11}) cleared[SkillLane(skill) / 8] |= (goalie & 0xFF) << (8 * (SkillLane(skill) % 8));
  const uint64_t kept[2] = {~cleared[0], ~cleared[1]};
  RatingBlock block = LoadRatingBlock(p);
  GrowBlock(block, gains, kept, caps);
  StoreRatingBlock(p, block);
}

}  // namespace

void RerateDrsPlayer(TDrsPlayer& record, Random& random) {
  static constexpr RatingBlock kCaps = SkillCaps(255);
  Grow(record.Player, random, kCaps);
}

void RerateDrsFile(const std::string& database, Random& random, FileKeeper& keeper) {
  // A player grows and has his ratings capped at 99 in the same step: his skills are at most
  // 96 by then, ExtraRating is capped on its own.
  static constexpr RatingBlock kCaps = SkillCaps(99);
  EditUnassignedPlayers(database, keeper, [&random](TDrsPlayer& record) {
    if (IsEmpty(record)) CapRatingsAt99(record.Player);
    else Grow(record.Player, random, kCaps);
  });
}

void AgeDrsFile(const std::string& database, FileKeeper& keeper) {
  EditUnassignedPlayers(database, keeper, [](TDrsPlayer& record) {
    if (!IsEmpty(record)) record.Player.Age = ClampToByte(record.Player.Age + 1);
  });
}

}  // namespace qvr
