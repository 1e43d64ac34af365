// Tests of ord translation: point references, binding rules and omni limits.
#include "px/ord_translation.h"

#include <gtest/gtest.h>

#include <string>

#include "px/bag_entries_testing.h"
#include "px/site_map.h"
#include "px/widget_notes.h"
#include "xml/xml_document.h"

namespace px2dspx {
namespace {

// Ends just before the object segment, so a case appends TYPE_INSTANCE/PROPERTY to get a whole
// ord. The device in it is 1234, which is why references expected from ords that start with this
// text begin with "1234:".
const std::string kStation = "station:|bts:bacdev:1234|slot:virtual|virtual:/";

// One row of the text tables: what goes into a translation function and the exact text it must
// give. Both are std::string so that rows can be joined from kStation and other pieces.
struct TextCase {
  std::string input;
  std::string expected;
};

// Runs whole ords through device, object and property together. For kStation +
// "analogValue_7/priorityArray;index=8" the device gives "1234:", the object segment "AV-7" and
// the property segment "-P87[8]", which join to "1234:AV-7-P87[8]".
TEST(OrdTranslationTest, OrdToPointRef) {
  // The template placeholders drop out in any letter case: tmplDeviceId takes its colon with it,
  // and tmplObjectId leaves just "-" and the instance. Blanks around the bars make no difference,
  // and segments after the property are ignored. The empty ord has neither device nor object, so
  // just the "-P18" of the empty property name is left.
  const TextCase cases[] = {
      {kStation + "analogInput_3/presentValue", "1234:AI-3"},
      {"station: | bts:bacdev:1234 | slot:virtual | virtual:/analogInput_3/presentValue",
       "1234:AI-3"},
      {kStation + "analogValue_7/priorityArray;index=8", "1234:AV-7-P87[8]"},
      {kStation + "proprietary130_5/proprietary512", "1234:T130-5-P512"},
      {"station:|bts:bacdev:tmplDeviceId|slot:virtual|virtual:/tmplObjectId_tmplObjInst/"
       "presentValue",
       "-tmplObjInst"},
      {"station:|bts:bacdev:TMPLDEVICEID|slot:virtual|virtual:/analogInput_3/presentValue", "AI-3"},
      {kStation + "device_1234/objectName", "1234:device-P77"},
      {kStation + "calendar_2/presentValue", "1234:calendar-2"},
      {kStation + "staging_1/presentValue", "1234:staging-1"},
      {kStation + "ANALOGVALUE_7/Units", "1234:AV-7-P117"},
      {kStation + "analogValue_7/fooBar", "1234:AV-7-fooBar"},
      // An empty property segment is the empty property name, identifier 18.
      {kStation + "analogValue_7/", "1234:AV-7-P18"},
      {kStation + "analogValue_7", "1234:AV-7-P18"},
      {kStation + "analogValue_7/presentValue/ignored/too", "1234:AV-7"},
      {"", "-P18"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row, and the
  // streamed input tells which row it was.
  for (const TextCase& c : cases) EXPECT_EQ(OrdToPointRef(c.input), c.expected) << c.input;
}

// Ords close to the usual shape (device, type_instance, property, ;index=n), each differing in
// one piece that the general steps treat in their own way.
TEST(OrdTranslationTest, OrdToPointRefNearTheUsualShape) {
  // A type name of 200 letters that has no abbreviation, so the reference must carry it whole,
  // followed by "-7". A translation that cut or dropped long names would fail here.
  const std::string longType(200, 'q');
  // An index survives even where the present value leaves no property number, hence "-[3]".
  // Lower-case "device" anywhere in the type replaces type and instance, while "DEVICE_5" is kept
  // as an ordinary unknown type. Without the slot piece the segments shift by one: "virtual:" is
  // read as the object and "analogInput_3" as the property. The literal with \x01 is split because
  // the 9 after it would otherwise be read as part of the hex escape.
  const TextCase cases[] = {
      {kStation + "analogValue_7/presentValue;index=3", "1234:AV-7-[3]"},
      {kStation + "analogValue_7/priorityArray;INDEX=8", "1234:AV-7-P87[8]"},
      {kStation + "analogValue_7/priorityArray;index=x", "1234:AV-7-P87[x]"},
      {kStation + "analogValue_7/priorityArray;index=", "1234:AV-7-P87[]"},
      {kStation + "analogValue_7/priorityArray;other=8", "1234:AV-7-P87"},
      {kStation + "analogValue_tmplObjInst/units", "1234:AV-tmplObjInst-P117"},
      {kStation + "xdevice_5/presentValue", "1234:device"},
      {kStation + "DEVICE_5/presentValue", "1234:DEVICE-5"},
      {kStation + "proprietaryfoo_3/proprietarybar", "1234:Tfoo-3-Pbar"},
      {kStation + "analogValue_7;x/presentValue", "1234:AV-7"},
      {kStation + "analogValue_7/units;index=2;more", "1234:AV-7-P117[2]"},
      {kStation + longType + "_7/presentValue", "1234:" + longType + "-7"},
      {"station:|bts:bacdev:abc|slot:virtual|virtual:/analogInput_3/presentValue", "abc:AI-3"},
      {"station:|bts:bacdev:\x01"
       "9|slot:virtual|virtual:/analogInput_3/presentValue",
       "9:AI-3"},
      {"station:|bts:bacdev:\t9|slot:virtual|virtual:/analogInput_3/presentValue", "9:AI-3"},
      {"station:|bts:bacdev:-5|slot:virtual|virtual:/analogInput_3/presentValue", "-5:AI-3"},
      {"station:|bts:bacdev:9|slot:virtual|virtual:/analogInput_3/presentValue|x",
       "9:AI-3-presentValue|x"},
      // Every occurrence of a marker is removed, not only the first.
      {"station:|bts:bacdev:9|slot:virtual|virtual:/analogInput_3/units" + kStation,
       "9:AI-3-units1234|"},
      {"bts:bacdev:9|slot:virtual|virtual:/analogInput_3/presentValue", "bts:bacdev:9:AI-3"},
      {"station:|bts:bacdev:9|virtual:/analogInput_3/presentValue", "9:virtual:-analogInput_3"},
      // Letters and digits in any piece; a second "_", another byte in the type, and the
      // present value in another letter case.
      {kStation + "analog1Value_7/presentValue", "1234:analog1Value-7"},
      {kStation + "analogValue_7/units2", "1234:AV-7-units2"},
      {kStation + "analogValue_7_8/presentValue", "1234:AV-7_8"},
      {kStation + "analog-Value_7/presentValue", "1234:analog-Value-7"},
      {kStation + "analogInput_3/PRESENTVALUE", "1234:AI-3"},
      // The present value ends the ord, but what comes before it is no plain instance.
      {kStation + "analogInput_3/x/presentValue", "1234:AI-3-x"},
      {kStation + "analogInput_/presentValue", "1234:AI"},
      {kStation + "analogInput_3;x/presentValue", "1234:AI-3"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(OrdToPointRef(c.input), c.expected) << c.input;
}

// Tests the object segment alone, without device or property. The expected part has no "-" in
// front, unless the type is empty and the instance follows, as in "-tmplObjInst".
TEST(OrdTranslationTest, ObjectRefPart) {
  // The search for "device" covers the whole segment before the cut at ";": cutting first would
  // turn "x;device_1234;tail" into "x". Lower-case "proprietary" becomes "T" at each place it
  // occurs, so "proprietary1proprietary_2" gives "T1T-2". The first "_" alone parts type from
  // instance, so "xyz_a_b" keeps "a_b" as its instance.
  const TextCase cases[] = {
      {"analogInput_3", "AI-3"},
      {"analogInput_3;extra", "AI-3"},
      {"device_1234", "device"},
      {"x;device_1234;tail", "device"},
      {"calendar_2", "calendar-2"},
      {"staging_4", "staging-4"},
      // Only object-type names are looked up, never abbreviations.
      {"ai_3", "ai-3"},
      {"proprietary130_5", "T130-5"},
      {"proprietary1proprietary_2", "T1T-2"},
      {"Proprietary130_5", "Proprietary130-5"},
      {"tmplObjectId_tmplObjInst", "-tmplObjInst"},
      {"TMPLOBJECTID", ""},
      {"binaryValue", "BV"},
      {"xyz_a_b", "xyz-a_b"},
      {"", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(ObjectRefPart(c.input), c.expected) << c.input;
}

// The property part brings its own leading "-", so it can be appended straight to the object part,
// and the present value adds nothing at all.
TEST(OrdTranslationTest, PropertyRefPart) {
  // Property names and the "index" key match in any letter case, but the "proprietary" prefix must
  // be lower case: "Proprietary512" stays as it is. The ackedTransitions row holds identifier 0,
  // which must come out as "-P0" and not be taken for an unknown name.
  const TextCase cases[] = {
      {"presentValue", ""},
      {"PRESENTVALUE", ""},
      {"priorityArray;index=8", "-P87[8]"},
      {"priorityArray;INDEX=8;more", "-P87[8]"},
      {"priorityArray;other=8", "-P87"},
      {"presentValue;index=3", "-[3]"},
      {"units", "-P117"},
      {"ackedTransitions", "-P0"},
      {"proprietary512", "-P512"},
      {"Proprietary512", "-Proprietary512"},
      {"fooBar", "-fooBar"},
      {"", "-P18"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(PropertyRefPart(c.input), c.expected) << c.input;
}

// One widget to collect: the kind and XML go in, and the bag's entries and its omni limit flag are
// compared afterwards. An empty expected list means that the binding must store nothing for that
// kind.
struct BindingCase {
  const char* what;
  btDispObjType kind;
  std::string xml;
  BagEntries expected;
  // The flag's expected value after the walk. It is true in just the cases that store an omni
  // limit; an omni binding with no binding type, or with another one, must leave it false.
  bool limitsSet;
};

// Test listings name a case by what it shows.
void PrintTo(const BindingCase& c, std::ostream* out) { *out << c.what; }

// The fixture holds no state of its own; it exists to carry the parameter, so each BindingCase
// runs as a separate test with a fresh bag.
class BindingTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(BindingTest, StoresWhatTheElementAndKindCallFor) {
  const BindingCase& c = GetParam();
  // The generated test names hold just an index, so this trace puts the description of the case
  // into each failure message below.
  SCOPED_TRACE(c.what);
  const XmlDocument doc = XmlDocument::Parse(c.xml);
  tPxData bag;
  bag.NewObject(c.kind);
  // Cleared after NewObject and before the walk, so that the check at the end shows what the walk
  // itself did to the flag.
  bag.omniLimitsSet = false;
  // The kind given here must be the one given to NewObject. A failed walk ends the test at once,
  // since the entries it left would say nothing about the binding rules.
  ASSERT_TRUE(bag.RecurseNodes(c.kind, doc.DocumentElement(), 0));
  EXPECT_EQ(EntriesOf(bag), c.expected);
  EXPECT_EQ(bag.omniLimitsSet, c.limitsSet);
}

// Puts the binding one level below a widget element, because an ord on the widget element itself
// is not taken, as the last case shows. The attributes are pasted in unescaped and must already be
// well-formed XML.
std::string Widget(const std::string& element, const std::string& attributes) {
  return "<W><" + element + " " + attributes + "/></W>";
}

// An ord attribute for the present value of an object, so the expected reference has no property
// part: Ord("analogValue_7") leads to "1234:AV-7".
std::string Ord(const std::string& object) {
  return "ord=\"" + kStation + object + "/presentValue\"";
}

// The cases pair element names with widget kinds, since the same element can store a point for one
// kind and nothing for another: BtSpectrumBinding does so for dotOmniGraphic but not for
// dotReadOnly. In the case of three limits the fourth binding repeats upperSetpoint, so AV-4
// replaces AV-1 while the entry stays first. The ord of a button's security binding is not
// translated but becomes a lower-case launch link.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindingTest,
    ::testing::Values(
        BindingCase{"bound label binding",
                    dotReadOnly,
                    Widget("BtBoundLabelBinding", Ord("analogValue_7")),
                    {{"point", "1234:AV-7"}},
                    false},
        BindingCase{"bound label binding with an ord of another shape",
                    dotReadOnly,
                    Widget("BtBoundLabelBinding",
                           "ord=\"station: | bts:bacdev:1234 | slot:virtual | "
                           "virtual:/proprietary130_5/proprietary512\""),
                    {{"point", "1234:T130-5-P512"}},
                    false},
        BindingCase{"element name case ignored",
                    dotPrompted,
                    Widget("btsetpointbinding", Ord("analogValue_7")),
                    {{"point", "1234:AV-7"}},
                    false},
        BindingCase{"user item binding below a bound label stores nothing",
                    dotReadOnly,
                    Widget("BtUserItemBinding", Ord("analogValue_7")),
                    {},
                    false},
        BindingCase{"user item binding of a check box",
                    dotCheckbox,
                    Widget("BtUserItemBinding", Ord("binaryValue_1")),
                    {{"point", "1234:BV-1"}},
                    false},
        BindingCase{"user item binding of an analog picture",
                    dotAnalog,
                    Widget("BtUserItemBinding", Ord("analogInput_2")),
                    {{"point", "1234:AI-2"}},
                    false},
        BindingCase{"unit binding for any kind",
                    dotPrompted,
                    Widget("BtUnitBinding", Ord("analogValue_7")),
                    {{"units", "<?>"}},
                    false},
        BindingCase{"spectrum binding of an omni graphic",
                    dotOmniGraphic,
                    Widget("BtSpectrumBinding", Ord("analogValue_7")),
                    {{"point", "1234:AV-7"}},
                    false},
        BindingCase{"spectrum binding of another kind",
                    dotReadOnly,
                    Widget("BtSpectrumBinding", Ord("analogValue_7")),
                    {},
                    false},
        BindingCase{"other binding of an omni graphic stores nothing",
                    dotOmniGraphic,
                    Widget("BtBoundLabelBinding", Ord("analogValue_7")),
                    {},
                    false},
        BindingCase{"omni limit, binding type case ignored",
                    dotOmniGraphic,
                    Widget("BtOmniBinding", Ord("analogValue_7") + " bindingType=\"UPPEREXTENT\""),
                    {{"upperExtent", "1234:AV-7"}},
                    true},
        BindingCase{"omni binding without a binding type",
                    dotOmniGraphic,
                    Widget("BtOmniBinding", Ord("analogValue_7")),
                    {},
                    false},
        BindingCase{"omni binding of another binding type",
                    dotOmniGraphic,
                    Widget("BtOmniBinding", Ord("analogValue_7") + " bindingType=\"value\""),
                    {},
                    false},
        BindingCase{"three limits, and a repeated one replaced in place",
                    dotOmniGraphic,
                    "<W><BtOmniBinding " + Ord("analogValue_1") +
                        " bindingType=\"upperSetpoint\"/><BtOmniBinding " + Ord("analogValue_2") +
                        " bindingType=\"lowerSetpoint\"/><BtOmniBinding " + Ord("analogValue_3") +
                        " bindingType=\"lowerExtent\"/><BtOmniBinding " + Ord("analogValue_4") +
                        " bindingType=\"upperSetpoint\"/></W>",
                    {{"upperSetpoint", "1234:AV-4"},
                     {"lowerSetpoint", "1234:AV-2"},
                     {"lowerExtent", "1234:AV-3"}},
                    true},
        BindingCase{"security binding of a button is a link",
                    dotButton,
                    Widget("BtSecurityBinding", "ord=\"Notepad.EXE\""),
                    {{"navLink", "launch|notepad.exe"}},
                    false},
        BindingCase{"security binding of another kind",
                    dotReadOnly,
                    Widget("BtSecurityBinding", Ord("analogValue_7")),
                    {},
                    false},
        BindingCase{"ord on the widget element itself is not taken",
                    dotReadOnly,
                    "<BtBoundLabelBinding " + Ord("analogValue_7") + "/>",
                    {},
                    false}),
    [](const ::testing::TestParamInfo<BindingCase>& param) {
      // GoogleTest takes letters, digits and underscores in these names, and the descriptions
      // contain blanks, so the index is used. A case inserted in the middle therefore renames
      // those after it, which matters to filters that name a case.
      return "Case" + std::to_string(param.index);
    });

TEST(OrdTranslationTest, SetLimitPropertyRewritesTheFirstEntryInPlace) {
  tPxData bag;
  // Differs from the key set below in its first letter. The lookup must ignore letter case, and
  // the rewritten entry takes the spelling of the call, "upperSetpoint".
  bag.AddPxData("UpperSetpoint", "literal");
  bag.AddPxData("layout", "1");
  // A second entry under the same name, which must outlast both calls for upperSetpoint, since
  // each call touches the first match alone.
  bag.AddPxData("upperSetpoint", "second");
  SetLimitProperty(bag, "upperSetpoint", "1234:AV-7");
  EXPECT_TRUE(bag.omniLimitsSet);
  EXPECT_EQ(
      EntriesOf(bag),
      (BagEntries{{"upperSetpoint", "1234:AV-7"}, {"layout", "1"}, {"upperSetpoint", "second"}}));

  // Cleared again so that the next check proves that a call with an empty value sets the flag too.
  bag.omniLimitsSet = false;
  // An empty value removes the first matching entry instead of blanking it. The entry that was
  // second then becomes the first match.
  SetLimitProperty(bag, "upperSetpoint", "");
  EXPECT_TRUE(bag.omniLimitsSet);
  EXPECT_EQ(EntriesOf(bag), (BagEntries{{"layout", "1"}, {"upperSetpoint", "second"}}));

  // With no entry of that name to remove, the empty value is added as a new entry at the end.
  // Empty thus means removal just where the limit already exists.
  SetLimitProperty(bag, "lowerExtent", "");
  EXPECT_EQ(EntriesOf(bag),
            (BagEntries{{"layout", "1"}, {"upperSetpoint", "second"}, {"lowerExtent", ""}}));
}

// Ords one step off the usual shape, each translated by the general steps: an object segment
// without "_" has no instance; the device is whatever stands before the first "|", of any
// length; the property segment is cut at ";" and its key at "=", so an index needs ";" and
// "index" and "=" each in place.
TEST(OrdTranslationTest, OrdsJustOffTheUsualShape) {
  // This and slot enclose the device, so a row can vary its length; with 1234 between them they
  // give the same text as kStation.
  const std::string pre = "station:|bts:bacdev:";
  const std::string slot = "|slot:virtual|virtual:/";
  // Numbers are carried as text, so a device or instance of seventeen digits comes out unchanged.
  // In "binaryValue/units_3" the "_" stands after the "/" and belongs to the property. With
  // "priorityArray:index=8;index=9" the cut falls at the ";", so the name is
  // "priorityArray:index=8" and the index 9. With ";;index=8" the piece after the first ";" is
  // empty, so no index is found.
  const TextCase cases[] = {
      // No instance.
      {kStation + "binaryValue/presentValue", "1234:BV"},
      {kStation + "analogValue/priorityArray;index=8", "1234:AV-P87[8]"},
      {kStation + "binaryValue/units_3", "1234:BV-units_3"},
      {kStation + "binaryValue", "1234:BV-P18"},
      // Devices of eight to seventeen digits.
      {pre + "12345678" + slot + "analogInput_3/presentValue", "12345678:AI-3"},
      {pre + "123456789" + slot + "analogInput_3/presentValue", "123456789:AI-3"},
      {pre + "123456789" + slot + "analogValue_7/priorityArray;index=8", "123456789:AV-7-P87[8]"},
      {pre + "1234567890" + slot + "analogInput_3/presentValue", "1234567890:AI-3"},
      {pre + "1234567890123456" + slot + "analogInput_3/presentValue", "1234567890123456:AI-3"},
      {pre + "12345678901234567" + slot + "analogInput_3/units", "12345678901234567:AI-3-P117"},
      // Instances and indexes of nine digits and more.
      {kStation + "analogInput_123456789/presentValue", "1234:AI-123456789"},
      {kStation + "analogInput_12345678901234567/units", "1234:AI-12345678901234567-P117"},
      {kStation + "analogValue_7/priorityArray;index=123456789", "1234:AV-7-P87[123456789]"},
      // Another byte where ";" stands before "index=": no ";" to cut at, so the whole segment is
      // the property name, which no list holds ("/" ends the segment, and a blank is removed).
      {kStation + "analogValue_7/priorityArray:index=8", "1234:AV-7-priorityArray:index=8"},
      {kStation + "analogValue_7/priorityArray,index=8", "1234:AV-7-priorityArray,index=8"},
      {kStation + "analogValue_7/priorityArray.index=8", "1234:AV-7-priorityArray.index=8"},
      {kStation + "analogValue_7/priorityArray|index=8", "1234:AV-7-priorityArray|index=8"},
      {kStation + "analogValue_7/priorityArrayxindex=8", "1234:AV-7-priorityArrayxindex=8"},
      {kStation + "analogValue_7/priorityArray\x01index=8", "1234:AV-7-priorityArray\x01index=8"},
      {kStation + "analogValue_7/priorityArray:index=8;index=9",
       "1234:AV-7-priorityArray:index=8[9]"},
      {kStation + "analogValue_7/priorityArray/index=8", "1234:AV-7-P87"},
      {kStation + "analogValue_7/priorityArray index=8", "1234:AV-7-priorityArrayindex=8"},
      // Another byte in the key or in place of "=": the key is no "index", so there is no index.
      {kStation + "analogValue_7/priorityArray;indez=8", "1234:AV-7-P87"},
      {kStation + "analogValue_7/priorityArray;jndex=8", "1234:AV-7-P87"},
      {kStation + "analogValue_7/priorityArray;index:8", "1234:AV-7-P87"},
      {kStation + "analogValue_7/priorityArray;index;8", "1234:AV-7-P87"},
      {kStation + "analogValue_7/priorityArray;;index=8", "1234:AV-7-P87"},
      {kStation + "analogValue_7/presentValue:index=3", "1234:AV-7-presentValue:index=3"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(OrdToPointRef(c.input), c.expected) << c.input;
}

// This check is stricter than the translation: OrdToPointRef still gives a reference for an ord
// with a missing property or with extra segments, while both are refused here. A reference that
// was built is therefore no proof of this form.
TEST(IsVirtualPointOrdTest, AcceptsOnlyTheBacnetVirtualPointForm) {
  // The rows drop or add one piece at a time: an empty device, an object without "_", a missing or
  // empty property and a segment too many must each be refused. Blanks around the bars are
  // accepted.
  const struct {
    const char* ord;
    bool expected;
  } cases[] = {
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3/presentValue", true},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogValue_7/priorityArray;index=8", true},
      {"station: | bts:bacdev:1234 | slot:virtual|virtual:/analogInput_3/presentValue", true},
      {"station:|bts:bacdev:|slot:virtual|virtual:/analogInput_3/presentValue", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput3/presentValue", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3/", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3/presentValue/x", false},
      {"station:|slot:/Drivers/BacnetNetwork/ahu1/points/SupplyTemp", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsVirtualPointOrd(c.ord), c.expected) << c.ord;
}

// The collection notes each ord it turns into a point reference and each picture it stores empty,
// in the order of the walk, with what was stored and whether the map supplied it; without notes
// given it notes nothing.
TEST(CollectionNotesTest, OrdsAndEmptyPicturesInWalkOrder) {
  // The map's one row turns the slot path /AHU1/RAT into 77:AV-8. The second binding's ord has
  // that path and names no device or object itself, so its reference has to come from the map.
  const SiteMap map = SiteMap::Parse("kind,from,to\npoint,/AHU1/RAT,77:AV-8\n");
  // The order of the attributes matters: offImage stands before ord, so its note must come first.
  // The onImage picture gets no note, which leaves three in all.
  const XmlDocument doc = XmlDocument::Parse(
      "<BtUserBitmapItem><BtUserItemBinding offImage=\"module://icons/off.png\" ord=\"" + kStation +
      "analogInput_3/presentValue\" onImage=\"bts:repjobfile:/a/b.bmp\"/>"
      "<BtUserItemBinding ord=\"station:|slot:/AHU1/RAT\"/></BtUserBitmapItem>");
  SiteMapUse use(map);
  tPxData bag;
  WidgetNotes notes;
  // The map and the notes are handed over before the walk, as it consults the one and fills the
  // other while it runs.
  bag.UseSiteMap(&use);
  bag.UseNotes(&notes);
  bag.NewObject(dotBinary);
  ASSERT_TRUE(bag.RecurseNodes(dotBinary, doc.DocumentElement(), 0));
  // Stops the test on any other count, because the lines below index the first three notes
  // directly.
  ASSERT_EQ(notes.values.size(), 3u);
  EXPECT_EQ(notes.values[0].kind, ValueNote::Kind::EmptyPicture);
  EXPECT_EQ(notes.values[0].attribute, "offImage");
  // The note keeps the attribute's own text although the picture is stored empty, so what was
  // dropped can still be reported.
  EXPECT_EQ(notes.values[0].value, "module://icons/off.png");
  EXPECT_EQ(notes.values[1].kind, ValueNote::Kind::Point);
  EXPECT_EQ(notes.values[1].stored, "1234:AI-3");
  // virtualPoint and mapped tell the two sources of a reference apart: this one was read from the
  // ord itself, while the next was supplied by the map, and its flags are the other way round.
  EXPECT_TRUE(notes.values[1].virtualPoint);
  EXPECT_FALSE(notes.values[1].mapped);
  EXPECT_EQ(notes.values[2].value, "station:|slot:/AHU1/RAT");
  EXPECT_EQ(notes.values[2].stored, "77:AV-8");
  EXPECT_TRUE(notes.values[2].mapped);
  EXPECT_FALSE(notes.values[2].virtualPoint);

  // A null pointer turns noting off. The same walk then runs again on a new object, and the count
  // must stay at the three notes of the first walk.
  bag.UseNotes(nullptr);
  bag.NewObject(dotBinary);
  ASSERT_TRUE(bag.RecurseNodes(dotBinary, doc.DocumentElement(), 0));
  EXPECT_EQ(notes.values.size(), 3u) << "noted with no notes in use";
}

}  // namespace
}  // namespace px2dspx
