// Reading the answer of an input box: the number typed, a cancelled box, or a refused answer
// with the message that says why. The window and the command line share this rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/dialogs.h"

namespace qvr {

struct InputReading {
  enum class Kind { Value, Cancelled, Refused };
  Kind kind = Kind::Cancelled;
  int32_t value = 0;
  std::string refusal;  // for Refused: the message shown instead of doing anything
};

// `typed` is the text as edited on OK, or nothing for Cancel.
InputReading ReadInput(const InputBox& box, const std::optional<std::string>& typed);

}  // namespace qvr
