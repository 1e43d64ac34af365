// Tests of the parsing of textual point references.
#include "vocabulary/point_ref.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string_view>

namespace px2dspx {
namespace {

// Runs tables of reference texts through two readers that treat bad input in opposite ways.
// ParsePointRef takes any text and leaves defaults, such as -248 for a number and 85 for the
// property, where a part is missing. FullPointRefNumbers rejects the whole text on the first
// departure from the full form, and IsPointRefText also requires a known type. Each row here
// spells out the complete parsed result, so a part that should have kept its default is checked as
// well.
struct Case {
  std::string_view text;
  std::int32_t device;
  bool ownDevice;
  std::optional<std::uint16_t> objectType;
  std::int32_t instance;
  std::uint16_t property;
  bool ownObject;
  bool hasIndex;
  std::uint16_t index;
};

// Type 0 is a real type, the one AI gives, so a missing type needs a value outside the numbers.
constexpr auto kUnset = std::nullopt;

TEST(ParsePointRef, ReadsEveryPartOfTheReference) {
  // Narrowing shows in two rows: P70000 becomes 70000 - 65536 = 4464 in sixteen bits, and [300]
  // becomes 300 - 256 = 44 in eight. In "device-1234" the device type has no instance part, so
  // "1234" is looked up as a property name and gives 65535. "samedev:AV-7" keeps its prefix in the
  // object part, so "samedev:AV" matches no type while 7 is still read as the instance.
  const Case cases[] = {
      // text                  device ownDev type  inst  prop  ownObj hasIdx idx
      {"1234:AV-7-P87[8]", 1234, false, 2, 7, 87, false, true, 8},
      {"1234:AI-3", 1234, false, 0, 3, 85, false, false, 0},
      {"AV-7", -248, true, 2, 7, 85, false, false, 0},
      {"av-7-units", -248, true, 2, 7, 117, false, false, 0},
      {"AV-7-P85", -248, true, 2, 7, 85, false, false, 0},
      {"AV-7-P1", -248, true, 2, 7, 1, false, false, 0},
      {"AV-7-p", -248, true, 2, 7, 65535, false, false, 0},
      {"AV-7-P9999[300]", -248, true, 2, 7, 9999, false, true, 44},
      {"AV-7-P87[]", -248, true, 2, 7, 87, false, true, 0},
      {"AV-7-P87[8", -248, true, 2, 7, 87, false, false, 0},
      {"analogValue-7-presentValue", -248, true, 2, 7, 85, false, false, 0},
      {"T130-4", -248, true, 130, 4, 85, false, false, 0},
      {"1234", 1234, false, 6, -248, 85, false, false, 0},
      {"", -248, true, 6, -248, 85, false, false, 0},
      {"err", -248, true, kUnset, -248, 85, false, false, 0},
      {"xyz", -248, true, kUnset, -248, 85, false, false, 0},
      {"xyz-5", -248, true, kUnset, 5, 85, false, false, 0},
      {"sameobj-presentValue", -248, true, kUnset, -248, 85, true, false, 0},
      {"tmplObjInstance-units", -248, true, kUnset, -248, 117, true, false, 0},
      {"samedev:AV-7", -248, true, kUnset, 7, 85, false, false, 0},
      {"device-1234", -248, true, 8, -248, 65535, false, false, 0},
      {"1234:device", 1234, false, 8, -248, 85, false, false, 0},
      // Close to the shape the ord translation writes, each in one piece read its own way.
      {"1234:av-7-p87[8]", 1234, false, 2, 7, 87, false, true, 8},
      {"0001234:AV-0000000007", 1234, false, 2, 7, 85, false, false, 0},
      {"12345678901:AV-7", 0, false, 2, 7, 85, false, false, 0},
      {"1234:AV-7-P70000", 1234, false, 2, 7, 4464, false, false, 0},
      {"1234:AV-7-P87[8]x", 1234, false, 2, 7, 87, false, true, 8},
      {"1234:AV-7-P87[x]", 1234, false, 2, 7, 87, false, true, 0},
      {"1234:AV-7-P87x", 1234, false, 2, 7, 87, false, false, 0},
      {"1234:AV-7-", 1234, false, 2, 7, 85, false, false, 0},
      {"1234:AV-7x", 1234, false, 2, 0, 85, false, false, 0},
      {"1234:AVX-7", 1234, false, kUnset, 7, 85, false, false, 0},
      {"1234:LAV-7", 1234, false, 46, 7, 85, false, false, 0},
      {"1234:T130-4", 1234, false, 130, 4, 85, false, false, 0},
      {" 1234:AV-7", 1234, false, 2, 7, 85, false, false, 0},
      // Two capitals that name no type, and a listed abbreviation of three.
      {"1234:XY-7", 1234, false, kUnset, 7, 85, false, false, 0},
      {"1234:BLO-7", 1234, false, 55, 7, 85, false, false, 0},
      {"1234:Av-7", 1234, false, 2, 7, 85, false, false, 0},
      // Letters in any case: the words, the prefixes, the hexadecimal device; a capital E is no
      // part of a bare number once the text is in lower case.
      {"SAMEDEV:AV-7", -248, true, kUnset, 7, 85, false, false, 0},
      {"SameObj-Units", -248, true, kUnset, -248, 117, true, false, 0},
      {"1234:t130-4-p87", 1234, false, 130, 4, 87, false, false, 0},
      {"0X1F:AV-7", 31, false, 2, 7, 85, false, false, 0},
      {"1E5", -248, true, kUnset, -248, 85, false, false, 0},
      {"1e5", -248, true, kUnset, -248, 85, false, false, 0},
      {"+12", 12, false, 6, -248, 85, false, false, 0},
      {"-5:AV-7", -5, false, 2, 7, 85, false, false, 0},
      {"-5", -5, false, 6, -248, 85, false, false, 0},
  };
  for (const auto& c : cases) {
    // The expectations below don't stop at a failure or print the text, so the trace ties each
    // message to its row.
    SCOPED_TRACE(c.text);
    const PointRef ref = ParsePointRef(c.text);
    EXPECT_EQ(ref.device, c.device);
    EXPECT_EQ(ref.ownDevice, c.ownDevice);
    // Comparing optionals also compares whether they hold a value, so an unset type never equals
    // type 0.
    EXPECT_EQ(ref.objectType, c.objectType);
    EXPECT_EQ(ref.instance, c.instance);
    EXPECT_EQ(ref.property, c.property);
    EXPECT_EQ(ref.ownObject, c.ownObject);
    EXPECT_EQ(ref.hasIndex, c.hasIndex);
    EXPECT_EQ(ref.index, c.index);
  }
}

TEST(IsPointRefText, AcceptsOnlyTheFullForm) {
  // The property and the index are optional independently of each other, so [2] may follow the
  // instance directly.
  for (const std::string_view good : {"1234:AV-7", "1234:AV-7-P87", "1234:AV-7-P87[8]",
                                      "1234:av-7-p87", "1234:AV-7[2]", "0:BLO-1", "1234:t130-4"}) {
    EXPECT_TRUE(IsPointRefText(good)) << good;
  }
  // "1234:XY-7" has the full shape and fails only because XY names no type; the other texts
  // already fail in FullPointRefNumbers.
  for (const std::string_view bad :
       {"", "AV-7", "1234:", "1234:AV", "1234:AV-", "1234:XY-7", "1234:AV-7-87", "1234:AV-7-P",
        "1234:AV-7[8", "1234:AV-7[]", "1234:AV-7 ", " 1234:AV-7", "SAMEDEV:AV-7", "err",
        "1234:AV-7-P87[8]x"}) {
    EXPECT_FALSE(IsPointRefText(bad)) << bad;
  }
}

// The numbers as the digits write them, beyond what the parsed reference's members hold; a run
// of digits too long for any whole number reads as the largest.
TEST(FullPointRefNumbers, ReadsTheDigitsOfEachPart) {
  // Device, property and index each lie just beyond or above what PointRef could hold: 4294967296
  // is 2^32, 65536 is 2^16, and 300 exceeds eight bits.
  const std::optional<PointRefNumbers> full =
      FullPointRefNumbers("4294967296:t70000-7-P65536[300]");
  // Stops the test here when there is no result, since the lines below dereference it.
  ASSERT_TRUE(full);
  EXPECT_EQ(full->device, 4294967296u);
  EXPECT_EQ(full->objectType, 70000u);
  EXPECT_EQ(full->instance, 7u);
  EXPECT_EQ(full->property, 65536u);
  EXPECT_EQ(full->index, 300u);
  // Once the value reaches the maximum it exceeds (maximum - 9) / 10, so each further 9 leaves it
  // there instead of wrapping round.
  const std::optional<PointRefNumbers> plain = FullPointRefNumbers("12:AV-99999999999999999999999");
  ASSERT_TRUE(plain);
  // A type written in letters alone carries no number, so this stays unset even though the text is
  // accepted.
  EXPECT_EQ(plain->objectType, std::nullopt);
  EXPECT_EQ(plain->instance, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(plain->property, std::nullopt);
  EXPECT_EQ(plain->index, std::nullopt);
  EXPECT_FALSE(FullPointRefNumbers("1234:AV-7-87"));
  EXPECT_FALSE(FullPointRefNumbers(" 1:AV-7"));
}

}  // namespace
}  // namespace px2dspx
