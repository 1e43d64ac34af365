// Image maps: the bag entries image1..image5 of a map text.
#include "px/image_map.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "px/px_data.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

constexpr int kMaxMapImages = 5;
// The entries a map's images go to, in order.
constexpr std::array<tDispObjProperty, kMaxMapImages> kImageEntries = {
    op_image1, op_image2, op_image3, op_image4, op_image5};

// The words a map text is stripped of: the image prefix of the whole map, and in each entry the
// bitmap folder and the file scheme, in this order.
constexpr std::string_view kImageWord = "gx:image ";
constexpr std::string_view kBitmapsWord = "/bitmaps";

// A piece as FetchToken leaves it: without its leading characters of code 32 or below.
std::string_view LeftTrimmed(const char* begin, const char* end) {
  while (begin != end && static_cast<unsigned char>(*begin) <= 32) ++begin;
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// Whether text holds "/bitmaps" or "bts:repjobfile:". Each occurrence of either holds a "b"
// (the second character of the one, the first of the other), and paths of images hold few.
bool HoldsMapWord(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const auto holdsAt = [&](const char* at, std::string_view word) {
    return static_cast<std::size_t>(end - at) >= word.size() &&
           std::memcmp(at, word.data(), word.size()) == 0;
  };
  // The last few bytes, after the usual path's one "b" (that of ".bmp"), are looked at one by
  // one.
  const auto nextB = [end](const char* from) {
    if (end - from >= 16) {
      const void* hit = std::memchr(from, 'b', static_cast<std::size_t>(end - from));
      return hit == nullptr ? end : static_cast<const char*>(hit);
    }
    while (from != end && *from != 'b') ++from;
    return from;
  };
  for (const char* b = nextB(begin); b != end; b = nextB(b + 1)) {
    if (b != begin && b[-1] == '/' && holdsAt(b - 1, kBitmapsWord)) return true;
    if (end - b > 1 && b[1] == 't' && holdsAt(b, kRepJobFileWord)) return true;
  }
  return false;
}

// FetchToken for a separator that is near the front, as the ":" and "=" of a map entry are: a
// plain walk finds it sooner than a library search.
std::string_view CutNear(std::string_view& source, char separator) {
  const char* const begin = source.data();
  const char* const end = begin + source.size();
  const char* stop = begin;
  while (stop != end && *stop != separator) ++stop;
  source = stop == end ? std::string_view()
                       : std::string_view(stop + 1, static_cast<std::size_t>(end - stop - 1));
  return LeftTrimmed(begin, stop);
}

// The file scheme followed by the bitmap folder, as the usual image opens.
constexpr std::string_view kSchemeAndFolder = "bts:repjobfile:/bitmaps";
static_assert(kSchemeAndFolder.starts_with(kRepJobFileWord) &&
              kSchemeAndFolder.ends_with(kBitmapsWord) &&
              kSchemeAndFolder.size() == kRepJobFileWord.size() + kBitmapsWord.size());

}  // namespace

std::optional<std::string_view> MapImageInPlace(std::string_view entry) {
  // The usual entry, the file scheme and the bitmap folder followed by a path holding neither
  // word, leaves that path: the scheme holds no "/", so the folder after it is the first
  // "/bitmaps", and removing it leaves the scheme at the start, alone.
  if (entry.starts_with(kSchemeAndFolder)) {
    const std::string_view path = entry.substr(kSchemeAndFolder.size());
    if (!HoldsMapWord(path)) return path;
  } else if (!HoldsMapWord(entry)) {
    return entry;
  }
  return std::nullopt;
}

std::string MapImage(std::string_view entry) {
  return ReplaceAll(ReplaceAll(entry, kBitmapsWord, ""), kRepJobFileWord, "");
}

namespace {

// The image of a map entry, a view of the entry where MapImageInPlace gives one; any other
// entry is copied into the text scratchText() hands out.
template <typename Scratch>
std::string_view ImageOf(std::string_view entry, Scratch scratchText) {
  if (const std::optional<std::string_view> image = MapImageInPlace(entry)) return *image;
  std::string& scratch = scratchText();
  scratch = MapImage(entry);
  return scratch;
}

}  // namespace

void tPxData::AddMap(std::string_view val) {
  std::string& lowered = NewKept();
  AssignLowerAscii(lowered, val);
  EraseAll(lowered, kImageWord);
  std::string_view text = lowered;
  // keys[k] is the map key at which image k takes over; images are 1-based like their names.
  // Both view the lowered map, or images the scratch texts.
  std::array<std::string_view, kMaxMapImages + 2> keys;
  std::array<std::string_view, kMaxMapImages + 1> images;
  // Texts for the images that need more than a cut, taken from the bag's kept texts.
  std::array<std::string*, kMaxMapImages + 1> scratch{};
  int position = 1;
  while (!text.empty() && position <= kMaxMapImages) {
    std::string_view entry = FetchToken(text, ';');
    // cppcheck-suppress containerOutOfBounds ; position stays below keys.size() by the loop test
    keys[position] = CutNear(entry, ':');
    CutNear(entry, '=');
    // cppcheck-suppress containerOutOfBounds ; position stays below scratch.size() as well
    const std::string_view image = ImageOf(entry, [&]() -> std::string& {
      if (scratch[position] == nullptr) scratch[position] = &NewKept();
      return *scratch[position];
    });
    // An entry without an image leaves its position to the next entry, which rewrites the key.
    if (!image.empty()) images[position++] = image;
  }
  const int kept = position - 1;
  // Each value, the image, "|" and the next key, is put together where the bag keeps it, so it
  // is not copied once more.
  for (int j = 1; j <= kept; ++j) {
    const std::string_view key = j < kept ? keys[j + 1] : std::string_view("0");
    std::string& value = NewKept();
    value.assign(images[j]);
    value += '|';
    value += key;
    const tDispObjProperty property = kImageEntries[j - 1];
    AddEntry(property, AttrNames[property], value);
  }
}

}  // namespace px2dspx
