// Fuzz harness: each fast path and its plain rule on the same text; traps when they differ. The
// first byte picks the pair, the rest is the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "legacy/value_conversions.h"
#include "px/nav_links.h"
#include "px/ord_translation.h"
#include "vocabulary/point_ref.h"
#include "vocabulary/text_helpers.h"

namespace {

using namespace px2dspx;

void Require(bool same) {
  if (!same) std::abort();
}

bool SameRef(const PointRef& a, const PointRef& b) {
  return a.device == b.device && a.ownDevice == b.ownDevice && a.objectType == b.objectType &&
         a.instance == b.instance && a.property == b.property && a.ownObject == b.ownObject &&
         a.hasIndex == b.hasIndex && a.index == b.index;
}

void Ord(std::string_view text) {
  std::string fast = "x";
  std::string plain = "x";
  if (!AppendUsualOrdPointRef(fast, text)) {
    Require(fast == "x");
    return;
  }
  AppendAnyOrdPointRef(plain, text);
  Require(fast == plain);
}

void Ref(std::string_view text) {
  PointRef fast;
  if (ReadUsualRef(text, fast)) Require(SameRef(fast, ParseAnyPointRef(text)));
}

void Layout(std::string_view text, char separator) {
  if (!IsPlainSeparator(separator)) return;
  constexpr std::size_t kCount = 4;
  std::int32_t fast[kCount] = {};
  std::string_view fastRest = text;
  const std::size_t done = FetchUnsignedPlainInts(fastRest, separator, fast, kCount);
  std::string_view plainRest = text;
  for (std::size_t i = 0; i < done; ++i) Require(fast[i] == FetchRoundedInt(plainRest, separator));
  Require(fastRest.size() == plainRest.size());
}

void Colour(std::string_view text) {
  if (text.empty()) return;
  const PxColorResult fast = PxColorOfText(text);
  const PxColorResult plain = PxColorOfAnyText(text);
  Require(fast.color == plain.color && fast.ColorAlpha == plain.ColorAlpha &&
          fast.ColorTransparent == plain.ColorTransparent);
}

void Numbers(std::string_view text) {
  Require(PxInt(text) == PxIntOfAny(text));
  const double fast = PxFloat(text);
  const double plain = PxFloatOfAny(text);
  // Compared as bits, so that a sign of zero counts too (no NaN is ever read).
  Require(std::signbit(fast) == std::signbit(plain) && fast == plain);
}

void Map(std::string_view text) {
  if (const std::optional<std::string_view> image = MapImageInPlace(text)) {
    Require(*image == MapImage(text));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The text gets its own buffer of its size, so that a read past it is found.
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0:
      Ord(text);
      break;
    case 1:
      Ref(text);
      break;
    case 2:
      Layout(text, static_cast<char>(data[0] / 6 % 2 == 0 ? ',' : ' ' + 1 + data[0] % 15));
      break;
    case 3:
      Colour(text);
      break;
    case 4:
      Numbers(text);
      break;
    case 5:
      Map(text);
      break;
  }
  return 0;
}
