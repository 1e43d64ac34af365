// Byte-exact conversion through the executable: a page of every converted kind against a file
// assembled by hand from the templates, the field rules and the framing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "legacy/legacy_bytes_testing.h"
#include "platform/test_files.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;
using namespace legacy_bytes;

// The omni graphic's item: geometry, label and link URL in the five-line fragment.
std::string OmniItem(const std::string& geom, const std::string& label, const std::string& url) {
  return "<obj name=\"itemex_omnigraphic\">\n  <str name=\"geom\" val=\"" + geom +
         "\"/>\n  <str name=\"label\" val=\"" + label + "\"/>\n  <str name=\"url\" val=\"" + url +
         "\"/>\n</obj>\n";
}

Bytes ExpectedHeader() {
  Bytes h = HeaderTemplate();
  // displayDescription in single-byte text; the en dash is byte 0x96.
  PutField(h, header::kDescription, "Plant hall \x96 every kind");
  // backgroundImage "image(...repjobfile:site/plant/Hall.BMP)": the reference up to ")",
  // lower-cased, cut at "/" into two folders and the file name.
  PutField(h, header::kImageFolder1, "site");
  PutField(h, header::kImageFolder2, "plant");
  PutField(h, header::kImageFile, "hall.bmp");
  PutU8(h, header::kFormat, 2);
  // A colour and an image: mode 2.
  PutU8(h, header::kBackgroundMode, 2);
  PutU16(h, header::kViewWidth, 1280);
  PutU16(h, header::kViewHeight, 720);
  // "#FF203040": the alpha digits dropped, red 0x20, green 0x30, blue 0x40.
  PutU32(h, header::kBackgroundColor, Rgb(0x20, 0x30, 0x40));
  return h;
}

Bytes Label() {
  Bytes r = RecordTemplate(Template::Text);
  Layout(r, 10, 20, 200, 24);
  // "bold 12pt Tahoma": height -(12 * 96 / 72), weight 700.
  Font(r, -16, "Tahoma", /*bold=*/true);
  // background "transparent" is white with the transparency byte 8.
  PutU32(r, common::kBackground, Rgb(0xFF, 0xFF, 0xFF));
  PutU8(r, common::kTransparent, 8);
  PutU32(r, common::kForeground, Rgb(0x10, 0x20, 0x30));
  // halign "right" sets 0x8000, valign "center" sets 0x0010.
  PutU16(r, common::kStyle, 0x8E10);
  // The line-break marker becomes CR LF in the text tail; 120 + 11 bytes.
  TailText(r, common::kTail, "Hall\r\nnorth");
  return r;
}

Bytes TrendLog() {
  // Only the layout is written; the URI goes to a string object.
  Bytes r = RecordTemplate(Template::TrendLog);
  Layout(r, 300, 20, 400, 200);
  return r;
}

Bytes GroupBox() {
  Bytes r = RecordTemplate(Template::GroupBox);
  Layout(r, 10, 60, 280, 150);
  // The title's font, taken from the element below the widget; italic keeps weight 0. The face
  // "Verdana" and its NUL leave "serif" of the template's face behind.
  Font(r, -13, "Verdana", /*bold=*/false, /*italic=*/true);
  // No background: an empty colour is black.
  PutU32(r, common::kBackground, 0);
  PutU8(r, common::kTransparent, 0);
  PutU32(r, common::kForeground, Rgb(0x00, 0x80, 0x00));
  // Alignment is not taken for a group box: both codes 0 clear the alignment bits.
  PutU16(r, common::kStyle, 0x0E00);
  TailText(r, common::kTail, "Pumps");
  return r;
}

Bytes DateTime() {
  // The rest of the record, the four blocks included, stays as the template holds it.
  Bytes r = RecordTemplate(Template::DateTime);
  Layout(r, 300, 240, 120, 18);
  Font(r, -10, "Arial");
  // "rgba(10,20,30,0.5)": red, green and blue from the numbers.
  PutU32(r, common::kBackground, Rgb(10, 20, 30));
  PutU8(r, common::kTransparent, 0);
  PutU32(r, common::kForeground, 0);
  PutU16(r, common::kStyle, 0x0E00);
  return r;
}

Bytes ReadOnlyValue() {
  Bytes r = RecordTemplate(Template::ReadOnly);
  Layout(r, 20, 100, 100, 20);
  Font(r, -13, "Arial");
  PutU32(r, common::kBackground, 0);
  PutU8(r, common::kTransparent, 0);
  PutU32(r, common::kForeground, Rgb(0x00, 0x00, 0x80));
  // The read-only value honours the scroll bars: vscroll 0x0002, hscroll 0x0004.
  PutU16(r, common::kStyle, 0x0E06);
  PutU32(r, value::kActiveColor, Rgb(0x00, 0xFF, 0x00));
  PutU32(r, value::kInactiveColor, 0);
  PutU32(r, value::kNullColor, 0);
  // analogInput_5 on device 2001: 2001:AI-5, the present value.
  Point(r, 2001, 0, 5);
  // No command priority counts as 8; confirmed entry and security are not written here.
  PutU8(r, common::kPriority, 8);
  PutF64(r, value::kFactor, 0.5);
  PutU8(r, value::kPrecision, 2);
  // "On" over "Active" leaves "On", NUL, "ive"; the empty texts put a NUL at their first byte.
  PutField(r, value::kActiveText, "On");
  PutField(r, value::kInactiveText, "");
  PutField(r, value::kNullText, "");
  // A units text: mode 1 and the text.
  PutU8(r, value::kUnitsMode, 1);
  PutField(r, value::kUnits, "kWh");
  return r;
}

Bytes PromptedValue() {
  Bytes r = RecordTemplate(Template::Prompted);
  Layout(r, 130, 100, 80, 20);
  Font(r, -13, "Arial");
  PutU32(r, common::kBackground, 0);
  PutU8(r, common::kTransparent, 0);
  PutU32(r, common::kForeground, 0);
  // Confirmed data entry sets 0x0100.
  PutU16(r, common::kStyle, 0x0F00);
  PutU32(r, value::kActiveColor, 0);
  PutU32(r, value::kInactiveColor, 0);
  PutU32(r, value::kNullColor, 0);
  // priorityArray;index=10 of analogValue_3: 2001:AV-3-P87[10].
  Point(r, 2001, 2, 3, 87, 10);
  PutU8(r, common::kPriority, 12);
  PutU8(r, common::kSecurity, 3);
  // No display factor or precision: 0.0 and 0 replace the template's 1.0 and 1.
  PutF64(r, value::kFactor, 0.0);
  PutU8(r, value::kPrecision, 0);
  PutField(r, value::kActiveText, "");
  PutField(r, value::kInactiveText, "");
  PutField(r, value::kNullText, "--");
  // The unit binding's "<?>" replaces the units: mode 3, the units field untouched.
  PutU8(r, value::kUnitsMode, 3);
  return r;
}

Bytes CheckBox() {
  Bytes r = RecordTemplate(Template::CheckBox);
  Layout(r, 20, 130, 150, 20);
  Font(r, -12, "Arial");
  PutU32(r, common::kBackground, 0);
  PutU8(r, common::kTransparent, 0);
  PutU32(r, common::kForeground, 0);
  // textToIconAlign "Left" sets 0x8000; confirmed data entry 0x0100.
  PutU16(r, common::kStyle, 0x8F00);
  Point(r, 2001, 5, 4);
  PutU8(r, common::kPriority, 8);
  PutU8(r, common::kSecurity, 5);
  TailText(r, common::kTail, "Pump on");
  return r;
}

Bytes TwoStatePicture() {
  Bytes r = RecordTemplate(Template::TwoState);
  Layout(r, 20, 160, 32, 32);
  Point(r, 2001, 4, 1);
  PutU8(r, common::kPriority, 9);
  PutU8(r, common::kSecurity, 0);
  // Point schedule 1 + trend 2.
  PutU8(r, common::kContextMenus, 3);
  // Read only sets 0x2000.
  PutU16(r, common::kStyle, 0x2E00);
  // "site/pumps/pump_off": both folders, the marker, and the name lower-cased with ".bmp".
  PutField(r, picture::kFolder1, "site");
  PutField(r, picture::kFolder2, "pumps");
  PutU8(r, picture::kFolderMarker, 1);
  PutField(r, picture::Slot(1), "pump_off.bmp");
  PutField(r, picture::Slot(2), "pump_on.gif");
  // Absent alarm images write an empty name.
  PutField(r, picture::Slot(3), "");
  PutField(r, picture::Slot(4), "");
  return r;
}

Bytes AnimatedPicture() {
  Bytes r = RecordTemplate(Template::Animated);
  Layout(r, 60, 160, 32, 32);
  // multiStateValue_2: MV, type 19.
  Point(r, 2001, 19, 2);
  PutU8(r, common::kPriority, 8);
  PutU8(r, common::kSecurity, 0);
  PutU8(r, common::kContextMenus, 0);
  // Scale to fit sets 0x8000.
  PutU16(r, common::kStyle, 0x8E00);
  PutField(r, picture::kFolder1, "a");
  PutField(r, picture::kFolder2, "b");
  PutU8(r, picture::kFolderMarker, 1);
  PutField(r, picture::Slot(1), "fan1.png");
  PutField(r, picture::Slot(2), "fan2.png");
  PutField(r, picture::Slot(3), "fan3.png");
  PutField(r, picture::Slot(4), "fan4.png");
  return r;
}

Bytes AnalogPicture() {
  Bytes r = RecordTemplate(Template::Analog);
  Layout(r, 100, 160, 24, 64);
  Point(r, 2001, 0, 7);
  PutU8(r, common::kPriority, 8);
  PutU8(r, common::kSecurity, 0);
  PutU8(r, common::kContextMenus, 0);
  PutU16(r, common::kStyle, 0x0E00);
  // The map's three images; each key is the key at which the next image takes over, 0 last.
  PutField(r, picture::kFolder1, "t");
  PutField(r, picture::kFolder2, "l");
  PutU8(r, picture::kFolderMarker, 1);
  PutField(r, picture::Slot(1), "lvl0.bmp");
  PutField(r, picture::Slot(2), "lvl1.bmp");
  PutField(r, picture::Slot(3), "lvl2.bmp");
  PutF64(r, picture::kRangeKey1, 40.0);
  PutF64(r, picture::kRangeKey1 + 8, 80.0);
  PutF64(r, picture::kRangeKey1 + 16, 0.0);
  PutU16(r, picture::kRangeCount, 3);
  // Other, alarm low (absent: an empty name) and alarm high in slots 6 to 8.
  PutField(r, picture::Slot(6), "unknown.bmp");
  PutField(r, picture::Slot(7), "");
  PutField(r, picture::Slot(8), "high.bmp");
  return r;
}

Bytes OmniWithLimits() {
  namespace b = omni::block;
  Bytes r = RecordTemplate(Template::Omni);
  // The bounds of M 10.5 20.25 L 110.5 70.25, floored.
  Layout(r, 10, 20, 100, 50);
  // The spectrum binding's point, then command priority 8.
  Point(r, 2001, 0, 7);
  PutU8(r, common::kPriority, 8);
  // "bold italic 11pt Courier New": -(11 * 96 / 72) truncated.
  Font(r, -14, "Courier New", /*bold=*/true, /*italic=*/true);
  PutU8(r, omni::kUseValue, 0);
  PutU8(r, omni::kShowPoint, 1);
  PutU8(r, omni::kShowText, 0);
  PutU8(r, omni::kShowTooltip, 1);
  PutU32(r, common::kForeground, Rgb(0x40, 0x00, 0x00));
  // fill "rgba(0,128,255,0.4)" twice, and its alpha 0.4 as the opacity 40.
  PutU32(r, common::kBackground, Rgb(0, 128, 255));
  PutU32(r, omni::kFillCopy, Rgb(0, 128, 255));
  PutU8(r, omni::kFillOpacity, 40);
  // degradeBehavior "Disable".
  PutU8(r, common::kLinkFlags, 4);
  PutU8(r, omni::kPrecision, 3);
  // The unit binding: mode 3, the units field untouched.
  PutU8(r, omni::kUnitsMode, 3);
  PutU8(r, omni::kLimitsPresent, 1);
  // Upper setpoint: the point 2001:AV-30; the constant half keeps the template's 72.0.
  const std::size_t us = omni::kUpperSetpoint;
  PutU8(r, us + b::kHoldsPoint, 1);
  PutU8(r, us + b::kOwnDevice, 0);
  PutRun(r, us + b::kDevice, {0xD1, 0x07, 0x00});
  PutU16(r, us + b::kObjectType, 2);
  PutU32(r, us + b::kInstance, 30);
  PutU8(r, us + b::kProperty, 85);
  PutU8(r, us + b::kHasIndex, 0);
  PutU16(r, us + b::kWideProperty, 0);
  // Upper extent: the literal "2.5" is a constant; the point half keeps the template's.
  PutU8(r, omni::kUpperExtent + b::kHoldsPoint, 0);
  PutF64(r, omni::kUpperExtent + b::kConstant, 2.5);
  // Lower setpoint: AV-32 without a device is on the display's own device: 00 FF FF FF and FF.
  const std::size_t ls = omni::kLowerSetpoint;
  PutU8(r, ls + b::kHoldsPoint, 1);
  PutRun(r, ls + b::kOwnDeviceLow, {0x00, 0xFF, 0xFF, 0xFF});
  PutU8(r, ls + b::kOwnDevice, 0xFF);
  PutU16(r, ls + b::kObjectType, 2);
  PutU32(r, ls + b::kInstance, 32);
  PutU8(r, ls + b::kProperty, 85);
  PutU8(r, ls + b::kHasIndex, 0);
  PutU16(r, ls + b::kWideProperty, 0);
  // Lower extent: absent, so the constant 0.0.
  PutU8(r, omni::kLowerExtent + b::kHoldsPoint, 0);
  PutF64(r, omni::kLowerExtent + b::kConstant, 0.0);
  PutU32(r, omni::kHighColor, Rgb(0xFF, 0x00, 0x00));
  PutU8(r, omni::kHighOpacity, 1);
  PutU32(r, omni::kMidColor, Rgb(0x00, 0xFF, 0x00));
  PutU8(r, omni::kMidOpacity, 25);
  PutU32(r, omni::kLowColor, Rgb(0x00, 0x00, 0xFF));
  PutU8(r, omni::kLowOpacity, 1);
  // The object template link site/plant/12_obj.px|2001:AV-9.
  PutU8(r, omni::kLinkToFile, 1);
  PutField(r, omni::kLinkFolder1, "site");
  PutField(r, omni::kLinkFolder2, "plant");
  PutU8(r, omni::kLinkFolderMarker, 1);
  PutI32(r, omni::kTargetNumber, 12);
  PutU8(r, omni::kTargetKind, 2);
  PutI32(r, omni::kTargetDevice, 2001);
  PutU16(r, omni::kTargetType, 2);
  PutU32(r, omni::kTargetInstance, 9);
  PutRun(r, omni::kReserved1, {0, 0, 0});
  PutU16(r, omni::kReserved2, 0);
  return r;
}

Bytes UserImage() {
  Bytes r = RecordTemplate(Template::UserImage);
  Layout(r, 400, 300, 64, 48);
  PutU16(r, common::kStyle, 0x2E00);
  // "logos/co/Logo": "logo.bmp" and its NUL leave "BMP" of the template's name behind.
  PutField(r, picture::kFolder1, "logos");
  PutField(r, picture::kFolder2, "co");
  PutU8(r, picture::kFolderMarker, 1);
  PutField(r, picture::Slot(1), "logo.bmp");
  return r;
}

Bytes OmniWithoutLimits() {
  Bytes r = RecordTemplate(Template::Omni);
  Layout(r, 5, 5, 10, 20);
  // No point: the display's own device (08 FF FF FF, FF), object type 6 of the empty type text,
  // and the instance left at -248.
  PutRun(r, common::kPriority, {0x08, 0xFF, 0xFF, 0xFF});
  PutU8(r, common::kOwnDevice, 0xFF);
  PutU16(r, common::kObjectType, 6);
  PutI32(r, common::kInstance, -248);
  PutU8(r, common::kProperty, 85);
  PutU8(r, common::kHasIndex, 0);
  PutU16(r, common::kWideProperty, 0);
  PutU8(r, common::kPriority, 8);
  Font(r, -12, "Arial");
  PutU8(r, omni::kUseValue, 0);
  PutU8(r, omni::kShowPoint, 0);
  PutU8(r, omni::kShowText, 0);
  PutU8(r, omni::kShowTooltip, 0);
  // No colours: black, and the empty fill's alpha 0.
  PutU32(r, common::kForeground, 0);
  PutU32(r, common::kBackground, 0);
  PutU32(r, omni::kFillCopy, 0);
  PutU8(r, omni::kFillOpacity, 0);
  PutU8(r, common::kLinkFlags, 0);
  PutU8(r, omni::kPrecision, 0);
  PutU8(r, omni::kUnitsMode, 0);
  // No limit binding on this widget: the limits are reset, and blocks, colours and opacities
  // keep the template's values.
  PutU8(r, omni::kLimitsPresent, 0);
  // A launch link: no display file.
  PutU8(r, omni::kLinkToFile, 0);
  return r;
}

Bytes LaunchButton() {
  Bytes r = RecordTemplate(Template::LaunchButton);
  Layout(r, 20, 300, 90, 24);
  Font(r, -12, "Arial");
  TailText(r, common::kTail, "Calc");
  PutU16(r, common::kStyle, 0x0E00);
  PutU8(r, common::kSecurity, 7);
  // noMenu 1 + newWindow 2.
  PutU8(r, common::kLinkFlags, 3);
  PutRun(r, common::kObjectCode, {0x04, 0x1D});
  return r;
}

Bytes NavigationButton() {
  Bytes r = RecordTemplate(Template::NavButton);
  Layout(r, 120, 300, 120, 24);
  Font(r, -12, "Arial");
  TailText(r, button::kCaption, "To plant hall");
  PutU16(r, common::kStyle, 0x0E00);
  // Security level 300: its low byte 0x2C; the byte after it stays 0.
  PutU8(r, common::kSecurity, 0x2C);
  // degradeBehavior "disable".
  PutU8(r, common::kLinkFlags, 4);
  // site/plant/77_dev.px|2001: "site" and "plant" over "Corvane" and "Standard".
  PutField(r, button::kFolder1, "site");
  PutField(r, button::kFolder2, "plant");
  PutU8(r, button::kFolderMarker, 1);
  // A device template for device 2001: kind 1, object code 04 19, the device with marker 0;
  // the command priority stays 8.
  PutU8(r, button::kTargetKind, 1);
  PutRun(r, common::kObjectCode, {0x04, 0x19});
  PutU8(r, common::kOwnDevice, 0);
  PutRun(r, common::kDevice, {0xD1, 0x07, 0x00});
  PutI32(r, button::kTargetNumber, 77);
  return r;
}

[[maybe_unused]] Bytes ExpectedFile() {
  return File(ExpectedHeader(),
              {Label(), TrendLog(), GroupBox(), DateTime(), ReadOnlyValue(), PromptedValue(),
               CheckBox(), TwoStatePicture(), AnimatedPicture(), AnalogPicture(), OmniWithLimits(),
               UserImage(), OmniWithoutLimits(), LaunchButton(), NavigationButton()},
              {{5, 1, "/trend?log=7"},
               {4, 10, OmniItem("M 10.5 20.25 L 110.5 70.25", "Tank%%LF%%A", "")},
               {4, 12, OmniItem("M 5 5 L 15 25", "Fan", "notepad.exe")},
               {2, 13, "C:\\Tools\\Calc.exe"},
               {3, 13, ""}});
}

// Where a file offset lies in the expected file: the header, a record, or the string area.
std::string Place(const Bytes& file, std::size_t at) {
  if (at < header::kSize) return "header +" + std::to_string(at);
  const std::size_t area = file[header::kStringArea] | file[header::kStringArea + 1] << 8 |
                           file[header::kStringArea + 2] << 16;
  std::size_t start = header::kSize;
  for (int index = 0; start < area; ++index) {
    const std::size_t length = file[start] | file[start + 1] << 8;
    if (at < start + length)
      return "record " + std::to_string(index) + " +" + std::to_string(at - start);
    start += length;
  }
  return "string area +" + std::to_string(at - area);
}

// The first differing bytes, placed in the expected file, for a readable failure.
[[maybe_unused]] std::string Differences(const Bytes& want, const std::string& got) {
  std::ostringstream out;
  out << "sizes " << want.size() << " and " << got.size() << "\n";
  int shown = 0;
  for (std::size_t i = 0; i < std::min(want.size(), got.size()) && shown < 24; ++i) {
    const auto g = static_cast<std::uint8_t>(got[i]);
    if (want[i] != g) {
      out << Place(want, i) << ": expected " << int(want[i]) << ", written " << int(g) << "\n";
      ++shown;
    }
  }
  return out.str();
}

TEST(EveryKindConversion, WritesTheFileTheRulesGive) {
#ifdef _WIN32
  GTEST_SKIP() << "runs the programs through a POSIX shell";
#else
  char pattern[] = "/tmp/px2dspx-every-kind-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  fs::copy_file(fs::path(PX_FIXTURE_DIR) / "every_kind_disp.px", dir / "every_kind_disp.px");
  const std::string command = std::string("'") + PX2DSPX_EXE + "' '" +
                              (dir / "every_kind_disp.px").string() + "' >'" +
                              (dir / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());  // NOLINT(cert-env33-c)
  EXPECT_EQ(status, 0) << ReadAll(dir / "out.txt");
  const std::string written = ReadAll(dir / "every_kind.dspx");
  fs::remove_all(dir);

  const Bytes want = ExpectedFile();
  EXPECT_TRUE(written.size() == want.size() &&
              std::equal(want.begin(), want.end(), written.begin(),
                         [](std::uint8_t w, char g) { return w == static_cast<std::uint8_t>(g); }))
      << Differences(want, written);
#endif
}

}  // namespace
}  // namespace px2dspx
