// The fixed byte images that the display header and every object record start from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "vocabulary/display_kinds.h"

namespace px2dspx {

// The bytes copied to the start of the file before the header fields are written.
std::span<const std::uint8_t> HeaderTemplate();

// The bytes copied for a new object record of the kind (dotText..dotButton); for dotButton,
// launch selects the launch-button template, other kinds ignore it. Empty for kinds that have
// no record. The copied span may be longer than the record's length word (dotAnalog: 1147
// bytes for a 1146-byte record).
std::span<const std::uint8_t> RecordTemplate(btDispObjType kind, bool launch);

}  // namespace px2dspx
