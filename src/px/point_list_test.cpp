// Tests of the point lists: names, suggestions from one list and from several, encodings, faults.
#include "px/point_list.h"

#include <gtest/gtest.h>

#include <string>

namespace px2dspx {
namespace {

// The list of three controllers: project lines that are no CSV, the line of the columns'
// obligations, an empty row and an empty line; a trend log of the same name as an input, and six
// objects of one name on the boiler, out of order, with a seventh on another device.
constexpr std::string_view kPlant =
    "PROJECT_NAME;Plant \"North\n"
    "VERSION_OF_REFERENCEFILE;3\n"
    "#mandatory;mandatory;mandatory;mandatory;mandatory;optional\n"
    "# keyname;device obj.-instance;object-name;object-type;object-instance;description\r\n"
    "AHU01;1001;AHU01;8;1001;air handler 1\r\n"
    "AHU01.SAT;1001;AHU01_SAT;0;1;supply air\r\n"
    "AHU01.RAT;1001;RAT;0;3;return air\r\n"
    "AHU01.OAT;1001;OAT;0;5;outside air\r\n"
    "AHU01.OAT.Log;1001;OAT;20;1;trend of the outside air\r\n"
    "AHU01.Fault;1001;Fault;3;9;\r\n"
    ";;;;;\r\n"
    "\r\n"
    "AHU02;1002;AHU02;8;1002;air handler 2\r\n"
    "AHU02.RAT;1002;RAT;0;3;\r\n"
    "Boiler;1003;Boiler;8;1003;\r\n"
    "B.F6;1003;fault;5;2;\r\n"
    "B.F1;1003;Fault;3;7;\r\n"
    "B.F2;1003;FAULT;3;2;\r\n"
    "B.F3;1003;Fa-ult;4;1;\r\n"
    "B.F4;1003;F_ault;3;1;\r\n"
    "B.F5;1003; fault ;5;1;\r\n";

// A fourth controller's list: a byte-order mark, commas, and its columns in another order.
constexpr std::string_view kAhu04 =
    "\xEF\xBB\xBFPROJECT_NAME,Plant North\n"
    "#object-name,object-type,object-instance,device obj.-instance,keyname\n"
    "AHU04,8,1004,1004,AHU04\n"
    "MAT,2,2,1004,AHU04.MAT\n"
    "RAT,0,3,1004,AHU04.RAT\n";

struct SuggestCase {
  std::string_view slotPath;
  std::string_view to;
  std::string_view note;
};

void ExpectSuggestions(const PointList& list, std::initializer_list<SuggestCase> cases) {
  for (const SuggestCase& c : cases) {
    const Suggestion suggestion = list.Suggest(c.slotPath);
    EXPECT_EQ(suggestion.to, c.to) << c.slotPath;
    EXPECT_EQ(suggestion.note, c.note) << c.slotPath;
  }
}

TEST(NormalisePointName, LowersAsciiAndKeepsOnlyLettersAndDigits) {
  const struct {
    std::string_view name;
    std::string_view key;
  } cases[] = {
      {"AHU-01 RAT", "ahu01rat"},
      {"", ""},
      {"F\xC3\xBChler\xE2\x80\x93T 2", "f\xC3\xBChlert2"},  // u with diaeresis kept, en dash not
      {"\xC3\x84USSERE", "\xC3\x84ussere"},                 // only ASCII is lowered
      {"Temp 20 \xC2\xB0", "temp20"},                       // degree sign
      {"Soll\xC2\xA0wert\xE2\x84\xA2", "sollwert"},         // no-break space, trade mark
      {"\xCE\xA9mega \xC2\xB5m", "\xCE\xA9mega\xC2\xB5m"},  // Greek letter, micro sign
      {"x\xCC\x88y", "xy"},                                 // combining diaeresis
      {"x\xC3\x97y \xC2\xBFQu\xC3\xA9?", "xyqu\xC3\xA9"},   // signs at the ends of ranges, e acute
      {"\xEF\xBC\xA1\xEF\xBC\x8C", "\xEF\xBC\xA1"},         // full-width A and comma
      {"bad\xFF\xE2\x80name", "badname"},                   // no UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(NormalisePointName(c.name), c.key) << c.name;
}

TEST(PointList, SuggestsFromTheObjectNamesOfOneList) {
  PointList list;
  list.Add(kPlant);
  ExpectSuggestions(
      list, {
                // The last component alone; the trend log of the same name is no candidate.
                {"/Drivers/Net/AHU01/points/OAT", "1001:AI-5",
                 "suggested from the point list: OAT on device 1001 (AHU01)"},
                // An earlier component joined with the last, spelled otherwise.
                {"/Drivers/Net/AHU01/points/SAT", "1001:AI-1",
                 "suggested from the point list: AHU01_SAT on device 1001 (AHU01)"},
                {"/Drivers/Net/ahu_01/points/s.a.t", "1001:AI-1",
                 "suggested from the point list: AHU01_SAT on device 1001 (AHU01)"},
                // Two of one name, told apart by the device named in the path.
                {"/Drivers/Net/AHU02/points/RAT", "1002:AI-3",
                 "suggested from the point list: RAT on device 1002 (AHU02)"},
                // No device named: both are listed.
                {"/Drivers/Net/Plant/points/RAT", "", "ambiguous: 1001:AI-3 RAT, 1002:AI-3 RAT"},
                // Six on the device named, the seventh elsewhere: five listed by type and instance.
                {"/Drivers/Net/Boiler/points/Fault", "",
                 "ambiguous: 1003:BI-1 F_ault, 1003:BI-2 FAULT, 1003:BI-7 Fault, 1003:BO-1 Fa-ult, "
                 "1003:BV-1 fault (and 1 more)"},
                {"/Drivers/Net/AHU01/points/Humidity", "", "not in the point list"},
                // A device's own row is no candidate.
                {"/Drivers/Net/AHU01", "", "not in the point list"},
                // A last component without a letter or digit matches nothing, not even joined.
                {"/Drivers/Net/OAT/--", "", "not in the point list"},
                {"/", "", "not in the point list"},
            });
}

TEST(PointList, SuggestsFromSeveralLists) {
  PointList list;
  list.Add(kPlant);
  list.Add(kAhu04);
  // The same list once more adds rows of objects already known, which are no new candidates.
  list.Add(kPlant);
  ExpectSuggestions(list, {
                              {"/Drivers/Net/AHU04/points/MAT", "1004:AV-2",
                               "suggested from the point list: MAT on device 1004 (AHU04)"},
                              {"/Drivers/Net/AHU01/points/OAT", "1001:AI-5",
                               "suggested from the point list: OAT on device 1001 (AHU01)"},
                              {"/Drivers/Net/Plant/points/RAT", "",
                               "ambiguous: 1001:AI-3 RAT, 1002:AI-3 RAT, 1004:AI-3 RAT"},
                              {"/Drivers/Net/AHU04/points/RAT", "1004:AI-3",
                               "suggested from the point list: RAT on device 1004 (AHU04)"},
                          });
}

TEST(PointList, ReadsAListThatIsNoUtf8AsWindows1252) {
  PointList list;
  // "Kühlung" and "Wärme–Temp" in the code page's bytes, and a second object of that name on
  // another device.
  list.Add(
      "#keyname;device obj.-instance;object-name;object-type;object-instance\n"
      "K;1005;K\xFChlung;8;1005\n"
      "K.T;1005;W\xE4rme\x96Temp;0;1\n"
      "H;1006;Heizung;8;1006\n"
      "H.T;1006;W\xE4rme Temp;0;1\n");
  ExpectSuggestions(list, {
                              {"/Drivers/Net/K\xC3\xBChlung/W\xC3\xA4rme-Temp", "1005:AI-1",
                               "suggested from the point list: W\xC3\xA4rme\xE2\x80\x93Temp on "
                               "device 1005 (K\xC3\xBChlung)"},
                          });
}

TEST(PointList, AMalformedListNamesItsLineAndAddsNothing) {
  constexpr std::string_view kHeader =
      "#keyname;device obj.-instance;object-name;object-type;object-instance\n";
  const std::string good = "A;1001;RAT;0;3\n";
  const struct {
    std::string text;
    std::size_t line;
    std::string_view message;
  } cases[] = {
      {"PROJECT_NAME;x\n#mandatory;mandatory\n" + good, 1,
       "no header line beginning with \"#\" that names the columns"},
      {"", 1, "no header line beginning with \"#\" that names the columns"},
      {"P;x\n# keyname;device obj.-instance;object-name;object-instance\n" + good, 2,
       "the header line has no \"object-type\" column"},
      // Lines that end in CR alone.
      {"P;x\r#mandatory;mandatory\r# keyname;device obj.-instance;object-type;object-instance\r", 3,
       "the header line has no \"object-name\" column"},
      {"P\n" + std::string(kHeader) + good + "\nA;1001;RAT;AI;3\n", 5,
       "\"object-type\" is \"AI\", not a number from 0 to 1023"},
      {std::string(kHeader) + good + "A;4194304;RAT;0;3\n", 3,
       "\"device obj.-instance\" is \"4194304\", not a number from 0 to 4194303"},
      {std::string(kHeader) + good + "A;1001;RAT;0;-1\n", 3,
       "\"object-instance\" is \"-1\", not a number from 0 to 4194303"},
      {std::string(kHeader) + good + "A;1001;RAT;0;\n", 3,
       "\"object-instance\" is \"\", not a number from 0 to 4194303"},
      {std::string(kHeader) + good + "A;1001;RAT;0\n", 3,
       "the row has 4 fields; the \"object-instance\" column is field 5"},
      {std::string(kHeader) + good + "A;1001; ;0;3\n", 3, "the row has an empty \"object-name\""},
      {"P\n" + std::string(kHeader) + good + "A;1001;\"RAT;0;3\n", 4,
       "a quoted field is not closed"},
  };
  for (const auto& c : cases) {
    PointList list;
    try {
      list.Add(c.text);
      ADD_FAILURE() << c.text;
    } catch (const CsvError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_EQ(e.what(), c.message) << c.text;
    }
    EXPECT_EQ(list.Suggest("/AHU01/RAT").note, "not in the point list") << c.text;
  }
}

}  // namespace
}  // namespace px2dspx
