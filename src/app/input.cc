#include "app/input.h"

#include "app/questions.h"
#include "data/text.h"

namespace qvr {

InputReading ReadInput(const InputBox& box, const std::optional<std::string>& typed) {
  InputReading reading;
  if (!typed && box.cancelEnds) return reading;
  const auto number = ReadNumberEntry(typed ? *typed : std::string(box.defaultText));
  if (!number) {
    reading.kind = InputReading::Kind::Refused;
    reading.refusal = questions::kTooLarge;
  } else if (*number == 0 && box.zeroCancels) {
    reading.kind = InputReading::Kind::Cancelled;
  } else if (*number < box.minimum || *number > box.maximum) {
    reading.kind = InputReading::Kind::Refused;
    reading.refusal = box.refusal;
  } else {
    reading.kind = InputReading::Kind::Value;
    reading.value = *number;
  }
  return reading;
}

const InputBox& questions::InputBoxOf(InputId id) {
  switch (id) {
    case InputId::Year: return kYear;
    case InputId::CutoffAge: return kCutoffAge;
    case InputId::GamesPerSeason: return kGamesPerSeason;
    case InputId::ModifyBy: return kModifyBy;
    case InputId::MaxValue: return kMaxValue;
  }
  return kYear;
}

}  // namespace qvr
