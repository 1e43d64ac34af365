// The Px drawing: what each widget shows and where, escaping, and the size budget.
#include "driver/px_drawing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver/conversion.h"
#include "xml/node_path.h"

namespace px2dspx {
namespace {

// One element of a drawing: its name, its attributes and the text inside it.
struct Shape {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
};

void CollectShapes(XmlNode node, std::vector<Shape>& out) {
  if (node.Kind() != XmlNodeKind::Element) return;
  Shape shape{std::string(node.Name()), {}, {}};
  for (std::size_t i = 0; i < node.AttributeCount(); ++i) {
    shape.attributes[std::string(node.AttributeName(i))] = node.AttributeValue(i);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    if (node.Child(i).Kind() == XmlNodeKind::Text) shape.text += node.Child(i).Text();
  }
  out.push_back(shape);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectShapes(node.Child(i), out);
}

// The elements of a drawing in document order; the test fails when it is not well-formed XML.
std::vector<Shape> ShapesOf(const std::string& svg) {
  std::vector<Shape> shapes;
  try {
    const XmlDocument document = XmlDocument::Parse(svg);
    CollectShapes(document.DocumentElement(), shapes);
  } catch (const XmlLoadError& e) {
    ADD_FAILURE() << e.what() << "\n" << svg;
  }
  return shapes;
}

std::string Page(const std::string& canvasContent, const std::string& canvasAttributes = {}) {
  return "<px media=\"workbench:WbPxMedia\"><content><BtScrollPane><BtCanvasPane" +
         canvasAttributes + ">" + canvasContent + "</BtCanvasPane></BtScrollPane></content></px>";
}

std::string Drawn(const std::string& page, std::size_t budget = PxDrawingBudget(0)) {
  const XmlDocument document = XmlDocument::Parse(page);
  return DrawPxCanvas(FindNodeByPath(document.DocumentElement(), kCanvasPath), budget);
}

// The first shape of that element name, and with that text when one is given.
Shape Find(const std::vector<Shape>& shapes, const std::string& name,
           const std::string& text = {}) {
  for (const Shape& shape : shapes) {
    if (shape.name == name && (text.empty() || shape.text == text)) return shape;
  }
  ADD_FAILURE() << "no " << name << " \"" << text << "\"";
  return {};
}

std::size_t CountOf(const std::vector<Shape>& shapes, const std::string& name) {
  std::size_t count = 0;
  for (const Shape& shape : shapes) count += shape.name == name ? 1 : 0;
  return count;
}

using Attributes = std::map<std::string, std::string>;

// The given attributes of a shape, to be compared with what the rule gives.
Attributes Some(const Shape& shape, const std::vector<std::string>& names) {
  Attributes out;
  for (const std::string& name : names) {
    if (const auto found = shape.attributes.find(name); found != shape.attributes.end()) {
      out[name] = found->second;
    }
  }
  return out;
}

TEST(DrawPxCanvasTest, TheCanvasAtItsViewSizeAndColour) {
  struct Case {
    const char* attributes;
    Attributes view;
  } cases[] = {
      {" viewSize=\"640,480\" backgroundColor=\"#102030\"",
       {{"width", "640"}, {"height", "480"}, {"fill", "#102030"}}},
      // A plain colour given as background is the page's colour too.
      {" viewSize=\"320.4,200.6\" background=\"#e8ebf0\"",
       {{"width", "320"}, {"height", "201"}, {"fill", "#E8EBF0"}}},
      // No view size is the smallest; a brush is no colour.
      {" background=\"linear-gradient(red, blue)\"",
       {{"width", "5"}, {"height", "5"}, {"fill", "#FFFFFF"}}},
  };
  for (const Case& c : cases) {
    const std::vector<Shape> shapes = ShapesOf(Drawn(Page("", c.attributes)));
    ASSERT_FALSE(shapes.empty()) << c.attributes;
    EXPECT_EQ(Some(shapes[0], {"width", "height"}), Some(Find(shapes, "rect"), {"width", "height"}))
        << c.attributes;
    EXPECT_EQ(Some(Find(shapes, "rect"), {"width", "height", "fill"}), c.view) << c.attributes;
  }
}

// A label shows its text in its font size and colours, on its background; without colours it is
// black on nothing; a colour with an alpha keeps its opacity.
TEST(DrawPxCanvasTest, ALabelsTextSizeAndColours) {
  const std::vector<Shape> shapes = ShapesOf(
      Drawn(Page("<BtLabel layout=\"10,20,200,24\" text=\"Floor 1\" font=\"bold 14pt Arial\" "
                 "foreground=\"#FF0000\" background=\"rgb(0,255,0)\"/>"
                 "<BtLabel layout=\"10.0,60.0,100.0,20.0\" text=\"Plain\"/>"
                 "<BtLabel layout=\"10,90,100,20\" text=\"Half\" foreground=\"#80000080\" "
                 "background=\"transparent\"/>")));
  EXPECT_EQ(
      Some(Find(shapes, "text", "Floor 1"), {"x", "font-size", "font-weight", "fill"}),
      (Attributes{{"x", "10"}, {"font-size", "14"}, {"font-weight", "bold"}, {"fill", "#FF0000"}}));
  EXPECT_EQ(Some(Find(shapes, "text", "Plain"), {"x", "y", "fill"}),
            (Attributes{{"x", "10"}, {"y", "70"}, {"fill", "#000000"}}));
  EXPECT_EQ(Some(Find(shapes, "text", "Half"), {"fill", "fill-opacity"}),
            (Attributes{{"fill", "#000080"}, {"fill-opacity", "0.501961"}}));
  // The view and the one background that paints, in the first label's group after its title.
  EXPECT_EQ(CountOf(shapes, "rect"), 2u);
  EXPECT_EQ(
      Some(shapes[5], {"x", "y", "width", "height", "fill"}),
      (Attributes{
          {"x", "10"}, {"y", "20"}, {"width", "200"}, {"height", "24"}, {"fill", "#00FF00"}}));
}

// Bound values show the last part of their ord's slot path; pictures the image's name; buttons
// their caption; a Rect is filled at its geom; what has no face shows its element name.
TEST(DrawPxCanvasTest, WhatEachWidgetShows) {
  const std::vector<Shape> shapes = ShapesOf(Drawn(Page(
      "<BtBoundLabel layout=\"10,130,100,20\" font=\"9pt Arial\">"
      "<BtBoundLabelBinding ord=\"station:|slot:/Drivers/ahu1/points/SupplyTemp|bql:x\"/>"
      "</BtBoundLabel>"
      "<BtUserImageItem layout=\"400,300,64,48\" Image=\"image(bts:repjobfile:logos/co/Logo)\"/>"
      "<BtUserBitmapItem layout=\"20,160,32,32\"><BtUserItemBinding "
      "offImage=\"bts:repjobfile:site/pumps/Pump_Off\"/></BtUserBitmapItem>"
      "<BtPushButton layout=\"10,40,120,24\" text=\"North\" font=\"9pt Arial\"/>"
      "<Rect fill=\"#1f252c\" stroke=\"#3b4652\" pen=\"2.0\" geom=\"180.0,110.0,230.0,110.0\"/>"
      "<BtWebUIViewItem layout=\"300,20,400,200\" URI=\"/trend\"/>"
      "<BtLabel text=\"nowhere\"/>")));
  EXPECT_EQ(Some(Find(shapes, "text", "SupplyTemp"), {"x", "font-size"}),
            (Attributes{{"x", "10"}, {"font-size", "9"}}));
  Find(shapes, "text", "Logo");
  Find(shapes, "text", "Pump_Off");
  EXPECT_EQ(Some(Find(shapes, "text", "North"), {"x", "y", "text-anchor"}),
            (Attributes{{"x", "70"}, {"y", "52"}, {"text-anchor", "middle"}}));
  Find(shapes, "text", "BtWebUIViewItem");
  bool rect = false;
  for (const Shape& shape : shapes) {
    rect = rect || Some(shape, {"x", "y", "width", "height", "fill", "stroke", "stroke-width"}) ==
                       Attributes{{"x", "180"},         {"y", "110"},        {"width", "230"},
                                  {"height", "110"},    {"fill", "#1F252C"}, {"stroke", "#3B4652"},
                                  {"stroke-width", "2"}};
  }
  EXPECT_TRUE(rect);
  // A widget without a place is not drawn.
  for (const Shape& shape : shapes) EXPECT_NE(shape.text, "nowhere");
}

// The children of a pane sit inside it, offset by its place, and so on down.
TEST(DrawPxCanvasTest, APanesChildrenAreOffsetByItsPlace) {
  const std::vector<Shape> shapes = ShapesOf(
      Drawn(Page("<BtBorderPane layout=\"100,50,300,200\"><BtTitle text=\"Pumps\"/>"
                 "<BtLabel layout=\"10,20,50,10\" text=\"In\"/>"
                 "<BtBorderPane layout=\"5,5,100,100\"><Rect geom=\"1,2,3,4\" fill=\"red\"/>"
                 "</BtBorderPane></BtBorderPane>")));
  Find(shapes, "text", "Pumps");
  EXPECT_EQ(Some(Find(shapes, "text", "In"), {"x", "y"}), (Attributes{{"x", "110"}, {"y", "75"}}));
  bool inner = false;
  for (const Shape& shape : shapes) {
    inner = inner || Some(shape, {"x", "y", "fill"}) ==
                         Attributes{{"x", "106"}, {"y", "57"}, {"fill", "#FF0000"}};
  }
  EXPECT_TRUE(inner);
}

// Every page text comes out as text, whatever it holds; the drawing stays well-formed.
TEST(DrawPxCanvasTest, EscapesEveryPageText) {
  const std::string hostile = "<script>&amp;\"'<b>";
  const std::string attribute = "&lt;script&gt;&amp;amp;&quot;&apos;&lt;b&gt;";
  const std::string drawing = Drawn(Page("<BtLabel layout=\"1,1,10,10\" text=\"" + attribute +
                                         "\"/>"
                                         "<BtBoundLabel layout=\"1,1,10,10\"><B ord=\"slot:/a/" +
                                         attribute +
                                         "\"/></BtBoundLabel>"
                                         "<BtUserImageItem layout=\"1,1,10,10\" Image=\"" +
                                         attribute +
                                         "\"/>"
                                         "<BtPushButton layout=\"1,1,10,10\" text=\"" +
                                         attribute + "\"/>"));
  EXPECT_EQ(drawing.find("<script"), std::string::npos) << drawing;
  EXPECT_EQ(drawing.find("<b>"), std::string::npos) << drawing;
  const std::vector<Shape> shapes = ShapesOf(drawing);
  std::size_t texts = 0;
  for (const Shape& shape : shapes) {
    if (shape.name == "text" && shape.text == hostile) ++texts;
  }
  EXPECT_EQ(texts, 4u) << drawing;
}

// The drawing never passes its budget: long texts are cut, drawing stops at the budget and
// says so, and a cut afterwards ends at a widget and says so too.
TEST(DrawPxCanvasTest, StaysWithinItsBudget) {
  const std::string longText(5000, 'w');
  const std::vector<Shape> one =
      ShapesOf(Drawn(Page("<BtLabel layout=\"1,1,10,10\" text=\"" + longText + "\"/>")));
  EXPECT_EQ(Find(one, "text", std::string(200, 'w') + "\xE2\x80\xA6").name, "text");

  std::string labels;
  for (int i = 0; i < 1000; ++i) {
    labels += "<BtLabel layout=\"1," + std::to_string(i) + ",10,10\" text=\"label " +
              std::to_string(i) + "\"/>";
  }
  const std::string whole = Drawn(Page(labels), PxDrawingBudget(1000000));
  EXPECT_EQ(CountOf(ShapesOf(whole), "g"), 1000u);
  EXPECT_EQ(whole.find("cut short"), std::string::npos);

  for (const std::size_t budget : {std::size_t{3000}, std::size_t{20000}}) {
    const std::string drawn = Drawn(Page(labels), budget);
    EXPECT_LE(drawn.size(), budget);
    const std::vector<Shape> shapes = ShapesOf(drawn);
    EXPECT_GT(CountOf(shapes, "g"), 0u);
    EXPECT_LT(CountOf(shapes, "g"), 1000u);
    Find(shapes, "text", "drawing cut short: the page has more than its drawing may hold");

    const std::string fitted = FitPxDrawing(whole, budget);
    EXPECT_LE(fitted.size(), budget);
    EXPECT_GT(fitted.size(), budget - 200);
    Find(ShapesOf(fitted), "text",
         "drawing cut short: the page has more than its drawing may hold");
  }
  EXPECT_EQ(FitPxDrawing(whole, whole.size()), whole);
  EXPECT_EQ(FitPxDrawing(whole, 100), "");
}

TEST(PxDrawingBudgetTest, FiveTimesTheFilePlusFiftyKilobytes) {
  EXPECT_EQ(PxDrawingBudget(0), 51200u);
  EXPECT_EQ(PxDrawingBudget(1000), 56200u);
}

}  // namespace
}  // namespace px2dspx
