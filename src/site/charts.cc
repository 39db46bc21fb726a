/*
 * Builds horizontal bar charts and column charts as SVG text. Both first open the drawing, then
 * work out a round scale with NiceStep, draw the grid and its labels, and lay the bars over them,
 * because what is appended later is painted on top. The helpers keep no state and only append to
 * the string they are given. Labels, titles and links go in as they are, so callers must pass them
 * ready for HTML. The width is fixed at 720 units, and only the bar chart's height depends on its
 * data.
 */
#include "site/charts.h"

#include <algorithm>
#include <cmath>

#include "site/html.h"

namespace qvr::site {

namespace {

constexpr int kWidth = 720;

// Coordinates with one decimal, written the same on every system.
std::string At(long double v) { return DecimalText(v, 1); }

// Plain leaves the switch for the colour at the end, which also serves any value without a case.
const char* Fill(Tone tone) {
  switch (tone) {
    case Tone::Up: return "#2e7d4f";
    case Tone::Down: return "#b3403a";
    case Tone::Level: return "#8a94a3";
    case Tone::Plain: break;
  }
  return "#3a6ea5";
}

// A chart sits in a box of its own that scrolls sideways on a narrow screen rather than
// shrinking its text out of reach.
void Open(std::string& svg, std::string_view id, std::string_view title, int height) {
  // The title's id is built from `id` and is what aria-labelledby points to, so two charts on a
  // page with the same `id` would clash. The caller closes both the svg and the div.
  svg += "<div class=\"chart-box\">\n<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ";
  AppendNumber(svg, kWidth);
  svg += ' ';
  AppendNumber(svg, height);
  svg += "\" role=\"img\" aria-labelledby=\"";
  svg += id;
  svg += "-title\" font-family=\"system-ui, sans-serif\" font-size=\"12\">\n<title id=\"";
  svg += id;
  svg += "-title\">";
  svg += title;
  svg += "</title>\n";
}

void Text(std::string& svg, long double x, long double y, std::string_view anchor, std::string_view text,
          std::string_view fill = "#1d2733") {
  svg += "<text x=\"" + At(x) + "\" y=\"" + At(y) + "\" text-anchor=\"";
  svg += anchor;
  svg += "\" fill=\"";
  svg += fill;
  svg += "\">";
  svg += text;
  svg += "</text>\n";
}

// The link wraps the rectangle only when there is one. The nested title is what a browser shows as
// a tooltip.
void Rect(std::string& svg, const Bar& bar, long double x, long double y, long double w, long double h) {
  if (!bar.href.empty()) svg += "<a href=\"" + bar.href + "\">";
  svg += "<rect x=\"" + At(x) + "\" y=\"" + At(y) + "\" width=\"" + At(w) + "\" height=\"" + At(h) + "\" fill=\"";
  svg += Fill(bar.tone);
  svg += "\"><title>";
  svg += bar.label;
  svg += ": ";
  svg += bar.valueText;
  svg += "</title></rect>";
  if (!bar.href.empty()) svg += "</a>";
  svg += '\n';
}

void GridLine(std::string& svg, long double x1, long double y1, long double x2, long double y2) {
  svg += "<line x1=\"" + At(x1) + "\" y1=\"" + At(y1) + "\" x2=\"" + At(x2) + "\" y2=\"" + At(y2) +
         "\" stroke=\"#d5dbe3\" stroke-width=\"1\"/>\n";
}

// A step of 1, 2 or 5 times a power of ten that divides 0..maximum into at most `parts`.
long double NiceStep(long double maximum, int parts) {
  // The factors lead from 1 to 2, 5 and 10, then start again. For a maximum of 60 and 5 parts the
  // step goes 1, 2, 5, 10, 20 and stops, as 60 / 20 is 3. It is never below 1.
  long double step = 1;
  while (maximum / step > parts) {
    for (const long double factor : {2.0L, 2.5L, 2.0L}) {
      step *= factor;
      if (maximum / step <= parts) break;
    }
  }
  return step;
}

// Rounds up to a whole number of steps, but to no less than one, so that a chart of zeros does not
// divide by zero.
long double Top(long double maximum, long double step) { return std::max(step, std::ceil(maximum / step) * step); }

}  // namespace

// A tick's value as the axis writes it: as many decimals as the step needs.
std::string TickText(long double tick, long double step) {
  return DecimalText(tick, step >= 1 ? 0 : step >= 0.1L ? 1 : 2);
}

std::string BarChart(std::string_view id, std::string_view title, const std::vector<Bar>& bars, std::string_view axis) {
  constexpr int kRow = 20, kBar = 14, kTop = 6, kLabel = 120, kValue = 56, kAxis = 40;
  // An empty chart keeps the height of one row, where its message goes.
  const int rows = std::max<int>(1, static_cast<int>(bars.size()));
  const int height = kTop + rows * kRow + kAxis;
  std::string svg;
  Open(svg, id, title, height);
  long double low = bars.empty() ? 0 : bars.front().value, high = low;
  for (const Bar& bar : bars) low = std::min(low, bar.value), high = std::max(high, bar.value);
  // The step comes from the spread of the values, not their size, and the spread counts as at
  // least 1 when all bars are equal. Values from 62 to 71 give a step of 2 and a scale from 60 to
  // 72.
  const long double step = NiceStep(std::max(high - low, 1.0L), 5);
  // The scale starts a step below the smallest bar, at a whole number of steps: the smallest
  // bar still shows, and every bar's length tells its value against the others.
  const long double start = std::max(0.0L, (std::ceil(low / step) - 1) * step);
  // At least one step above the start, so the divisions by `top - start` below are never by zero.
  const long double top = std::max(start + step, std::ceil(high / step) * step);
  const long double plot = kWidth - kLabel - kValue;
  const long double bottom = kTop + rows * kRow;
  // The small allowance keeps the last tick if repeated adding has drifted slightly past `top`.
  for (long double tick = start; tick <= top + step / 1000; tick += step) {
    const long double x = kLabel + plot * (tick - start) / (top - start);
    GridLine(svg, x, kTop, x, bottom);
    Text(svg, x, bottom + 15, "middle", TickText(tick, step), "#5b6572");
  }
  Text(svg, kLabel + plot / 2, bottom + 33, "middle", axis, "#1d2733");
  if (bars.empty()) Text(svg, kLabel + 8, kTop + 14, "start", "Nobody to show");
  for (size_t i = 0; i < bars.size(); ++i) {
    const Bar& bar = bars[i];
    const long double y = kTop + static_cast<long double>(i) * kRow;
    const long double w = plot * (bar.value - start) / (top - start);
    Text(svg, kLabel - 6, y + 14, "end", bar.label);
    Rect(svg, bar, kLabel, y + (kRow - kBar) / 2.0L, w, kBar);
    Text(svg, kLabel + w + 4, y + 14, "start", bar.valueText, "#5b6572");
  }
  svg += "</svg>\n</div>\n";
  return svg;
}

std::string ColumnChart(std::string_view id, std::string_view title, const std::vector<Bar>& columns,
                        std::string_view axis, std::string_view counts) {
  constexpr int kHeight = 240, kLeft = 56, kRight = 8, kTop = 18, kBottom = 42;
  std::string svg;
  Open(svg, id, title, kHeight);
  long double maximum = 0;
  for (const Bar& column : columns) maximum = std::max(maximum, column.value);
  const long double step = NiceStep(std::max(maximum, 1.0L), 4);
  const long double top = Top(maximum, step);
  const long double plotWidth = kWidth - kLeft - kRight;
  const long double plotHeight = kHeight - kTop - kBottom;
  const long double bottom = kTop + plotHeight;
  // Steps here are whole numbers, so the ticks add up exactly and the cast to an integer loses
  // nothing.
  for (long double tick = 0; tick <= top; tick += step) {
    const long double y = bottom - plotHeight * tick / top;
    GridLine(svg, kLeft, y, kWidth - kRight, y);
    Text(svg, kLeft - 6, y + 4, "end", NumberText(static_cast<int64_t>(tick)), "#5b6572");
  }
  Text(svg, kLeft + plotWidth / 2, kHeight - 6, "middle", axis, "#1d2733");
  svg += "<text transform=\"translate(14 " + At(kTop + plotHeight / 2) + ") rotate(-90)\" text-anchor=\"middle\" "
         "fill=\"#1d2733\">";
  svg += counts;
  svg += "</text>\n";
  if (columns.empty()) Text(svg, kLeft + plotWidth / 2, kTop + plotHeight / 2, "middle", "Nobody to show");
  // With no columns the slot is the whole plot, which avoids dividing by zero.
  const long double slot = columns.empty() ? plotWidth : plotWidth / static_cast<long double>(columns.size());
  // Labels every so many columns, so that they never run into each other.
  const size_t every = std::max<size_t>(1, static_cast<size_t>(std::ceil(28.0L / slot)));
  const bool countsFit = slot >= 18;
  for (size_t i = 0; i < columns.size(); ++i) {
    const Bar& column = columns[i];
    const long double x = kLeft + slot * static_cast<long double>(i);
    const long double h = plotHeight * column.value / top;
    // The column takes the middle 80% of its slot, leaving a tenth free on either side.
    Rect(svg, column, x + slot * 0.1L, bottom - h, slot * 0.8L, h);
    if (i % every == 0) Text(svg, x + slot / 2, bottom + 15, "middle", column.label, "#5b6572");
    if (countsFit && column.value > 0) Text(svg, x + slot / 2, bottom - h - 4, "middle", column.valueText, "#5b6572");
  }
  svg += "</svg>\n</div>\n";
  return svg;
}

}  // namespace qvr::site
