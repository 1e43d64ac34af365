// Tests of the preview: the document parses, holds one group per record at its position, and
// texts keep their font, colour and special characters.
#include "inspect/svg_preview.h"

#include <gtest/gtest.h>

#include <string>

#include "legacy/legacy_bytes_testing.h"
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
  std::vector<XmlNode> stack{node};
  while (!stack.empty()) {
    const XmlNode n = stack.back();
    stack.pop_back();
    if (n.Kind() == XmlNodeKind::Element && n.Name() == name &&
        (attr.empty() || n.Attribute(attr) == value)) {
      return n;
    }
    for (std::size_t i = n.ChildCount(); i > 0; --i) stack.push_back(n.Child(i - 1));
  }
  return {};
}

std::string TextOf(XmlNode element) {
  std::string text;
  for (std::size_t i = 0; i < element.ChildCount(); ++i) text += element.Child(i).Text();
  return text;
}

std::size_t CountGroups(XmlNode root) {
  std::size_t groups = 0;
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
  Bytes label = legacy_bytes::TextRecord("a<b>&\"c\" 'd'\x01");
  PutU16(label, 12, 0x4E00);                    // centred
  PutRun(label, 16, {0x10, 0x20, 0x30, 0x00});  // foreground #102030
  Bytes picture = legacy_bytes::CommonTemplate(legacy_bytes::Template::TwoState);
  PutU8(picture, 119, 1);
  PutChars(picture, 120, std::string("site\0", 5));
  PutChars(picture, 152, std::string("pump.bmp\0", 9));
  Bytes omni = legacy_bytes::CommonTemplate(legacy_bytes::Template::Omni);
  PutRun(omni, 20, {0xC0, 0xC0, 0xC0, 0x00});
  PutU8(omni, 224, 50);
  Bytes page = File({label, picture, omni, legacy_bytes::NavButtonRecord("Go"), Bytes{2, 0}});
  PutU16(page, 378, 1024);
  PutU16(page, 380, 768);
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
    Bytes page = File({});
    PutU16(page, legacy_bytes::header::kViewHeight, 600);
    PutU8(page, legacy_bytes::header::kBackgroundMode, c.mode);
    legacy_bytes::PutField(page, legacy_bytes::header::kImageFolder1, "site");
    legacy_bytes::PutField(page, legacy_bytes::header::kImageFolder2, "plant");
    legacy_bytes::PutField(page, legacy_bytes::header::kImageFile, "a&b.bmp");
    const XmlDocument doc = XmlDocument::Parse(RenderSvg(DecodeLegacyFile(page)));
    const XmlNode note = FindElement(doc.DocumentElement(), "text", "class", "view");
    EXPECT_EQ(note ? TextOf(note) : "", c.note) << int{c.mode};
    if (note) {
      EXPECT_EQ(note.Attribute("y"), "596");
    }
  }
}

TEST(RenderSvg, ADateTimeCutBeforeItsFontHasTheDefaultLook) {
  // The record ends where its font height (45) would begin.
  Bytes dateTime = legacy_bytes::CommonTemplate(legacy_bytes::Template::DateTime);
  dateTime.resize(45);
  PutU16(dateTime, 0, 45);
  const XmlDocument doc = XmlDocument::Parse(RenderSvg(DecodeLegacyFile(File({dateTime}))));
  const XmlNode text =
      FindElement(FindElement(doc.DocumentElement(), "g", "id", "record-0"), "text");
  ASSERT_TRUE(text);
  EXPECT_EQ(TextOf(text), "date and time");
  EXPECT_EQ(text.Attribute("font-size"), "12");
  EXPECT_EQ(text.Attribute("font-weight"), "");
}

}  // namespace
}  // namespace px2dspx
