// The overview's text: escaping of every page text, the rows' facts and marks, the preview and
// the Px drawing.
#include "site/site_overview.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "vocabulary/markup_text.h"

namespace px2dspx {
namespace {

// Occurrences of needle in haystack.
std::size_t Count(const std::string& haystack, const std::string& needle) {
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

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

// Every text that comes from a page reaches the document escaped, and none inside the script.
TEST(OverviewPageTest, EveryPageTextIsEscaped) {
  const std::string hostile = "x<b>&amp;\"q\"'a'</script><script>alert(1)</script>";
  const std::string escaped = XmlEscape(hostile);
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
  SitePage drawn = converted;
  drawn.pxDrawing = "previews/" + hostile + ".px.svg";

  for (const SitePage& page : {failed, converted, drawn}) {
    const std::string html = OverviewPage(page);
    EXPECT_EQ(html.find(hostile), std::string::npos) << html;
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos) << html;
  }
  const std::string failedHtml = OverviewPage(failed);
  // The name in the row; the error in the row and in the details.
  EXPECT_EQ(Count(failedHtml, "site/" + escaped + "_disp.px"), 1u) << failedHtml;
  EXPECT_EQ(Count(failedHtml, "PxPageError: " + escaped), 2u) << failedHtml;

  const std::string html = OverviewPage(converted);
  // The name in the row and in the preview's alternative text.
  EXPECT_EQ(Count(html, "site/" + escaped + ".px"), 2u) << html;
  EXPECT_EQ(Count(html, "<code>" + escaped + ".dspx</code>"), 1u) << html;
  EXPECT_EQ(Count(html, "0 " + escaped + " dotText: converted as record 1\n"), 1u) << html;
  EXPECT_EQ(Count(html, "  warning: ord &quot;" + escaped + "&quot; is odd"), 1u) << html;
  EXPECT_EQ(Count(html, "1 w dotUnknown: dropped: " + escaped), 1u) << html;
  EXPECT_EQ(Count(html, "<code>Plant/" + escaped + "/3</code>"), 1u) << html;
  EXPECT_EQ(Count(html,
                  "src=\"previews/x%3Cb%3E%26amp%3B%22q%22%27a%27%3C/script%3E%3Cscript%3E"
                  "alert%281%29%3C/script%3E.svg\""),
            1u)
      << html;

  // Beside the preview, the Px drawing: the name in its alternative text too.
  const std::string drawnHtml = OverviewPage(drawn);
  EXPECT_EQ(Count(drawnHtml, "site/" + escaped + ".px"), 3u) << drawnHtml;
  EXPECT_EQ(Count(drawnHtml,
                  "src=\"previews/x%3Cb%3E%26amp%3B%22q%22%27a%27%3C/script%3E%3Cscript%3E"
                  "alert%281%29%3C/script%3E.px.svg\""),
            1u)
      << drawnHtml;

  // The only script of the whole document is the overview's own.
  SiteTotals totals;
  const std::string document =
      OverviewStart(totals, "1.0 <" + hostile) + html + failedHtml + OverviewEnd();
  EXPECT_EQ(Count(document, "<script"), 1u);
  EXPECT_EQ(Count(document, "</script>"), 1u);
  EXPECT_EQ(Count(document, "px2dspx 1.0 &lt;" + escaped), 1u);
}

// A page's row: its status and marks, its numbers from the facts, its details.
TEST(OverviewPageTest, RowsCarryStatusNumbersAndMarks) {
  SitePage clean;
  clean.source = "site/ahu_disp.px";
  clean.output = "ahu.dspx";
  clean.converted = true;
  clean.records = 3;
  clean.widgets = {Widget(0, "Title", dotText, 1), Widget(1, "Fan", dotBinary, 2),
                   Widget(2, "Odd", dotUnknown, -1, "not a widget")};

  SitePage warned = clean;
  warned.source = "site/boiler_disp.px";
  warned.widgets[0].warnings = {"first", "second"};
  warned.widgets[1].warnings = {"third"};
  warned.unresolvedLinks = {"Plant/Boiler/2", "Plant/Pump/1"};

  SitePage failed;
  failed.source = "site/chiller_disp.px";
  failed.error = "PxPageError: the page has no canvas";

  const std::string cleanHtml = OverviewPage(clean);
  EXPECT_EQ(Count(cleanHtml,
                  "<details class=\"page converted\" data-status=\"converted\" "
                  "data-warnings=\"0\">"),
            1u)
      << cleanHtml;
  EXPECT_EQ(Count(cleanHtml, "<span class=\"badge ok\">converted</span>"), 1u);
  EXPECT_EQ(Count(cleanHtml, "FAILED"), 0u);
  EXPECT_EQ(Count(cleanHtml, "WARNINGS"), 0u);
  // Records 3, one dropped, no warning, no unresolved link.
  EXPECT_EQ(Count(cleanHtml,
                  "<span class=\"num\">3</span><span class=\"num\">1</span>"
                  "<span class=\"num\">0</span><span class=\"num\">0</span>"),
            1u)
      << cleanHtml;
  EXPECT_EQ(Count(cleanHtml, "<span class=\"dropped\">2 Odd dotUnknown: not a widget</span>"), 1u);
  EXPECT_EQ(Count(cleanHtml,
                  "0 Title dotText: converted as record 1\n"
                  "1 Fan dotBinary: converted as record 2\n"),
            1u);
  EXPECT_EQ(Count(cleanHtml, "<h3>Widgets (3)</h3>"), 1u);
  EXPECT_EQ(Count(cleanHtml, "<img"), 0u);
  EXPECT_EQ(Count(cleanHtml, "Unresolved links"), 0u);

  const std::string warnedHtml = OverviewPage(warned);
  EXPECT_EQ(Count(warnedHtml,
                  "<details class=\"page converted warned\" data-status=\"converted\" "
                  "data-warnings=\"3\">"),
            1u)
      << warnedHtml;
  EXPECT_EQ(Count(warnedHtml, "<span class=\"badge warn\">WARNINGS</span>"), 1u);
  EXPECT_EQ(Count(warnedHtml, "<span class=\"num some\">3</span><span class=\"num some\">2</span>"),
            1u)
      << warnedHtml;
  EXPECT_EQ(Count(warnedHtml,
                  "0 Title dotText: converted as record 1\n"
                  "<span class=\"warning\">  warning: first</span>\n"
                  "<span class=\"warning\">  warning: second</span>\n"
                  "1 Fan dotBinary: converted as record 2\n"
                  "<span class=\"warning\">  warning: third</span>\n"),
            1u)
      << warnedHtml;
  EXPECT_EQ(Count(warnedHtml,
                  "<h3>Unresolved links (2)</h3>\n<ul><li><code>Plant/Boiler/2</code>"
                  "</li><li><code>Plant/Pump/1</code></li></ul>"),
            1u);

  const std::string failedHtml = OverviewPage(failed);
  EXPECT_EQ(Count(failedHtml,
                  "<details class=\"page failed\" data-status=\"failed\" "
                  "data-warnings=\"0\">"),
            1u)
      << failedHtml;
  EXPECT_EQ(Count(failedHtml, "<span class=\"badge bad\">FAILED</span>"), 1u);
  EXPECT_EQ(Count(failedHtml, "<span class=\"error\">PxPageError: the page has no canvas</span>"),
            2u);
  EXPECT_EQ(Count(failedHtml, "Output:"), 0u);
  EXPECT_EQ(Count(failedHtml, "Widgets ("), 0u);
}

// The preview: a lazy image at the path relative to the overview, every byte of it that a URL
// path does not take as it is percent-encoded; no image without a preview.
TEST(OverviewPageTest, PreviewIsALazyRelativeImage) {
  const struct {
    const char* preview;
    const char* src;
  } cases[] = {
      {"previews/sub/ahu_1.dspx.svg", "previews/sub/ahu_1.dspx.svg"},
      {"previews/a b#c?d%e&f\".svg", "previews/a%20b%23c%3Fd%25e%26f%22.svg"},
      {"previews/K\xC3\xA4lte~1.svg", "previews/K%C3%A4lte~1.svg"},
  };
  for (const auto& c : cases) {
    SitePage page;
    page.source = "site/a b_disp.px";
    page.converted = true;
    page.preview = c.preview;
    const std::string html = OverviewPage(page);
    EXPECT_EQ(Count(html, std::string("<img class=\"preview\" loading=\"lazy\" src=\"") + c.src +
                              "\" alt=\"Preview of site/a b_disp.px\">"),
              1u)
        << html;
  }
}

// With a Px drawing the details show it beside the preview, with the box that lays the preview
// over it; a drawing without a preview comes alone, with no box.
TEST(OverviewPageTest, ThePxDrawingBesideThePreview) {
  SitePage page;
  page.source = "site/a_disp.px";
  page.converted = true;
  page.preview = "previews/a.dspx.svg";
  page.pxDrawing = "previews/a.dspx.px.svg";
  const std::string both = OverviewPage(page);
  EXPECT_EQ(Count(both,
                  "<img class=\"pxdrawing\" loading=\"lazy\" "
                  "src=\"previews/a.dspx.px.svg\" alt=\"Px page of site/a_disp.px\">"),
            1u)
      << both;
  EXPECT_EQ(Count(both, "<img class=\"preview\" loading=\"lazy\" src=\"previews/a.dspx.svg\""), 1u)
      << both;
  EXPECT_EQ(Count(both, "<input type=\"checkbox\">"), 1u) << both;
  EXPECT_LT(both.find("class=\"pxdrawing\""), both.find("class=\"preview\""));

  page.preview.clear();
  const std::string alone = OverviewPage(page);
  EXPECT_EQ(Count(alone, "<img class=\"pxdrawing\""), 1u) << alone;
  EXPECT_EQ(Count(alone, "<img class=\"preview\""), 0u) << alone;
  EXPECT_EQ(Count(alone, "<input"), 0u) << alone;
}

// The totals at the top, the wrong ones marked; the file asks for nothing from elsewhere.
TEST(OverviewStartTest, TotalsAndASelfContainedDocument) {
  SiteTotals totals;
  totals.pages = 7;
  totals.converted = 5;
  totals.failed = 2;
  totals.records = 1234;
  totals.widgetsDropped = 9;
  totals.warnings = 0;
  const std::string start = OverviewStart(totals, "0.1.0");
  EXPECT_EQ(start.rfind("<!DOCTYPE html>\n", 0), 0u);
  for (const char* item :
       {"<li><b>7</b> pages</li>", "<li><b>5</b> converted</li>",
        "<li class=\"bad\"><b>2</b> failed</li>", "<li><b>1234</b> records</li>",
        "<li><b>9</b> widgets dropped</li>", "<li><b>0</b> warnings</li>", "px2dspx 0.1.0"}) {
    EXPECT_EQ(Count(start, item), 1u) << item;
  }
  totals.failed = 0;
  totals.warnings = 4;
  EXPECT_EQ(Count(OverviewStart(totals, "0.1.0"), "<li class=\"warn\"><b>4</b> warnings</li>"), 1u);

  const std::string document = start + OverviewEnd();
  for (const char* outside : {"http:", "https:", "//", "<link", "@import", "url(", " src="}) {
    EXPECT_EQ(Count(document, outside), 0u) << outside;
  }
  EXPECT_EQ(document.substr(document.size() - 8), "</html>\n");
}

}  // namespace
}  // namespace px2dspx
