// Display object kinds and the Px widget element names that select them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace px2dspx {

// The 26 display object kinds; only dotText..dotButton become object records.
enum btDispObjType : std::uint8_t {
  dotDisplay = 0,
  dotText = 1,
  dotTrendLog = 2,
  dotGroupbox = 3,
  dotDateTime = 4,
  dotReadOnly = 5,
  dotPrompted = 6,
  dotCheckbox = 7,
  dotBinary = 8,
  dotAnimated = 9,
  dotAnalog = 10,
  dotOmniGraphic = 11,
  dotUserGraphic = 12,
  dotButton = 13,
  dotBtnDisp = 14,
  dotBtnDevSame = 15,
  dotBtnDevDiff = 16,
  dotBtnObj = 17,
  dotBtnEdit = 18,
  dotBtnXapp = 19,
  dotBtnNVK = 20,
  dotCmdLine = 21,
  dotParameter = 22,
  dotOmniXML = 23,
  dotTrendURL = 24,
  dotUnknown = 25,
};

inline constexpr int kDispObjTypeCount = 26;

// Element name selecting each kind, indexed by kind.
extern const std::array<std::string_view, kDispObjTypeCount> WidgetNames;

// Kind of a canvas child from its element name (ASCII case ignored); dotDisplay when unknown.
btDispObjType KindOfWidget(std::string_view name);

// True for the thirteen kinds that are converted into object records.
constexpr bool IsConvertedKind(int kind) { return kind >= dotText && kind <= dotButton; }

}  // namespace px2dspx
