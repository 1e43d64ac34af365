// Widget element names of the display object kinds and the lookup of a kind by name.
#include "vocabulary/display_kinds.h"

#include <cstdint>
#include <stdexcept>

#include "vocabulary/ascii_text.h"
#include "vocabulary/byte_words.h"
#include "vocabulary/name_index.h"

namespace px2dspx {

constexpr std::array<std::string_view, kDispObjTypeCount> WidgetNames = {
    "Header",                 // dotDisplay
    "BtLabel",                // dotText
    "BtWebUIViewItem",        // dotTrendLog
    "BtBorderPane",           // dotGroupbox
    "BtDateTime",             // dotDateTime
    "BtBoundLabel",           // dotReadOnly
    "BtSetPointFieldEditor",  // dotPrompted
    "BtCheckBox",             // dotCheckbox
    "BtUserBitmapItem",       // dotBinary
    "BtUserAnimatedItem",     // dotAnimated
    "BtUserAnalogItem",       // dotAnalog
    "BtOmniItem",             // dotOmniGraphic
    "BtUserImageItem",        // dotUserGraphic
    "BtPushButton",           // dotButton
    "Display",                // dotBtnDisp
    "SameDev",                // dotBtnDevSame
    "DiffDev",                // dotBtnDevDiff
    "Object",                 // dotBtnObj
    "Edit",                   // dotBtnEdit
    "Launch",                 // dotBtnXapp
    "Invoke",                 // dotBtnNVK
    "CommandLine",            // dotCmdLine
    "Parameter",              // dotParameter
    "OmniXML",                // dotOmniXML
    "TrendURL",               // dotTrendURL
    "Unknown",                // dotUnknown
};

namespace {

// The widget names with A..Z turned into a..z, each in a row of its own.
using LowerNameRow = std::array<char, kLongestSpelling>;
constexpr std::array<LowerNameRow, kDispObjTypeCount> kLowerWidgetRows = [] {
  std::array<LowerNameRow, kDispObjTypeCount> rows{};
  for (std::size_t i = 0; i != WidgetNames.size(); ++i) {
    if (WidgetNames[i].size() > kLongestSpelling) throw std::length_error("widget name too long");
    for (std::size_t k = 0; k != WidgetNames[i].size(); ++k) rows[i][k] = FoldAscii(WidgetNames[i][k]);
  }
  return rows;
}();
constexpr std::array<std::string_view, kDispObjTypeCount> kLowerWidgetNames = [] {
  std::array<std::string_view, kDispObjTypeCount> names{};
  for (std::size_t i = 0; i != WidgetNames.size(); ++i) {
    names[i] = std::string_view(kLowerWidgetRows[i].data(), WidgetNames[i].size());
  }
  return names;
}();
// The lower-case spellings, each in a slot of its own.
constexpr SpellingTable<kDispObjTypeCount, 7> kWidgetSpellings(kLowerWidgetNames);

// Every widget name is made of ASCII letters, distinct ignoring case. A byte with bit 5 set then
// equals a lower-case letter of a name only when the byte is that letter in either case, so a
// name with bit 5 set in each of its bytes is spelled as an entry exactly when the name equals
// it ignoring case, and that entry is the only such name.
constexpr bool NamesAreLettersDistinctIgnoringCase() {
  for (std::size_t i = 0; i != WidgetNames.size(); ++i) {
    for (const char c : kLowerWidgetNames[i]) {
      if (c < 'a' || c > 'z') return false;
    }
    for (std::size_t k = 0; k != i; ++k) {
      if (kLowerWidgetNames[i] == kLowerWidgetNames[k]) return false;
    }
  }
  return true;
}
static_assert(NamesAreLettersDistinctIgnoringCase(), "widget names are letters, distinct ignoring case");

}  // namespace

btDispObjType KindOfWidget(std::string_view name) {
  // No name longer than any entry is equal to one, ignoring case or not.
  if (name.size() > kLongestSpelling) return dotDisplay;
  // Bit 5 set in the bytes of the name, and in none of the zero bytes past a short one.
  constexpr std::uint64_t kCaseBits = 0x20 * kEachByte;
  const std::size_t n = name.size();
  SpelledName spelled = SpellName(name, n);
  spelled.head |= kCaseBits & kLowBytesMask[n < 8 ? n : 8];
  if (n > 8) spelled.tail |= kCaseBits;
  if (n > 16) spelled.middle |= kCaseBits;
  const int found = kWidgetSpellings.Find(spelled);
  return found < 0 ? dotDisplay : static_cast<btDispObjType>(found);
}

}  // namespace px2dspx
