// Tests of the preview: the document parses, holds one group per record at its position, and
// texts keep their font, colour and special characters.
#include "inspect/svg_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "legacy/legacy_bytes_testing.h"
#include "legacy/record_layout.h"
#include "xml/xml_document.h"

namespace px2dspx {
namespace {

using legacy_bytes::Bytes;
using legacy_bytes::File;
using legacy_bytes::PutChars;
using legacy_bytes::PutRun;
using legacy_bytes::PutU16;
using legacy_bytes::PutU8;

// The first element below node (depth first) with that name and, when given, that attribute
// value; none when there is none.
XmlNode FindElement(XmlNode node, std::string_view name, std::string_view attr = {},
                    std::string_view value = {}) {
  // The stack replaces recursion. The walk starts with node itself, so a node that matches is its
  // own result.
  std::vector<XmlNode> stack{node};
  while (!stack.empty()) {
    const XmlNode n = stack.back();
    stack.pop_back();
    if (n.Kind() == XmlNodeKind::Element && n.Name() == name &&
        (attr.empty() || n.Attribute(attr) == value)) {
      return n;
    }
    // Children are pushed last to first, so that the first is popped next and matches come in
    // document order. Tests that ask for the first text of a group depend on this.
    for (std::size_t i = n.ChildCount(); i > 0; --i) stack.push_back(n.Child(i - 1));
  }
  // An empty node converts to false, which the tests use to check that an element is or isn't
  // there.
  return {};
}

std::string TextOf(XmlNode element) {
  std::string text;
  // Joins the text of the direct children, which is enough because the preview puts no elements
  // inside its titles and texts.
  for (std::size_t i = 0; i < element.ChildCount(); ++i) text += element.Child(i).Text();
  return text;
}

std::size_t CountGroups(XmlNode root) {
  std::size_t groups = 0;
  // The order of the walk doesn't matter for a count, so the children are pushed as they come.
  // Groups at every depth are counted.
  std::vector<XmlNode> stack{root};
  while (!stack.empty()) {
    const XmlNode n = stack.back();
    stack.pop_back();
    if (n.Kind() == XmlNodeKind::Element && n.Name() == "g") ++groups;
    for (std::size_t i = 0; i < n.ChildCount(); ++i) stack.push_back(n.Child(i));
  }
  return groups;
}

TEST(RenderSvg, OneGroupPerRecordInAViewOfThePageSize) {
  // Holds every character with a meaning in XML, and a control character that XML 1.0 can't carry
  // even when escaped. That one must come out as U+FFFD, the bytes EF BF BD checked below.
  Bytes label = legacy_bytes::TextRecord("a<b>&\"c\" 'd'\x01");
  PutU16(label, 12, 0x4E00);                    // centred
  PutRun(label, 16, {0x10, 0x20, 0x30, 0x00});  // foreground #102030
  Bytes picture = legacy_bytes::CommonTemplate(legacy_bytes::Template::TwoState);
  PutU8(picture, 119, 1);
  // The length is passed so that the closing NUL is written too; a string built from the literal
  // alone would stop before it.
  PutChars(picture, 120, std::string("site\0", 5));
  PutChars(picture, 152, std::string("pump.bmp\0", 9));
  Bytes omni = legacy_bytes::CommonTemplate(legacy_bytes::Template::Omni);
  PutRun(omni, 20, {0xC0, 0xC0, 0xC0, 0x00});
  // A fill opacity of 50 percent, expected below as 0.5.
  PutU8(omni, 224, 50);
  // The last record is two bytes long and consists of its own length, without an object code. It
  // must still get a group, which makes five.
  Bytes page = File({label, picture, omni, legacy_bytes::NavButtonRecord("Go"), Bytes{2, 0}});
  PutU16(page, 378, 1024);
  PutU16(page, 380, 768);
  // The colour is stored as red, green, blue and a zero byte, so these bytes read as #0080FF.
  PutRun(page, 382, {0x00, 0x80, 0xFF, 0x00});

  const XmlDocument doc = XmlDocument::Parse(RenderSvg(DecodeLegacyFile(page)));
  const XmlNode svg = doc.DocumentElement();
  EXPECT_EQ(svg.Name(), "svg");
  EXPECT_EQ(svg.Attribute("width"), "1024");
  EXPECT_EQ(svg.Attribute("height"), "768");
  EXPECT_EQ(CountGroups(svg), 5u);
  EXPECT_EQ(FindElement(svg, "rect", "class", "view").Attribute("fill"), "#0080FF");

  const XmlNode text = FindElement(FindElement(svg, "g", "id", "record-0"), "text");
  ASSERT_TRUE(text);
  EXPECT_EQ(TextOf(text), "a<b>&\"c\" 'd'\xEF\xBF\xBD");
  EXPECT_EQ(text.Attribute("font-size"), "12");
  EXPECT_EQ(text.Attribute("fill"), "#102030");
  EXPECT_EQ(text.Attribute("text-anchor"), "middle");
  EXPECT_EQ(text.Attribute("x"), "40");  // 4 + 72 / 2

  // The group is looked up by its id first and the shape within it, so a rectangle of another
  // record can't be taken by mistake.
  const XmlNode frame = FindElement(FindElement(svg, "g", "id", "record-1"), "rect");
  EXPECT_EQ(frame.Attribute("x"), "226");
  EXPECT_EQ(frame.Attribute("width"), "32");
  EXPECT_EQ(TextOf(FindElement(FindElement(svg, "g", "id", "record-1"), "text")), "site/pump.bmp");

  const XmlNode bounds = FindElement(FindElement(svg, "g", "id", "record-2"), "rect");
  EXPECT_EQ(bounds.Attribute("fill"), "#C0C0C0");
  EXPECT_EQ(bounds.Attribute("fill-opacity"), "0.5");
  EXPECT_EQ(bounds.Attribute("width"), "220");

  const XmlNode button = FindElement(svg, "g", "id", "record-3");
  EXPECT_EQ(TextOf(FindElement(button, "text")), "Go");
  EXPECT_EQ(button.Attribute("class"), "displayButton");
}

// The children of node that are elements of that name, in order.
std::vector<XmlNode> Elements(XmlNode node, std::string_view name) {
  std::vector<XmlNode> found;
  // Looks at direct children only, unlike FindElement, so the groups nested inside the marks don't
  // count as groups of the page.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    if (node.Child(i).Kind() == XmlNodeKind::Element && node.Child(i).Name() == name) {
      found.push_back(node.Child(i));
    }
  }
  return found;
}

// Two labels at places of their own; the marks' places are the records'.
LegacyFileModel TwoLabels() {
  Bytes first = legacy_bytes::TextRecord("SAT");
  Bytes second = legacy_bytes::TextRecord("RAT");
  // The tuples hold pointers so that the positions are written into first and second themselves
  // and not into copies. The tops differ on purpose: 40 leaves room for a tag above the box, 4
  // doesn't.
  for (const auto& [record, left, top] :
       {std::tuple<Bytes*, std::uint16_t, std::uint16_t>{&first, 10, 40}, {&second, 100, 4}}) {
    PutU16(*record, common_part::kLeft.offset, left);
    PutU16(*record, common_part::kTop.offset, top);
    PutU16(*record, common_part::kWidth.offset, 60);
    PutU16(*record, common_part::kHeight.offset, 20);
  }
  Bytes page = File({first, second});
  PutU16(page, header_record::kViewWidth.offset, 400);
  PutU16(page, header_record::kViewHeight.offset, 300);
  return DecodeLegacyFile(page);
}

TEST(RenderSvg, WithoutMarksThePreviewIsTheInspectorsOne) {
  const LegacyFileModel model = TwoLabels();
  EXPECT_EQ(RenderSvg(model, PreviewMarks{}), RenderSvg(model));
  // Searches the raw text, so a class, an id or a pattern left behind by the marks would be found.
  // The labels must not contain the word themselves.
  EXPECT_EQ(RenderSvg(model).find("mark"), std::string::npos);
}

// Warned records are outlined at their place, dashed, in the one warning colour, let what is
// stored show through, carry their warnings escaped and their canvas index; a placeholder point
// is struck through with a badge; a dropped child is hatched at its place with its element name.
// Marks come after every record, so they lie over the picture.
TEST(RenderSvg, MarksLieOverTheRecordsWithoutHidingThem) {
  const LegacyFileModel model = TwoLabels();
  PreviewMarks marks;
  // The warning has quotes, markup and a control character to show that titles are escaped, and a
  // second entry to show that each warning gets a line.
  marks.records.push_back({.record = 0,
                           .canvasIndex = 7,
                           .warnings = {"7 BtLabel \"<b>&</b>\" (line 3): text \x01 cut", "then"},
                           .placeholderPoint = false});
  marks.records.push_back(
      {.record = 1, .canvasIndex = 9, .warnings = {}, .placeholderPoint = true});
  // A record the file does not hold is no mark.
  marks.records.push_back({.record = 2, .canvasIndex = 11, .warnings = {"x"}});
  marks.dropped.push_back({.canvasIndex = 3,
                           .element = "Rect<&>",
                           .reason = "not a converted kind",
                           .left = 180,
                           .top = 110,
                           .width = 230,
                           .height = 110});
  const std::string text = RenderSvg(model, marks);
  const XmlDocument doc = XmlDocument::Parse(text);
  const XmlNode svg = doc.DocumentElement();
  const std::vector<XmlNode> groups = Elements(svg, "g");
  // Two record groups and one group that holds all marks, which must be the last.
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups.back().Attribute("class"), "marks");
  const std::vector<XmlNode> shown = Elements(groups.back(), "g");
  // One dropped child and two marked records, in that order; the mark for record 2 is missing.
  ASSERT_EQ(shown.size(), 3u);

  const XmlNode dropped = shown[0];
  EXPECT_EQ(dropped.Attribute("class"), "mark dropped");
  EXPECT_EQ(TextOf(FindElement(dropped, "title")), "3 Rect<&>: not a converted kind");
  const XmlNode hatch = FindElement(dropped, "rect");
  EXPECT_EQ(hatch.Attribute("x"), "180");
  EXPECT_EQ(hatch.Attribute("y"), "110");
  EXPECT_EQ(hatch.Attribute("width"), "230");
  EXPECT_EQ(hatch.Attribute("height"), "110");
  const std::string fill(hatch.Attribute("fill"));
  ASSERT_TRUE(fill.starts_with("url(#")) << fill;
  // Cuts the five characters of "url(#" and the closing bracket off the fill, and looks the
  // pattern up by what remains. This proves that the reference leads to a pattern in the document.
  const XmlNode pattern =
      FindElement(svg, "pattern", "id", std::string_view(fill).substr(5, fill.size() - 6));
  ASSERT_TRUE(pattern);
  // The opacities are tested against a limit and not an exact value, so they can be tuned as long
  // as the marks let the picture show through.
  EXPECT_LT(std::stod(std::string(FindElement(pattern, "path").Attribute("stroke-opacity"))), 1.0);
  std::vector<std::string> labels;
  for (const XmlNode t : Elements(dropped, "text")) labels.push_back(TextOf(t));
  // The index tag is written before the element name, and this order is part of the check.
  EXPECT_EQ(labels, (std::vector<std::string>{"3", "Rect<&>"}));

  const XmlNode warned = shown[1];
  EXPECT_EQ(TextOf(FindElement(warned, "title")),
            "7 BtLabel \"<b>&</b>\" (line 3): text \xEF\xBF\xBD cut\nthen");
  const XmlNode outline = FindElement(warned, "rect");
  EXPECT_EQ(outline.Attribute("x"), "10");
  EXPECT_EQ(outline.Attribute("y"), "40");
  EXPECT_EQ(outline.Attribute("width"), "60");
  EXPECT_EQ(outline.Attribute("height"), "20");
  EXPECT_FALSE(outline.Attribute("stroke-dasharray").empty());
  EXPECT_LT(std::stod(std::string(outline.Attribute("stroke-opacity"))), 1.0);
  EXPECT_LT(std::stod(std::string(outline.Attribute("fill-opacity"))), 0.5);
  EXPECT_EQ(TextOf(FindElement(warned, "text")), "7");
  // Only a placeholder point is struck through; a record with warnings alone has no line.
  EXPECT_FALSE(FindElement(warned, "line"));

  const XmlNode placeholder = shown[2];
  EXPECT_EQ(placeholder.Attribute("data-canvas-index"), "9");
  // The one warning colour on every mark.
  for (const XmlNode mark : {hatch, outline, FindElement(placeholder, "rect")}) {
    EXPECT_EQ(mark.Attribute("stroke"), outline.Attribute("stroke"));
  }
  // The path is the pattern's first child because no white space is written between the two tags.
  EXPECT_EQ(pattern.Child(0).Attribute("stroke"), outline.Attribute("stroke"));
  const XmlNode strike = FindElement(placeholder, "line");
  ASSERT_TRUE(strike);
  // The record lies at 100, 4 and is 60 by 20, so the strike runs from x 100 to 160 at y 4 + 20 /
  // 2 = 14.
  EXPECT_EQ(strike.Attribute("x1"), "100");
  EXPECT_EQ(strike.Attribute("x2"), "160");
  EXPECT_EQ(strike.Attribute("y1"), "14");
  EXPECT_LT(std::stod(std::string(FindElement(placeholder, "circle").Attribute("fill-opacity"))),
            1.0);
  EXPECT_NE(text.find(">?</text>"), std::string::npos);
  // The record at the top of the view has its tag inside its box.
  const XmlNode tag = FindElement(placeholder, "text");
  EXPECT_EQ(TextOf(tag), "9");
  // The box starts at y 4, and a tag above it would have its baseline at 2. Inside, it is at 4 + 9
  // = 13.
  EXPECT_GT(std::stod(std::string(tag.Attribute("y"))), 4.0);
}

TEST(RenderSvg, TheBackgroundImageIsNamedAtTheBottomLeft) {
  struct Case {
    std::uint8_t mode;
    const char* note;  // empty: none
  };
  // Colour only (0) leaves the image out; image (1), both (2) and neither (3) name it.
  const Case cases[] = {{0, ""},
                        {1, "background image: site/plant/a&b.bmp"},
                        {2, "background image: site/plant/a&b.bmp"},
                        {3, "background image: site/plant/a&b.bmp"}};
  for (const Case& c : cases) {
    // Without records the page has no other text that could be taken for the note.
    Bytes page = File({});
    PutU16(page, legacy_bytes::header::kViewHeight, 600);
    PutU8(page, legacy_bytes::header::kBackgroundMode, c.mode);
    legacy_bytes::PutField(page, legacy_bytes::header::kImageFolder1, "site");
    legacy_bytes::PutField(page, legacy_bytes::header::kImageFolder2, "plant");
    legacy_bytes::PutField(page, legacy_bytes::header::kImageFile, "a&b.bmp");
    const XmlDocument doc = XmlDocument::Parse(RenderSvg(DecodeLegacyFile(page)));
    const XmlNode note = FindElement(doc.DocumentElement(), "text", "class", "view");
    // The mode is shown as an int because a uint8_t would be printed as a character.
    EXPECT_EQ(note ? TextOf(note) : "", c.note) << int{c.mode};
    if (note) {
      // Four units above the bottom of a view 600 high.
      EXPECT_EQ(note.Attribute("y"), "596");
    }
  }
}

TEST(RenderSvg, ADateTimeCutBeforeItsFontHasTheDefaultLook) {
  // The record ends where its font height (45) would begin.
  Bytes dateTime = legacy_bytes::CommonTemplate(legacy_bytes::Template::DateTime);
  dateTime.resize(45);
  // The length at the start of the record must match the bytes that are left, or the decoder would
  // not see the record end at 45.
  PutU16(dateTime, 0, 45);
  const XmlDocument doc = XmlDocument::Parse(RenderSvg(DecodeLegacyFile(File({dateTime}))));
  const XmlNode text =
      FindElement(FindElement(doc.DocumentElement(), "g", "id", "record-0"), "text");
  ASSERT_TRUE(text);
  EXPECT_EQ(TextOf(text), "date and time");
  EXPECT_EQ(text.Attribute("font-size"), "12");
  // An attribute that isn't there reads as empty: the missing weight counts as 0, and AppendText
  // then writes none.
  EXPECT_EQ(text.Attribute("font-weight"), "");
}

}  // namespace
}  // namespace px2dspx
