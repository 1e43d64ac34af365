// The overview in a real browser: headless Chromium runs its script and the test reads the DOM.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/test_files.h"
#include "site/site_overview.h"
#include "site/site_run.h"

#ifndef _WIN32
#include <unistd.h>

#include "platform/shell_testing.h"
#include "site/browser_testing.h"
#endif

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

// The kinds of warning on a page: its canvas's and its children's.
WarningKinds KindsOfPage(const SitePage& page) {
  WarningKinds kinds = page.canvas.warningKinds;
  for (const WidgetReport& widget : page.widgets) kinds |= widget.warningKinds;
  return kinds;
}

// Seconds a browser run may take before it is killed.

SitePage Page(std::string source, bool converted, std::size_t warnings = 0, std::string error = {},
              WarningKind kind = WarningKind::EmptyPicture, std::size_t records = 2) {
  SitePage page;
  page.source = std::move(source);
  page.converted = converted;
  page.error = std::move(error);
  if (converted) {
    page.output = "out.dspx";
    page.records = records;
    WidgetReport widget;
    widget.name = "Label";
    widget.kind = dotText;
    widget.record = records == 0 ? -1 : 1;
    widget.warnings.assign(warnings, "picture reference is stored empty");
    if (warnings != 0) widget.warningKinds = WarningKindBit(kind);
    page.widgets.push_back(widget);
  }
  return page;
}

// The hand-made run: plain names, names with the characters that need escaping, every status,
// two kinds of warning.
const std::vector<SitePage>& Pages() {
  static const std::vector<SitePage> kPages{
      Page("site/ahu/AHU_1_disp.px", true),
      Page("site/ahu/ahu_2_disp.px", true, 2, {}, WarningKind::PlaceholderPoint),
      Page("site/boiler_disp.px", false, 0, "PxPageError: the page has no canvas"),
      Page("site/chiller & <pumps>_disp.px", true),
      Page("site/x</script><b>y</b>_disp.px", false, 0, "LoadError: not loadable: <oops> & \"so\""),
      Page("site/floor '2\"_disp.px", true, 1, {}, WarningKind::TextCut),
      Page("site/empty_disp.px", true, 0, {}, WarningKind::EmptyPicture, 0),
  };
  return kPages;
}

// The overview of the pages, as the site run assembles it.
[[maybe_unused]] std::string Overview(const std::vector<SitePage>& pages) {
  std::string html = OverviewStart(SiteTotals{}, "0.1.0");
  for (std::size_t i = 0; i < pages.size(); ++i) html += OverviewPage(pages[i], i == 0);
  return html + OverviewEnd();
}

// The text of a serialized DOM with its character references undone.
std::string Unescaped(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    for (const auto& [reference, c] : {std::pair<const char*, char>{"&amp;", '&'},
                                       {"&lt;", '<'},
                                       {"&gt;", '>'},
                                       {"&quot;", '"'},
                                       {"&nbsp;", ' '}}) {
      if (text.compare(i, std::char_traits<char>::length(reference), reference) == 0) {
        out += c;
        i += std::char_traits<char>::length(reference) - 1;
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i];
  }
  return out;
}

// The text between the first `open` after `from` and the next `close`.
std::string Between(const std::string& dom, const std::string& open, const std::string& close,
                    std::size_t from = 0) {
  const std::size_t start = dom.find(open, from);
  if (start == std::string::npos) return {};
  const std::size_t end = dom.find(close, start + open.size());
  return dom.substr(start + open.size(), end - start - open.size());
}

// The names of the rows the script drew, in the order shown.
std::vector<std::string> VisibleNames(const std::string& dom) {
  std::vector<std::string> names;
  const std::string row = "<div class=\"grid page ";
  for (std::size_t at = dom.find(row); at != std::string::npos; at = dom.find(row, at + 1)) {
    names.push_back(Unescaped(Between(dom, "<span class=\"name\">", "</span>", at)));
  }
  return names;
}

// The sources of the pages at the indices, in order.
std::vector<std::string> Sources(const std::vector<std::size_t>& indices) {
  std::vector<std::string> sources;
  sources.reserve(indices.size());
  for (const std::size_t i : indices) sources.push_back(Pages()[i].source);
  return sources;
}

class OverviewBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "the browser test runs Chromium through a POSIX shell";
#else
    char pattern[] = "/tmp/px2dspx-overview-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    WriteAll(dir_ / "index.html", Overview(Pages()));
#endif
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  // The DOM of the file with the fragment after Chromium ran its scripts; the test fails when
  // Chromium is missing or does not finish in time.
  std::string Dom(const std::string& file, const std::string& fragment,
                  const std::string& extraFlags = {}) {
#ifdef _WIN32
    (void)file;
    (void)fragment;
    (void)extraFlags;
    return {};
#else
    const ShellOutcome outcome =
        DumpDom(dir_, "file://" + (dir_ / file).string() + fragment, extraFlags);
    EXPECT_NE(outcome.exitCode, 127)
        << "chromium is missing: install Debian's chromium package (make test does)";
    EXPECT_FALSE(outcome.signalled)
        << "chromium did not finish within " << kBrowserSeconds << " s\n"
        << outcome.err;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("</html>"), std::string::npos) << outcome.out << outcome.err;
    return outcome.out;
#endif
  }

  fs::path dir_;
};

// A load with a fragment, and the pages (by index) it leaves visible.
struct FragmentCase {
  const char* fragment;
  std::vector<std::size_t> visible;
};

// The case as its test's name shows it: the fragment without its "#".
void PrintTo(const FragmentCase& c, std::ostream* out) { *out << c.fragment + 1; }

class OverviewFragmentTest : public OverviewBrowserTest,
                             public ::testing::WithParamInterface<FragmentCase> {};

// The fragment sets the filter, the search and the order at load; the script draws the rows that
// match, in that order.
TEST_P(OverviewFragmentTest, DrawsWhatMatchesInOrder) {
  const FragmentCase& c = GetParam();
  const std::string dom = Dom("index.html", c.fragment);
  if (HasFailure()) return;
  EXPECT_EQ(VisibleNames(dom), Sources(c.visible));
  const std::string shown = "Showing " + std::to_string(c.visible.size()) + " of 7 pages";
  EXPECT_EQ(Between(dom, "<output id=\"shown\">", "</output>"), shown);
  EXPECT_EQ(dom.find("<p id=\"none\" hidden=\"\">") == std::string::npos, c.visible.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fragments, OverviewFragmentTest,
    ::testing::Values(FragmentCase{"#status=all", {0, 1, 2, 3, 4, 5, 6}},
                      FragmentCase{"#status=failed", {2, 4}},
                      FragmentCase{"#status=converted", {0, 1, 3, 5}},
                      FragmentCase{"#status=empty", {6}}, FragmentCase{"#status=warnings", {1, 5}},
                      FragmentCase{"#q=AHU", {0, 1}}, FragmentCase{"#status=warnings&q=ahu", {1}},
                      FragmentCase{"#status=failed&q=%3C%2Fscript%3E", {4}},
                      FragmentCase{"#q=chiller+%26", {3}}, FragmentCase{"#q=nothing-like-it", {}},
                      FragmentCase{"#status=unknown", {0, 1, 2, 3, 4, 5, 6}},
                      // The kinds by their place: 0 placeholder point, 2 empty picture, 7 text cut.
                      FragmentCase{"#kind=0", {1}}, FragmentCase{"#kind=7", {5}},
                      FragmentCase{"#kind=2", {}}, FragmentCase{"#kind=99", {0, 1, 2, 3, 4, 5, 6}},
                      FragmentCase{"#sort=name", {0, 1, 2, 3, 6, 5, 4}},
                      FragmentCase{"#sort=-name", {4, 5, 6, 3, 2, 1, 0}},
                      FragmentCase{"#sort=-warnings", {1, 5, 0, 2, 3, 4, 6}},
                      FragmentCase{"#sort=warnings", {0, 2, 3, 4, 6, 5, 1}},
                      FragmentCase{"#sort=records", {2, 4, 6, 0, 1, 3, 5}},
                      FragmentCase{"#sort=-dropped", {6, 0, 1, 2, 3, 4, 5}},
                      FragmentCase{"#sort=status", {0, 1, 3, 5, 6, 2, 4}},
                      FragmentCase{"#status=converted&sort=-warnings", {1, 5, 0, 3}}));

// Every page is listed, the filters' choices count the pages, and the script's own text came
// through whole whatever the page texts hold; no page is open and no picture is asked for.
TEST_F(OverviewBrowserTest, ListsEveryPageWithCounts) {
  const std::string dom = Dom("index.html", "");
  if (HasFailure()) return;
  EXPECT_EQ(VisibleNames(dom), Sources({0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Between(dom, "<output id=\"shown\">", "</output>"), "Showing 7 of 7 pages");
  for (const char* option : {">All (7)</option>", ">Converted (4)</option>", ">Empty (1)</option>",
                             ">Failed (2)</option>", ">With warnings (2)</option>",
                             "<option value=\"0\">placeholder point (1)</option>",
                             "<option value=\"2\">empty picture (0)</option>",
                             "<option value=\"7\">text cut (1)</option>"}) {
    EXPECT_NE(dom.find(option), std::string::npos) << option;
  }
  EXPECT_NE(Unescaped(dom).find("<span class=\"error\">LoadError: not loadable: <oops> & \"so\""),
            std::string::npos);
  EXPECT_NE(dom.find("<section id=\"details\" class=\"more\" hidden=\"\"></section>"),
            std::string::npos);
  EXPECT_EQ(dom.find("<img"), std::string::npos);
}

// A fragment #page=PATH opens that page's details, its texts as they are.
TEST_F(OverviewBrowserTest, TheFragmentOpensAPage) {
  const std::string dom =
      Dom("index.html", "#page=site%2Fx%3C%2Fscript%3E%3Cb%3Ey%3C%2Fb%3E_disp.px");
  if (HasFailure()) return;
  const std::string details =
      Unescaped(Between(dom, "<section id=\"details\" class=\"more\">", "</section>"));
  EXPECT_NE(details.find("<h2 class=\"name\">site/x</script><b>y</b>_disp.px</h2>"),
            std::string::npos)
      << details;
  EXPECT_NE(details.find("Not converted: <span class=\"error\">LoadError: not loadable: <oops> & "
                         "\"so\"</span>"),
            std::string::npos)
      << details;
  EXPECT_EQ(VisibleNames(dom).size(), 7u);
}

// A change of the filter or the search hides rows at once and is written into the fragment.
TEST_F(OverviewBrowserTest, ChangesAreKeptInTheFragment) {
#ifndef _WIN32
  // A page that works the overview in a frame, as a user would, and writes down what it saw.
  WriteAll(dir_ / "harness.html",
           "<!DOCTYPE html><html><body><pre id=\"result\"></pre>"
           "<iframe id=\"frame\" src=\"index.html#q=ahu\"></iframe><script>\n"
           "document.getElementById('frame').addEventListener('load', function () {\n"
           "  var w = this.contentWindow, d = this.contentDocument, lines = [];\n"
           "  function note() {\n"
           "    var rows = d.querySelectorAll('#spacer > .page .name'), first = [];\n"
           "    for (var i = 0; i < rows.length && i < 2; i++) first.push(rows[i].textContent);\n"
           "    lines.push('hash=' + w.location.hash + ' visible=' + rows.length + ' ' +\n"
           "               first.join(' | '));\n"
           "  }\n"
           "  function choose(box, value) {\n"
           "    box.value = value;\n"
           "    box.dispatchEvent(new Event(box.tagName === 'INPUT' ? 'input' : 'change'));\n"
           "    note();\n"
           "  }\n"
           "  function head(name) {\n"
           "    d.querySelector('.head [data-sort=' + name + ']').click();\n"
           "    note();\n"
           "  }\n"
           "  note();\n"
           "  var status = d.getElementById('status'), q = d.getElementById('q');\n"
           "  var kind = d.getElementById('kind');\n"
           "  choose(status, 'warnings');\n"
           "  choose(q, '');\n"
           "  choose(status, 'all');\n"
           "  head('warnings');\n"
           "  head('warnings');\n"
           "  head('name');\n"
           "  choose(kind, '7');\n"
           "  choose(kind, '');\n"
           "  choose(q, 'floor \\'2');\n"
           "  d.querySelector('#spacer > .page').click();\n"
           "  lines.push('hash=' + w.location.hash + ' open=' +\n"
           "             d.querySelector('#details h2').textContent);\n"
           "  document.getElementById('result').textContent = lines.join('\\n');\n"
           "});\n"
           "</script></body></html>\n");
#endif
  const std::string dom = Dom("harness.html", "", "--allow-file-access-from-files");
  if (HasFailure()) return;
  EXPECT_EQ(Unescaped(Between(dom, "<pre id=\"result\">", "</pre>")),
            "hash=#q=ahu visible=2 site/ahu/AHU_1_disp.px | site/ahu/ahu_2_disp.px\n"
            "hash=#status=warnings&q=ahu visible=1 site/ahu/ahu_2_disp.px\n"
            "hash=#status=warnings visible=2 site/ahu/ahu_2_disp.px | site/floor '2\"_disp.px\n"
            "hash= visible=7 site/ahu/AHU_1_disp.px | site/ahu/ahu_2_disp.px\n"
            "hash=#sort=-warnings visible=7 site/ahu/ahu_2_disp.px | site/floor '2\"_disp.px\n"
            "hash=#sort=warnings visible=7 site/ahu/AHU_1_disp.px | site/boiler_disp.px\n"
            "hash=#sort=name visible=7 site/ahu/AHU_1_disp.px | site/ahu/ahu_2_disp.px\n"
            "hash=#kind=7&sort=name visible=1 site/floor '2\"_disp.px\n"
            "hash=#sort=name visible=7 site/ahu/AHU_1_disp.px | site/ahu/ahu_2_disp.px\n"
            "hash=#q=floor+%272&sort=name visible=1 site/floor '2\"_disp.px\n"
            "hash=#q=floor+%272&sort=name&page=site%2Ffloor+%272%22_disp.px "
            "open=site/floor '2\"_disp.px");
}

// A point of the lighting fixture's Px drawing and the colour the page gives the widget there,
// inside its layout or geom and clear of its text.
struct SampledPoint {
  const char* widget;
  int x;
  int y;
  const char* color;
};

// The site run over the lighting fixture, its Px drawing sampled where each widget lies, and the
// overlay check box clicked as a user would.
TEST_F(OverviewBrowserTest, ThePxDrawingShowsEveryWidgetAndThePreviewCanBeLaidOverIt) {
  const SampledPoint points[] = {
      {"page colour (background)", 150, 290, "#e8ebf0"},
      {"menu Rect panel", 60, 200, "#1f252c"},
      {"label Ground floor", 105, 23, "#c0392b"},
      {"label First floor", 105, 63, "#2471a3"},
      {"plan Rect panel", 300, 200, "#2a6f3a"},
      {"pane's label On (20,30 in the pane)", 256, 53, "#f1c40f"},
      {"pane's bound value (100,30 in the pane)", 366, 53, "#8e44ad"},
  };
#ifndef _WIN32
  SiteRunOptions options;
  options.sources = {std::string(PX_FIXTURE_DIR) + "/lighting"};
  options.outDir = (dir_ / "site").string();
  options.version = "0.1.0";
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunSite(options, out, err).failed, 0u) << out.str() << err.str();
  ASSERT_TRUE(fs::exists(dir_ / "site/previews/lighting.dspx.px.svg"));
  std::string samples = "[";
  for (const SampledPoint& point : points) {
    samples += "[" + std::to_string(point.x) + "," + std::to_string(point.y) + "],";
  }
  samples += "]";
  // Opens the page's details, waits for both pictures, samples the drawing, then clicks the
  // check box twice and notes where the preview lies and how opaque it is each time.
  WriteAll(
      dir_ / "harness.html",
      "<!DOCTYPE html><html><body><pre id=\"result\"></pre>"
      "<iframe id=\"frame\" src=\"site/index.html\" width=\"1200\" height=\"900\"></iframe>"
      "<script>\n"
      "var samples = " +
          samples +
          ";\n"
          "document.getElementById('frame').addEventListener('load', function () {\n"
          "  var d = this.contentDocument, lines = [];\n"
          "  d.querySelector('#spacer > .page').click();\n"
          "  var page = d.getElementById('details');\n"
          "  var drawing = page.querySelector('img.pxdrawing');\n"
          "  var preview = page.querySelector('img.preview');\n"
          "  function hex(v) { return (256 + v).toString(16).slice(1); }\n"
          "  function place(e) {\n"
          "    var r = e.getBoundingClientRect();\n"
          "    return Math.round(r.left) + ',' + Math.round(r.top);\n"
          "  }\n"
          "  function state(when) {\n"
          "    lines.push(when + ' opacity=' + getComputedStyle(preview).opacity + ' over=' +\n"
          "               (place(preview) === place(drawing)));\n"
          "  }\n"
          "  function sample() {\n"
          "    var c = document.createElement('canvas');\n"
          "    c.width = drawing.naturalWidth;\n"
          "    c.height = drawing.naturalHeight;\n"
          "    var g = c.getContext('2d');\n"
          "    g.drawImage(drawing, 0, 0);\n"
          "    for (var i = 0; i < samples.length; i++) {\n"
          "      var p = g.getImageData(samples[i][0], samples[i][1], 1, 1).data;\n"
          "      lines.push('#' + hex(p[0]) + hex(p[1]) + hex(p[2]));\n"
          "    }\n"
          "    lines.push('size=' + drawing.naturalWidth + 'x' + drawing.naturalHeight + ' ' +\n"
          "               preview.naturalWidth + 'x' + preview.naturalHeight);\n"
          "    var box = page.querySelector('.overlay input');\n"
          "    state('apart');\n"
          "    box.click();\n"
          "    state('laid over');\n"
          "    box.click();\n"
          "    state('apart again');\n"
          "    document.getElementById('result').textContent = lines.join('\\n');\n"
          "  }\n"
          "  Promise.all([drawing.decode(), preview.decode()]).then(sample, function (e) {\n"
          "    document.getElementById('result').textContent = 'not loaded: ' + e;\n"
          "  });\n"
          "});\n"
          "</script></body></html>\n");
#endif
  const std::string dom =
      Dom("harness.html", "", "--allow-file-access-from-files --virtual-time-budget=10000");
  if (HasFailure()) return;
  std::istringstream result(Unescaped(Between(dom, "<pre id=\"result\">", "</pre>")));
  std::string line;
  for (const SampledPoint& point : points) {
    ASSERT_TRUE(std::getline(result, line)) << dom;
    EXPECT_EQ(line, point.color) << point.widget << " at " << point.x << "," << point.y;
  }
  // Both pictures at the view's size, so at one scale; the preview lies beside the drawing, on it
  // half transparent once the box is checked, and beside it again once it is not.
  for (const char* expected :
       {"size=400x300 400x300", "apart opacity=1 over=false", "laid over opacity=0.5 over=true",
        "apart again opacity=1 over=false"}) {
    ASSERT_TRUE(std::getline(result, line)) << dom;
    EXPECT_EQ(line, expected);
  }
}

// Pages of the large run: a page in 100 fails, one in 10 has a warning, whose kind goes round
// placeholder point, default target and text cut.
constexpr std::size_t kLargeRun = 50000;
constexpr WarningKind kLargeKinds[] = {WarningKind::PlaceholderPoint, WarningKind::DefaultTarget,
                                       WarningKind::TextCut};

// Page i of the large run, with a few widgets, a preview and a Px drawing like a real one.
SitePage LargeRunPage(std::size_t i) {
  const std::string name = "area_" + std::to_string(i / 1000) + "/floor_" +
                           std::to_string(i / 100 % 10) + "/ahu_" + std::to_string(i);
  SitePage page;
  page.source = "site/" + name + "_disp.px";
  if (i % 100 == 7) {
    page.error = "PxPageError: the page has no canvas";
    return page;
  }
  page.converted = true;
  page.output = name + ".dspx";
  page.preview = "previews/" + name + ".dspx.svg";
  page.pxDrawing = "previews/" + name + ".dspx.px.svg";
  page.records = 3;
  for (std::size_t w = 0; w < 3; ++w) {
    WidgetReport widget;
    widget.index = w;
    widget.name = w == 2 ? "BtBoundLabel" : "BtLabel";
    widget.kind = dotText;
    widget.record = static_cast<int>(w) + 1;
    page.widgets.push_back(widget);
  }
  if (i % 10 == 0) {
    page.widgets[2].warnings = {
        "2 BtBoundLabel \"SAT\" (line 48): ord station:|slot:/AHU/SAT "
        "is not a virtual point; stored placeholder 0:AV-0"};
    page.widgets[2].warningKinds = WarningKindBit(kLargeKinds[i / 10 % 3]);
  }
  return page;
}

// 50,000 pages: the file stays small, the table is ready soon after the file is asked for, only
// the rows in view are drawn and no picture is fetched; a click on a column head sorts the run,
// a kind of warning filters it, and a click on a row opens that page alone with its pictures.
TEST_F(OverviewBrowserTest, FiftyThousandPages) {
  fs::create_directories(dir_ / "large");
  std::string html = OverviewStart(SiteTotals{}, "0.1.0");
  std::size_t failed = 0;
  std::size_t textCut = 0;
  for (std::size_t i = 0; i < kLargeRun; ++i) {
    const SitePage page = LargeRunPage(i);
    failed += page.converted ? 0 : 1;
    textCut += (KindsOfPage(page) & WarningKindBit(WarningKind::TextCut)) != 0 ? 1 : 0;
    html += OverviewPage(page, i == 0);
  }
  html += OverviewEnd();
  EXPECT_LE(html.size(), 25u * 1000 * 1000);
  std::cout << "index.html of " << kLargeRun << " pages: " << html.size() << " bytes\n";
  WriteAll(dir_ / "large/index.html", html);
  WriteAll(
      dir_ / "harness.html",
      "<!DOCTYPE html><html><body><pre id=\"result\"></pre><script>\n"
      "var lines = [], start = performance.now();\n"
      "var frame = document.createElement('iframe');\n"
      "frame.width = 1200;\n"
      "frame.height = 900;\n"
      "frame.addEventListener('load', function () {\n"
      "  var ready = performance.now() - start;\n"
      "  var d = frame.contentDocument;\n"
      "  function names() {\n"
      "    var rows = d.querySelectorAll('#spacer > .page .name'), first = [];\n"
      "    for (var i = 0; i < 2; i++) first.push(rows[i].textContent);\n"
      "    return rows.length + ' ' + first.join(' | ') + ' ' +\n"
      "           d.getElementById('shown').textContent;\n"
      "  }\n"
      "  lines.push('ready ' + Math.round(ready));\n"
      "  lines.push('drawn ' + names() + ' pictures ' + d.querySelectorAll('img').length);\n"
      "  var times = [], before = performance.now();\n"
      "  d.querySelector('.head [data-sort=warnings]').click();\n"
      "  times.push(performance.now() - before);\n"
      "  lines.push('warnings ' + names());\n"
      "  var kind = d.getElementById('kind');\n"
      "  kind.value = '7';\n"
      "  before = performance.now();\n"
      "  kind.dispatchEvent(new Event('change'));\n"
      "  times.push(performance.now() - before);\n"
      "  lines.push('text cut ' + names());\n"
      "  d.querySelector('#spacer > .page').click();\n"
      "  lines.push('opened ' + d.querySelector('#details h2').textContent + ' pictures ' +\n"
      "             d.querySelectorAll('img').length + ' ' + frame.contentWindow.location.hash);\n"
      "  lines.push('sorted and filtered in ' + times.map(Math.round).join(' and ') + ' ms');\n"
      "  document.getElementById('result').textContent = lines.join('\\n');\n"
      "});\n"
      "frame.src = 'large/index.html';\n"
      "document.body.appendChild(frame);\n"
      "</script></body></html>\n");
  const std::string dom = Dom("harness.html", "", "--allow-file-access-from-files");
  if (HasFailure()) return;
  std::istringstream result(Unescaped(Between(dom, "<pre id=\"result\">", "</pre>")));
  std::string line;
  ASSERT_TRUE(std::getline(result, line)) << dom;
  ASSERT_EQ(line.rfind("ready ", 0), 0u) << line;
  const int ready = std::stoi(line.substr(6));
  std::cout << "ready after " << ready << " ms\n";
  // Generous, so that a slower machine does not fail it; docs/performance.md has the figure.
  EXPECT_LT(ready, 10000);
  const std::string all = " of " + std::to_string(kLargeRun) + " pages";
  ASSERT_TRUE(std::getline(result, line));
  // The 900-pixel frame shows about 20 rows of the table; a screen more each way is drawn.
  const std::size_t drawn = std::stoul(line.substr(6));
  EXPECT_GT(drawn, 10u);
  EXPECT_LT(drawn, 120u);
  EXPECT_NE(line.find(" site/area_0/floor_0/ahu_0_disp.px | site/area_0/floor_0/ahu_1_disp.px "
                      "Showing 50000" +
                      all + " pictures 0"),
            std::string::npos)
      << line;
  ASSERT_TRUE(std::getline(result, line));
  EXPECT_NE(line.find(" site/area_0/floor_0/ahu_0_disp.px | site/area_0/floor_0/ahu_10_disp.px "
                      "Showing 50000" +
                      all),
            std::string::npos)
      << line;
  ASSERT_TRUE(std::getline(result, line));
  EXPECT_NE(line.find(" site/area_0/floor_0/ahu_20_disp.px | site/area_0/floor_0/ahu_50_disp.px "
                      "Showing " +
                      std::to_string(textCut) + all),
            std::string::npos)
      << line;
  ASSERT_TRUE(std::getline(result, line));
  EXPECT_EQ(line,
            "opened site/area_0/floor_0/ahu_20_disp.px pictures 2 "
            "#kind=7&sort=-warnings&page=site%2Farea_0%2Ffloor_0%2Fahu_20_disp.px");
  ASSERT_TRUE(std::getline(result, line));
  std::cout << line << "\n";
  EXPECT_GT(failed, 0u);
}

}  // namespace
}  // namespace px2dspx
