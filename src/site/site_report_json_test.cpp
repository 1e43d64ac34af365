// report.json's texts: names from a disk made valid UTF-8, control characters escaped.
#include "site/site_report_json.h"

#include <gtest/gtest.h>

#include <string>

namespace px2dspx {
namespace {

// Each case pins how many replacement characters come out. Bytes that can never start or continue
// a valid sequence are replaced one by one, so the surrogate ED A0 80 gives three. A valid start
// that is merely cut short gives one for the whole piece: E2 82 before "z" becomes a single
// replacement, and the "z" is kept.
TEST(SiteReportJson, NamesThatAreNotUtf8GetReplacementCharacters) {
  // U+FFFD, encoded in UTF-8.
  const std::string replacementChar = "\xEF\xBF\xBD";
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain/ahu_disp.px", "plain/ahu_disp.px"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\xAD", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\xAD"},
      // A Windows-1252 byte, a lone continuation byte, an overlong form, a surrogate, a code
      // point past U+10FFFF, a sequence cut short by the end or by another character.
      {"caf\xE9.px", "caf" + replacementChar + ".px"},
      {"\x80x", replacementChar + "x"},
      {"\xC0\xAF", replacementChar + replacementChar},
      {"\xED\xA0\x80", replacementChar + replacementChar + replacementChar},
      {"\xF4\x90\x80\x80", replacementChar + replacementChar + replacementChar + replacementChar},
      {"a\xE2\x82", "a" + replacementChar},
      {"\xE2\x82z", replacementChar + "z"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidUtf8(c.in), c.out) << c.in;
}

TEST(SiteReportJson, APageObjectEscapesWhatItQuotes) {
  SitePage page;
  // The length 13 counts every byte up to and including \xFF; a smaller one would drop the invalid
  // byte that the first expectation looks for.
  page.source = std::string("site/a\"b\\c\n\x01\xFF", 13);
  page.error = "LoadError: tab\there";
  // The values are given by position, so they must follow the field order of the widget struct.
  page.widgets.push_back({3,
                          "BtMystery",
                          dotDisplay,
                          -1,
                          "not a converted kind",
                          {"w\r"},
                          {"point \"a\" -> 1:AV-1"},
                          9,
                          {},
                          {},
                          "",
                          {}});
  page.canvas.warnings = {"canvas \"c\""};
  const std::string json = SiteReportPage(page, true);
  // The expected text is split because a raw string leaves \xEF as four plain characters; the
  // replacement character's bytes need an ordinary literal.
  EXPECT_NE(json.find(R"("source": "site/a\"b\\c\n\u0001)"
                      "\xEF\xBF\xBD\""),
            std::string::npos)
      << json;
  // In this raw string \t is a backslash and a "t", while page.error holds a real tab. The output
  // is null because the page was given none.
  EXPECT_NE(json.find(R"("output": null, "status": "failed", "error": "LoadError: tab\there")"),
            std::string::npos);
  EXPECT_NE(json.find(R"("preview": null, "warnings": ["canvas \"c\""], "mapped": [],)"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"({"index": 3, "element": "BtMystery", "kind": "dotDisplay", )"
                      R"("reason": "not a converted kind", "warnings": ["w\r"], )"
                      R"("mapped": ["point \"a\" -> 1:AV-1"], "line": 9})"),
            std::string::npos)
      << json;
  // rfind with position 0 can match only at the start, so this tests a prefix. The comma goes
  // before every entry but the first, which lets entries be appended without knowing whether
  // another follows.
  EXPECT_EQ(json.rfind("\n    {", 0), 0u);
  EXPECT_EQ(SiteReportPage(page, false).rfind(",\n    {", 0), 0u);
}

// The run member names the map as given, its unused rows in file order and the count of its
// unfilled rows, or null and none.
TEST(SiteReportJson, TheRunNamesTheMapAndItsUnusedRows) {
  SiteTotals totals;
  totals.pages = 2;
  // An empty summary has no file name, which gives the null map. The text stops inside the open
  // "pages" array, where the page entries go.
  EXPECT_EQ(SiteReportStart(totals, "0.1.0", {}, false),
            "{\n  \"run\": {\"version\": \"0.1.0\", \"totals\": {\"pages\": 2, \"converted\": 0, "
            "\"failed\": 0, \"records\": 0, \"widgetsDropped\": 0, \"warnings\": 0},\n          "
            "\"map\": null, \"unusedMapRows\": [], \"unfilledMapRows\": 0, \"pxColours\": false,\n"
            "          \"stale\": [], \"staleRemoved\": false},\n  \"pages\": [");
  SiteMapSummary map;
  map.file = "maps/site \"a\".csv";
  // The third value, the row's target, does not appear in the expected JSON; line, kind and source
  // do.
  map.unusedRows = {{MapKind::Point, "/AHU1/SAT", "1:AV-1", 3},
                    {MapKind::Image, "a\\b.png", "repjobfile:x/y/z.bmp", 7}};
  map.unfilledRows = 4;
  const std::string start = SiteReportStart(totals, "0.1.0", map, true);
  // With rows present, each goes on its own line, unlike the bare [] above.
  EXPECT_NE(start.find(R"("map": "maps/site \"a\".csv", "unusedMapRows": [)"
                       "\n    "
                       R"({"line": 3, "kind": "point", "from": "/AHU1/SAT"},)"
                       "\n    "
                       R"({"line": 7, "kind": "image", "from": "a\\b.png"})"
                       "\n  ], \"unfilledMapRows\": 4, \"pxColours\": true,"),
            std::string::npos)
      << start;
}

}  // namespace
}  // namespace px2dspx
