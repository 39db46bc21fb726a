// Charts drawn as inline SVG, so that a page shows them without any script: bars for one
// value per team, columns for a profile over consecutive values (ages, rating changes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qvr::site {

enum class Tone { Plain, Up, Down, Level };

struct Bar {
  std::string label;      // HTML-escaped
  long double value = 0;  // 0 or more
  std::string valueText;  // what the bar says of itself
  std::string href;       // where a click on the bar leads; empty for nowhere
  Tone tone = Tone::Plain;
};

// One horizontal bar per row in the order given, labelled on the left, on a scale that runs
// from a round value below the smallest bar to one above the largest, so that differences
// between close values show; `axis` names the scale under it. `id` must be unique in the
// page; `title` and `axis` are HTML-escaped.
std::string BarChart(std::string_view id, std::string_view title, const std::vector<Bar>& bars, std::string_view axis);

// One column per value of a run of consecutive values, left to right, on a count axis from 0
// named `counts`; `axis` names the values under the columns.
std::string ColumnChart(std::string_view id, std::string_view title, const std::vector<Bar>& columns,
                        std::string_view axis, std::string_view counts = "Players");

}  // namespace qvr::site
