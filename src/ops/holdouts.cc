#include "ops/holdouts.h"

#include "data/batch.h"
#include "data/records.h"

namespace qvr {

void SuspendContractless(const std::string& roster) {
  EditAllRecords<TRosPlayer>(roster, [](TRosPlayer& p) {
    if (p.Contract == 0) p.Suspension = kHoldoutSuspension;
  });
}

void UnsuspendContracted(const std::string& roster) {
  EditAllRecords<TRosPlayer>(roster, [](TRosPlayer& p) {
    if (p.Contract != 0 && p.Suspension == kHoldoutSuspension) p.Suspension = 0;
  });
}

void SetHoldoutCondition(const std::string& roster, uint8_t value) {
  EditAllRecords<TRosPlayer>(roster, [value](TRosPlayer& p) {
    if (p.Suspension == kHoldoutSuspension) p.Condition = value;
  });
}

}  // namespace qvr
