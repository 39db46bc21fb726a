// Bulk skill changes on a roster: one skill of every player moved by an amount, or cut down
// to a maximum. Skills are numbered 1 to 13 in record order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/file_keeper.h"

namespace qvr {

inline constexpr int kSkillCount = 13;

// The skills' field names, and the names the skill window's radio buttons show; skill k is
// element k - 1.
inline constexpr std::array<std::string_view, kSkillCount> kSkillFieldNames = {
    "Intensity", "Speed",       "Strength", "Endurance", "Durability", "Discipline", "Skating",
    "Passing",   "PuckControl", "Defense",  "Scoring",   "Experience", "Leadership"};
inline constexpr std::array<std::string_view, kSkillCount> kSkillCaptions = {
    "Intensity", "Speed",       "Strength", "Endurance", "Durability", "Discipline", "Skating",
    "Passing",   "Puckcontrol", "Defence",  "Scoring",   "Experience", "Leadership"};

// The skill a person names: its number 1..13, its field name or its caption, in any case.
std::optional<int> SkillIndexOf(std::string_view word);

// Rewrites the roster it is given, every slot in its place; empty slots are
// left as they were. With `maxValue` 0, skill `skill` (1..13) of every player becomes its
// value plus `amount`; otherwise a value above `maxValue` becomes `maxValue`. Results are
// worked out as whole numbers and stored within 0..255. `keeper` keeps the roster as it was.
void ModifySkills(const std::string& roster, int32_t amount, int skill, int32_t maxValue, FileKeeper& keeper);

}  // namespace qvr
