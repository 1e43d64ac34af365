// The warnings of a conversion, as the report gives them, and the strict run's message.
#include "driver/conversion_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/conversion.h"
#include "legacy/record_layout.h"

namespace px2dspx {
namespace {

// A page whose canvas, with the given attributes, starts on line 5, its first child on line 6.
std::string Page(std::string_view canvas, std::string_view widgets) {
  // The line breaks in these literals are part of the expected results: four precede the canvas
  // and one follows its start tag. Adding or removing one shifts the "(line N)" of the expected
  // warnings.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<px media=\"workbench:WbPxMedia\">\n"
         "<content>\n<BtScrollPane>\n<BtCanvasPane " +
         std::string(canvas) + ">\n" + std::string(widgets) +
         "\n</BtCanvasPane></BtScrollPane></content></px>\n";
}

// Every warning of the page's conversion, in page order.
std::vector<std::string> WarningsOf(const std::string& page, const SiteMap* map = nullptr) {
  std::vector<WidgetReport> widgets;
  PageReport canvas;
  // The converted bytes are dropped; only the two reports, filled through the pointers, matter
  // here. With a null map nothing is replaced, so values that need a row give their warnings.
  ConvertPxBytes(page, &widgets, ConversionOptions{.map = map, .page = &canvas});
  return AllWarnings(canvas, widgets);
}

// The kinds of every warning of the page's conversion, the canvas's and the children's.
WarningKinds KindsOf(const std::string& page) {
  std::vector<WidgetReport> widgets;
  PageReport canvas;
  ConvertPxBytes(page, &widgets, ConversionOptions{.page = &canvas});
  WarningKinds kinds = canvas.warningKinds;
  for (const WidgetReport& widget : widgets) kinds |= widget.warningKinds;
  return kinds;
}

// A canvas without a view size gives a warning of its own, so the cases that test something else
// pass this attribute to keep their lists to one entry.
constexpr std::string_view kViewSize = "viewSize=\"800,600\"";
// Already of the virtual-point form, so a widget bound to it can warn about its pictures without a
// second warning about its point.
constexpr std::string_view kVirtualOrd =
    "station:|bts:bacdev:1234|slot:virtual|virtual:/binaryValue_1/presentValue";

TEST(WarningsTest, EachKindNamesItsWidgetAndWhatWasStored) {
  const std::string slotOrd = "station:|slot:/Drivers/AHU1/points/SAT";
  const std::size_t textRoom = text_record::kText.width - 1;
  const struct {
    std::string canvas;
    std::string widgets;
    std::vector<std::string> warnings;
    // The kinds of those warnings, as the report keeps them for a filter.
    WarningKinds kinds;
  } cases[] = {
      {std::string(kViewSize),
       "<BtBoundLabel name=\"SAT\" layout=\"1,1,10,10\">\n  <BtBoundLabelBinding ord=\"" + slotOrd +
           "\"/></BtBoundLabel>",
       {"0 BtBoundLabel \"SAT\" (line 6): ord " + slotOrd +
        " is not a virtual point; stored placeholder 0:AV-0-P85"},
       WarningKindBit(WarningKind::PlaceholderPoint)},
      {std::string(kViewSize),
       "<!-- c -->\n<BtUserBitmapItem layout=\"1,1,10,10\"><BtUserItemBinding ord=\"" +
           std::string(kVirtualOrd) +
           "\" offImage=\"module://icons/off.png\" onImage=\"bts:repjobfile:/a/b.bmp\"/>"
           "</BtUserBitmapItem>",
       {"1 BtUserBitmapItem (line 7): picture offImage=module://icons/off.png has no "
        "repjobfile: reference; stored empty"},
       WarningKindBit(WarningKind::EmptyPicture)},
      {std::string(kViewSize) + " backgroundImage=\"pump.bmp\"",
       "",
       {"canvas BtCanvasPane (line 5): background image pump.bmp has no repjobfile: reference "
        "with a folder; dropped"},
       WarningKindBit(WarningKind::BackgroundImage)},
      // A button without a name is known by its caption, and its link warnings say what it is
      // bound to.
      {std::string(kViewSize),
       "<BtPushButton layout=\"1,1,10,10\" text=\"Go\"/>",
       {"0 BtPushButton \"Go\" (line 6): no usable navigation link (no binding); stored the "
        "template's default target"},
       WarningKindBit(WarningKind::DefaultTarget)},
      {std::string(kViewSize),
       "<BtPushButton layout=\"1,1,10,10\" text=\"Go\" navLink=\"station:|slot:/config|"
       "deviceid=1&amp;objecttype=0&amp;objectinst=1&amp;bts:repjobfile:site/plant/"
       "menu_disp.px\"/>",
       {"0 BtPushButton \"Go\" (line 6): link site/plant/menu_disp.px has no page number "
        "(navLink station:|slot:/config|deviceid=1&objecttype=0&objectinst=1&bts:repjobfile:"
        "site/plant/menu_disp.px); stored page 0"},
       WarningKindBit(WarningKind::NoPageNumber)},
      {std::string(kViewSize),
       "<BtPushButton layout=\"1,1,10,10\" text=\"GreenMAX 8\">\n  <ValueBinding "
       "ord=\"\" hyperlink=\"station:|slot:/Drivers/Lights/GM08ilum\"/></BtPushButton>",
       {"0 BtPushButton \"GreenMAX 8\" (line 6): no usable navigation link (binding hyperlink "
        "station:|slot:/Drivers/Lights/GM08ilum); stored the template's default target"},
       WarningKindBit(WarningKind::DefaultTarget)},
      {std::string(kViewSize),
       "<BtPushButton name=\"lights\" layout=\"1,1,10,10\" text=\"Lights\"><BtSecurityBinding "
       "ord=\"station:|slot:/Drivers/Lights\"/><ValueBinding hyperlink=\"file:^px/a.px\"/>"
       "</BtPushButton>",
       {"0 BtPushButton \"lights\" (line 6): no usable navigation link (security ord "
        "station:|slot:/Drivers/Lights); stored the template's default target"},
       WarningKindBit(WarningKind::DefaultTarget)},
      // An action binding alone runs an action, unless its ord is a page; beside a binding of
      // another kind its ord is just the first value.
      {std::string(kViewSize),
       "<BtPushButton layout=\"1,1,10,10\" text=\"Reset\"><ActionBinding "
       "ord=\"station:|slot:/X/Y\"/></BtPushButton>",
       {"0 BtPushButton \"Reset\" (line 6): no usable navigation link (binding ActionBinding "
        "ord station:|slot:/X/Y runs an action, which the legacy format has no button for); "
        "stored the template's default target"},
       WarningKindBit(WarningKind::DefaultTarget)},
      {std::string(kViewSize),
       "<BtPushButton layout=\"1,1,10,10\" text=\"Menu\"><ActionBinding "
       "ord=\"file:^px/menu.px\"/></BtPushButton>",
       {"0 BtPushButton \"Menu\" (line 6): no usable navigation link (binding ord "
        "file:^px/menu.px); stored the template's default target"},
       WarningKindBit(WarningKind::DefaultTarget)},
      {std::string(kViewSize),
       "<BtPushButton layout=\"1,1,10,10\" text=\"Reset\"><ActionBinding "
       "ord=\"station:|slot:/X/Y\"/><ValueBinding ord=\"station:|slot:/X/Z\"/></BtPushButton>",
       {"0 BtPushButton \"Reset\" (line 6): no usable navigation link (binding ord "
        "station:|slot:/X/Y); stored the template's default target"},
       WarningKindBit(WarningKind::DefaultTarget)},
      // Names cut to their fields: a link's folder, a picture's folders and file name.
      {std::string(kViewSize),
       "<BtPushButton layout=\"1,1,10,10\" text=\"Go\" navLink=\"station:|slot:/config|"
       "deviceid=1&amp;objecttype=0&amp;objectinst=1&amp;bts:repjobfile:site/"
       "verylongfoldername123/12_disp.px\"/>",
       {"0 BtPushButton \"Go\" (line 6): folder name verylongfoldername123 cut to 15 "
        "characters"},
       WarningKindBit(WarningKind::NameCut)},
      {std::string(kViewSize),
       "<BtUserImageItem layout=\"1,1,10,10\" Image=\"image(bts:repjobfile:a23456789012345/"
       "b234567890123456/" +
           std::string(117, 'p') + ")\"/>",
       {"0 BtUserImageItem (line 6): folder name b234567890123456 cut to 15 characters",
        "0 BtUserImageItem (line 6): file name " + std::string(117, 'p') +
            " cut to 119 characters"},
       WarningKindBit(WarningKind::NameCut)},
      {std::string(kViewSize),
       "<BtLabel foreground=\"#FFFFFF\" layout=\"1,1,10,10\" text=\"" + std::string(300, 'x') +
           "\"/>",
       {"0 BtLabel (line 6): text cut to its field's width; " + std::to_string(300 - textRoom) +
        " characters lost"},
       WarningKindBit(WarningKind::TextCut)},
      // The euro sign has a byte in the code page; the arrow and the tick have none.
      {std::string(kViewSize),
       "<BtLabel foreground=\"#FFFFFF\" layout=\"1,1,10,10\" text=\"\u20AC \u2192 \u2713\"/>",
       {"0 BtLabel (line 6): 2 characters of the text are not in Windows-1252; stored as ?"},
       WarningKindBit(WarningKind::TextReplaced)},
      {std::string(kViewSize),
       "<BtLabel foreground=\"#FFFFFF\" layuot=\"1,1,10,10\" text=\"x\" font=\"9pt Arial\"/>",
       {"0 BtLabel (line 6): no layout; stored at 0,0 with size 0x0"},
       WarningKindBit(WarningKind::NoLayout)},
      {std::string(kViewSize),
       "<BtLabel foreground=\"#FFFFFF\" layout=\"a,b\" text=\"x\" font=\"9pt Arial\"/>",
       {"0 BtLabel (line 6): no usable layout (a,b); stored at 0,0 with size 0x0"},
       WarningKindBit(WarningKind::NoLayout)},
      {"",
       "",
       {"canvas BtCanvasPane (line 5): no view size; stored 5x5"},
       WarningKindBit(WarningKind::NoViewSize)},
      {std::string(kViewSize),
       "<BtTabbedPane name=\"tabs\">\n<BtLabel layout=\"1,1,1,1\" text=\"a\"/>"
       "<BtTab><BtLabel/><BtBoundLabel/></BtTab></BtTabbedPane>",
       {"0 BtTabbedPane \"tabs\" (line 6): 3 widgets nested in it not converted: 2 BtLabel, 1 "
        "BtBoundLabel"},
       WarningKindBit(WarningKind::LostWidgets)},
      // A brush that is no plain colour leaves the page black.
      {std::string(kViewSize) + " background=\"linearGradient(#FF0000,#0000FF)\"",
       "",
       {"canvas BtCanvasPane (line 5): colour given as background=linearGradient(#FF0000,#0000FF) "
        "without backgroundColor; stored black"},
       WarningKindBit(WarningKind::ColourAsBackground)},
      {std::string(kViewSize) + " background=\"#FF0000\"", "", {}, 0},
      // The canvas's own colour given first: background beside it is no warning.
      {"backgroundColor=\"#00FF00\" background=\"#FF0000\" " + std::string(kViewSize), "", {}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WarningsOf(Page(c.canvas, c.widgets)), c.warnings) << c.widgets;
    EXPECT_EQ(KindsOf(Page(c.canvas, c.widgets)), c.kinds) << c.widgets;
  }
}

// A text is invisible when its colour is the one behind it: the widget's own background when
// opaque, else the page colour.
TEST(WarningsTest, TextDrawnInTheColourBehindItIsInvisible) {
  const struct {
    std::string canvas;
    std::string widget;
    std::vector<std::string> warnings;
  } cases[] = {
      // The format's defaults: black on opaque black.
      {"backgroundColor=\"#FFFFFF\"",
       "<BtLabel name=\"title\" layout=\"1,1,10,10\" text=\"GreenMAX\"/>",
       {"0 BtLabel \"title\" (line 6): text \"GreenMAX\" is drawn in #000000 on #000000: "
        "invisible"}},
      {"",
       "<BtBorderPane layout=\"1,1,10,10\"><BtTitle text=\"Floor 1\" foreground=\"#102030\" "
       "background=\"#102030\"/></BtBorderPane>",
       {"0 BtBorderPane (line 6): text \"Floor 1\" is drawn in #102030 on #102030: invisible"}},
      // Transparent: the page colour shows, given as backgroundColor or as background.
      {"backgroundColor=\"#e8ebf0\"",
       "<BtLabel layout=\"1,1,10,10\" text=\"Floor 2\" foreground=\"rgb(232,235,240)\" "
       "background=\"transparent\"/>",
       {"0 BtLabel (line 6): text \"Floor 2\" is drawn in #E8EBF0 on #E8EBF0: invisible"}},
      {"background=\"white\"",
       "<BtCheckBox layout=\"1,1,10,10\" text=\"On\" foreground=\"#FFFFFF\" "
       "background=\"transparent\"/>",
       {"0 BtCheckBox (line 6): text \"On\" is drawn in #FFFFFF on #FFFFFF: invisible"}},
      // Not invisible: black on a white page, a white text on its own black, the page's colour
      // under an opaque background, a page without a colour or with an image, no text.
      {"backgroundColor=\"#FFFFFF\"",
       "<BtLabel layout=\"1,1,10,10\" text=\"A\" background=\"transparent\"/>",
       {}},
      {"", "<BtLabel layout=\"1,1,10,10\" text=\"A\" foreground=\"#FFFFFF\"/>", {}},
      {"backgroundColor=\"#FFFFFF\"",
       "<BtLabel layout=\"1,1,10,10\" text=\"A\" foreground=\"#FFFFFF\" "
       "background=\"#000000\"/>",
       {}},
      {"backgroundColor=\"#00000000\"",
       "<BtLabel layout=\"1,1,10,10\" text=\"A\" background=\"transparent\"/>",
       {}},
      {"backgroundImage=\"bts:repjobfile:/bitmaps/Bg.PNG\"",
       "<BtLabel layout=\"1,1,10,10\" text=\"A\" background=\"transparent\"/>",
       {}},
      {"", "<BtLabel layout=\"1,1,10,10\" text=\"\" font=\"9pt Arial\"/>", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WarningsOf(Page(std::string(kViewSize) + " " + c.canvas, c.widget)), c.warnings)
        << c.canvas << c.widget;
  }
}

TEST(WarningsTest, MappedValuesAreNotWarnedAbout) {
  // The point row gives only the slot path, yet it covers the page's ord with "station:|slot:" in
  // front. The onImage picture needs no row because it already is a repjobfile: reference.
  const SiteMap map = SiteMap::Parse(
      "kind,from,to\n"
      "point,/Drivers/AHU1/points/SAT,1234:AV-7\n"
      "image,module://icons/off.png,bts:repjobfile:/a/off.bmp\n"
      "link,file:^px/menu.px,site/plant/100_disp.px\n");
  const std::string page =
      Page(kViewSize,
           "<BtBoundLabel layout=\"1,1,10,10\"><BtBoundLabelBinding "
           "ord=\"station:|slot:/Drivers/AHU1/points/SAT\"/></BtBoundLabel>\n"
           "<BtUserBitmapItem layout=\"1,1,10,10\"><BtUserItemBinding ord=\"" +
               std::string(kVirtualOrd) +
               "\" offImage=\"module://icons/off.png\" onImage=\"bts:repjobfile:/a/b.bmp\"/>"
               "</BtUserBitmapItem>\n"
               "<BtPushButton layout=\"1,1,10,10\" text=\"Go\"><ActionBinding "
               "ord=\"file:^px/menu.px\"/></BtPushButton>");
  // Without the map the same page gives three warnings. This shows that the empty list below comes
  // from the map's rows and not from a page that had nothing to warn about.
  EXPECT_EQ(WarningsOf(page).size(), 3u);
  EXPECT_EQ(WarningsOf(page, &map), std::vector<std::string>{});
}

// The values a map row could supply: points stored as a placeholder (by slot path when the ord has
// one) or as err, pictures stored empty; not a virtual point, not what the map supplied.
TEST(NeedsTest, ArePlaceholdersErrsAndEmptyPicturesTheMapDidNotSupply) {
  const SiteMap map = SiteMap::Parse("kind,from,to\npoint,/Drivers/AHU1/points/RAT,1234:AV-8\n");
  const std::string page = Page(
      kViewSize,
      "<BtUserBitmapItem name=\"pump\" layout=\"1,1,10,10\"><BtUserItemBinding "
      "ord=\"station:|slot:/Drivers/AHU1/points/SAT\" offImage=\"module://icons/off.png\" "
      "onImage=\"bts:repjobfile:/a/b.bmp\"/></BtUserBitmapItem>\n"
      "<BtBoundLabel text=\"x\" layout=\"1,1,10,10\"><BtBoundLabelBinding ord=\"" +
          std::string(kVirtualOrd) +
          "\"/></BtBoundLabel>\n"
          "<BtBoundLabel layout=\"1,1,10,10\"><BtBoundLabelBinding "
          "ord=\"station:|slot:/Drivers/AHU1/points/RAT\"/></BtBoundLabel>\n"
          "<BtBoundLabel layout=\"1,1,10,10\"><BtBoundLabelBinding ord=\"x:|y\"/></BtBoundLabel>");
  std::vector<WidgetReport> widgets;
  PageReport canvas;
  ConvertPxBytes(page, &widgets, ConversionOptions{.map = &map, .page = &canvas});
  ASSERT_EQ(widgets.size(), 4u);
  EXPECT_EQ(widgets[0].title, "pump");
  ASSERT_EQ(widgets[0].needs.size(), 2u);
  EXPECT_EQ(widgets[0].needs[0].kind, MapKind::Point);
  EXPECT_EQ(widgets[0].needs[0].from, "/Drivers/AHU1/points/SAT");
  EXPECT_EQ(widgets[0].needs[0].stored, "stored placeholder 0:AV-0-P85");
  EXPECT_EQ(widgets[0].needs[1].kind, MapKind::Image);
  EXPECT_EQ(widgets[0].needs[1].from, "module://icons/off.png");
  EXPECT_EQ(widgets[0].needs[1].stored, "stored empty");
  EXPECT_EQ(widgets[1].title, "x");
  EXPECT_TRUE(widgets[1].needs.empty());
  EXPECT_TRUE(widgets[2].needs.empty());
  ASSERT_EQ(widgets[3].needs.size(), 1u);
  EXPECT_EQ(widgets[3].needs[0].from, "x:|y");
}

// A name of any length names its widget by its first 64 characters and "…"; a warning's value of
// any length leaves at most 1024 characters after the label, and the report's element and title
// are cut as the name is.
TEST(WarningsTest, NamesAndValuesOfAnyLengthAreCut) {
  const std::string longName = std::string(60, 'n') + "\u00E9\u00E9\u00E9\u00E9\u00E9";
  const std::string longOrd = "station:|slot:/" + std::string(3000, 'o');
  std::vector<WidgetReport> widgets;
  PageReport canvas;
  ConvertPxBytes(
      Page(kViewSize, "<BtBoundLabel layout=\"1,1,10,10\" name=\"" + longName +
                          "\"><BtBoundLabelBinding ord=\"" + longOrd + "\"/></BtBoundLabel>"),
      &widgets, ConversionOptions{.page = &canvas});
  ASSERT_EQ(widgets.size(), 1u);
  ASSERT_EQ(widgets[0].warnings.size(), 1u);
  const std::string label =
      "0 BtBoundLabel \"" + std::string(60, 'n') + "\u00E9\u00E9\u00E9\u00E9\u2026\" (line 6): ";
  const std::string& warning = widgets[0].warnings[0];
  EXPECT_EQ(warning.substr(0, label.size()), label);
  EXPECT_EQ(warning.substr(label.size()), "ord " + longOrd.substr(0, 1020) + "\u2026");
  EXPECT_EQ(widgets[0].title, std::string(60, 'n') + "\u00E9\u00E9\u00E9\u00E9\u2026");
}

TEST(StrictFailureTest, GivesTheFirstWarningAndCountsTheOthers) {
  PageReport page;
  // Reports that exist but hold no warnings count as a page without warnings, hence the empty
  // message.
  std::vector<WidgetReport> widgets(2);
  EXPECT_EQ(StrictFailure(page, widgets), "");
  // The only warning sits in the second child, so the search has to go past a child without any. A
  // single warning gets no count after it.
  widgets[1].warnings = {"1 BtLabel (line 7): a"};
  EXPECT_EQ(StrictFailure(page, widgets), "1 BtLabel (line 7): a");
  widgets[0].warnings = {"0 BtLabel (line 6): b"};
  page.warnings = {"canvas BtCanvasPane (line 5): c"};
  // The canvas's warning comes first although it was set last: page order decides, not the order
  // of filling. The two children's warnings are the 2 others.
  EXPECT_EQ(StrictFailure(page, widgets), "canvas BtCanvasPane (line 5): c (and 2 more warnings)");
  page.warnings.clear();
  // With the canvas cleared, child 0 comes first and child 1 is the one other, which takes the
  // singular "warning".
  EXPECT_EQ(StrictFailure(page, widgets), "0 BtLabel (line 6): b (and 1 more warning)");
}

}  // namespace
}  // namespace px2dspx
