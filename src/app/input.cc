/*
 * Turns the answer of an input box into a value, a cancellation or a refusal, testing for Cancel
 * first, then for a missing number, then zero, then the range.
 */
#include "app/input.h"

#include "app/questions.h"
#include "data/text.h"

namespace qvr {

InputReading ReadInput(const InputBox& box, const std::optional<std::string>& typed) {
  InputReading reading;
  if (!typed && box.cancelEnds) return reading;
  // Cancel on a box without cancelEnds counts as its default text: kGamesPerSeason then reads as
  // 82.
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

}  // namespace qvr
