// Tests of the path text reader: command repetition, number tokens, exhausted text and errors.
#include "geometry/path_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geometry/path_data.h"
#include "geometry/path_data_testing.h"
#include "geometry/path_error.h"

namespace px2dspx {
namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();

TEST(PathParser, CommandsAndTheirRepetitions) {
  struct Case {
    const char* text;
    std::vector<Entry> entries;
  };
  const Case cases[] = {
      // Nothing before the first command letter is read.
      {"", {}},
      {"   ", {}},
      {"10 10", {}},
      {" .5 .5 M 1 1", {}},
      {"M 10 20", {{kMove, 10, 20}}},
      // Further groups of a move are lines; a group starting with "." is a second move instead.
      {"M0,0 10,10 20,0", {{kMove, 0, 0}, {kLine, 10, 10}, {kLine, 20, 0}}},
      {"M 1 1 .5 .5", {{kMove, 1, 1}, {kMove, 0.5f, 0.5f}}},
      {"m 10 10 20 20", {{kMove, 10, 10}, {kLine, 30, 30}}},
      {"M 0,0 , 10 , 10", {{kMove, 0, 0}, {kLine, 10, 10}}},
      {"L 1 2 3 4 l 1 1 1 1", {{kLine, 1, 2}, {kLine, 3, 4}, {kLine, 4, 5}, {kLine, 5, 6}}},
      // A minus sign starts the next number; after e it belongs to the exponent.
      {"M10-5", {{kMove, 10, -5}}},
      {"M1e-5-2", {{kMove, 1e-5f, -2}}},
      {"M-1-2-3-4", {{kMove, -1, -2}, {kLine, -3, -4}}},
      // Text exhausted: each point argument reads (0, 0).
      {"M 10 10 L", {{kMove, 10, 10}, {kLine, 0, 0}}},
      {"M", {{kMove, 0, 0}}},
      {"M 0 0 C 1 1", {{kMove, 0, 0}, {kCurve, 1, 1}, {kCurve, 0, 0}, {kCurve, 0, 0}}},
      // The letters of a run read their arguments one after the other from the text after it.
      {"ML 10 10 20 20", {{kMove, 10, 10}, {kLine, 20, 20}, {kLine, 0, 0}}},
      // Single-number commands take further numbers through the main loop.
      {"M 0 0 h 10 20", {{kMove, 0, 0}, {kLine, 10, 0}, {kLine, 30, 0}}},
      {"M 1 2 H 5 V 7", {{kMove, 1, 2}, {kLine, 5, 2}, {kLine, 5, 7}}},
      {"M 1 2 v 3 h 4", {{kMove, 1, 2}, {kLine, 1, 5}, {kLine, 5, 5}}},
      {"M 1 2 V 3 4", {{kMove, 1, 2}, {kLine, 1, 3}, {kLine, 1, 4}}},
      // Curves and their repetition; relative groups measure from the end of the previous one.
      {"M0 0 C 1 1 2 2 3 3 4 4 5 5 6 6",
       {{kMove, 0, 0},
        {kCurve, 1, 1},
        {kCurve, 2, 2},
        {kCurve, 3, 3},
        {kCurve, 4, 4},
        {kCurve, 5, 5},
        {kCurve, 6, 6}}},
      {"M 10 10 c 1 1 2 2 3 3 1 1 1 1 1 1",
       {{kMove, 10, 10},
        {kCurve, 11, 11},
        {kCurve, 12, 12},
        {kCurve, 13, 13},
        {kCurve, 14, 14},
        {kCurve, 14, 14},
        {kCurve, 14, 14}}},
      // Smooth curves reflect only when the path holds more than two entries.
      {"M 0 0 S 10 10 20 0", {{kMove, 0, 0}, {kCurve, 10, 10}, {kCurve, 10, 10}, {kCurve, 20, 0}}},
      {"M0 0 L 10 0 20 0 S 30 10 40 0",
       {{kMove, 0, 0},
        {kLine, 10, 0},
        {kLine, 20, 0},
        {kCurve, 30, 0},
        {kCurve, 30, 10},
        {kCurve, 40, 0}}},
      {"M 0 0 L 10 0 s 10 10 20 0",
       {{kMove, 0, 0}, {kLine, 10, 0}, {kCurve, 20, 10}, {kCurve, 20, 10}, {kCurve, 30, 0}}},
      // Close makes the start point current again.
      {"M 10 10 z m 5 5", {{kMove, 10, 10}, {kClose, 10, 10}, {kMove, 15, 15}}},
      // A trailing blank, or text outside the grammar, repeats a close until a cycle reads nothing.
      {"M 0 0 L 10 10 Z ", {{kMove, 0, 0}, {kLine, 10, 10}, {kClose, 0, 0}, {kClose, 0, 0}}},
      {"M 0 0 Zx", {{kMove, 0, 0}, {kClose, 0, 0}, {kClose, 0, 0}}},
      {"M 0 0 Z x 1", {{kMove, 0, 0}, {kClose, 0, 0}, {kClose, 0, 0}, {kClose, 0, 0}}},
      {"M 1 2 Z\xC3\xA9", {{kMove, 1, 2}, {kClose, 1, 2}, {kClose, 1, 2}}},
      // Quadratic curves read their points and add nothing.
      {"M 0 0 Q 10 10 20 0 L 5 5", {{kMove, 0, 0}, {kLine, 5, 5}}},
      {"M 0 0 q 1 1 2 2 3 3 4 4 L 5 5", {{kMove, 0, 0}, {kLine, 5, 5}}},
      {"M 0 0 T 10 10 t 1 1 2 2 L 5 5", {{kMove, 0, 0}, {kLine, 5, 5}}},
      // Tabs, carriage returns and line feeds are blanks.
      {"M\t1\r\n2\tL3\n4\rZ", {{kMove, 1, 2}, {kLine, 3, 4}, {kClose, 1, 2}}},
  };
  for (const Case& c : cases) {
    TPathData path;
    path.SetData(c.text);
    ExpectEntries(path, c.entries, c.text);
  }
}

TEST(PathParser, ArcsRepeatThroughTheMainLoop) {
  TPathData path;
  path.SetData("M 0 0 A 5 5 0 0 1 10 0 5 5 0 0 1 20 0");
  ASSERT_EQ(path.Count(), 13u);
  EXPECT_NEAR(path.Point(9).Point.X, 15, 1e-4);
  EXPECT_NEAR(path.Point(9).Point.Y, -5, 1e-4);
  EXPECT_NEAR(path.Point(12).Point.X, 20, 1e-4);
  EXPECT_NEAR(path.Point(12).Point.Y, 0, 1e-4);
}

TEST(PathParser, EmptyAndSinglePointBounds) {
  struct Case {
    const char* text;
    TRectF bounds;
  };
  const Case cases[] = {
      {"", {0, 0, 0, 0}},
      {"10 10", {0, 0, 0, 0}},
      {"M 10 20", {10, 20, 10.001f, 20.001f}},
      {"M 0 0 Q 100 100 200 -50", {0, 0, 0.001f, 0.001f}},
      {"M 5 5 L 0 9 H 12", {0, 5, 12, 9}},
  };
  for (const Case& c : cases) {
    TPathData path;
    path.SetData(c.text);
    ExpectRect(path.GetBounds(), c.bounds, c.text);
  }
}

TEST(PathParser, NumberTokensRoundOnceToTheNearestSingle) {
  struct Case {
    const char* token;
    float value;
  };
  const Case cases[] = {
      {"0.5", 0.5f},
      {"-.5", -0.5f},
      {"5.", 5.0f},
      {".", 0.0f},
      {"1e", 1.0f},
      {"1e-", 1.0f},
      {"2.5e2", 250.0f},
      {".5e1", 5.0f},
      {"1e0000000005", 1e5f},
      {"1e-40", 1e-40f},
      {"1e-500", 0.0f},
      {"0e999", 0.0f},
      {"0.1", 0.1f},
      {"3.40282356e38", kFloatMax},
      {"-3.40282356e38", -kFloatMax},
      // Just below the midpoint between the largest float under 1 and 1 itself.
      {"0.99999997019767761230468749", std::nextafter(1.0f, 0.0f)},
      {"0.99999997019767761230468751", 1.0f},
      // Around the largest integer every float holds and the largest exact power of ten.
      {"16777216", 16777216.0f},
      {"16777217", 16777216.0f},
      {"16777219", 16777220.0f},
      {"1677721.7", 1677721.75f},
      {"123.456e8", 12345600000.0f},
      {"1e10", 1e10f},
      {"1e11", 1e11f},
      {"-0", -0.0f},
      // Around the most digits read in one pass, and digits that only leading zeros make many.
      {"0.12345678", 0.12345678f},
      {"0.123456789", 0.123456789f},
      {"123456789", 123456789.0f},
      {"-0.000001", -0.000001f},
      {"0000000000.5", 0.5f},
      {"0000000000000000000001.5", 1.5f},
      {"1234567890", 1234567890.0f},
      {"-1234567.891", -1234567.891f},
  };
  for (const Case& c : cases) {
    // Inside the text, and closing it, where no other character follows the number.
    TPathData inside;
    inside.SetData(std::string("M ") + c.token + " 7");
    ASSERT_EQ(inside.Count(), 1u) << c.token;
    EXPECT_EQ(inside.Point(0).Point.X, c.value) << c.token;
    EXPECT_EQ(inside.Point(0).Point.Y, 7.0f) << c.token;
    EXPECT_EQ(std::signbit(inside.Point(0).Point.X), std::signbit(c.value)) << c.token;
    TPathData closing;
    closing.SetData(std::string("M 7 ") + c.token);
    ASSERT_EQ(closing.Count(), 1u) << c.token;
    EXPECT_EQ(closing.Point(0).Point.Y, c.value) << c.token;
    EXPECT_EQ(std::signbit(closing.Point(0).Point.Y), std::signbit(c.value)) << c.token;
  }
}

TEST(PathParser, BadTokensAndValuesFail) {
  struct Case {
    const char* text;
    PathError::Kind kind;
    const char* message;
    std::size_t entriesLeft;
  };
  using K = PathError::Kind;
  constexpr const char* kOverflow = "Floating point overflow";
  constexpr Case kCases[] = {
      // Upper-case exponents and plus signs end a token; the next one is empty.
      {"M 1E5 2", K::Convert, "'' is not a valid floating point value", 0},
      // A command whose numbers are missing at the very end of the text reads an empty token.
      {"A", K::Convert, "'' is not a valid floating point value", 0},
      {"H", K::Convert, "'' is not a valid floating point value", 0},
      {"M +1 2", K::Convert, "'' is not a valid floating point value", 0},
      {"M1.5.5 2", K::Convert, "'1.5.5' is not a valid floating point value", 0},
      {"M 2 1.5.5", K::Convert, "'1.5.5' is not a valid floating point value", 0},
      {"M - 1", K::Convert, "'-' is not a valid floating point value", 0},
      {"M e5 1", K::Convert, "'e5' is not a valid floating point value", 0},
      {"M 1e-5e 1", K::Convert, "'1e-5e' is not a valid floating point value", 0},
      {"M 1ee 1", K::Convert, "'1ee' is not a valid floating point value", 0},
      // The X text is converted first, so it is named when both are bad.
      {"M 1..2 3..4", K::Convert, "'1..2' is not a valid floating point value", 0},
      // A number argument that finds the text exhausted, or a comma, is empty.
      {"M 10 10 H", K::Convert, "'' is not a valid floating point value", 1},
      {"M 0 0 H,10", K::Convert, "'' is not a valid floating point value", 1},
      {"M 0 0 H 10,20", K::Convert, "'' is not a valid floating point value", 2},
      // A blank right after a letter is not the end of the text.
      {"M 0 0 L ", K::Convert, "'' is not a valid floating point value", 1},
      // A repeated group with an X but no Y.
      {"M 10 10 L 20 20 30", K::Convert, "'' is not a valid floating point value", 2},
      // Text outside the grammar: the previous command reads it again.
      {"M 1 1 x", K::Convert, "'' is not a valid floating point value", 1},
      {"M 1 1 \xC3\xA9", K::Convert, "'' is not a valid floating point value", 1},
      {"M 1 1 \xD9\xA3", K::Convert, "'' is not a valid floating point value", 1},
      // The first digits of their runs, U+0660 and U+07C0.
      {"M 1 1 \xD9\xA0", K::Convert, "'' is not a valid floating point value", 1},
      {"M 1 1 \xDF\x80", K::Convert, "'' is not a valid floating point value", 1},
      // An overlong encoding of "1" is not a digit, nor is a character cut off by the text's end.
      {"M 5 5\xC0\xB1", K::Convert, "'' is not a valid floating point value", 1},
      {"M 5 5 \xE0\xA5", K::Convert, "'' is not a valid floating point value", 1},
      {"M 5 5 \xF0\x9F\x98\x80", K::Convert, "'' is not a valid floating point value", 1},
      // Arc flags written together read as one number, and the end point then lacks its Y.
      {"M 0 0 A 5 5 0 01 10 0", K::Convert, "'' is not a valid floating point value", 1},
      {"M 0 0 A 5 5", K::Convert, "'' is not a valid floating point value", 1},
      // Exponent digits stop at 500; other values too large for a float overflow.
      {"M 1e5000 0", K::Convert, "'1e5000' is not a valid floating point value", 0},
      {"M 1e-5000 0", K::Convert, "'1e-5000' is not a valid floating point value", 0},
      {"M 1e499 0", K::Overflow, kOverflow, 0},
      {"M 1e4999 0", K::Overflow, kOverflow, 0},
      {"M 3.40282357e38 0", K::Overflow, kOverflow, 0},
      {"M 0 -3.40282357e38", K::Overflow, kOverflow, 0},
      {"M 340282357000000000000000000000000000000.5 0", K::Overflow, kOverflow, 0},
      {"M 0 0 A 5 5 1e39 0 1 10 0", K::Overflow, kOverflow, 1},
      {"M 3e38 0 l 3e38 0", K::Overflow, kOverflow, 1},
  };
  for (const Case& c : kCases) {
    TPathData path;
    try {
      path.SetData(c.text);
      ADD_FAILURE() << c.text << ": no error";
    } catch (const PathError& e) {
      EXPECT_EQ(e.ErrorKind(), c.kind) << c.text;
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
    EXPECT_EQ(path.Count(), c.entriesLeft) << c.text;
  }
}

TEST(PathParser, LongTextsParseInOnePass) {
  std::string text = "M0 0";
  constexpr int kGroups = 200000;
  text.reserve(text.size() + 8 * kGroups);
  for (int i = 0; i < kGroups; ++i) text += (i % 2 == 0) ? " L1 1" : " 2,2";
  TPathData path;
  path.SetData(text);
  EXPECT_EQ(path.Count(), static_cast<std::size_t>(kGroups) + 1);

  // Long tokens read as one number.
  TPathData longToken;
  longToken.SetData("M " + std::string(100000, '0') + "1.5 2");
  ASSERT_EQ(longToken.Count(), 1u);
  EXPECT_EQ(longToken.Point(0).Point.X, 1.5f);
}

}  // namespace
}  // namespace px2dspx
