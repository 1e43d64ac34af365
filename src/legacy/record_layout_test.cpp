// Checks of the record layouts, made when the tests are compiled: every field lies within its
// record, fields that must not share bytes do not, and the derived views agree with the fields.
#include "legacy/record_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace px2dspx {
namespace {

namespace hr = header_record;
namespace cp = common_part;
namespace vr = value_record;
namespace pr = picture_record;
namespace nb = nav_button;
namespace lb = limit_block;
namespace om = omni_record;

constexpr std::uint32_t End(const Field& f) { return f.offset + f.width; }

// Whether the fields, taken in offset order, share no byte and all end by size.
constexpr bool Disjoint(std::span<const Field> fields, std::uint32_t size) {
  std::array<Field, 64> sorted{};
  if (fields.size() > sorted.size()) return false;
  std::copy(fields.begin(), fields.end(), sorted.begin());
  const auto used = sorted.begin() + static_cast<std::ptrdiff_t>(fields.size());
  std::sort(sorted.begin(), used,
            [](const Field& a, const Field& b) { return a.offset < b.offset; });
  for (auto f = sorted.begin(); f != used; ++f) {
    if (f->width == 0 || End(*f) > size) return false;
    if (f + 1 != used && End(*f) > (f + 1)->offset) return false;
  }
  return true;
}

// Whether the fields are listed in offset order.
constexpr bool InOrder(std::span<const Field> fields) {
  return std::is_sorted(fields.begin(), fields.end(),
                        [](const Field& a, const Field& b) { return a.offset < b.offset; });
}

template <std::size_t N, std::size_t M>
constexpr std::array<Field, N + M> Join(const std::array<Field, N>& a,
                                        const std::array<Field, M>& b) {
  std::array<Field, N + M> all{};
  std::copy(a.begin(), a.end(), all.begin());
  std::copy(b.begin(), b.end(), all.begin() + N);
  return all;
}

// The header: every byte described, once.
static_assert(InOrder(hr::kAll) && Disjoint(hr::kAll, hr::kSize));
static_assert(End(hr::kAll.back()) == hr::kSize);
static_assert([] {
  for (std::size_t i = 0; i + 1 < hr::kAll.size(); ++i) {
    if (End(hr::kAll[i]) != hr::kAll[i + 1].offset) return false;
  }
  return hr::kAll.front().offset == 0;
}());

// The common part: the font fields lie in the font block, the others share no byte with each
// other nor with the bytes only the templates set.
constexpr std::array kFontFields{cp::kFontHeight, cp::kFontWeight, cp::kFontItalic,
                                 cp::kFontCharset, cp::kFontFace};
static_assert(std::all_of(kFontFields.begin(), kFontFields.end(), [](const Field& f) {
  return f.offset >= cp::kFontBlock.offset && End(f) <= End(cp::kFontBlock);
}));
constexpr auto kCommonOuter = [] {
  std::array<Field, cp::kAll.size() - kFontFields.size() + 2> outer{};
  std::size_t n = 0;
  for (const Field& f : cp::kAll) {
    if (std::none_of(kFontFields.begin(), kFontFields.end(),
                     [&f](const Field& font) { return font.offset == f.offset; })) {
      outer[n++] = f;
    }
  }
  outer[n++] = cp::kConst24;
  outer[n++] = cp::kConst96;
  return outer;
}();
static_assert(InOrder(cp::kAll) && Disjoint(kCommonOuter, cp::kSize));
static_assert(cp::kKindArea.offset == cp::kSize - 1);

// The parts of each kind start at the common part's kind area and end within the record; the
// text-bearing kinds grow by their text, NUL included.
static_assert(InOrder(text_record::kAll) &&
              Disjoint(text_record::kAll, text_record::kSize + text_record::kText.width - 1));
static_assert(text_record::kText.offset == cp::kKindArea.offset);
static_assert(InOrder(vr::kAll) && Disjoint(vr::kAll, vr::kSize));
static_assert(vr::kAll.front().offset == cp::kKindArea.offset);
static_assert(InOrder(pr::kAll) && Disjoint(pr::kAll, pr::kAnalogSize));
static_assert(pr::kAll.front().offset == cp::kKindArea.offset);
// The two-state and user image kinds use the slots that fit their smaller record.
static_assert(End(pr::kImageSlots[3]) <= pr::kSize);
static_assert(InOrder(nb::kAll) && Disjoint(nb::kAll, nb::kSize + nb::kCaption.width - 1));
static_assert(nb::kAll.front().offset == cp::kKindArea.offset &&
              nb::kCaption.offset == nb::kSize - 1);
static_assert(InOrder(lb::kAll) && Disjoint(lb::kAll, lb::kSize));
constexpr std::array kOmniTemplateOnly{om::kConst236,     om::kDisplayFactor, om::kActiveText,
                                       om::kInactiveText, om::kNullText,      om::kConst422,
                                       om::kConst538,     om::kConst546};
static_assert(InOrder(om::kAll) && Disjoint(Join(om::kAll, kOmniTemplateOnly), om::kSize));
static_assert(om::kAll.front().offset > cp::kKindArea.offset);
static_assert(om::kUpperSetpoint.width == lb::kSize && om::kUpperExtent.width == lb::kSize &&
              om::kLowerSetpoint.width == lb::kSize && om::kLowerExtent.width == lb::kSize);
// Templates hold omni limit blocks in records as long as the date-time one.
static_assert(End(om::kLowerExtent) <= date_time_record::kSize &&
              End(om::kLowerExtent) <= pr::kSize);

// The views the writers take agree with the fields.
constexpr bool SamePair(const FolderPairFields& pair, const Field& first, const Field& second,
                        const Field& marker) {
  return pair.first == first.offset && pair.second == second.offset &&
         pair.marker == marker.offset && first.width == kFolderNameWidth &&
         second.width == kFolderNameWidth && marker.width == 1;
}
static_assert(SamePair(pr::kFolders, pr::kFolder1, pr::kFolder2, pr::kFolderMarker));
static_assert(SamePair(nb::kFolders, nb::kFolder1, nb::kFolder2, nb::kFolderMarker));
static_assert(SamePair(om::kLinkFolders, om::kLinkFolder1, om::kLinkFolder2,
                       om::kLinkFolderMarker));
static_assert(hr::kImageFolder1.width == kFolderNameWidth &&
              hr::kImageFolder2.width == kFolderNameWidth);
static_assert([] {
  for (int n = 1; n <= static_cast<int>(pr::kImageSlots.size()); ++n) {
    const Field& slot = pr::kImageSlots[static_cast<std::size_t>(n - 1)];
    if (pr::ImageSlot(n).offset != slot.offset || pr::ImageSlot(n).width != slot.width)
      return false;
  }
  return true;
}());

// The string-object entry: its head fields follow each other up to the text.
static_assert(string_entry::kType.offset == 0 &&
              End(string_entry::kType) == string_entry::kRecord.offset &&
              End(string_entry::kRecord) == string_entry::kTextSize.offset &&
              End(string_entry::kTextSize) == string_entry::kHeadSize);

// The word 08 FF FF FF: command priority 8 below the own device's instance bytes.
static_assert((kNoDeviceWord & 0xFF) == 8 &&
              cp::kDeviceInstance.offset == cp::kCommandPriority.offset + 1 &&
              cp::kOwnDevice.offset == cp::kCommandPriority.offset + 4);

TEST(RecordLayoutTest, FieldNamesAreUniqueWithinALayout) {
  const auto unique = [](std::span<const Field> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      for (std::size_t j = i + 1; j < fields.size(); ++j) {
        if (fields[i].name == fields[j].name) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(unique(hr::kAll));
  EXPECT_TRUE(unique(Join(cp::kAll, nb::kAll)));
  EXPECT_TRUE(unique(Join(cp::kAll, vr::kAll)));
  EXPECT_TRUE(unique(Join(cp::kAll, pr::kAll)));
  EXPECT_TRUE(unique(Join(cp::kAll, om::kAll)));
  EXPECT_TRUE(unique(Join(cp::kAll, text_record::kAll)));
  EXPECT_TRUE(unique(lb::kAll));
}

}  // namespace
}  // namespace px2dspx
