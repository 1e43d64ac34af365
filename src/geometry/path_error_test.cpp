// Tests of the checked floating-point steps: which results pass and which raise which error.
#include "geometry/path_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace px2dspx {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A row passes in one of two ways: Divide returns and the quotient is compared, or it throws and
// the kind is compared. Infinite quotients with a nonzero divisor, such as 1e300 / 1e-300, go
// through CheckQuotient and must come back unchanged.
TEST(CheckedSteps, DivideReportsOnlyZeroDivisorsAndNonNumbers) {
  struct Case {
    double numerator, denominator;
    std::optional<PathError::Kind> error;  // none: the quotient comes back
    // Compared only when error is empty; rows that expect an error carry a filler 0.
    double quotient;
  };
  using K = PathError::Kind;
  const Case cases[] = {
      {1, 4, std::nullopt, 0.25},
      {-3, 0.5, std::nullopt, -6},
      // A quotient past the double range is no error here; storing it as a single is.
      {1e300, 1e-300, std::nullopt, kInf},
      {-kInf, 2, std::nullopt, -kInf},
      {5, kInf, std::nullopt, 0},
      {-1, 0, K::DivideByZero, 0},
      {kInf, 0, K::DivideByZero, 0},
      {0, 0, K::InvalidOperation, 0},
      {kNaN, 1, K::InvalidOperation, 0},
      {1, kNaN, K::InvalidOperation, 0},
      {kNaN, 0, K::InvalidOperation, 0},
      {kInf, -kInf, K::InvalidOperation, 0},
  };
  for (const Case& c : cases) {
    try {
      const double quotient = Divide(c.numerator, c.denominator);
      EXPECT_FALSE(c.error.has_value()) << c.numerator << " / " << c.denominator;
      // Exact equality works because the finite quotients listed are exact in binary and equal
      // infinities compare equal.
      EXPECT_EQ(quotient, c.quotient) << c.numerator << " / " << c.denominator;
    } catch (const PathError& e) {
      // Must come before the dereference of c.error below; a failure here leaves the test, so
      // later rows do not run.
      ASSERT_TRUE(c.error.has_value()) << c.numerator << " / " << c.denominator << ": " << e.what();
      EXPECT_EQ(e.ErrorKind(), *c.error) << c.numerator << " / " << c.denominator;
    }
  }
}

TEST(CheckedSteps, ToSingleRaisesPastTheSingleRange) {
  struct Case {
    double value;
    std::optional<PathError::Kind> error;
    float single;
  };
  using K = PathError::Kind;
  // Both rows near the limit round to it: 3.4028235e38 lies slightly above this value but nearer
  // to it than half a float step, while 3.5e38 is past that and overflows.
  constexpr float kMax = std::numeric_limits<float>::max();
  const Case cases[] = {
      {0.1, std::nullopt, 0.1f},
      {-2.5, std::nullopt, -2.5f},
      {1e-50, std::nullopt, 0.0f},
      {3.4028234e38, std::nullopt, kMax},
      {-3.4028235e38, std::nullopt, -kMax},
      {3.5e38, K::Overflow, 0},
      {-1e39, K::Overflow, 0},
      {kInf, K::Overflow, 0},
      {kNaN, K::InvalidOperation, 0},
  };
  for (const Case& c : cases) {
    try {
      const float single = ToSingle(c.value);
      EXPECT_FALSE(c.error.has_value()) << c.value;
      // 1e-50 is below the smallest subnormal float, so it arrives here as 0 without an error.
      EXPECT_EQ(single, c.single) << c.value;
    } catch (const PathError& e) {
      ASSERT_TRUE(c.error.has_value()) << c.value << ": " << e.what();
      EXPECT_EQ(e.ErrorKind(), *c.error) << c.value;
    }
  }
}

}  // namespace
}  // namespace px2dspx
