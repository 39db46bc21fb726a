/*
 * Three independent passes over a roster, in which the suspension value 99 is itself the holdout
 * mark that the first sets and the other two look for.
 */
#include "ops/holdouts.h"

#include "data/batch.h"
#include "data/records.h"

namespace qvr {

void SuspendContractless(const std::string& roster, FileKeeper& keeper) {
  EditAllRecords<TRosPlayer>(roster, keeper, [](TRosPlayer& p) {
    if (p.Contract == 0) p.Suspension = kHoldoutSuspension;
  });
}

void UnsuspendContracted(const std::string& roster, FileKeeper& keeper) {
  EditAllRecords<TRosPlayer>(roster, keeper, [](TRosPlayer& p) {
    // A contracted player with another suspension, say 5, keeps it.
    if (p.Contract != 0 && p.Suspension == kHoldoutSuspension) p.Suspension = 0;
  });
}

void SetHoldoutCondition(const std::string& roster, uint8_t value, FileKeeper& keeper) {
  EditAllRecords<TRosPlayer>(roster, keeper, [value](TRosPlayer& p) {
    if (p.Suspension == kHoldoutSuspension) p.Condition = value;
  });
}

}  // namespace qvr
