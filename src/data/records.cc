/*
 * Turns position codes and fixed-width names into text, with the owning and the view form of each
 * built on one rule.
 */
#include "data/records.h"

#include "data/text.h"

namespace qvr {

std::string PositionLabel(uint8_t position) {
  if (position < PositionLabels.size()) return std::string(PositionLabels[position]);
  return std::to_string(position);
}

std::string_view PositionLabelView(uint8_t position) {
  // Holds an entry for every uint8_t value, so no code falls outside it and returned views outlive
  // the call; code 5 gives "5".
  static const std::array<std::string, 256> labels = [] {
    std::array<std::string, 256> made;
    for (size_t code = 0; code < made.size(); ++code) made[code] = PositionLabel(static_cast<uint8_t>(code));
    return made;
  }();
  return labels[position];
}

std::string NameText(const TRosPlayer& p) { return std::string(NameView(p)); }

// The length is passed because a name filling all 22 bytes has no terminating zero.
std::string_view NameView(const TRosPlayer& p) { return TrimmedView(std::string_view(p.Name, sizeof p.Name)); }

}  // namespace qvr
