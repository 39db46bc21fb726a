// The overall rating of a player: a position-weighted mean of his thirteen skills.
#pragma once

#include <cstdint>

#include "data/records.h"

namespace qvr {

// Rates any record, empty or not; the result wraps to 8 bits.
uint8_t OverallRating(const TRosPlayer& player);

}  // namespace qvr
