// Fuzz harness: the text handlers on one value each; the first byte picks the handler.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "legacy/ansi_text.h"
#include "legacy/field_writers.h"
#include "legacy/value_conversions.h"
#include "px/image_map.h"
#include "px/nav_links.h"
#include "px/ord_translation.h"
#include "px/px_data.h"
#include "vocabulary/point_ref.h"
#include "vocabulary/text_helpers.h"

namespace {

using namespace px2dspx;

// Takes its own copy of the text because the loop below runs until FetchRoundedInt has emptied it.
// Each call therefore has to take something off the front, even when no comma is left; one that
// left the text as it was would hang the run on that input.
void ReadAsNumbers(std::string text) {
  std::int32_t whole = 0;
  double real = 0.0;
  (void)TextToInt(text, whole);
  (void)TextToFloat(text, real);
  (void)NumberText(text, true);
  (void)NumberText(text, false);
  while (!text.empty()) (void)FetchRoundedInt(text, ',');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The empty input has already returned, so data[0] exists; a one-byte input gives an empty
  // value. The view has no terminating zero.
  const std::string_view value(reinterpret_cast<const char*>(data + 1), size - 1);
  tPxData bag;
  bag.NewObject(dotButton);
  std::array<std::uint8_t, 1200> record{};
  RecordWriter writer(record.data(), record.size());
  // The remainder makes every first byte pick a handler: 'A' is 65, and 65 % 8 is 1, so
  // ParsePointRef gets the raw value. Remainder 7 falls to default.
  switch (data[0] % 8) {
    case 0:
      (void)ParsePointRef(OrdToPointRef(value));
      break;
    case 1:
      (void)ParsePointRef(value);
      break;
    case 2: {
      NavLinkParts parts;
      (void)ParseNavLink(value, parts);
      bag.AddNavLink("navLink", value);
      break;
    }
    case 3:
      bag.NewObject(dotAnalog);
      bag.AddMap(value);
      break;
    case 4:
      (void)PxColor(value);
      (void)HexColor(value);
      break;
    case 5:
      WriteFont(writer, value);
      break;
    case 6:
      (void)ToAnsi(value);
      // The same value goes in on both sides of a fixed one, so the last call runs on whatever the
      // first two left in the bag.
      bag.AddUnits(value);
      bag.AddUnits("<?>");
      bag.AddUnits(value);
      break;
    default:
      ReadAsNumbers(std::string(value));
      break;
  }
  return 0;
}
