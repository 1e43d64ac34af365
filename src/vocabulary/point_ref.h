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
// Whether a text is a point reference in the full form DEVICE:TYPE-INSTANCE, optionally followed
// by -PPROPERTY and [INDEX] (1234:AV-7, 1234:AV-7-P87[8]), all numbers decimal, and TYPE a
// known object type's abbreviation.
bool IsPointRefText(std::string_view text);

}  // namespace px2dspx
