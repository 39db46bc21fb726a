// How the ratings compute: which values are doubles, which single floats, and where the
// 80-bit extended type is used. Every rating routine follows these rules.
//
// - Game shares (games played over games per season) are doubles.
// - Per-skill changes and their weights, and the combined change, are single floats.
// - Sums, products and comparisons of those values are formed in the 80-bit extended type
//   (`Extended`), with constants such as 0.9, 0.8 and 0.6 written as extended literals
//   (0.9L), so they compare and add as the extended values, not as doubles.
// - Round() (data/text.h) goes to the nearest integer, halves to the even neighbour.
// - The build forbids fused multiply-add (-ffp-contract=off): each operation rounds as written.
#pragma once

#include <limits>

namespace qvr {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "the ratings need the 80-bit extended type for long double");
static_assert(std::numeric_limits<float>::digits == 24 && std::numeric_limits<double>::digits == 53,
              "single and double floats must be IEEE 754");

}  // namespace qvr
