/*
 * Picks a weight table by position, sums the thirteen weighted skills, divides with rounding in
 * integers and adds the table's fixed amount.
 */
#include "data/rating.h"

#include <array>

namespace qvr {

namespace {

struct Weighting {
  std::array<int, 13> weights;  // skills 1..13
  int divisor;
  int added;
};

constexpr Weighting kGoalieWeights{{5, 17, 4, 3, 1, 1, 7, 3, 8, 0, 0, 1, 1}, 53, 0};
constexpr Weighting kDefensiveDefence{{8, 5, 10, 3, 1, 1, 6, 8, 6, 13, 5, 1, 1}, 68, 5};
constexpr Weighting kOffensiveDefence{{4, 8, 4, 3, 1, 1, 8, 11, 9, 6, 11, 1, 1}, 68, 5};
constexpr Weighting kForward{{5, 5, 7, 3, 1, 1, 6, 10, 8, 7, 13, 1, 1}, 68, 5};

const Weighting& WeightingFor(const TRosPlayer& p) {
  if (p.Position == kGoalie) return kGoalieWeights;
  if (p.Position == kDefence) {
    // The comparison is strict, so a defenceman whose two sums are equal gets the offensive
    // weights.
    return p.Strength + p.Defense > p.Passing + p.Scoring ? kDefensiveDefence : kOffensiveDefence;
  }
  return kForward;
}

}  // namespace

uint8_t OverallRating(const TRosPlayer& player) {
  const Weighting& w = WeightingFor(player);
  int sum = 0;
  for (int k = 1; k <= 13; ++k) sum += w.weights[k - 1] * player.Skill(k);
  // Nearest integer, a half going to the even neighbour.
  int q = sum / w.divisor;
  // Doubling the remainder keeps the half test in integers: with divisor 68, a sum of 170 stays at
  // 2, while 238 goes from 3 to 4.
  const int twiceRest = 2 * (sum % w.divisor);
  if (twiceRest > w.divisor || (twiceRest == w.divisor && q % 2 == 1)) ++q;
  return static_cast<uint8_t>(q + w.added);
}

}  // namespace qvr
