// What may name a kept season, and the order of the seasons: a label is the name of a folder
// on every system the league may be copied to, and "Season 9" comes before "Season 10".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qvr::seasons {

inline constexpr size_t kMostLabelBytes = 40;

// Why `label` cannot name a season, as a sentence; nothing when it can. A label is 1 to 40
// bytes of UTF-8 without control characters or any of < > : " / \ | ? *, neither starting with
// a dot or a blank nor ending with one, and not a name that Windows keeps for a device.
std::optional<std::string> LabelProblem(std::string_view label);

// The season of `label` as a sentence names it: "Season 2026"; a label that names it so already
// ("Season 9", in any case) as it is.
std::string SeasonNamed(std::string_view label);

// Whether season `a` comes before season `b`: runs of digits are compared as numbers, the rest
// letter by letter regardless of case, and labels that are still equal by their bytes.
bool SeasonBefore(std::string_view a, std::string_view b);

}  // namespace qvr::seasons
