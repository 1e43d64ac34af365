// Point references in their textual form (1234:AV-7-P87[8]) parsed into numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace px2dspx {

// A parsed point reference; the defaults are the values before parsing.
struct PointRef {
  std::int32_t device = -248;
  bool ownDevice = false;
  // Unset when the object part names no known type (such as "err"); an unset type is not the
  // device type, so the instance part is still read.
  std::optional<std::uint16_t> objectType;
  std::int32_t instance = -248;
  std::uint16_t property = 85;
  bool ownObject = false;
  bool hasIndex = false;
  std::uint16_t index = 0;
};

// Parses a textual point reference, its letters in any case; never fails.
PointRef ParsePointRef(std::string_view text);
// The numbers of a point reference in the full form that IsPointRefText accepts, as its digits
// write them; a run of digits beyond the largest whole number reads as that number.
struct PointRefNumbers {
  std::uint64_t device = 0;
  // The type's number when the type is written as one (t130).
  std::optional<std::uint64_t> objectType;
  std::uint64_t instance = 0;
  std::optional<std::uint64_t> property;
  std::optional<std::uint64_t> index;
};

// The numbers of a text in the full form DEVICE:TYPE-INSTANCE[-PPROPERTY][[INDEX]], whatever
// the type's letters; none for a text of any other form.
std::optional<PointRefNumbers> FullPointRefNumbers(std::string_view text);
// Whether a text is a point reference in the full form DEVICE:TYPE-INSTANCE, optionally followed
// by -PPROPERTY and [INDEX] (1234:AV-7, 1234:AV-7-P87[8]), all numbers decimal, and TYPE a
// known object type's abbreviation.
bool IsPointRefText(std::string_view text);

}  // namespace px2dspx
