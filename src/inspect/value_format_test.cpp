// Tests of the text forms of decoded values.
#include "inspect/value_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace px2dspx {
namespace {

// Reals are written in the shortest text that reads back as the same double, the exponent form
// only where it is shorter; whole numbers below 100000 take a path of their own, so the cases
// sit on both sides of that bound.
TEST(ValueFormatTest, RealTextIsTheShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0"},           {-0.0, "-0"},          {12.0, "12"},
      {-7.0, "-7"},         {12.5, "12.5"},        {0.1, "0.1"},
      {10000.0, "10000"},   {99999.0, "99999"},    {-99999.0, "-99999"},
      {100000.0, "1e+05"},  {-100000.0, "-1e+05"}, {123456.0, "123456"},
      {99999.5, "99999.5"}, {1e21, "1e+21"},       {std::nextafter(3.0, 0.0), "2.9999999999999996"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealText(c.value), c.text) << c.text;
    std::string appended = "x";
    AppendRealText(appended, c.value);
    EXPECT_EQ(appended, std::string("x") + c.text) << c.text;
  }
  EXPECT_EQ(RealText(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(RealText(-std::numeric_limits<double>::infinity()), "-inf");
}

}  // namespace
}  // namespace px2dspx
