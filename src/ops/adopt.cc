#include "ops/adopt.h"

#include "data/batch.h"
#include "data/record_file.h"

namespace qvr {

void TakeRatings(TRosPlayer& player, const TRosPlayer& developed) {
  std::memcpy(reinterpret_cast<uint8_t*>(&player) + kRatingsOffset,
              reinterpret_cast<const uint8_t*>(&developed) + kRatingsOffset, kRatingsSize);
}

std::optional<Adoption> AdoptDevelopment(const std::string& developed, const std::string& roster, FileKeeper& keeper) {
  RecordReader rated(developed, kRosRecordSize);
  // Told by the sizes the files were opened with, before a record of either is read.
  if (RecordReader(roster, kRosRecordSize).count() != rated.count()) return std::nullopt;
  std::vector<TRosPlayer> ratings(static_cast<size_t>(rated.count()));
  rated.ReadMany(ratings.data(), ratings.size());
  Adoption adoption;
  size_t slot = 0;
  EditAllRecords<TRosPlayer>(roster, keeper, [&](TRosPlayer& player) {
    // Slots past the developed file's end (a roster that some other program made longer since it
    // was counted) are slots that no development rated.
    const TRosPlayer* const rating = slot < ratings.size() ? &ratings[slot] : nullptr;
    ++slot;
    if (!IsEmpty(player)) ++adoption.players;
    if (rating != nullptr && RatesTheSamePlayer(player, *rating)) {
      TakeRatings(player, *rating);
      if (!IsEmpty(player)) ++adoption.took;
    } else if (!IsEmpty(player) || (rating != nullptr && !IsEmpty(*rating))) {
      adoption.left.push_back({slot, IsEmpty(player) ? std::string() : NameText(player)});
    }
  });
  return adoption;
}

}  // namespace qvr
