// The fields of the display header record, shared by the writer and by readers of written files.
#pragma once

#include <array>

#include "legacy/field_writers.h"
#include "legacy/record_writer.h"

namespace px2dspx {

inline constexpr Field kHdrLength{"length", 0, 2, FieldType::U16};
inline constexpr Field kHdrDescription{"description", 2, 80, FieldType::Text};
inline constexpr Field kHdrImageFolder1{"imageFolder1", 82, 16, FieldType::Text};
inline constexpr Field kHdrImageFolder2{"imageFolder2", 98, 16, FieldType::Text};
inline constexpr Field kHdrImageFile{"imageFile", 114, 209, FieldType::Text};
inline constexpr Field kHdrReserved323{"reserved323", 323, 47, FieldType::Bytes};
// Constant 2 in written files (1 in the template).
inline constexpr Field kHdrFormat{"format370", 370, 1, FieldType::U8};
// 0 colour only, 1 image only, 2 image and colour, 3 neither.
inline constexpr Field kHdrBackgroundMode{"backgroundMode", 371, 1, FieldType::U8};
inline constexpr Field kHdrObjectCount{"objectCount", 372, 2, FieldType::U16};
// Constant 394.
inline constexpr Field kHdrHeaderSize{"headerSize374", 374, 2, FieldType::U16};
// Constant 8.
inline constexpr Field kHdrConst376{"const376", 376, 2, FieldType::U16};
inline constexpr Field kHdrViewWidth{"viewWidth", 378, 2, FieldType::U16};
inline constexpr Field kHdrViewHeight{"viewHeight", 380, 2, FieldType::U16};
inline constexpr Field kHdrBackgroundColor{"backgroundColor", 382, 4, FieldType::U32};
// Constant 1.
inline constexpr Field kHdrConst386{"const386", 386, 2, FieldType::U16};
// File offset of the string-object area.
inline constexpr Field kHdrStringArea{"stringAreaOffset", 388, 4, FieldType::U32};
inline constexpr Field kHdrReserved392{"reserved392", 392, 2, FieldType::Bytes};

// Every field of the header, in file order.
inline constexpr std::array<Field, 17> kHeaderFields = {
    kHdrLength,        kHdrDescription,    kHdrImageFolder1, kHdrImageFolder2, kHdrImageFile,
    kHdrReserved323,   kHdrFormat,         kHdrBackgroundMode, kHdrObjectCount, kHdrHeaderSize,
    kHdrConst376,      kHdrViewWidth,      kHdrViewHeight,   kHdrBackgroundColor, kHdrConst386,
    kHdrStringArea,    kHdrReserved392,
};

// The text field of a Text field description.
constexpr TextField TextFieldOf(const Field& field) { return {field.offset, field.width}; }

static_assert(kHdrDescription.offset == kHeaderDescription.offset &&
              kHdrDescription.width == kHeaderDescription.width);
static_assert(kHdrImageFolder1.offset == kHeaderFolder1.offset && kHdrImageFolder1.width == kHeaderFolder1.width);
static_assert(kHdrImageFolder2.offset == kHeaderFolder2.offset && kHdrImageFolder2.width == kHeaderFolder2.width);
static_assert(kHdrImageFile.offset == kHeaderImageFile.offset && kHdrImageFile.width == kHeaderImageFile.width);

}  // namespace px2dspx
