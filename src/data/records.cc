/*
 * Turns stored position codes and name fields into text.
 */
#include "data/records.h"

#include "data/text.h"

namespace qvr {

std::string PositionLabel(uint8_t position) {
  if (position < PositionLabels.size()) return std::string(PositionLabels[position]);
  return std::to_string(position);
}

// The explicit size takes in the whole field, even past a zero byte.
std::string NameText(const TRosPlayer& p) { return TrimmedText(std::string_view(p.Name, sizeof p.Name)); }

}  // namespace qvr
