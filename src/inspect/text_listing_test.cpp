// Tests of the listing: the lines of the header, of each kind of record and of the string
// objects, for files built from the documented layouts.
#include "inspect/text_listing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "legacy/legacy_bytes_testing.h"
#include "legacy/record_layout.h"
#include "legacy/string_objects.h"

namespace px2dspx {
namespace {

using legacy_bytes::Bytes;
using legacy_bytes::File;
using legacy_bytes::PutChars;
using legacy_bytes::PutField;
using legacy_bytes::PutRun;
using legacy_bytes::PutU16;
using legacy_bytes::PutU8;

// Expects the lines, in this order, among the lines of the listing (others may come between).
void ExpectLinesInOrder(const std::string& listing, const std::vector<std::string>& expected) {
  // The search moves forward through the listing once and does not go back, so lines given in the
  // wrong order fail as missing. An empty list of expected lines passes without reading anything.
  std::istringstream in(listing);
  std::string line;
  std::size_t next = 0;
  while (next < expected.size() && std::getline(in, line)) {
    // The whole line must match, with its indent. One line of the listing satisfies at most one
    // expected line, so a line expected twice has to appear twice.
    if (line == expected[next]) ++next;
  }
  // When the search ends early, next is the index of the first line not found, and the message
  // names that line. The bounds check keeps the index inside the vector.
  EXPECT_EQ(next, expected.size())
      << "missing line \"" << (next < expected.size() ? expected[next] : "") << "\" in\n"
      << listing;
}

// A launch button with the text "Calc". The text starts at 119 and its four characters end at 122,
// so the size of 124 leaves one byte for the terminator. The resize comes before the write so that
// the bytes exist, and the length field at offset 0 is then set to the same 124.
Bytes LaunchButton() {
  Bytes r = legacy_bytes::CommonTemplate(legacy_bytes::Template::LaunchButton);
  r.resize(124);
  PutChars(r, 119, "Calc");
  PutU16(r, 0, 124);
  return r;
}

// A display link site/plant/120_disp.px: folders over the template's names, target kind 0,
// own device and object, number 120.
Bytes DisplayButton() {
  // The caption sits behind the fixed fields as the last part of the record, so its length sets
  // the record's size: "Go" gives 160 bytes, "Top" gives 161.
  Bytes r = legacy_bytes::NavButtonRecord("Go");
  PutU8(r, 119, 1);
  // Each folder name is written with its own terminator, so what the template holds after it is
  // not read as part of the name. The names start 16 bytes apart, at 121 and 137, and the number
  // follows at 153.
  PutChars(r, 121, std::string("site\0", 5));
  PutChars(r, 137, std::string("plant\0", 6));
  legacy_bytes::PutU32(r, 153, 120);
  // The 0x08 is the byte just before the point. The ten 0xFF bytes cover the point's device (4
  // bytes), object type (2) and instance (4), which the listing shows as "own device:own object".
  // The property after them stays as the template has it, P85.
  PutRun(r, 28, {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  return r;
}

// Each case builds a file, decodes it and looks for chosen lines in the full listing. Fields that
// a case does not name are not checked by it, so a new field in the listing needs its own expected
// line here.
TEST(RenderText, ListsHeaderRecordsAndStrings) {
  struct Case {
    const char* what;
    Bytes file;
    std::vector<std::string> lines;
  };
  Bytes readOnly = legacy_bytes::RecordTemplate(legacy_bytes::Template::ReadOnly);
  // The point is little-endian: D2 04 00 00 is device 1234, 02 00 is the object type AV, 07 and
  // three zeros is instance 7, then come property 87 and, as the last byte, index 8. Together they
  // read 1234:AV-7-P87[8].
  PutRun(readOnly, 29, {0xD2, 0x04, 0x00, 0x00, 0x02, 0x00, 0x07, 0, 0, 0, 87, 1, 8});
  PutU8(readOnly, 259, 1);
  PutChars(readOnly, 261, "degF");
  PutU16(readOnly, 12, 0x4E00);
  Bytes topButton = legacy_bytes::NavButtonRecord("Top");
  // Offset 10 holds the object code and offset 12 the style. The two together turn the navigation
  // button into a goToButton whose action is "top".
  PutU16(topButton, 10, 0x0504);
  PutU16(topButton, 12, 0x0E02);
  Bytes omni = legacy_bytes::CommonTemplate(legacy_bytes::Template::Omni);
  // The flag takes four bytes and each colour a slot of four, red first: FF 00 00 is #FF0000. The
  // run stops after the third byte of the low colour, so the last byte of that slot keeps the
  // template's value.
  PutRun(omni, 123,
         {0x01, 0, 0, 0, 0xC0, 0xC0, 0xC0, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00,
          0x00, 0x00, 0xFF});
  PutU8(omni, 159, 1);
  // 0x32 is 50 and 0x19 is 25. The one byte that differs shows that midOpacity is read from the
  // third place, offset 226.
  PutRun(omni, 224, {0x32, 0x32, 0x19, 0x32});
  // The first limit block of the template: a point on device 111, AV 99, constant 72.0.
  PutRun(omni, 422, {0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x6F, 0, 0, 0, 0x02, 0, 0x63, 0, 0, 0, 0x55});
  // These are the two highest bytes of a little-endian double: 0x4052 followed by zeros is 72.
  PutRun(omni, 452, {0x52, 0x40});

  // A display button of a target kind beyond the known three and a number below zero: the
  // target has no suffix, and the 32-bit number is signed.
  Bytes oddButton = DisplayButton();
  PutU8(oddButton, 120, 200);
  // Read as signed, 0xFFFFFFFE is -2; read as unsigned it would be listed as 4294967294.
  legacy_bytes::PutU32(oddButton, 153, 0xFFFFFFFE);

  // The strings begin where the records end: 394 + 160 + 161 + 124 = 839. The size 18 counts the
  // 17 characters and the terminator. Quoting doubles each backslash in the listing, and the C++
  // literal doubles them once more.
  const std::string launchString =
      "  string 0 at 839: type 2 (launchCommand), record 2, size 18: \"C:\\\\Tools\\\\Calc.exe\"";
  // Offsets in the expected lines follow from the sizes: the header takes 394 bytes, records
  // follow end to end, each string object takes 8 bytes plus its size, and the end marker takes 2.
  // For the trend log, 394 + 127 = 521, 521 + 8 + 5 = 534, and the file has 536 bytes. A change to
  // a record's size moves every later offset in its case.
  const std::vector<Case> cases = {
      {"empty page",
       File({}),
       {"file: 396 bytes", "header:", "  length: 394", "  description: \"\"",
        "  backgroundMode: 0 (colour only)", "  objectCount: 0", "  viewWidth: 600",
        "  viewHeight: 480", "  backgroundColor: #FFFFFF", "  stringAreaOffset: 394", "strings: 0",
        "end marker at 394"}},
      {"label Hello",
       File({legacy_bytes::TextRecord("Hello")}),
       {"file: 521 bytes",
        "  objectCount: 1",
        "  stringAreaOffset: 519",
        "record 0 at 394, length 125, object code 0x0601: text",
        "  left: 4",
        "  top: 6",
        "  width: 72",
        "  height: 14",
        "  style: 0x0E00",
        "  foreground: #000000",
        "  background: #FFFFFF",
        "  commandPriority: 8",
        "  point: 1:AV-0-P85",
        "  fontHeight: -12",
        "  fontWeight: 0",
        "  fontItalic: 0",
        "  fontFace: \"ms sans serif\"",
        "  contextMenus: 6",
        "  transparent: 0",
        "  text: \"Hello\"",
        "end marker at 519"}},
      {"trend log with its URI",
       legacy_bytes::TrendLogFile(),
       {"file: 536 bytes", "  stringAreaOffset: 521",
        "record 0 at 394, length 127, object code 0x2013: trendLog", "  left: 161",
        "  point: 111:AV-0-P85", "  uri: \"abcd\"", "strings: 1",
        "  string 0 at 521: type 5 (trendUri), record 0, size 5: \"abcd\"", "end marker at 534"}},
      {"read-only value",
       File({readOnly}),
       {"record 0 at 394, length 301, object code 0x0101: readOnlyValue",
        "  style: 0x4E00 (halignCenter)", "  point: 1234:AV-7-P87[8]", "  displayFactor: 1",
        "  precision: 1", "  activeText: \"Active\"", "  inactiveText: \"Inactive\"",
        "  nullText: \"NULL\"", "  activeColor: #000000", "  unitsMode: 1", "  units: \"degF\""}},
      {"buttons",
       File({DisplayButton(), topButton, LaunchButton()},
            {{2, 2, "C:\\Tools\\Calc.exe"}, {3, 2, ""}}),
       {"record 0 at 394, length 160, object code 0x1F04: displayButton",
        "  point: own device:own object-P85",
        "  folderMarker: 1",
        "  targetKind: 0",
        "  folder1: \"site\"",
        "  folder2: \"plant\"",
        "  targetNumber: 120",
        "  caption: \"Go\"",
        "  action: \"open display\"",
        "  target: \"site/plant/120.dspx\"",
        "record 1 at 554, length 161, object code 0x0504: goToButton",
        "  style: 0x0E02",
        "  folder1: \"Corvane\"",
        "  folder2: \"Standard\"",
        "  caption: \"Top\"",
        "  action: \"top\"",
        "record 2 at 715, length 124, object code 0x1D04: launchButton",
        "  fontFace: \"Arial\"",
        "  text: \"Calc\"",
        "  action: \"launch\"",
        "  target: \"C:\\\\Tools\\\\Calc.exe\"",
        launchString,
        "  string 1 at 865: type 3 (launchParameters), record 2, size 1: \"\""}},
      {"button of an unknown target kind",
       File({oddButton}),
       {"  targetKind: 200", "  targetNumber: -2", "  target: \"site/plant/-2\""}},
      {"omni graphic template",
       File({omni}),
       {"record 0 at 394, length 558, object code 0x0112: omniGraphic", "  left: 113",
        "  limitsPresent: 1", "  fillColorCopy: #C0C0C0", "  highColor: #FF0000",
        "  midColor: #C0C0C0", "  lowColor: #0000FF", "  useValue: 1", "  fillOpacity: 50",
        "  midOpacity: 25", "  upperSetpoint.holdsPoint: 1", "  upperSetpoint.point: 111:AV-99-P85",
        "  upperSetpoint.constant: 72"}},
  };
  for (const Case& c : cases) {
    // A failed expectation does not stop the loop, so the trace is what tells which case a message
    // belongs to.
    SCOPED_TRACE(c.what);
    ExpectLinesInOrder(RenderText(DecodeLegacyFile(c.file)), c.lines);
  }
}

// A field that starts inside the record but runs past its end is truncated; one that starts at or
// after the end is absent. Each shortened record also gets a new length field, to agree with the
// bytes that are left.
TEST(RenderText, ShortRecordsShowAbsentAndTruncatedFields) {
  Bytes shortRec = legacy_bytes::CommonTemplate(legacy_bytes::Template::Text);
  shortRec.resize(50);
  PutU16(shortRec, 0, 50);
  Bytes cutText = legacy_bytes::TextRecord("Hi");
  // The byte removed is the text's terminator, which takes the record from 122 bytes to 121. Both
  // letters are still there, yet the text counts as truncated and is shown after that word.
  cutText.pop_back();
  PutU16(cutText, 0, 121);
  // A date-time record that ends where its font begins (45).
  Bytes dateTime = legacy_bytes::CommonTemplate(legacy_bytes::Template::DateTime);
  // With 45 bytes the last offset is 44, so not one byte of the font is left and fontHeight is
  // absent rather than truncated.
  dateTime.resize(45);
  PutU16(dateTime, 0, 45);
  // The records follow one another at 394, 394 + 50 = 444, 444 + 121 = 565 and 565 + 2 = 567. The
  // two-byte record holds just its length, so it has no object code and its kind is unknown.
  ExpectLinesInOrder(
      RenderText(DecodeLegacyFile(File({shortRec, cutText, Bytes{2, 0}, dateTime}))),
      {"record 0 at 394, length 50, object code 0x0601: text", "  point: truncated",
       "  fontWeight: truncated", "  fontFace: absent", "  text: absent",
       "record 1 at 444, length 121, object code 0x0601: text", "  text: truncated \"Hi\"",
       "record 2 at 565, length 2, object code absent: unknown", "  left: absent",
       "record 3 at 567, length 45, object code 0x1301: dateTime", "  point: truncated",
       "  fontHeight: absent", "  fontFace: absent", "  contextMenus: absent"});
}

}  // namespace
}  // namespace px2dspx

namespace px2dspx {
namespace {

// The summary is compared as one whole text, so separators, counts and the last newline matter
// here, unlike in the tests of the full listing.
TEST(RenderSummary, OneLinePerRecordAndStringObject) {
  // A label "Hello" (template rectangle 4, 6, 72, 14) and a trend log with its URI "abcd".
  const legacy_bytes::Bytes bytes =
      legacy_bytes::File({legacy_bytes::TextRecord("Hello"),
                          legacy_bytes::CommonTemplate(legacy_bytes::Template::TrendLog)},
                         {{5, 1, "abcd"}});
  const LegacyFileModel model = DecodeLegacyFile(bytes);
  // The file size is 394 + 125 + 127 for the header and records, 8 + 5 for the string object and 2
  // for the end marker, 661 in all. The size of 5 shown for "abcd" includes its terminator.
  EXPECT_EQ(RenderSummary(model),
            "file: 661 bytes, 2 records, view 600x480, 1 string objects\n"
            "record 0 at 394, text at 4,6 size 72x14, text \"Hello\"\n"
            "record 1 at 519, trendLog at 161,158 size 400x250, point \"111:AV-0-P85\"\n"
            "string 0: trendUri of record 1, 5 bytes\n");
  // A record too short for its rectangle is placed at 0,0 with size 0x0.
  EXPECT_EQ(RenderSummary(DecodeLegacyFile(legacy_bytes::File({legacy_bytes::Bytes{2, 0}}))),
            "file: 398 bytes, 1 records, view 600x480, 0 string objects\n"
            "record 0 at 394, unknown at 0,0 size 0x0\n");
}

// Each record's line is matched to its case by position, so the cases, the records and the lines
// must stay in the same order.
TEST(RenderSummary, ButtonsShowWhatTheyOpenAndPicturesTheirFiles) {
  namespace pic = legacy_bytes::picture;
  namespace om = legacy_bytes::omni;
  Bytes topButton = legacy_bytes::NavButtonRecord("Top");
  PutU16(topButton, legacy_bytes::common::kObjectCode, button_action::kCodeGoToButton);
  PutU16(topButton, legacy_bytes::common::kStyle, button_action::kStyleTopButton);
  Bytes previousButton = legacy_bytes::NavButtonRecord("Back");
  PutU16(previousButton, legacy_bytes::common::kObjectCode, button_action::kCodeGoToButton);
  // Top and previous buttons share one object code and differ by style. Their action is written in
  // place of a file, so the target that the template holds does not show.
  PutU16(previousButton, legacy_bytes::common::kStyle, button_action::kStylePreviousButton);
  // Cut before the target's number: it opens nothing the reader can name.
  Bytes cutButton = DisplayButton();
  // The caption comes after the number, so the cut removes it too and the line has no caption.
  cutButton.resize(legacy_bytes::button::kTargetNumber);
  PutU16(cutButton, legacy_bytes::common::kLength, static_cast<std::uint16_t>(cutButton.size()));
  // Folders and slots 1 and 2; a folder with a blank makes each name quoted.
  Bytes twoState = legacy_bytes::RecordTemplate(legacy_bytes::Template::TwoState);
  PutU8(twoState, pic::kFolderMarker, 1);
  PutField(twoState, pic::kFolder1, "area");
  PutField(twoState, pic::kFolder2, "pump room");
  PutField(twoState, pic::Slot(1), "off.bmp");
  PutField(twoState, pic::Slot(2), "on.bmp");
  // The template's first range picture, a gap, then the picture of slot 7.
  Bytes analog = legacy_bytes::RecordTemplate(legacy_bytes::Template::Analog);
  // Empty slots are skipped without a placeholder, so the two names stand one space apart. With no
  // folders in the record, no slash is put before them.
  PutField(analog, pic::Slot(7), "alarm.bmp");
  Bytes userImage = legacy_bytes::RecordTemplate(legacy_bytes::Template::UserImage);
  // With its slot emptied the record names no picture, and the line says "no files" instead of
  // ending in a bare "files".
  PutField(userImage, pic::Slot(1), "");
  Bytes omni = legacy_bytes::CommonTemplate(legacy_bytes::Template::Omni);
  // Folders "area" and "north", number 99 and target kind 0 make area/north/99.dspx. An omni
  // graphic shows its point as well as the file, and without a link it gets no "no target" as a
  // button does.
  PutU8(omni, om::kLinkToFile, 1);
  PutU8(omni, om::kTargetKind, 0);
  PutField(omni, om::kLinkFolder1, "area");
  PutField(omni, om::kLinkFolder2, "north");
  legacy_bytes::PutI32(omni, om::kTargetNumber, 99);

  struct Case {
    Bytes record;
    // How the record's line ends, after its kind, place and size.
    std::string end;
  };
  // The second launch button has no string object, so its command is empty and appears as "". The
  // command of the first has no blank and stays unquoted, with single backslashes. Picture cases
  // begin at the size to show that no point comes between it and the files.
  const std::vector<Case> cases = {
      {DisplayButton(), ", caption \"Go\", target site/plant/120.dspx"},
      {LaunchButton(), ", text \"Calc\", launch C:\\Tools\\Calc.exe"},
      {LaunchButton(), ", text \"Calc\", launch \"\""},
      {topButton, ", caption \"Top\", top"},
      {previousButton, ", caption \"Back\", previous"},
      {legacy_bytes::NavButtonRecord("Go"), ", caption \"Go\", no target"},
      {cutButton, ", no target"},
      {twoState, " size 32x32, files \"area/pump room/off.bmp\" \"area/pump room/on.bmp\""},
      {analog, " size 32x48, files CORV0003.BMP alarm.bmp"},
      {userImage, " size 32x32, no files"},
      {omni, ", point \"111:AV-0-P85\", target area/north/99.dspx"},
  };
  std::vector<Bytes> records;
  records.reserve(cases.size());
  // A record's index here is its case's index, and the string object below refers to its button by
  // that index, 1. A case inserted before the first launch button means changing that number.
  for (const Case& c : cases) records.push_back(c.record);
  // The launch command of the first launch button only.
  const std::string summary = RenderSummary(
      DecodeLegacyFile(File(records, {{kStringLaunchCommand, 1, "C:\\Tools\\Calc.exe"}})));
  std::istringstream lines(summary);
  std::string line;
  std::getline(lines, line);  // the file's line
  for (const Case& c : cases) {
    // The assertion ends the test when the lines run out, since the comparison below would have no
    // line of its own to look at.
    ASSERT_TRUE(std::getline(lines, line)) << summary;
    EXPECT_TRUE(line.ends_with(c.end)) << line << "\nshould end with\n" << c.end;
  }
}

}  // namespace
}  // namespace px2dspx
