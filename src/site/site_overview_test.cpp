// The overview's text: the pages as data escaped for a script element, each page's facts and
// lines, the totals.
#include "site/site_overview.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "vocabulary/markup_text.h"

namespace px2dspx {
namespace {

// Occurrences of needle in haystack.
std::size_t Count(const std::string& haystack, const std::string& needle) {
  // Hits are counted without overlap, because each search resumes needle.size() past the last hit.
  // The needle must not be empty: the position would then never advance and the loop would not
  // end.
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

// Builds one canvas child's facts. A record of -1 stands for a child that left no record, and
// reason then carries the text its line shows; converted children leave reason empty.
WidgetReport Widget(std::size_t index, std::string name, btDispObjType kind, int record,
                    std::string reason = {}, std::vector<std::string> warnings = {}) {
  WidgetReport widget;
  widget.index = index;
  widget.name = std::move(name);
  widget.kind = kind;
  widget.record = record;
  widget.reason = std::move(reason);
  widget.warnings = std::move(warnings);
  return widget;
}

// Every text that comes from a page reaches the document as JSON that no script element can
// end: no "<", ">" or "&" of it stays, nor a line separator, and the data is the only place it is.
TEST(OverviewPageTest, EveryPageTextIsEscapedForTheScriptElement) {
  const std::string hostile =
      "x<b>&amp;\"q\"'a'</script><!--<script>alert(1)</script>\xE2\x80\xA8\xE2\x80\xA9\\\n";
  const std::string json =
      R"(x\u003cb\u003e\u0026amp;\"q\"'a'\u003c/script\u003e\u003c!--\u003cscript\u003e)"
      R"(alert(1)\u003c/script\u003e\u2028\u2029\\\u000a)";
  // The same in a report line, where a line break is a blank.
  const std::string line = json.substr(0, json.size() - 6) + " ";
  SitePage failed;
  failed.source = "site/" + hostile + "_disp.px";
  failed.error = "PxPageError: " + hostile;
  SitePage converted;
  converted.source = "site/" + hostile + ".px";
  converted.output = hostile + ".dspx";
  converted.converted = true;
  converted.records = 2;
  converted.widgets = {Widget(0, hostile, dotText, 1, {}, {"ord \"" + hostile + "\" is odd"}),
                       Widget(1, "w", dotUnknown, -1, "dropped: " + hostile)};
  converted.unresolvedLinks = {"Plant/" + hostile + "/3"};
  converted.preview = "previews/" + hostile + ".svg";
  converted.pxDrawing = "previews/" + hostile + ".px.svg";

  for (const SitePage& page : {failed, converted}) {
    const std::string entry = OverviewPage(page, true);
    for (const char* raw : {"<", ">", "&", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
      EXPECT_EQ(entry.find(raw), std::string::npos) << raw << " in " << entry;
    }
  }
  EXPECT_EQ(OverviewPage(failed, true), "\n[\"site/" + json +
                                            "_disp.px\",\"failed\",0,0,0,0,\"PxPageError: " + json +
                                            "\",\"\",0,\"\",\"\",0,[],[],[]]");
  const std::string entry = OverviewPage(converted, false);
  EXPECT_EQ(entry.rfind(",\n[\"site/" + json + ".px\",\"converted\",2,1,1,1,", 0), 0u) << entry;
  for (const std::string& member :
       {"\"" + json + ".dspx\"", "[[0,\"0 " + line + " dotText: converted as record 1\"]",
        "[2,\"  warning: ord \\\"" + line + "\\\" is odd\"]",
        "[1,\"1 w dotUnknown: dropped: " + line + "\"]]", "[\"Plant/" + json + "/3\"]]",
        // The pictures' paths are URL paths, percent-encoded.
        std::string("\"previews/x%3Cb%3E%26amp%3B%22q%22%27a%27%3C/script%3E%3C%21--%3Cscript"
                    "%3Ealert%281%29%3C/script%3E%E2%80%A8%E2%80%A9%5C%0A.svg\"")}) {
    EXPECT_EQ(Count(entry, member), 1u) << member << " in " << entry;
  }

  // The overview's own script is the only one that runs; the others hold data.
  SiteTotals totals;
  const std::string document =
      OverviewStart(totals, "1.0 <" + hostile) + OverviewPage(failed, true) + entry + OverviewEnd();
  EXPECT_EQ(Count(document, "<script"), 3u);
  EXPECT_EQ(Count(document, "<script type=\"application/json\""), 2u);
  EXPECT_EQ(Count(document, "</script>"), 3u);
  EXPECT_EQ(Count(document, "px2dspx 1.0 &lt;" + XmlEscape(hostile)), 1u);
}

// A page's data: its status (empty when it converted to no record), its numbers from the facts,
// the kinds of its warnings, its lines each with its mark, its unresolved links.
TEST(OverviewPageTest, ThePageAsData) {
  SitePage clean;
  clean.source = "site/ahu_disp.px";
  clean.output = "ahu.dspx";
  clean.converted = true;
  clean.records = 3;
  clean.preview = "previews/a b.svg";
  clean.widgets = {Widget(0, "Title", dotText, 1), Widget(1, "Fan", dotBinary, 2),
                   Widget(2, "Odd", dotUnknown, -1, "not a widget")};

  SitePage warned = clean;
  warned.source = "site/boiler_disp.px";
  warned.preview.clear();
  warned.pxDrawing = "previews/b.px.svg";
  warned.canvas.warnings = {"no view size"};
  warned.canvas.mapped = {"colour"};
  warned.canvas.warningKinds = WarningKindBit(WarningKind::NoViewSize);
  warned.widgets[0].warnings = {"first", "second"};
  warned.widgets[0].warningKinds =
      WarningKindBit(WarningKind::PlaceholderPoint) | WarningKindBit(WarningKind::TextCut);
  warned.widgets[1].warnings = {"third"};
  warned.widgets[1].mapped = {"point a -> b"};
  warned.widgets[1].warningKinds = WarningKindBit(WarningKind::TextCut);
  warned.unresolvedLinks = {"Plant/Boiler/2", "Plant/Pump/1"};

  SitePage empty;
  empty.source = "site/empty_disp.px";
  empty.output = "empty.dspx";
  empty.converted = true;

  SitePage failed;
  failed.source = "site/chiller_disp.px";
  failed.error = "PxPageError: the page has no canvas";

  const struct {
    const SitePage* page;
    const char* entry;
  } cases[] = {
      {&clean,
       R"(["site/ahu_disp.px","converted",3,1,0,0,"","ahu.dspx",0,"previews/a%20b.svg","",3,[],)"
       R"([[0,"0 Title dotText: converted as record 1"],[0,"1 Fan dotBinary: converted as record 2"],)"
       R"([1,"2 Odd dotUnknown: not a widget"]],[]])"},
      // Bits 0 (placeholder point), 7 (text cut) and 12 (no view size): 4225.
      {&warned,
       R"(["site/boiler_disp.px","converted",3,1,4,2,"","ahu.dspx",4225,"","previews/b.px.svg",3,)"
       R"([[2,"warning: no view size"],[3,"mapped: colour"]],)"
       R"([[0,"0 Title dotText: converted as record 1"],[2,"  warning: first"],)"
       R"([2,"  warning: second"],[0,"1 Fan dotBinary: converted as record 2"],)"
       R"([2,"  warning: third"],[3,"  mapped: point a -\u003e b"],)"
       R"([1,"2 Odd dotUnknown: not a widget"]],["Plant/Boiler/2","Plant/Pump/1"]])"},
      {&empty, R"(["site/empty_disp.px","empty",0,0,0,0,"","empty.dspx",0,"","",0,[],[],[]])"},
      {&failed,
       R"(["site/chiller_disp.px","failed",0,0,0,0,"PxPageError: the page has no canvas","",0,)"
       R"("","",0,[],[],[]])"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OverviewPage(*c.page, false), std::string(",\n") + c.entry);
  }
}

// The totals at the top, the wrong ones marked; the file asks for nothing from elsewhere.
TEST(OverviewStartTest, TotalsAndASelfContainedDocument) {
  // The numbers are set by hand and printed as given. Nine dropped widgets stay unmarked, while
  // two failed pages get the class "bad".
  SiteTotals totals;
  totals.pages = 7;
  totals.converted = 5;
  totals.failed = 2;
  totals.records = 1234;
  totals.widgetsDropped = 9;
  totals.warnings = 0;
  const std::string start = OverviewStart(totals, "0.1.0");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(start.rfind("<!DOCTYPE html>\n", 0), 0u);
  for (const char* item :
       {"<li><b>7</b> pages</li>", "<li><b>5</b> converted</li>",
        "<li class=\"bad\"><b>2</b> failed</li>", "<li><b>1234</b> records</li>",
        "<li><b>9</b> widgets dropped</li>", "<li><b>0</b> warnings</li>", "px2dspx 0.1.0"}) {
    EXPECT_EQ(Count(start, item), 1u) << item;
  }
  // The earlier text in start is already built, so these changes reach only the next call.
  // Warnings are marked only now that they are above zero.
  totals.failed = 0;
  totals.warnings = 4;
  EXPECT_EQ(Count(OverviewStart(totals, "0.1.0"), "<li class=\"warn\"><b>4</b> warnings</li>"), 1u);

  const std::string document = start + OverviewEnd();
  // No page entry is included, because a preview image would bring its own " src=". The "//" entry
  // also rules out line comments in the inline script and styles.
  for (const char* outside : {"http:", "https:", "//", "<link", "@import", "url(", " src="}) {
    EXPECT_EQ(Count(document, outside), 0u) << outside;
  }
  // "</html>" and the newline make 8 characters, so nothing may follow the closing tag.
  EXPECT_EQ(document.substr(document.size() - 8), "</html>\n");
}

}  // namespace
}  // namespace px2dspx
