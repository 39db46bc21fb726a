#include "ops/cleanup.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "data/batch.h"

namespace qvr {

void ClearUsedPlayer(TDrsPlayer& record) {
  // Zeroing the name is enough to make the record empty; its flag and statistics stay in the copy
  // until KeepNonEmpty drops it.
  if (record.UsedFlag == kUsedPlayer) std::memset(record.Player.Name, 0, sizeof record.Player.Name);
}

namespace {

// An edit that sets some bytes of a record to fixed values, said byte by byte: a byte becomes
// (byte & keep) | set.
struct FixedBytes {
  std::array<uint8_t, sizeof(TDrsPlayer)> keep{};
  std::array<uint8_t, sizeof(TDrsPlayer)> set{};

  // The field of `size` bytes at `offset` of the player becomes `value`, stored as the
  // record's integers are, least significant byte first.
  constexpr void Put(size_t offset, size_t size, uint64_t value) {
    for (size_t k = 0; k < size; ++k) {
      keep[offsetof(TDrsPlayer, Player) + offset + k] = 0;
      set[offsetof(TDrsPlayer, Player) + offset + k] = static_cast<uint8_t>(value >> (8 * k));
    }
  }
};

#define QVR_PUT(fixed, field, value) (fixed).Put(offsetof(TRosPlayer, field), sizeof(TRosPlayer::field), (value))

constexpr FixedBytes ZeroedStats() {
  FixedBytes fixed;
  for (uint8_t& byte : fixed.keep) byte = 0xFF;
  QVR_PUT(fixed, ShirtNo, 10);
  QVR_PUT(fixed, Salary, 0);
  QVR_PUT(fixed, Contract, 0);
  QVR_PUT(fixed, Suspension, 0);
  QVR_PUT(fixed, GamesPlayed, 0);
  QVR_PUT(fixed, Goals, 0);
  QVR_PUT(fixed, Assists, 0);
  QVR_PUT(fixed, PlusMinus, 0);
  QVR_PUT(fixed, Pim, 0);
  QVR_PUT(fixed, Shots, 0);
  QVR_PUT(fixed, Ppg, 0);
  QVR_PUT(fixed, Shg, 0);
  QVR_PUT(fixed, Gwg, 0);
  QVR_PUT(fixed, Gtg, 0);
  QVR_PUT(fixed, GoalStreak, 0);
  QVR_PUT(fixed, PointStreak, 0);
  QVR_PUT(fixed, Condition, 100);
  return fixed;
}

#undef QVR_PUT

// The record's bytes in the pieces that a copy of a whole record moves: sixteen at a time from
// its start, and the eight left at its end. Each piece that the edit touches is loaded, changed
// and stored as one, so that the copy of the record that follows the edit in a rewrite finds
// each of its pieces in one store, and need not wait for many small ones to land.
constexpr size_t kPiece = 16;
static_assert(sizeof(TDrsPlayer) % kPiece == 8);

template <size_t Size>
void ApplyToPiece(uint8_t* bytes, const uint8_t* keep, const uint8_t* set) {
  std::array<uint8_t, Size> piece;
  std::memcpy(piece.data(), bytes, Size);
  for (size_t k = 0; k < Size; ++k) piece[k] = static_cast<uint8_t>((piece[k] & keep[k]) | set[k]);
  std::memcpy(bytes, piece.data(), Size);
}

template <const FixedBytes& fixed>
void Apply(TDrsPlayer& record) {
  constexpr auto touches = [](size_t from, size_t size) {
    for (size_t k = from; k < from + size; ++k) {
      if (fixed.keep[k] != 0xFF) return true;
    }
    return false;
  };
  auto* bytes = reinterpret_cast<uint8_t*>(&record);
  [&]<size_t... piece>(std::index_sequence<piece...>) {
    ((touches(piece * kPiece, kPiece) ? ApplyToPiece<kPiece>(bytes + piece * kPiece, fixed.keep.data() + piece * kPiece,
                                                             fixed.set.data() + piece * kPiece)
                                      : void()),
     ...);
  }(std::make_index_sequence<sizeof(TDrsPlayer) / kPiece>());
  constexpr size_t last = sizeof(TDrsPlayer) / kPiece * kPiece;
  if constexpr (touches(last, sizeof(TDrsPlayer) - last))
    ApplyToPiece<sizeof(TDrsPlayer) - last>(bytes + last, fixed.keep.data() + last, fixed.set.data() + last);
}

constexpr FixedBytes kZeroedStats = ZeroedStats();

}  // namespace

void ZeroPlayerStats(TDrsPlayer& record) { Apply<kZeroedStats>(record); }

// The edits and the rule are passed as lambdas, not as the functions themselves, so that each
// is inlined into the pass over the records rather than called for every record.
WorkingCopy<TDrsPlayer> LoadDatabaseWithoutUsedPlayers(const std::string& path) {
  return LoadAllRecords<TDrsPlayer>(path, [](TDrsPlayer& record) { ClearUsedPlayer(record); });
}

WorkingCopy<TDrsPlayer> LoadDatabaseWithZeroedStats(const std::string& path) {
  return LoadAllRecords<TDrsPlayer>(path, [](TDrsPlayer& record) { ZeroPlayerStats(record); });
}

void RewriteDatabase(const std::string& path, const WorkingCopy<TDrsPlayer>& copy, FileKeeper& keeper,
                     const std::function<void()>& handled) {
  RewriteAllRecords<TDrsPlayer>(path, copy, [](const TDrsPlayer& record) { return KeepNonEmpty(record); }, keeper,
                                handled);
}

StreamedCleanUp::StreamedCleanUp(std::string path, void (*edit)(TDrsPlayer&))
    : path_(std::move(path)), in_(path_, kDrsRecordSize), edit_(edit) {}

void StreamedCleanUp::Rewrite(FileKeeper& keeper, const std::function<void()>& handled) {
  RecordReplacement out(path_, kDrsRecordSize);
  const auto pass = [&](auto edit) {
    CopyEditedRecords<TDrsPlayer>(in_, out, [&](TDrsPlayer& record) {
      edit(record);
      if (handled) handled();
      return KeepNonEmpty(record);
    });
  };
  // The edits this program makes go through lambdas, so that they are inlined into the pass.
  if (edit_ == &ZeroPlayerStats) pass([](TDrsPlayer& record) { ZeroPlayerStats(record); });
  else if (edit_ == &ClearUsedPlayer) pass([](TDrsPlayer& record) { ClearUsedPlayer(record); });
  else pass(edit_);
  out.Commit(in_.Tail(), keeper);
}

}  // namespace qvr
