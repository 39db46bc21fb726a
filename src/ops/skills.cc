/*
 * Turns a typed skill name or number into an index from 1 to 13, and applies one bulk change to
 * the skill of that index across a roster.
 */
#include "ops/skills.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "data/batch.h"
#include "data/paths.h"
#include "data/records.h"
#include "data/text.h"

namespace qvr {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Given both ends, std::equal also compares lengths, so a mere prefix does not match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::optional<int> SkillIndexOf(std::string_view word) {
  if (!word.empty() && word.size() <= 2 && std::all_of(word.begin(), word.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    // "07" gives 7; "00" and "14" are out of range and give no skill.
    const int number = word.size() == 1 ? word[0] - '0' : (word[0] - '0') * 10 + (word[1] - '0');
    if (number >= 1 && number <= kSkillCount) return number;
    return std::nullopt;
  }
  for (int k = 1; k <= kSkillCount; ++k) {
    if (SameIgnoringCase(word, kSkillFieldNames[k - 1]) || SameIgnoringCase(word, kSkillCaptions[k - 1])) return k;
  }
  return std::nullopt;
}

void ModifySkills(const std::string& roster, int32_t amount, int skill, int32_t maxValue, FileKeeper& keeper) {
  // Checked before the roster is touched.
  if (skill < 1 || skill > kSkillCount) throw std::invalid_argument("there is no skill " + std::to_string(skill));
  EditAllRecords<TRosPlayer>(roster, keeper, [=](TRosPlayer& p) {
    if (IsEmpty(p)) return;
    uint8_t& value = p.Skill(skill);
    if (maxValue == 0) {
      // Added in 64 bits so the sum cannot overflow: 250 plus 10 is 260, stored as 255.
      value = ClampToByte(int64_t{value} + amount);
    } else if (value > maxValue) {
      // A negative maximum is below every value, so it sets the skill to 0.
      value = ClampToByte(maxValue);
    }
  });
}

}  // namespace qvr
