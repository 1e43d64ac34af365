// Tests of navigation links.
#include "px/nav_links.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "px/bag_entries_testing.h"
#include "px/px_data.h"

namespace px2dspx {
namespace {

// Checks how the text of a link becomes the stored navigation entry of a widget. The tables drive
// tPxData::AddNavLink and compare everything the bag then holds, as read by EntriesOf, while
// AppendFileWithoutDisplays and ParseNavLink are also called directly, so a wrong entry can be
// traced to the step that produced it. Station links come from one constant or are assembled from
// their pieces; other links are plain text. Each table row starts from a new bag or string, so
// rows do not depend on their order.
const std::string kObjLink =
    "station:|slot:/config|deviceid=1234&objecttype=0&objectinst=3&bts:repjobfile:/displays/"
    "pump_obj.px";

// One row: the links are added in order to a single bag, and expected is its complete content
// afterwards, so an empty list states that nothing was stored.
struct LinkCase {
  const char* what;
  // Two pairs test a link that meets an entry already there: "a.exe" and then "B.EXE" must leave
  // "launch|a.exe".
  std::vector<std::pair<std::string, std::string>> calls;  // entry name, link text
  BagEntries expected;
};

// The pieces are inserted as given, so an empty argument leaves its key with nothing after the
// "=". The arguments "1234", "0", "3" and "pump_obj.px" give exactly kObjLink. The folder and its
// slash are already there, so a link without them has to be written out in full.
std::string ObjLink(const std::string& device, const std::string& type, const std::string& inst,
                    const std::string& file) {
  return "station:|slot:/config|deviceid=" + device + "&objecttype=" + type +
         "&objectinst=" + inst + "&bts:repjobfile:/displays/" + file;
}

// The end of the file name selects what is kept: "_obj.px" keeps device and object, "_dev.px" the
// device alone, "_disp.px" neither. Object type 0 gives "AI", and "0x13", which is 19, gives "MV".
// A negative or unreadable type gives "err", while 99, a number without an abbreviation, leaves
// just "-3" after the device.
TEST(NavLinksTest, AddNavLink) {
  const LinkCase cases[] = {
      {"object template", {{"navLink", kObjLink}}, {{"navLink", "/pump_obj.px|1234:AI-3"}}},
      {"device template",
       {{"navLink", ObjLink("1234", "", "", "ahu_dev.px")}},
       {{"navLink", "/ahu_dev.px|1234"}}},
      {"device template without device",
       {{"navLink", ObjLink("", "", "", "ahu_dev.px")}},
       {{"navLink", "/ahu_dev.px"}}},
      {"display file, lower-cased, stored under the name as written",
       {{"NavLink", ObjLink("1", "0", "1", "Floor1_Disp.px")}},
       {{"NavLink", "/floor1_disp.px"}}},
      {"object template without device",
       {{"navLink", ObjLink("", "2", "7", "pump_obj.px")}},
       {{"navLink", "/pump_obj.px|AV-7"}}},
      {"object template of template device and object",
       {{"navLink", ObjLink("tmplDeviceId", "tmplObjectId", "5", "pump_obj.px")}},
       {{"navLink", "/pump_obj.px"}}},
      // The device keeps its ":" although no object follows it.
      {"template instance drops the object",
       {{"navLink", ObjLink("9", "2", "TMPLOBJINST", "pump_obj.px")}},
       {{"navLink", "/pump_obj.px|9:"}}},
      {"negative object type",
       {{"navLink", ObjLink("1234", "-1", "3", "pump_obj.px")}},
       {{"navLink", "/pump_obj.px|1234:err-3"}}},
      {"object type that is no number",
       {{"navLink", ObjLink("1234", "ai", "3", "p_obj.px")}},
       {{"navLink", "/p_obj.px|1234:err-3"}}},
      {"object template with a long device and instance",
       {{"navLink", ObjLink(std::string(40, '7'), "0", std::string(30, '3'), "p_obj.px")}},
       {{"navLink", "/p_obj.px|" + std::string(40, '7') + ":AI-" + std::string(30, '3')}}},
      {"hexadecimal object types",
       {{"navLink", ObjLink("1", "$2", "3", "p_obj.px")}},
       {{"navLink", "/p_obj.px|1:AV-3"}}},
      {"hexadecimal object types, x",
       {{"navLink", ObjLink("1", "x2", "3", "p_obj.px")}},
       {{"navLink", "/p_obj.px|1:AV-3"}}},
      {"hexadecimal object types, 0x",
       {{"navLink", ObjLink("1", "0x13", "3", "p_obj.px")}},
       {{"navLink", "/p_obj.px|1:MV-3"}}},
      {"object type without abbreviation",
       {{"navLink", ObjLink("1", "99", "3", "p_obj.px")}},
       {{"navLink", "/p_obj.px|1:-3"}}},
      {"station link to no known file stores nothing",
       {{"navLink", ObjLink("1", "0", "3", "pump.px")}},
       {}},
      {"other link launches, lower-cased",
       {{"navLink", "C:\\Tools\\Calc.EXE /X"}},
       {{"navLink", "launch|c:\\tools\\calc.exe /x"}}},
      {"empty link", {{"navLink", ""}}, {{"navLink", ""}}},
      {"second link ignored",
       {{"navLink", "a.exe"}, {"navLink", "B.EXE"}},
       {{"navLink", "launch|a.exe"}}},
      {"pieces in another order are cut where their separators are",
       {{"navLink",
         "station:|slot:/config|objecttype=0&deviceid=1234&objectinst=3&"
         "bts:repjobfile:/displays/pump_obj.px"}},
       {{"navLink", "/pump_obj.px|0:-3"}}},
      {"upper-case link",
       {{"navLink",
         "STATION:|SLOT:/X|DEVICEID=1&OBJECTTYPE=2&OBJECTINST=3&"
         "BTS:REPJOBFILE:/DISPLAYS/A/B/3_OBJ.PX"}},
       {{"navLink", "/a/b/3_obj.px|1:AV-3"}}},
      {"every /displays removed",
       {{"navLink", ObjLink("5", "", "", "a/displays/b_dev.px")}},
       {{"navLink", "/a/b_dev.px|5"}}},
      {"a \"y\" after the folder is no second folder",
       {{"navLink", ObjLink("5", "", "", "plays/y_dev.px")}},
       {{"navLink", "/plays/y_dev.px|5"}}},
      {"a file without the displays folder",
       {{"navLink",
         "station:|slot:/config|deviceid=5&objecttype=&objectinst=&"
         "bts:repjobfile:x/y_dev.px"}},
       {{"navLink", "x/y_dev.px|5"}}},
      {"a display file named anywhere in the link wins",
       {{"navLink",
         "station:|a_obj.px|deviceid=5&objecttype=1&objectinst=2&"
         "bts:repjobfile:/displays/c_disp.px"}},
       {{"navLink", "/c_disp.px"}}},
      {"a long link",
       {{"navLink", ObjLink("5", "", "", std::string(300, 'd') + "_dev.px")}},
       {{"navLink", "/" + std::string(300, 'd') + "_dev.px|5"}}},
      {"second link after a station link ignored",
       {{"navLink", kObjLink}, {"NAVLINK", "Launch"}},
       {{"navLink", "/pump_obj.px|1234:AI-3"}}},
  };
  for (const LinkCase& c : cases) {
    // A bag shared between rows would fail, because a navLink entry already present makes later
    // links ignored.
    tPxData bag;
    bag.NewObject(dotButton);
    for (const auto& [name, link] : c.calls) bag.AddNavLink(name, link);
    EXPECT_EQ(EntriesOf(bag), c.expected) << c.what;
  }
}

// The search is case-sensitive, so "/Displays/x" stays whole. In "/displa/displaysys" the match
// begins at offset 7; removing its nine characters joins "/displa" and "ys" into a new
// "/displays", which must remain.
TEST(NavLinksTest, FileWithoutDisplays) {
  struct Case {
    const char* file;
    const char* kept;
  };
  // Every "/displays" removed left to right, the text not searched again.
  const Case cases[] = {
      {"/displays/site/a_obj.px", "/site/a_obj.px"},
      {"/displays/displays/x", "/x"},
      {"a/displays/b/displays", "a/b"},
      {"/display/displays", "/display"},
      {"/displa/displaysys", "/displays"},
      {"y/displays/y", "y/y"},
      {"/displays", ""},
      {"/displaysy", "y"},
      {"/Displays/x", "/Displays/x"},
      {"yyyyyyyy", "yyyyyyyy"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Starting from text that is not empty shows that the result is appended and what was there
    // before is kept.
    std::string out = "kept:";
    AppendFileWithoutDisplays(out, c.file);
    EXPECT_EQ(out, std::string("kept:") + c.kept) << c.file;
  }
}

// A stored "launch", in any letter case, is completed by the link that follows, whose capitals are
// kept; without such a target the link would be stored in lower case. Other targets, such as
// "top", stay and the link is dropped.
TEST(NavLinksTest, AddNavLinkAfterATarget) {
  struct TargetCase {
    std::string target;
    BagEntries expected;
  };
  const TargetCase cases[] = {
      {"launch", {{"navLink", "launch|Notepad.EXE /A"}}},
      {"LAUNCH", {{"navLink", "launch|Notepad.EXE /A"}}},
      {"top", {{"navLink", "top"}}},
      {"previous", {{"navLink", "previous"}}},
  };
  for (const TargetCase& c : cases) {
    tPxData bag;
    bag.NewObject(dotButton);
    // The target has to go in before the link, since the outcome depends on the entry the link
    // finds.
    bag.AddPxData("navLink", c.target);
    bag.AddNavLink("navLink", "Notepad.EXE /A");
    EXPECT_EQ(EntriesOf(bag), c.expected) << c.target;
  }
}

TEST(NavLinksTest, ParseNavLink) {
  NavLinkParts parts;
  // Stops the test on failure, as the checks below rely on the parts having been filled.
  ASSERT_TRUE(ParseNavLink(kObjLink, parts));
  EXPECT_EQ(parts.device, "1234");
  EXPECT_EQ(parts.objectRef, "AI-3");
  EXPECT_EQ(parts.fileRef, "/pump_obj.px");

  // Old text in each part shows that a parse overwrites them all: objectRef must become empty
  // here, not stay "stale".
  parts = {"stale", "stale", "stale"};
  ASSERT_TRUE(ParseNavLink(ObjLink("1234", "", "", "ahu_dev.px"), parts));
  EXPECT_EQ(parts.device, "1234");
  EXPECT_EQ(parts.objectRef, "");
  EXPECT_EQ(parts.fileRef, "/ahu_dev.px");

  // A link that stops early yields the pieces its cuts produce.
  ASSERT_TRUE(ParseNavLink("station:|slot:/config|deviceid=77", parts));
  // The parts still held "1234" and "/ahu_dev.px" from the parse before, so "77" and the empty
  // file show that a shortened link replaces them too.
  EXPECT_EQ(parts.device, "77");
  EXPECT_EQ(parts.objectRef, "");
  EXPECT_EQ(parts.fileRef, "");
}

}  // namespace
}  // namespace px2dspx
