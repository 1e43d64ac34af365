// Tests of the record-kind table: rows found by code and templates by kind agree, and every
// template holds the fields of its layout.
#include "legacy/record_kinds.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "legacy/field_writers.h"
#include "legacy/record_templates.h"

namespace px2dspx {
namespace {

std::uint16_t U16(std::span<const std::uint8_t> bytes, const Field& field) {
  return static_cast<std::uint16_t>(bytes[field.offset] | (bytes[field.offset + 1] << 8));
}

TEST(RecordKinds, EveryTemplateCarriesTheCodeListedForItsKind) {
  // The templates the converter copies and the codes the inspector recognises are one list.
  for (int k = dotText; k <= dotButton; ++k) {
    const auto kind = static_cast<btDispObjType>(k);
    for (const bool launch : {false, true}) {
      if (launch && kind != dotButton) continue;
      const auto bytes = RecordTemplate(kind, launch);
      ASSERT_GE(bytes.size(), 12u);
      const auto code = static_cast<std::uint16_t>(bytes[10] | (bytes[11] << 8));
      const RecordKind found = KindOfCode(code);
      EXPECT_EQ(found.kind, kind) << k;
      EXPECT_NE(found.name, "unknown") << k;
    }
  }
  // The alignment bits named for the listing are the ones the alignment writers set.
  EXPECT_EQ(SetHAlign(0, 2), common_part::kStyleHAlignCenter);
  EXPECT_EQ(SetHAlign(0, 1), common_part::kStyleHAlignRight);
  EXPECT_EQ(SetVAlign(0, 2), common_part::kStyleVAlignCenter);
  EXPECT_EQ(SetVAlign(0, 1), common_part::kStyleVAlignEnd);
}

TEST(RecordKinds, EveryRowIsFoundByItsCodeAndItsTemplateByItsKind) {
  for (const RecordKind& row : record_kinds::kAll) {
    SCOPED_TRACE(row.name);
    const RecordKind byCode = KindOfCode(row.code);
    EXPECT_EQ(byCode.name, row.name);
    EXPECT_EQ(byCode.layout, row.layout);
    if (!row.HasTemplate()) continue;
    const auto bytes = RecordTemplate(row.kind, row.launch);
    ASSERT_EQ(bytes.size(), row.templateValues->size);
    EXPECT_EQ(U16(bytes, common_part::kObjectCode), row.code);
  }
}

TEST(RecordKinds, EveryTemplateHoldsItsLayoutsFields) {
  // The length word covers the common part and every field of the layout; only the text that
  // ends a text or button record, which grows with it, may reach past it. The bytes copied
  // cover the length word.
  for (const RecordKind& row : record_kinds::kAll) {
    if (!row.HasTemplate()) continue;
    SCOPED_TRACE(row.name);
    const auto bytes = RecordTemplate(row.kind, row.launch);
    const std::uint16_t length = U16(bytes, common_part::kRecordLength);
    EXPECT_GE(length, common_part::kSize);
    EXPECT_LE(length, bytes.size());
    const std::span<const Field> fields = row.OwnFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Field& field = fields[i];
      const bool growingTail = i + 1 == fields.size() && (row.layout == RecordLayout::TextTail ||
                                                          row.layout == RecordLayout::NavButton);
      EXPECT_LE(field.offset + (growingTail ? 1 : field.width), length) << field.name;
    }
  }
}

TEST(RecordKinds, UnlistedCodesAreButtonsOrUnknown) {
  const RecordKind button = KindOfCode(0x7704);
  EXPECT_EQ(button.name, "button");
  EXPECT_EQ(button.kind, dotButton);
  EXPECT_EQ(button.layout, RecordLayout::NavButton);
  const RecordKind unknown = KindOfCode(0x7777);
  EXPECT_EQ(unknown.name, "unknown");
  EXPECT_EQ(unknown.kind, dotUnknown);
  EXPECT_EQ(unknown.layout, RecordLayout::CommonOnly);
  EXPECT_TRUE(unknown.OwnFields().empty());
}

}  // namespace
}  // namespace px2dspx
