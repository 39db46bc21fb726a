// Holdouts: rostered players without a contract are marked with a suspension of 99 games;
// the mark can be lifted from those who have signed, and the holdouts' condition lowered.
#pragma once

#include <cstdint>
#include <string>

#include "data/file_keeper.h"

namespace qvr {

inline constexpr uint8_t kHoldoutSuspension = 99;
inline constexpr uint8_t kHoldoutCondition = 95;

// Each rewrites the roster it is given, every slot in its place, the earlier
// roster kept as `keeper` keeps it. The test is made on every slot, empty ones included.
// Contract 0: suspension 99.
void SuspendContractless(const std::string& roster, FileKeeper& keeper);
// A contract and suspension 99: suspension 0.
void UnsuspendContracted(const std::string& roster, FileKeeper& keeper);
// Suspension 99: condition := `value`, whatever it was.
void SetHoldoutCondition(const std::string& roster, uint8_t value, FileKeeper& keeper);

}  // namespace qvr
