// Reading a roster the way the reports walk it: team by team in the order of the team file,
// the 50 slots of each team in file order.
#pragma once

#include <cstddef>

#include "data/record_file.h"
#include "data/records.h"

namespace qvr {

// Reads the next team's 50 slots, empty ones included, and hands each to `visit`. A roster
// that ends before them fails with "Read beyond end of file".
template <class Visit>
void ReadTeamSlots(RecordReader& roster, Visit&& visit) {
  TRosPlayer slot;
  for (size_t s = 0; s < kSlotsPerTeam; ++s) {
    roster.Read(slot);
    visit(static_cast<const TRosPlayer&>(slot));
  }
}

}  // namespace qvr
