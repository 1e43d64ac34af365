// Tests of the token cutter, the integer and real conversions and the number filters.
#include "vocabulary/text_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>

namespace px2dspx {
namespace {

TEST(FetchToken, WalksASeparatedList) {
  std::string source = "10,20,100,30";
  for (std::string_view expected : {"10", "20", "100", "30", "", ""}) {
    EXPECT_EQ(FetchToken(source, ','), expected);
  }
  EXPECT_EQ(source, "");

  std::string_view view = "10,20,100,30";
  for (std::string_view expected : {"10", "20", "100", "30", "", ""}) {
    EXPECT_EQ(FetchToken(view, ','), expected);
  }
  EXPECT_TRUE(view.empty());
}

TEST(FetchToken, TrimsLeadingControlCharactersOnlyAndKeepsTheRest) {
  struct Case {
    std::string_view source;
    char separator;
    std::string_view token, rest;
  };
  constexpr Case kCases[] = {
      {" \t\r\n bold 12pt,x", ',', "bold 12pt", "x"},  // blanks and controls before the token go
      {"bold 12pt Tahoma", ' ', "bold", "12pt Tahoma"},
      {" bold", ' ', "", "bold"},      // a separator in front cuts an empty token
      {"  a b ,x", ',', "a b ", "x"},  // blanks after it stay
      {",x", ',', "", "x"},
      {"a,", ',', "a", ""},
      {"  abc", ',', "abc", ""},
      {"", ',', "", ""},
      {"   ", ',', "", ""},
      {"\xC2\xA0x,y", ',', "\xC2\xA0x", "y"},  // bytes of a UTF-8 no-break space are no blanks
      {"station:|bts:x", '|', "station:", "bts:x"},
  };
  for (const auto& c : kCases) {
    std::string source(c.source);
    EXPECT_EQ(FetchToken(source, c.separator), c.token) << '"' << c.source << '"';
    EXPECT_EQ(source, c.rest) << '"' << c.source << '"';
  }
}

// The separator is found wherever it lies in a text, in the first word, a later one, or the
// last bytes of a text whose length is no multiple of eight, short texts and long ones alike.
TEST(FetchToken, FindsTheFirstSeparatorAtEveryPlace) {
  for (std::size_t length = 1; length <= 80; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      std::string text(length, 'a');
      if (at < length) text[at] = ',';
      if (at + 2 < length) text[at + 2] = ',';  // a later separator is left in the rest
      std::string_view view = text;
      const std::string_view token = FetchToken(view, ',');
      EXPECT_EQ(token, std::string_view(text).substr(0, at)) << length << " " << at;
      EXPECT_EQ(view, at < length ? std::string_view(text).substr(at + 1) : std::string_view())
          << length << " " << at;
    }
  }
  // Bytes that differ from the separator only in their high bit or by one are no separators.
  std::string_view high =
      "ab\xAC"
      "xyzwvu\xAC"
      ",ij";
  EXPECT_EQ(FetchToken(high, ','),
            "ab\xAC"
            "xyzwvu\xAC");
  EXPECT_EQ(high, "ij");
  std::string_view near = "+-+-+-+-+-,x";
  EXPECT_EQ(FetchToken(near, ','), "+-+-+-+-+-");
}

TEST(TextToInt, ReadsDecimalAndHexadecimalWholeTexts) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> value;  // nullopt: the conversion fails
  };
  const Case cases[] = {
      {"0", 0},
      {"123", 123},
      {"-123", -123},
      {"+5", 5},
      {"007", 7},
      {"  42", 42},
      {"$1A", 26},
      {"$1a", 26},
      {"x1a", 26},
      {"X1A", 26},
      {"0x10", 16},
      {"0X10", 16},
      {"-$10", -16},
      {"-0x10", -16},
      {"+x10", 16},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", 2147483647},
      {"-$80000000", INT32_MIN},
      {"000000000000002147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$80000000", std::nullopt},
      {"$FFFFFFFF", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"42 ", std::nullopt},
      {"4 2", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"$", std::nullopt},
      {"x", std::nullopt},
      {"0x", std::nullopt},
      {"$-10", std::nullopt},
      {"0$10", std::nullopt},
      {"$1G", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"12a", std::nullopt},
      {"\t5", std::nullopt},  // only blanks may lead
  };
  for (const auto& c : cases) {
    std::int32_t value = -77;
    const bool ok = TextToInt(c.text, value);
    EXPECT_EQ(ok, c.value.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value.value_or(-77)) << '"' << c.text << '"';
  }
}

// The same integer read from the start of a longer text: it stops at the first byte that is no
// part of the number, which the readers of lists then test for their separator.
TEST(ReadInt, StopsAtTheFirstByteThatIsNoPartOfTheNumber) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> value;  // nullopt: no number read
    std::size_t stop;                   // bytes read when a number was
  };
  const Case cases[] = {
      {"255,128", 255, 3},
      {"-0x1F)", -31, 5},
      {"$1ag", 26, 3},
      {"12a", 12, 2},
      {"0,x", 0, 1},
      {"7", 7, 1},
      {"0x,", std::nullopt, 0},
      {",5", std::nullopt, 0},
      {"+)", std::nullopt, 0},
      {"", std::nullopt, 0},
      {" 5", std::nullopt, 0},  // blanks are the caller's
      {"2147483648,", std::nullopt, 0},
      {"-2147483648,", INT32_MIN, 11},
  };
  for (const auto& c : cases) {
    std::int32_t value = -77;
    const char* const begin = c.text.data();
    const char* const stop = ReadInt(begin, begin + c.text.size(), value);
    EXPECT_EQ(stop != nullptr, c.value.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value.value_or(-77)) << '"' << c.text << '"';
    if (stop != nullptr) {
      EXPECT_EQ(static_cast<std::size_t>(stop - begin), c.stop) << '"' << c.text << '"';
    }
  }
}

TEST(TextToFloat, ReadsWholeTextsWithAPointAndAnExponent) {
  struct Case {
    std::string_view text;
    std::optional<double> value;  // nullopt: the conversion fails
  };
  const Case cases[] = {
      {"0.5", 0.5},
      {"-1.25", -1.25},
      {"+2", 2.0},
      {"12", 12.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.5", -0.5},
      {"1e3", 1000.0},
      {"1E-2", 0.01},
      {"2.5e+1", 25.0},
      {" 1.5", 1.5},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"1e-999", 0.0},  // too small for a double: zero, not a failure
      {"1.5 ", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"e5", std::nullopt},
      {".e5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1e5.0", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1,5", std::nullopt},
      {"--1", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"1e999", std::nullopt},
      {"-1e999", std::nullopt},
      {"1e99999999999999999999", std::nullopt},
      // Correctly rounded on both sides of the largest integer a double holds and of the
      // largest exact power of ten.
      {"0.1", 0.1},
      {"9007199254740992", 9007199254740992.0},
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740995", 9007199254740996.0},
      {"3.14159265358979323846", 3.14159265358979323846},
      {"123.456e-5", 123.456e-5},
      {"1e22", 1e22},
      {"1e23", 1e23},
      // Fifteen digits and more, on both sides of the shortest reading.
      {"123456789012345", 123456789012345.0},
      {"12345678.9012345", 12345678.9012345},
      {"0.00000000000001", 0.00000000000001},
      {"0000000000000001.5", 1.5},
      {"1234567890123456", 1234567890123456.0},
  };
  for (const auto& c : cases) {
    double value = -77.0;
    const bool ok = TextToFloat(c.text, value);
    EXPECT_EQ(ok, c.value.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value.value_or(-77.0)) << '"' << c.text << '"';
  }
}

// A decimal comma in the host's settings must not change how "0.5" is read.
TEST(TextToFloat, IgnoresTheHostLocale) {
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const char* cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  std::string source = "0.5,x";
  const double value = FetchFloat(source, ',');
  std::locale::global(previous);
  if (cLocale != nullptr) (void)std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(value, 0.5);
}

TEST(FetchNumbers, ConvertTheNextTokenOrGiveZero) {
  std::string source = "12 , 7,$10,abc,,70000,-1";
  EXPECT_EQ(FetchInt(source, ','), 0);  // trailing blank
  EXPECT_EQ(FetchInt(source, ','), 7);  // leading blank removed by the cut
  EXPECT_EQ(FetchInt(source, ','), 16);
  EXPECT_EQ(FetchInt(source, ','), 0);
  EXPECT_EQ(FetchInt(source, ','), 0);
  EXPECT_EQ(FetchWord(source, ','), 70000 - 65536);
  EXPECT_EQ(FetchWord(source, ','), 65535);
  EXPECT_EQ(FetchInt(source, ','), 0);
  EXPECT_EQ(source, "");

  std::string reals = " 0.5,1e3 ,x,";
  EXPECT_EQ(FetchFloat(reals, ','), 0.5);
  EXPECT_EQ(FetchFloat(reals, ','), 0.0);  // trailing blank
  EXPECT_EQ(FetchFloat(reals, ','), 0.0);
  EXPECT_EQ(FetchFloat(reals, ','), 0.0);
  EXPECT_EQ(reals, "");
}

TEST(FetchRoundedInt, RoundsRealsHalfAwayFromZero) {
  struct Case {
    std::string_view token;
    std::int32_t value;
  };
  constexpr Case kCases[] = {
      {"42", 42},
      {" -7", -7},
      {"$10", 16},
      {"27.0", 27},
      {"10.5", 11},
      {"10.4", 10},
      {"-3.5", -4},
      {"-10.5", -11},
      {"0.49", 0},
      {"1e3", 1000},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483647.4", 2147483647},
      {"2147483647.5", 0},
      {"-2147483648.4", INT32_MIN},
      {"-2147483648.5", 0},
      {"2147483648", 0},
      {"-2147483649", 0},
      {"1e999", 0},
      {"", 0},
      {"pref", 0},
      {"5 ", 0},
      {"5.5 ", 0},
  };
  for (const auto& c : kCases) {
    std::string source = std::string(c.token) + ",9";
    EXPECT_EQ(FetchRoundedInt(source, ','), c.value) << '"' << c.token << '"';
    EXPECT_EQ(source, "9");
  }
}

// Four numbers of a layout list, each read as FetchRoundedInt reads the next token.
TEST(FetchRoundedInts, ReadsAListAsTokenByToken) {
  struct Case {
    std::string_view text;
    std::array<std::int32_t, 4> values;
  };
  const Case cases[] = {
      {"16.0,8.0,420.0,28.0", {16, 8, 420, 28}},
      {"90,150,48,48", {90, 150, 48, 48}},
      {"0,0,1,1", {0, 0, 1, 1}},
      {"1.5,2.49,2.5,0.5", {2, 2, 3, 1}},
      {"10.,20,30,40", {10, 20, 30, 40}},
      {"1,2", {1, 2, 0, 0}},
      {"1,2,", {1, 2, 0, 0}},
      {"1,2,3,4,5", {1, 2, 3, 4}},
      {"1,,3,4", {1, 0, 3, 4}},
      {"", {0, 0, 0, 0}},
      {"-5,2,-2.5,+7", {-5, 2, -3, 7}},
      {" 1, 2,3,\t4", {1, 2, 3, 4}},
      {"5 ,6,7,8", {0, 6, 7, 8}},
      {"1.2.3,4,5,6", {0, 4, 5, 6}},
      {"1e1,2,3,4", {10, 2, 3, 4}},
      {"$10,2,3,4", {16, 2, 3, 4}},
      {"123456789,1234567890,2147483647.4,2147483648", {123456789, 1234567890, 2147483647, 0}},
      {"0000000001,1.4999999,0.4999999,1.5000000", {1, 1, 0, 2}},
      {"999999999.5,1.999999,7,x", {1000000000, 2, 7, 0}},
  };
  for (const auto& c : cases) {
    std::array<std::int32_t, 4> values{-1, -1, -1, -1};
    FetchRoundedInts(c.text, ',', values.data(), values.size());
    EXPECT_EQ(values, c.values) << '"' << c.text << '"';
  }
}

TEST(NumberText, KeepsTheCharactersOfTheNumber) {
  struct Case {
    std::string_view text;
    bool integerMode;
    std::string_view result;
  };
  constexpr Case kCases[] = {
      {"12.0pt", true, "12"}, {"0.5", true, "0"},     {"007", true, "7"},   {"1,234", true, "1234"},
      {"-05", true, "-05"},   {"0", true, "0"},       {"000", true, "0"},   {"x0.5", true, "0"},
      {".5", true, ""},       {"12pt", true, "12"},   {"abc", true, ""},    {"", true, ""},
      {"p87", true, "87"},    {"+-3", true, "+-3"},   {"0.5", false, ".5"}, {"1.2.3", false, "1.2"},
      {"12,5", false, "125"}, {"0.05", false, ".05"}, {"1e5", false, "15"}, {"0", false, "0"},
      {"abc", false, ""},     {"0.", false, "."},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(NumberText(c.text, c.integerMode), c.result)
        << '"' << c.text << '"' << (c.integerMode ? " integer" : " real");
  }
}

TEST(NumberTests, IsNumericAndIsPrefixedNumber) {
  EXPECT_TRUE(IsNumeric("1234"));
  EXPECT_TRUE(IsNumeric("-1.5E3"));
  EXPECT_TRUE(IsNumeric("+-."));
  EXPECT_FALSE(IsNumeric(""));
  EXPECT_FALSE(IsNumeric("1e3"));
  EXPECT_FALSE(IsNumeric("12 "));
  EXPECT_FALSE(IsNumeric("av-7"));

  EXPECT_TRUE(IsPrefixedNumber("p87", 'p'));
  EXPECT_TRUE(IsPrefixedNumber("t1x", 't'));
  EXPECT_FALSE(IsPrefixedNumber("p", 'p'));
  EXPECT_FALSE(IsPrefixedNumber("", 'p'));
  EXPECT_FALSE(IsPrefixedNumber("px", 'p'));
  EXPECT_FALSE(IsPrefixedNumber("P87", 'p'));
  EXPECT_FALSE(IsPrefixedNumber("p-1", 'p'));
}

TEST(PrefixedNumber, ReadsTheIntegerAfterThePrefixOrGivesTheDefault) {
  struct Case {
    std::string_view text;
    std::uint16_t fallback, value;
  };
  constexpr Case kCases[] = {
      {"p87", 85, 87}, {"p1", 85, 1},  {"t130", 0, 130}, {"p9999", 85, 9999}, {"p", 85, 85},
      {"p-", 85, 85},  {"p1.5", 0, 1}, {"p0", 85, 0},    {"p70000", 0, 4464},  // low 16 bits
  };
  for (const auto& c : kCases) EXPECT_EQ(PrefixedNumber(c.text, c.fallback), c.value) << c.text;
}

// A digit run ended by a byte that is no separator (":" is the byte after "9", "/" the byte
// before "0") is no number: the token gives 0, and the next token is read from after the
// separator.
TEST(FetchRoundedInts, ATokenWithAByteNextToTheDigitsIsNoNumber) {
  struct Case {
    std::string_view text;
    std::array<std::int32_t, 4> values;
  };
  const Case cases[] = {
      {"1:,2,3,4", {0, 2, 3, 4}},         {"1,2:,3,4", {1, 0, 3, 4}},
      {"1,2,3,4:", {1, 2, 3, 0}},         {"1:2,3,4,5", {0, 3, 4, 5}},
      {"1/,2,3,4", {0, 2, 3, 4}},         {"/1,2,3,4", {0, 2, 3, 4}},
      {"1.5:,2,3,4", {0, 2, 3, 4}},       {"1.:,2,3,4", {0, 2, 3, 4}},
      {"123456789:,2,3,4", {0, 2, 3, 4}}, {"1.123456:,2,3,4", {0, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    std::array<std::int32_t, 4> values{-1, -1, -1, -1};
    FetchRoundedInts(c.text, ',', values.data(), values.size());
    EXPECT_EQ(values, c.values) << '"' << c.text << '"';
    std::string source(c.text);
    EXPECT_EQ(FetchInt(source, ','), c.values[0]) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace px2dspx
