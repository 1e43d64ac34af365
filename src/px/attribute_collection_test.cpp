// Tests of the widget walk and attribute collection into the property bag.
#include "px/attribute_collection.h"

#include <gtest/gtest.h>

#include <string>

#include "px/bag_entries_testing.h"
#include "px/px_data.h"
#include "xml/xml_document.h"

namespace px2dspx {
namespace {

// The transforms called directly, with no bag or walk. The marker has to match letter for letter,
// while the folder name is matched in any case.
TEST(AttributeCollectionTest, ValueTransforms) {
  // The text after the marker is "/bitmaps/Pump1.BMP". Its first eight characters are dropped and
  // the remainder is put in lower case.
  EXPECT_EQ(ImageFileRef("bts:repjobfile:/bitmaps/Pump1.BMP"), "/pump1.bmp");
  // The closing parenthesis ends the reference, so it is not part of the result.
  EXPECT_EQ(ImageFileRef("image(bts:repjobfile:/bitmaps/Pump1.BMP)"), "/pump1.bmp");
  // Here the folder name is not at the front, so it is found only after the whole text has been
  // lower-cased, and the parts on either side are joined.
  EXPECT_EQ(ImageFileRef("bts:repjobfile:/Folder/BITMAPS/a.bmp"), "/folder/a.bmp");
  // Without the marker the result is empty, even though the value looks like a usable path.
  EXPECT_EQ(ImageFileRef("/bitmaps/Pump1.BMP"), "");
  EXPECT_EQ(ImageFileRef("bts:REPJOBFILE:/bitmaps/Pump1.BMP"), "");

  // The first marker and the first stop character after it count, so the second parenthesis is
  // never reached.
  EXPECT_EQ(TextAfterMarker("repjobfile:", "x repjobfile:a)b)", ')'), "a");
  EXPECT_EQ(TextAfterMarker("repjobfile:", "repjobfile:abc", ')'), "abc");
  // A stop character right behind the marker gives an empty text, the same result as a missing
  // marker.
  EXPECT_EQ(TextAfterMarker("repjobfile:", "repjobfile:)", ')'), "");
  EXPECT_EQ(TextAfterMarker("repjobfile:", "no marker", ')'), "");

  EXPECT_EQ(EncodeLineBreaks("a&#xD;&#xA;b&#xD;&#xA;c"), "a%%LF%%b%%LF%%c");
  // Real line breaks and the marker with lower-case hex digits both stay, because the ten
  // characters are compared exactly.
  EXPECT_EQ(EncodeLineBreaks("a\r\nb&#xd;&#xa;"), "a\r\nb&#xd;&#xa;");
}

// ImageFileRef builds its result through AppendImageFileRef, so these rows check the built copy.
// The view that avoids a copy is reached by the image cases of the walk further down.
TEST(AttributeCollectionTest, ImageFileRefDropsEveryBitmapsFolder) {
  struct Case {
    const char* value;
    const char* ref;
  };
  // The folder name is eight characters with no check of what follows, so "/bitmapsx/y" gives
  // "x/y", while the seven characters of "/bitmap" stay. The text is cut at the parenthesis before
  // the inner search, so "/bitm)aps/a" gives "/bitm". Only the first marker is removed, which
  // leaves the second one standing in the last row.
  const Case cases[] = {
      {"bts:repjobfile:/bitmaps/site/pumps/pump_on.bmp", "/site/pumps/pump_on.bmp"},
      {"bts:repjobfile:/BitMaps/Site/Pump.BMP", "/site/pump.bmp"},
      {"bts:repjobfile:/bitmaps/a/BITMAPS/b.bmp", "/a/b.bmp"},
      {"bts:repjobfile:/bitmaps/bitmaps/x", "/x"},
      {"bts:repjobfile:/site/x/bitmaps/long_name.bmp", "/site/x/long_name.bmp"},
      {"bts:repjobfile:/site/pumps/a.bmp/bitmaps", "/site/pumps/a.bmp"},
      {"bts:repjobfile:/bitmapsx/y", "x/y"},
      {"bts:repjobfile:/bitmap", "/bitmap"},
      {"bts:repjobfile:/bitm)aps/a", "/bitm"},
      {"bts:repjobfile:/bitmaps/a)/bitmaps/b", "/a"},
      // Removed left to right, the text is not searched again.
      {"bts:repjobfile:/bit/bitmapsmaps", "/bitmaps"},
      {"bts:repjobfile:", ""},
      {"x:bts:repjobfile:/bitmaps/a.gif", "/a.gif"},
      {"bts:repjobfile:repjobfile:/bitmaps/a", "repjobfile:/a"},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageFileRef(c.value), c.ref) << c.value;
  // Appended after what the text already holds.
  std::string out = "kept";
  // The lowered text "/a/bitmaps/b" starts at offset 4 of the string. The folder is found at 2
  // within it, so the last two bytes move from offset 14 to 6 and the string is cut to 8
  // characters.
  AppendImageFileRef(out, "bts:repjobfile:/bitmaps/A/bitmaps/B");
  EXPECT_EQ(out, "kept/a/b");
}

// One widget to walk from level 0 and the entries it must leave, in the order they are stored.
struct WalkCase {
  const char* what;
  // Chooses the acceptance bits: the same attribute may be taken for one kind and refused for
  // another.
  btDispObjType kind;
  const char* xml;
  // Names keep the spelling of the XML where an attribute is stored as itself, as with "OFFIMAGE".
  // Targets, ords and maps are stored under other names.
  BagEntries expected;
};

const std::string kOrd7 =
    "station:|bts:bacdev:1234|slot:virtual|virtual:/analogValue_7/presentValue";

// Test listings name a case by what it shows.
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.what; }

class WalkTest : public ::testing::TestWithParam<WalkCase> {};

// Compares the complete list, so an extra entry, a missing one or a changed order fails as well as
// a wrong value.
TEST_P(WalkTest, StoresTheAcceptedAttributesInTraversalOrder) {
  const WalkCase& c = GetParam();
  SCOPED_TRACE(c.what);
  const XmlDocument doc = XmlDocument::Parse(c.xml);
  tPxData bag;
  bag.NewObject(c.kind);
  // Level 0 tests the first element's attributes with the widget bit and those of all elements
  // below it with the nested bit.
  EXPECT_TRUE(bag.RecurseNodes(c.kind, doc.DocumentElement(), 0));
  EXPECT_EQ(EntriesOf(bag), c.expected);
  // RecurseNodes resets its current node and its root before it returns, so no path is left over
  // from this widget.
  EXPECT_EQ(bag.ElementPath(), "");
}

// Two rules are easy to miss here. A bindingType the kind accepts ends only its own element: after
// the ord is stored, lowColor "red" is skipped, yet "blue" on the next element is taken. The order
// of attributes matters too, since a bindingType placed first leaves the ord unread. In the map
// case image1 carries the 50 that opens the second part, and image2, the last, carries 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkTest,
    ::testing::Values(
        WalkCase{
            "bound label: widget attributes as they stand, binding ord and units",
            dotReadOnly,
            R"(<BtBoundLabel layout="10,20,100,30" font="bold 12pt Tahoma" foreground="#000000" background="#ffffff">
                      <BtBoundLabelBinding ord="station:|bts:bacdev:1234|slot:virtual|virtual:/analogValue_7/presentValue" units="degC"/>
                    </BtBoundLabel>)",
            {{"layout", "10,20,100,30"},
             {"font", "bold 12pt Tahoma"},
             {"foreground", "#000000"},
             {"background", "#ffffff"},
             {"point", "1234:AV-7"},
             {"units", "degC"}}},
        WalkCase{"capital-T Text is accepted under its own spelling",
                 dotText,
                 R"(<BtLabel Text="Hello" layout="1,2,3,4"/>)",
                 {{"Text", "Hello"}, {"layout", "1,2,3,4"}}},
        WalkCase{
            "rejected attributes: wrong level, unknown name, never for the kind",
            dotText,
            R"(<BtLabel layout="1,2,3,4" foo="x" ord="a"><Child layout="5" text="t"/></BtLabel>)",
            {{"layout", "1,2,3,4"}}},
        WalkCase{"target display in any case stores nothing",
                 dotButton,
                 R"(<BtPushButton target="DisPlay" layout="1"/>)",
                 {{"layout", "1"}}},
        WalkCase{"target launch becomes navLink",
                 dotButton,
                 R"(<BtPushButton target="launch"/>)",
                 {{"navLink", "launch"}}},
        WalkCase{"target top becomes navLink",
                 dotButton,
                 R"(<BtPushButton Target="top"/>)",
                 {{"navLink", "top"}}},
        WalkCase{"target below the widget is not taken",
                 dotButton,
                 R"(<BtPushButton><X target="top"/></BtPushButton>)",
                 {}},
        WalkCase{"launch target then a later link keeps the link's letter case",
                 dotButton,
                 R"(<BtPushButton target="launch" navLink="C:\Tools\App.EXE"/>)",
                 {{"navLink", "launch|C:\\Tools\\App.EXE"}}},
        WalkCase{
            "bindingType after the ord stops the rest of the element",
            dotOmniGraphic,
            R"(<BtOmni><BtOmniBinding ord="station:|bts:bacdev:1234|slot:virtual|virtual:/analogValue_7/presentValue" bindingType="upperSetpoint" lowColor="red"/><Next lowColor="blue"/></BtOmni>)",
            {{"upperSetpoint", "1234:AV-7"}, {"lowColor", "blue"}}},
        WalkCase{
            "bindingType first leaves the ord unread",
            dotOmniGraphic,
            R"(<BtOmni><BtOmniBinding bindingType="upperSetpoint" ord="station:|bts:bacdev:1234|slot:virtual|virtual:/analogValue_7/presentValue" lowColor="red"/></BtOmni>)",
            {}},
        WalkCase{
            "bindingType is no stop for a kind that does not take it",
            dotReadOnly,
            R"(<BtBoundLabel><BtBoundLabelBinding bindingType="x" precision="2"/></BtBoundLabel>)",
            {{"precision", "2"}}},
        WalkCase{
            "image attributes become lower-case file references, empty without a job file",
            dotBinary,
            R"(<BtBinary><B onImage="bts:repjobfile:/bitmaps/On.BMP" OFFIMAGE="/bitmaps/off.bmp"/></BtBinary>)",
            {{"onImage", "/on.bmp"}, {"OFFIMAGE", ""}}},
        WalkCase{
            "image references already in lower case, and ones that need lowering or "
            "lose another folder name or a closing part",
            dotBinary,
            R"(<BtBinary><B onImage="bts:repjobfile:/bitmaps/site/pumps/pump_on.bmp" offImage="bts:repjobfile:/bitmaps/a.gif" alarmOnImage="bts:repjobfile:/bitmaps/site/Pump.bmp" alarmOffImage="bts:repjobfile:/bitmaps/site/bitmaps/x.bmp"/><C onImage="bts:repjobfile:/bitmaps/site/pumps/p.bmp)tail" offImage="bts:repjobfile:/bitmaps/a)B" alarmOnImage="bts:repjobfile:/bitmaps" alarmOffImage="bts:repjobfile:/bitmaps/long/path/bitmaps"/></BtBinary>)",
            {{"onImage", "/site/pumps/pump_on.bmp"},
             {"offImage", "/a.gif"},
             {"alarmOnImage", "/site/pump.bmp"},
             {"alarmOffImage", "/site/x.bmp"},
             {"onImage", "/site/pumps/p.bmp"},
             {"offImage", "/a"},
             {"alarmOnImage", ""},
             {"alarmOffImage", "/long/path"}}},
        WalkCase{
            "line-break markers in a text, twice; real line breaks untouched",
            dotText,
            R"(<BtLabel text="one&amp;#xD;&amp;#xA;two&amp;#xD;&amp;#xA;three" layout="x&#xD;&#xA;y"/>)",
            {{"text", "one%%LF%%two%%LF%%three"}, {"layout", "x\r\ny"}}},
        WalkCase{
            "nested font rejected where the widget element carries it",
            dotReadOnly,
            R"(<BtBoundLabel font="bold 12pt Tahoma"><BtBoundLabelBinding font="9pt Arial"/></BtBoundLabel>)",
            {{"font", "bold 12pt Tahoma"}}},
        WalkCase{
            "depth-first document order over levels",
            dotReadOnly,
            R"(<W precision="0"><C1 precision="1"><G1 precision="2"/></C1><C2 precision="3"/></W>)",
            {{"precision", "1"}, {"precision", "2"}, {"precision", "3"}}},
        WalkCase{
            "map below an analog widget becomes image entries",
            dotAnalog,
            R"(<BtAnalog><M map="gx:image 0:a=bts:repjobfile:/bitmaps/Low.bmp;50:b=bts:repjobfile:/bitmaps/High.bmp"/></BtAnalog>)",
            {{"image1", "/low.bmp|50"}, {"image2", "/high.bmp|0"}}},
        WalkCase{
            "unit binding wins over a later units attribute",
            dotReadOnly,
            R"(<BtBoundLabel><BtUnitBinding ord="x"/><BtBoundLabelBinding units="degF"/></BtBoundLabel>)",
            {{"units", "<?>"}}}),
    [](const ::testing::TestParamInfo<WalkCase>& param) {
      // GoogleTest allows only letters, digits and underscores in these names, so the index is
      // used instead of the descriptive text with its spaces and punctuation.
      return "Case" + std::to_string(param.index);
    });

// The reverse of the nested font case above: whether a font is taken depends on the kind together
// with the level.
TEST(AttributeCollectionTest, NestedFontSeenWhenOnlyNestedElementsMayCarryIt) {
  // A group box takes its font from below the widget element only.
  const XmlDocument doc = XmlDocument::Parse(
      R"(<BtBorderPane font="8pt A"><Border font="9pt B"/><X font="10pt C"/></BtBorderPane>)");
  tPxData bag;
  bag.NewObject(dotGroupbox);
  ASSERT_TRUE(bag.RecurseNodes(dotGroupbox, doc.DocumentElement(), 0));
  // The font "8pt A" on the widget element is refused, so the first one stored is "9pt B", and a
  // lookup by identifier returns the first match.
  EXPECT_EQ(bag.Value(op_font), "9pt B");
  // The later "10pt C" is stored as well; it does not replace the earlier entry.
  EXPECT_EQ(bag.Count(), 2);
}

// Attribute names are matched to properties ignoring case, so a lookup by identifier works
// whatever spelling the document used.
TEST(AttributeCollectionTest, CapitalTextIsFoundByItsIdentifier) {
  const XmlDocument doc = XmlDocument::Parse(R"(<BtLabel TEXT="Hi"/>)");
  tPxData bag;
  bag.NewObject(dotText);
  ASSERT_TRUE(bag.RecurseNodes(dotText, doc.DocumentElement(), 0));
  EXPECT_EQ(bag.Value(op_text), "Hi");
}

// The background image keeps its full value, since its property has no special action and is
// copied. The layout and text attributes are refused for this kind.
TEST(AttributeCollectionTest, CanvasAttributesForTheDisplayHeader) {
  const XmlDocument doc = XmlDocument::Parse(
      R"(<BtCanvasPane viewSize="800,600" backgroundColor="#112233" backgroundImage="bts:repjobfile:/bitmaps/Bg.PNG" displayDescription="Hall" layout="1" text="t"><Child viewSize="1,1"/></BtCanvasPane>)");
  tPxData bag;
  bag.ClearAll();
  // Unlike RecurseNodes, this reads the one element given and does not go below it, so the child's
  // viewSize "1,1" never appears.
  bag.AddAttributesToList(dotDisplay, doc.DocumentElement(), 0);
  EXPECT_EQ(EntriesOf(bag), (BagEntries{{"viewSize", "800,600"},
                                        {"backgroundColor", "#112233"},
                                        {"backgroundImage", "bts:repjobfile:/bitmaps/Bg.PNG"},
                                        {"displayDescription", "Hall"}}));
}

// Different values mark where each precision stands, so an entry from a neighbour, the parent or
// the widget element itself would show up by its value.
TEST(AttributeCollectionTest, WalkStaysInsideTheWidgetsSubtree) {
  // The widget between two others, with text, comments and an attribute-less element inside.
  const XmlDocument doc = XmlDocument::Parse(
      R"(<Canvas precision="x"><Before precision="0"><In precision="0"/></Before>)"
      R"(<W precision="w" units="u">a<!--b--><C><G precision="1"/>t</C><D precision="2"/></W>)"
      R"(<After precision="9"/></Canvas>)");
  tPxData bag;
  bag.NewObject(dotReadOnly);
  // Child(1) is the W element. At level 0 its own precision and units are refused. C has no
  // attributes and adds nothing, but the walk still has to go through it to reach G.
  ASSERT_TRUE(bag.RecurseNodes(dotReadOnly, doc.DocumentElement().Child(1), 0));
  EXPECT_EQ(EntriesOf(bag), (BagEntries{{"precision", "1"}, {"precision", "2"}}));
  // From an element below the widget element, its own attributes count as nested too.
  bag.NewObject(dotReadOnly);
  // With a level above 0 the first element is tested with the nested bit as well, so "w" and "u"
  // are now stored ahead of the values from below.
  ASSERT_TRUE(bag.RecurseNodes(dotReadOnly, doc.DocumentElement().Child(1), 1));
  EXPECT_EQ(
      EntriesOf(bag),
      (BagEntries{{"precision", "w"}, {"units", "u"}, {"precision", "1"}, {"precision", "2"}}));
}

// The first walk ends on a deeply nested element without attributes, so the current node has to be
// reset even where nothing was stored.
TEST(AttributeCollectionTest, ElementPathIsSetBackAfterEachWidget) {
  const XmlDocument doc = XmlDocument::Parse(R"(<A><B><C layout="1"/></B><D><E><F/></E></D></A>)");
  tPxData bag;
  bag.NewObject(dotText);
  ASSERT_TRUE(bag.RecurseNodes(dotText, doc.DocumentElement().Child(1), 0));
  EXPECT_EQ(bag.ElementPath(), "");
  // A second walk over the whole document, from another root and with the same bag, must leave the
  // path empty again.
  ASSERT_TRUE(bag.RecurseNodes(dotText, doc.DocumentElement(), 0));
  EXPECT_EQ(bag.ElementPath(), "");
}

TEST(AttributeCollectionTest, DeepestAcceptedDocumentIsWalked) {
  // The XML layer refuses deeper nesting; this depth must be walked completely.
  std::string xml;
  // Each element's precision is its own depth, from 0 at the widget element to kMaxXmlDepth - 1 at
  // the innermost.
  for (int i = 0; i < kMaxXmlDepth; ++i) xml += "<E precision=\"" + std::to_string(i) + "\">";
  for (int i = 0; i < kMaxXmlDepth; ++i) xml += "</E>";
  const XmlDocument doc = XmlDocument::Parse(xml);
  tPxData bag;
  bag.NewObject(dotReadOnly);
  ASSERT_TRUE(bag.RecurseNodes(dotReadOnly, doc.DocumentElement(), 0));
  // The widget element's own precision is not taken; every deeper one is.
  EXPECT_EQ(bag.Count(), kMaxXmlDepth - 1);
  // Looked up by identifier, this is the first precision stored, which comes from the element
  // directly below the widget element.
  EXPECT_EQ(bag.Value(op_precision), "1");
  // Looked up by position instead. Depth 0 is not stored, so each value is one more than its
  // index: with a limit of 4, the values 1, 2 and 3 would stand at 0, 1 and 2. A walk that stopped
  // early would miss the last one.
  EXPECT_EQ(bag.Value(kMaxXmlDepth - 2), std::to_string(kMaxXmlDepth - 1));
}

}  // namespace
}  // namespace px2dspx
