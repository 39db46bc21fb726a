// The ratings compute in the 80-bit extended type: the type must be there (numeric.h asserts
// it when it is built) and the processor must round to its full 64-bit mantissa at run time,
// which a runtime that sets the x87 unit to double precision would quietly undo.
#include <gtest/gtest.h>

#include <cmath>

#include "ratings/numeric.h"

namespace qvr {
namespace {

TEST(ExtendedPrecision, SumsKeepAll64BitsOfTheMantissa) {
  volatile Extended one = 1.0L;
  volatile Extended smallest = std::ldexp(1.0L, -63);  // the last bit of a 64-bit mantissa
  const Extended sum = one + smallest;
  EXPECT_NE(sum, one);
  EXPECT_EQ(sum - one, smallest);
  // Products too: (1 + 2^-30)^2 = 1 + 2^-29 + 2^-60, whose last part a double would lose.
  volatile Extended factor = 1.0L + std::ldexp(1.0L, -30);
  const Extended square = factor * factor;
  EXPECT_EQ(square - 1.0L - std::ldexp(1.0L, -29), std::ldexp(1.0L, -60));
}

}  // namespace
}  // namespace qvr
