// Dispatch of a started object record to the encoder of its kind.
#include "encoders/encode_object.h"

#include <array>

#include "encoders/omni_graphic.h"
#include "encoders/picture_objects.h"
#include "encoders/push_button.h"
#include "encoders/text_objects.h"
#include "encoders/value_objects.h"

namespace px2dspx {

namespace {

using Encoder = void (*)(const tPxData&, LegacyFile&);

void EncodeBinary(const tPxData& bag, LegacyFile& file) { EncodeBitmap(bag, file, false); }

void EncodeAnimated(const tPxData& bag, LegacyFile& file) { EncodeBitmap(bag, file, true); }

// The encoder of each kind, indexed by kind; none for the kinds that make no record.
constexpr std::array<Encoder, kDispObjTypeCount> kEncoders = [] {
  std::array<Encoder, kDispObjTypeCount> table{};
  table[dotText] = EncodeText;
  table[dotTrendLog] = EncodeTrendLog;
  table[dotGroupbox] = EncodeGroupBox;
  table[dotDateTime] = EncodeDateTime;
  table[dotReadOnly] = EncodeReadOnly;
  table[dotPrompted] = EncodePrompted;
  table[dotCheckbox] = EncodeCheckBox;
  table[dotBinary] = EncodeBinary;
  table[dotAnimated] = EncodeAnimated;
  table[dotAnalog] = EncodeAnalog;
  table[dotOmniGraphic] = EncodeOmniGraphic;
  table[dotUserGraphic] = EncodeUserImage;
  table[dotButton] = EncodeButton;
  return table;
}();

}  // namespace

void EncodeObject(const tPxData& bag, LegacyFile& file, btDispObjType kind) {
  if (kind >= kEncoders.size()) return;
  if (const Encoder encoder = kEncoders[kind]) encoder(bag, file);
}

}  // namespace px2dspx
