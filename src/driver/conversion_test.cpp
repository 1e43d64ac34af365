// Loading and checking pages in memory: the canvas path, the page test and the child limit.
#include "driver/conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver/errors.h"
#include "driver/site_map_file.h"
#include "encoders/omni_limits_testing.h"
#include "inspect/legacy_file_reader.h"
#include "legacy/record_layout.h"
#include "platform/test_files.h"

namespace px2dspx {
namespace {

// Converts small pages held in strings and checks the resulting bytes, or the error line when a
// page is refused. Page puts canvas content into the shortest page that passes the page test, and
// ErrorOf turns a refusal into text that can be compared. The layout tests read fixed offsets in
// the file, while the site map test takes its page and map from fixtures and reads the records
// back by field name through the decoder.
std::string Page(const std::string& canvasContent, const std::string& canvasName = "BtCanvasPane") {
  return "<px media=\"workbench:WbPxMedia\"><content><BtScrollPane><" + canvasName + ">" +
         canvasContent + "</" + canvasName + "></BtScrollPane></content></px>";
}

// A trend log showing the given URI.
std::string TrendLog(const std::string& uri) {
  return "<BtWebUIViewItem layout=\"1,2,3,4\" URI=\"" + uri + "\"/>";
}

// Gives "" when the conversion succeeds, so one comparison can check acceptance as well as
// refusal.
std::string ErrorOf(const std::string& bytes) {
  try {
    ConvertPxBytes(bytes);
  } catch (const std::exception& e) {
    return ErrorLine(e);
  }
  return "";
}

// The media value is compared without regard to case but otherwise exactly, so a trailing blank is
// refused. The root name must be "px" as written: another case or a namespace prefix fails.
TEST(IsPxDocumentTest, RootNameAndMedia) {
  struct Case {
    const char* xml;
    bool expected;
  } cases[] = {
      {"<px media=\"workbench:WbPxMedia\"/>", true},
      {"<px media=\"WORKBENCH:wbpxmedia\"/>", true},
      {"<px media=\"workbench:WbPxMedia \"/>", false},
      {"<px/>", false},
      {"<p:px xmlns:p=\"urn:x\" media=\"workbench:WbPxMedia\"/>", false},
      {"<Px media=\"workbench:WbPxMedia\"/>", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPxDocument(XmlDocument::Parse(c.xml)), c.expected) << c.xml;
  }
}

TEST(ConvertPxBytesTest, RefusalsNameTheirReason) {
  EXPECT_EQ(ErrorOf(""), "LoadError: the file is empty");
  EXPECT_NE(ErrorOf("<px media=\"workbench:WbPxMedia\"><content>").find("line 1"),
            std::string::npos);
  EXPECT_EQ(ErrorOf("<foo/>").rfind("PxPageError: not a Px page", 0), 0u);
  EXPECT_EQ(ErrorOf(Page("", "btCanvasPane")).rfind("PxPageError: the page has no canvas", 0), 0u);
  // Sixteen trend logs with URIs of 70,000 bytes need more than the 1,048,575 bytes a file has.
  std::string trends;
  for (int i = 0; i < 16; ++i) trends += TrendLog(std::string(70000, 'u'));
  EXPECT_EQ(ErrorOf(Page(trends)).rfind("FileSizeError: ", 0), 0u);
}

// A string object of 65,536 bytes or more keeps all four bytes of its length, and the reader
// takes the whole text back.
TEST(ConvertPxBytesTest, LongStringObjectKeepsItsWholeLength) {
  const std::string uri(70000, 'u');
  const auto file = ConvertPxBytes(Page(TrendLog(uri)));
  const LegacyFileModel model = DecodeLegacyFile(file.Bytes());
  ASSERT_EQ(model.strings.size(), 1u);
  EXPECT_EQ(model.strings[0].size, 70001u);  // the text and its NUL
  EXPECT_EQ(model.strings[0].text, uri);
  // 70,001 is 0x00011171, little-endian.
  const std::uint8_t* size =
      file.Bytes().data() + model.stringAreaOffset + string_entry::kTextSize.offset;
  EXPECT_EQ(std::vector<std::uint8_t>(size, size + 4),
            (std::vector<std::uint8_t>{0x71, 0x11, 0x01, 0x00}));
}

// A device number with a sign is read whole; the record keeps its low 24 bits.
TEST(ConvertPxBytesTest, SignedDeviceKeepsItsLow24Bits) {
  const auto file = ConvertPxBytes(
      Page("<BtBoundLabel layout=\"1,2,3,4\"><BtBoundLabelBinding "
           "ord=\"station:|bts:bacdev:-5|slot:virtual|virtual:/analogValue_2/presentValue\"/>"
           "</BtBoundLabel>"));
  ASSERT_GT(file.size(), 394u + common_part::kOwnDevice.offset);
  const std::uint8_t* device = file.Bytes().data() + 394 + common_part::kDeviceInstance.offset;
  // -5 is 0xFFFFFFFB; the byte after the three is the own-device marker, clear.
  EXPECT_EQ(std::vector<std::uint8_t>(device, device + 4),
            (std::vector<std::uint8_t>{0xFB, 0xFF, 0xFF, 0x00}));
}

// The limit counts child nodes, not widgets: the 1024 unknown elements fill it without giving a
// record, and a comment is enough to exceed it.
TEST(ConvertPxBytesTest, CanvasChildLimit) {
  std::string children1024;
  for (int i = 0; i < 1024; ++i) children1024 += "<x/>";
  EXPECT_EQ(ErrorOf(Page(children1024)), "");
  EXPECT_EQ(ErrorOf(Page(children1024 + "<!-- one more -->")),
            "PxPageError: the canvas has 1025 child nodes; at most 1024 can be converted");
}

TEST(ConvertPxBytesTest, PageWithoutWidgetsIsHeaderAndEndMarker) {
  const auto file = ConvertPxBytes(Page("<Header layout=\"1,2,3,4\" text=\"x\"/>"));
  // 394 bytes of header and the two 0xFF bytes of the end marker; the Header element leaves no
  // record.
  ASSERT_EQ(file.size(), 396u);
  EXPECT_EQ(file[394], 0xFF);
  EXPECT_EQ(file[395], 0xFF);
  // Low byte first: the number of records at 372, and at 388 the offset of the end marker, which
  // follows the header directly when there are no records.
  EXPECT_EQ(file[372] | file[373] << 8, 0);
  EXPECT_EQ(file[388] | file[389] << 8, 394);
}

TEST(ConvertPxBytesTest, WidgetNamesIgnoreCaseAndSingleEntryWidgetsAreDropped) {
  // The lower-case label is converted; the label with one property is not.
  const auto file =
      ConvertPxBytes(Page("<btlabel layout=\"1,2,3,4\" text=\"\"/><BtLabel layout=\"1,2,3,4\"/>"));
  // 394 header bytes, one label record of 120 bytes with empty text, and the 2-byte end marker,
  // which therefore starts at 514.
  ASSERT_EQ(file.size(), 516u);
  EXPECT_EQ(file[372], 1);
  EXPECT_EQ(file[388] | file[389] << 8, 514);
}

// The limits a binding supplied belong to its own widget: an omni graphic without limit
// bindings that follows one with them keeps the template's limits.
TEST(ConvertPxBytesTest, OmniLimitsAreResetForEachWidget) {
  const std::string limited =
      "<BtOmniItem geom=\"M 0 0\" font=\"8pt Arial\" text=\"a\"><BtOmniBinding "
      "ord=\"station:|bts:bacdev:5|slot:virtual|virtual:/analogValue_2/presentValue\" "
      "bindingType=\"upperSetpoint\"/></BtOmniItem>";
  const std::string plain = "<BtOmniItem geom=\"M 0 0\" font=\"8pt Arial\" text=\"b\"/>";
  const std::string label = "<BtLabel layout=\"1,2,3,4\" text=\"c\"/>";
  // The omni records are 558 bytes long, the label 121.
  struct Case {
    const char* what;
    std::string canvas;
    // Offset of the second omni record. It is 952 right after the first and 1073 with the label
    // between them; the dropped label has a single property and takes no space, so that case is
    // back at 952.
    std::size_t plainAt;
  };
  const Case cases[] = {
      {"right after", limited + plain, 394 + 558},
      {"after another widget", limited + label + plain, 394 + 558 + 121},
      {"after a dropped widget", limited + "<BtLabel text=\"\"/>" + plain, 394 + 558},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = ConvertPxBytes(Page(c.canvas));
    // Has to stop the test before the pointer reads below, which would otherwise run past the end
    // of a file that is too short.
    ASSERT_GT(file.size(), c.plainAt + 558);
    const std::uint8_t* withLimits = file.data() + 394;
    EXPECT_EQ(withLimits[123], 1);
    EXPECT_EQ(withLimits[426], 1);  // the upper setpoint: a point reference on device 5
    EXPECT_EQ(withLimits[430], 5);
    const std::uint8_t* without = file.data() + c.plainAt;
    // A record begins with its own length, low byte first; this confirms that plainAt really
    // points at an omni record before its limits are judged.
    EXPECT_EQ(without[0] | without[1] << 8, 558);
    EXPECT_EQ(without[123], 0);
    // Compares the whole limit area with the template's, so a value left over from the first
    // graphic shows wherever it lies.
    EXPECT_EQ(std::vector<std::uint8_t>(without + kOmniLimitAreaBegin, without + kOmniLimitAreaEnd),
              OmniTemplateLimitArea());
  }
}

// The bytes of a converted file, for comparing two.
std::vector<std::uint8_t> BytesOf(const ConvertedFile& file) {
  return std::vector<std::uint8_t>(file.Bytes().begin(), file.Bytes().end());
}

TEST(SiteMapConversionTest, PointsLinksAndPicturesAreTheMapsOnesWhereItHasRows) {
  const std::filesystem::path fixtures(PX_FIXTURE_DIR);
  const std::string page = ReadAll(fixtures / "site_map_disp.px");
  const SiteMap map = ParseSiteMapFile(ReadAll(fixtures / "site_map.csv"), "site_map.csv");
  const std::vector<std::uint8_t> plain = BytesOf(ConvertPxBytes(page));
  // Neither the report nor a map without a row for the page changes a byte.
  const SiteMap unrelated = SiteMap::Parse(
      "kind,from,to\npoint,/Other,1:AV-1\nlink,x,a/b/1_disp.px\nimage,y,repjobfile:a/b/c.bmp\n");
  std::vector<WidgetReport> unused;
  PageReport unusedPage;
  EXPECT_EQ(BytesOf(ConvertPxBytes(page, &unused,
                                   ConversionOptions{.map = &unrelated, .page = &unusedPage})),
            plain);
  EXPECT_TRUE(unusedPage.usedMapRows.empty());

  std::vector<WidgetReport> report;
  PageReport pageReport;
  const ConvertedFile mapped =
      ConvertPxBytes(page, &report, ConversionOptions{.map = &map, .page = &pageReport});
  const LegacyFileModel model = DecodeLegacyFile(mapped.Bytes());
  EXPECT_EQ(model.header.TextOr("imageFolder1"), "site");
  EXPECT_EQ(model.header.TextOr("imageFolder2"), "plant");
  EXPECT_EQ(model.header.TextOr("imageFile"), "plant.bmp");
  ASSERT_EQ(model.records.size(), 6u);
  // The reference without a property names the present value, 85.
  EXPECT_EQ(model.Record(0).fields.TextOr("point"), "1234:AV-7-P85");
  // The row of the whole ord wins over the row of its slot path.
  EXPECT_EQ(model.Record(1).fields.TextOr("point"), "1234:AV-8-P87[8]");
  const struct {
    std::size_t record;
    std::int64_t kind;
    std::string folder2;
    std::int64_t number;
  } buttons[] = {{2, 0, "plant", 100}, {3, 1, "ahu", 7}, {4, 0, "plant", 101}};
  for (const auto& b : buttons) {
    const FieldValues fields = model.Record(b.record).fields;
    EXPECT_EQ(fields.TextOr("folder1"), "site") << b.record;
    EXPECT_EQ(fields.TextOr("folder2"), b.folder2) << b.record;
    EXPECT_EQ(fields.IntOr("targetKind", -1), b.kind) << b.record;
    EXPECT_EQ(fields.IntOr("targetNumber", -1), b.number) << b.record;
  }
  EXPECT_EQ(model.Record(3).fields.TextOr("target"), "site/ahu/7.dvtx|1234");
  const FieldValues pump = model.Record(5).fields;
  EXPECT_EQ(pump.TextOr("point"), "1234:BV-3-P85");
  EXPECT_EQ(pump.TextOr("folder1"), "site");
  EXPECT_EQ(pump.TextOr("folder2"), "pumps");
  EXPECT_EQ(pump.TextOr("imageSlot1"), "pump_off.bmp");
  EXPECT_EQ(pump.TextOr("imageSlot2"), "pump_on.bmp");

  // What was mapped, where, and the rows no value used: the slot row that lost, the unused
  // picture.
  EXPECT_EQ(
      pageReport.mapped,
      std::vector<std::string>{"image module://site/plant.png -> repjobfile:site/plant/plant.bmp"});
  EXPECT_EQ(report[0].mapped,
            std::vector<std::string>{
                "point station:|slot:/Drivers/BacnetNetwork/AHU1/points/SAT -> 1234:AV-7"});
  EXPECT_EQ(report[3].mapped,
            std::vector<std::string>{"link file:^px/ahu.px -> site/ahu/7_dev.px|1234:DEV-1234"});
  EXPECT_EQ(report[5].mapped.size(), 3u);
  EXPECT_EQ(map.UnusedRows(pageReport.usedMapRows), (std::vector<std::size_t>{2, 10}));
  EXPECT_EQ(AllWarnings(pageReport, report), std::vector<std::string>{});
}

// A menu made of labels, each bound to the page it leads to, one a line from line 2 on, written
// as elements of the name given.
std::string LabelMenu(std::string_view element) {
  // "@" stands for the element's name; the texts are white, so that none is invisible.
  constexpr std::string_view kMenu =
      "\n<@ layout=\"10,10,80,20\" text=\"A page\" foreground=\"#FFFFFF\"><ValueBinding "
      "hyperlink=\"file:^px/A.px\"/></@>"
      "\n<@ layout=\"10,40,80,20\" text=\"B page\" foreground=\"#FFFFFF\"><ValueBinding "
      "hyperlink=\"file:^px/B.px\"/></@>"
      "\n<@ layout=\"10,70,80,20\" text=\"C page\" foreground=\"#FFFFFF\"><ValueBinding "
      "hyperlink=\"file:^px/C.px\"/></@>";
  std::string canvas;
  for (const char c : kMenu) {
    if (c == '@') {
      canvas += element;
    } else {
      canvas += c;
    }
  }
  return Page(canvas);
}

TEST(LabelLinkTest, ALinkRowMakesALabelTheButtonItsAttributesWouldMake) {
  const SiteMap map = SiteMap::Parse(
      "kind,from,to\n"
      "link,file:^px/A.px,site/plant/100_disp.px\n"
      "link,file:^px/B.px,site/ahu/menu_dev.px\n");
  const std::string labels = LabelMenu("BtLabel");
  std::vector<WidgetReport> report;
  PageReport page;
  const std::vector<std::uint8_t> bytes =
      BytesOf(ConvertPxBytes(labels, &report, ConversionOptions{.map = &map, .page = &page}));
  const LegacyFileModel model = DecodeLegacyFile(bytes);
  ASSERT_EQ(model.records.size(), 3u);
  EXPECT_EQ(model.Record(0).fields.TextOr("caption"), "A page");
  EXPECT_EQ(model.Record(0).fields.TextOr("folder1"), "site");
  EXPECT_EQ(model.Record(0).fields.TextOr("folder2"), "plant");
  EXPECT_EQ(model.Record(0).fields.IntOr("targetKind", -1), 0);
  EXPECT_EQ(model.Record(0).fields.IntOr("targetNumber", -1), 100);
  EXPECT_EQ(model.Record(1).fields.TextOr("folder2"), "ahu");
  EXPECT_EQ(model.Record(1).fields.IntOr("targetKind", -1), 1);
  EXPECT_EQ(model.Record(1).fields.IntOr("targetNumber", -1), 0);
  EXPECT_EQ(model.Record(2).fields.TextOr("text"), "C page");
  // The labels the map resolves are the very records of push buttons with the same attributes
  // and bindings; the third, whose link has no row, is the text it is without a map.
  const auto records = [](const std::vector<std::uint8_t>& of, std::size_t first, std::size_t end) {
    const LegacyFileModel decoded = DecodeLegacyFile(of);
    const std::size_t to =
        end < decoded.records.size() ? decoded.records[end].offset : decoded.stringAreaOffset;
    return std::vector<std::uint8_t>(
        of.begin() + static_cast<std::ptrdiff_t>(decoded.records[first].offset),
        of.begin() + static_cast<std::ptrdiff_t>(to));
  };
  const std::vector<std::uint8_t> buttons =
      BytesOf(ConvertPxBytes(LabelMenu("BtPushButton"), nullptr, ConversionOptions{.map = &map}));
  const std::vector<std::uint8_t> plain = BytesOf(ConvertPxBytes(labels));
  EXPECT_EQ(records(bytes, 0, 2), records(buttons, 0, 2));
  EXPECT_EQ(records(bytes, 2, 3), records(plain, 2, 3));
  // The report changes no byte.
  EXPECT_EQ(BytesOf(ConvertPxBytes(labels, nullptr, ConversionOptions{.map = &map})), bytes);

  EXPECT_EQ(report[0].kind, dotButton);
  EXPECT_EQ(report[2].kind, dotText);
  EXPECT_EQ(report[0].mapped,
            std::vector<std::string>{"link file:^px/A.px -> site/plant/100_disp.px"});
  EXPECT_EQ(page.usedMapRows, (std::vector<std::size_t>{0, 1}));
  // A label converted as a button is known by its caption, as a button is.
  EXPECT_TRUE(report[0].warnings.empty());
  EXPECT_EQ(report[1].warnings,
            std::vector<std::string>{"1 BtLabel \"B page\" (line 3): link site/ahu/menu_dev.px has "
                                     "no page number (binding hyperlink file:^px/B.px); stored "
                                     "page 0"});
  EXPECT_EQ(report[2].warnings,
            std::vector<std::string>{"2 BtLabel (line 4): navigates to file:^px/C.px; stored as "
                                     "plain text (a link or page row makes it a button)"});
  EXPECT_EQ(report[0].unresolvedLink, "");
  EXPECT_EQ(report[2].unresolvedLink, "file:^px/C.px");
}

TEST(LabelLinkTest, WithoutARowALabelStaysATextAndSaysWhereItLeads) {
  const std::string labels = LabelMenu("BtLabel");
  const SiteMap unrelated = SiteMap::Parse("kind,from,to\nlink,file:^px/D.px,a/b/1_disp.px\n");
  const std::vector<std::uint8_t> plain = BytesOf(ConvertPxBytes(labels));
  for (const SiteMap* map : {static_cast<const SiteMap*>(nullptr), &unrelated}) {
    std::vector<WidgetReport> report;
    PageReport page;
    const ConvertedFile file =
        ConvertPxBytes(labels, &report, ConversionOptions{.map = map, .page = &page});
    EXPECT_EQ(BytesOf(file), plain);
    const LegacyFileModel model = DecodeLegacyFile(file.Bytes());
    ASSERT_EQ(model.records.size(), 3u);
    EXPECT_EQ(model.Record(1).fields.TextOr("text"), "B page");
    ASSERT_EQ(report.size(), 3u);
    const char* const pages[] = {"A", "B", "C"};
    for (std::size_t i = 0; i < report.size(); ++i) {
      const std::string to = std::string("file:^px/") + pages[i] + ".px";
      EXPECT_EQ(report[i].kind, dotText);
      // Each label starts on the line after the one before it.
      EXPECT_EQ(report[i].warnings,
                std::vector<std::string>{std::to_string(i) + " BtLabel (line " +
                                         std::to_string(i + 2) + "): navigates to " + to +
                                         "; stored as plain text (a link or page row makes it "
                                         "a button)"});
      EXPECT_EQ(report[i].unresolvedLink, to);
    }
    EXPECT_TRUE(page.usedMapRows.empty());
  }
}

TEST(SiteMapConversionTest, AMalformedMapNamesItsFileAndLine) {
  EXPECT_EQ(
      [] {
        try {
          ParseSiteMapFile("kind,from,to\npoint,/a,AV-7\n", "maps/site.csv");
        } catch (const std::exception& e) {
          return ErrorLine(e);
        }
        return std::string();
      }(),
      "MapError: maps/site.csv:2: \"AV-7\" is not a point reference such as 1234:AV-7");
}

// A child that left no record keeps the place its layout, else its geom, gave it, for the
// preview's marks; a converted child's record holds its place.
TEST(DroppedPlaceTest, LayoutElseGeomAsLeftTopWidthHeight) {
  struct Case {
    const char* child;
    std::optional<WidgetPlace> place;
  };
  const Case cases[] = {
      {R"(<Rect fill="#1f252c" stroke="#3b4652" pen="1.0" geom="180.0,110.0,230.0,110.0"/>)",
       WidgetPlace{180, 110, 230, 110}},
      {R"(<GridPane layout="10.6,20.4,300,200"><BtLabel layout="1,1,5,5" text="x"/></GridPane>)",
       WidgetPlace{11, 20, 300, 200}},
      {R"(<Rect layout="1,2,3,4" geom="5,6,7,8"/>)", WidgetPlace{1, 2, 3, 4}},
      // Dropped for want of a second property.
      {R"(<BtLabel layout="5,6,7,8"/>)", WidgetPlace{5, 6, 7, 8}},
      {R"(<Rect geom="1,2,0,5"/>)", std::nullopt},
      {R"(<Rect geom="1,2,5"/>)", std::nullopt},
      {R"(<Rect geom="a wide one"/>)", std::nullopt},
      {R"(<Mystery/>)", std::nullopt},
      {R"(<BtLabel layout="5,6,7,8" text="kept"/>)", std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<WidgetReport> report;
    ConvertPxBytes(Page(c.child), &report);
    ASSERT_EQ(report.size(), 1u) << c.child;
    ASSERT_EQ(report[0].place.has_value(), c.place.has_value()) << c.child;
    if (!c.place) continue;
    EXPECT_EQ(report[0].record, -1) << c.child;
    EXPECT_EQ(report[0].place->left, c.place->left) << c.child;
    EXPECT_EQ(report[0].place->top, c.place->top) << c.child;
    EXPECT_EQ(report[0].place->width, c.place->width) << c.child;
    EXPECT_EQ(report[0].place->height, c.place->height) << c.child;
  }
}

// A page whose canvas carries the attributes and holds the widgets.
std::string CanvasPage(const std::string& attributes, const std::string& widgets = "") {
  return "<px media=\"workbench:WbPxMedia\"><content><BtScrollPane><BtCanvasPane " + attributes +
         ">" + widgets + "</BtCanvasPane></BtScrollPane></content></px>";
}

// The page colour: a plain colour given as background is the page's, and the Px colours leave a
// page without one without a colour. Each page is written byte for byte as the page that gives
// its colour as backgroundColor.
TEST(PageColourTest, APlainBackgroundIsThePageColour) {
  constexpr int kColourOnly = 0;
  constexpr int kNoColour = 3;
  const struct {
    std::string attributes;
    bool pxColours;
    int mode;
    std::uint32_t colour;  // red in the low byte
    std::string sameAs;    // canvas attributes of the page written the same, without the option
  } cases[] = {
      {R"c(background="#e8ebf0")c", false, kColourOnly, 0xF0EBE8, R"c(backgroundColor="#e8ebf0")c"},
      {R"c(background="#80E8EBF0")c", false, kColourOnly, 0xF0EBE8,
       R"c(backgroundColor="#80E8EBF0")c"},
      {R"c(Background="LightSteelBlue")c", false, kColourOnly, 0xDEC4B0,
       R"c(backgroundColor="lightsteelblue")c"},
      {R"c(BACKGROUND="RGB(232,235,240)")c", false, kColourOnly, 0xF0EBE8,
       R"c(backgroundColor="#e8ebf0")c"},
      {R"c(background="rgba(232,235,240,0.5)")c", false, kColourOnly, 0xF0EBE8,
       R"c(backgroundColor="rgba(232,235,240,0.5)")c"},
      // The first attribute so named in any letter case.
      {R"c(BackGround="navy" background="#e8ebf0")c", false, kColourOnly, 0x800000,
       R"c(backgroundColor="navy")c"},
      // No plain colour: the page stays black.
      {R"c(background="linearGradient(#e8ebf0,#ffffff)")c", false, kColourOnly, 0, ""},
      {R"c(background="image(bts:repjobfile:/bitmaps/Bg.PNG)")c", false, kColourOnly, 0, ""},
      {R"c(background="transparent")c", false, kColourOnly, 0, ""},
      {R"c(background="")c", false, kColourOnly, 0, ""},
      {R"c(background="#e8ebf")c", false, kColourOnly, 0, ""},
      // backgroundColor, when given, is the page colour, also an empty one.
      {R"c(backgroundColor="#112233" background="#e8ebf0")c", false, kColourOnly, 0x332211,
       R"c(backgroundColor="#112233")c"},
      {R"c(backgroundColor="" background="#e8ebf0")c", false, kColourOnly, 0, ""},
      // The Px colours: a page without a colour has none, the others keep theirs.
      {"", true, kNoColour, 0, R"c(backgroundColor="#00000000")c"},
      {R"c(background="linearGradient(#e8ebf0,#ffffff)")c", true, kNoColour, 0,
       R"c(backgroundColor="#00000000")c"},
      {R"c(background="#e8ebf0")c", true, kColourOnly, 0xF0EBE8, R"c(backgroundColor="#e8ebf0")c"},
      {R"c(backgroundColor="#112233")c", true, kColourOnly, 0x332211,
       R"c(backgroundColor="#112233")c"},
  };
  for (const auto& c : cases) {
    const std::string page = CanvasPage(R"c(viewSize="800,600" )c" + c.attributes);
    const std::vector<std::uint8_t> bytes =
        BytesOf(ConvertPxBytes(page, nullptr, ConversionOptions{.pxColours = c.pxColours}));
    const LegacyFileModel model = DecodeLegacyFile(bytes);
    EXPECT_EQ(model.header.IntOr("backgroundMode", -1), c.mode) << c.attributes;
    EXPECT_EQ(model.header.IntOr("backgroundColor", -1), c.colour) << c.attributes;
    EXPECT_EQ(bytes, BytesOf(ConvertPxBytes(CanvasPage(R"c(viewSize="800,600" )c" + c.sameAs))))
        << c.attributes;
  }
}

// The Px colours: a widget without a background is written as with background="transparent";
// one that gives a background keeps it.
TEST(PageColourTest, PxColoursMakeAWidgetWithoutBackgroundTransparent) {
  constexpr std::uint32_t kWhite = 0xFFFFFF;
  constexpr int kTransparentMark = 8;
  const struct {
    std::string widget;
    bool pxColours;
    std::uint32_t background;
    int transparent;
    std::string sameAs;  // the widget written the same without the option
  } cases[] = {
      {R"c(<BtLabel layout="1,2,30,40" text="A"/>)c", false, 0, 0, ""},
      {R"c(<BtLabel layout="1,2,30,40" text="A"/>)c", true, kWhite, kTransparentMark,
       R"c(<BtLabel layout="1,2,30,40" text="A" background="transparent"/>)c"},
      {R"c(<BtLabel layout="1,2,30,40" text="A" background="#102030"/>)c", true, 0x302010, 0,
       R"c(<BtLabel layout="1,2,30,40" text="A" background="#102030"/>)c"},
      // A background given empty is given.
      {R"c(<BtLabel layout="1,2,30,40" text="A" background=""/>)c", true, 0, 0,
       R"c(<BtLabel layout="1,2,30,40" text="A"/>)c"},
      {R"c(<BtBoundLabel layout="1,2,30,40"><BtBoundLabelBinding ord="station:|slot:/A/B"/>)c"
       R"c(</BtBoundLabel>)c",
       true, kWhite, kTransparentMark,
       R"c(<BtBoundLabel layout="1,2,30,40" background="transparent"><BtBoundLabelBinding )c"
       R"c(ord="station:|slot:/A/B"/></BtBoundLabel>)c"},
  };
  const std::string canvas = R"c(viewSize="800,600" backgroundColor="#ffffff")c";
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> bytes = BytesOf(ConvertPxBytes(
        CanvasPage(canvas, c.widget), nullptr, ConversionOptions{.pxColours = c.pxColours}));
    const LegacyFileModel model = DecodeLegacyFile(bytes);
    ASSERT_EQ(model.records.size(), 1u) << c.widget;
    const LegacyRecord record = model.Record(0);
    EXPECT_EQ(record.fields.IntOr("background", -1), c.background) << c.widget;
    EXPECT_EQ(record.fields.IntOr("transparent", -1), c.transparent) << c.widget;
    if (!c.sameAs.empty()) {
      EXPECT_EQ(bytes, BytesOf(ConvertPxBytes(CanvasPage(canvas, c.sameAs)))) << c.widget;
    }
  }
  // The report changes no byte, and says the page is without a colour rather than black.
  const std::string page =
      CanvasPage(R"c(viewSize="800,600" background="linearGradient(#000000,#ffffff)")c",
                 R"c(<BtLabel layout="1,2,30,40" text="A" foreground="#FFFFFF"/>)c");
  std::vector<WidgetReport> report;
  PageReport canvasReport;
  const ConvertedFile reported =
      ConvertPxBytes(page, &report, ConversionOptions{.page = &canvasReport, .pxColours = true});
  EXPECT_EQ(BytesOf(reported), BytesOf(ConvertPxBytes(page, nullptr, {.pxColours = true})));
  EXPECT_EQ(canvasReport.warnings,
            std::vector<std::string>{"canvas BtCanvasPane (line 1): colour given as "
                                     "background=linearGradient(#000000,#ffffff) without "
                                     "backgroundColor; stored no page colour"});
  EXPECT_TRUE(report.at(0).warnings.empty());
}

}  // namespace
}  // namespace px2dspx
