// The overview in a real browser: headless Chromium runs its script and the test reads the DOM.
#include <gtest/gtest.h>

#include <filesystem>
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
#endif

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

// Seconds a browser run may take before it is killed.
constexpr int kBrowserSeconds = 60;

SitePage Page(std::string source, bool converted, std::size_t warnings = 0,
              std::string error = {}) {
  SitePage page;
  page.source = std::move(source);
  page.converted = converted;
  page.error = std::move(error);
  if (converted) {
    page.output = "out.dspx";
    page.records = 2;
    WidgetReport widget;
    widget.name = "Label";
    widget.kind = dotText;
    widget.record = 1;
    widget.warnings.assign(warnings, "picture reference is stored empty");
    page.widgets.push_back(widget);
  }
  return page;
}

// The hand-made run: plain names, names with the characters that need escaping, every status.
const std::vector<SitePage>& Pages() {
  static const std::vector<SitePage> kPages{
      Page("site/ahu/AHU_1_disp.px", true),
      Page("site/ahu/ahu_2_disp.px", true, 2),
      Page("site/boiler_disp.px", false, 0, "PxPageError: the page has no canvas"),
      Page("site/chiller & <pumps>_disp.px", true),
      Page("site/x</script><b>y</b>_disp.px", false, 0, "LoadError: not loadable: <oops> & \"so\""),
      Page("site/floor '2\"_disp.px", true, 1),
  };
  return kPages;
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

// The names of the pages the script left visible, in document order.
std::vector<std::string> VisibleNames(const std::string& dom) {
  std::vector<std::string> names;
  for (std::size_t at = dom.find("<details class=\"page"); at != std::string::npos;
       at = dom.find("<details class=\"page", at + 1)) {
    const std::string tag = dom.substr(at, dom.find('>', at) - at);
    if (tag.find(" hidden") != std::string::npos) continue;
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
    SiteTotals totals;
    std::string html;
    for (const SitePage& page : Pages()) html += OverviewPage(page);
    WriteAll(dir_ / "index.html", OverviewStart(totals, "0.1.0") + html + OverviewEnd());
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
    const std::string url = "file://" + (dir_ / file).string() + fragment;
    const std::string script =
        "command -v \"$EXE\" >/dev/null || exit 127; exec \"$EXE\" --headless --no-sandbox "
        "--disable-gpu --disable-dev-shm-usage --no-first-run --no-default-browser-check "
        "--disable-extensions " +
        extraFlags + " --user-data-dir=" + ShellQuoted((dir_ / "profile").string()) +
        " --dump-dom " + ShellQuoted(url);
    const ShellOutcome outcome =
        RunShell("chromium", script, kBrowserSeconds, dir_ / ".stdout", dir_ / ".stderr");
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

// The fragment sets the filter and the search at load; the script hides what does not match.
TEST_P(OverviewFragmentTest, HidesWhatDoesNotMatch) {
  const FragmentCase& c = GetParam();
  const std::string dom = Dom("index.html", c.fragment);
  if (HasFailure()) return;
  EXPECT_EQ(VisibleNames(dom), Sources(c.visible));
  const std::string shown = "Showing " + std::to_string(c.visible.size()) + " of 6 pages";
  EXPECT_EQ(Between(dom, "<output id=\"shown\">", "</output>"), shown);
  EXPECT_EQ(dom.find("<p id=\"none\" hidden=\"\">") == std::string::npos, c.visible.empty());
}

INSTANTIATE_TEST_SUITE_P(Fragments, OverviewFragmentTest,
                         ::testing::Values(FragmentCase{"#status=all", {0, 1, 2, 3, 4, 5}},
                                           FragmentCase{"#status=failed", {2, 4}},
                                           FragmentCase{"#status=converted", {0, 1, 3, 5}},
                                           FragmentCase{"#status=warnings", {1, 5}},
                                           FragmentCase{"#q=AHU", {0, 1}},
                                           FragmentCase{"#status=warnings&q=ahu", {1}},
                                           FragmentCase{"#status=failed&q=%3C%2Fscript%3E", {4}},
                                           FragmentCase{"#q=chiller+%26", {3}},
                                           FragmentCase{"#q=nothing-like-it", {}},
                                           FragmentCase{"#status=unknown", {0, 1, 2, 3, 4, 5}}));

// Every page is listed, the filter's choices count the pages, and the script's own text came
// through whole whatever the page texts hold.
TEST_F(OverviewBrowserTest, ListsEveryPageWithCounts) {
  const std::string dom = Dom("index.html", "");
  if (HasFailure()) return;
  EXPECT_EQ(VisibleNames(dom), Sources({0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Between(dom, "<output id=\"shown\">", "</output>"), "Showing 6 of 6 pages");
  for (const char* option : {">All (6)</option>", ">Converted (4)</option>", ">Failed (2)</option>",
                             ">With warnings (2)</option>"}) {
    EXPECT_NE(dom.find(option), std::string::npos) << option;
  }
  EXPECT_NE(Unescaped(dom).find("LoadError: not loadable: <oops> & \"so\""), std::string::npos);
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
           "    var visible = d.querySelectorAll('#pages > .page:not([hidden]) .name');\n"
           "    lines.push('hash=' + w.location.hash + ' visible=' + visible.length);\n"
           "  }\n"
           "  note();\n"
           "  var status = d.getElementById('status'), q = d.getElementById('q');\n"
           "  status.value = 'warnings';\n"
           "  status.dispatchEvent(new Event('change'));\n"
           "  note();\n"
           "  q.value = '';\n"
           "  q.dispatchEvent(new Event('input'));\n"
           "  note();\n"
           "  status.value = 'all';\n"
           "  status.dispatchEvent(new Event('change'));\n"
           "  note();\n"
           "  q.value = 'floor \\'2';\n"
           "  q.dispatchEvent(new Event('input'));\n"
           "  note();\n"
           "  document.getElementById('result').textContent = lines.join('\\n');\n"
           "});\n"
           "</script></body></html>\n");
#endif
  const std::string dom = Dom("harness.html", "", "--allow-file-access-from-files");
  if (HasFailure()) return;
  EXPECT_EQ(Unescaped(Between(dom, "<pre id=\"result\">", "</pre>")),
            "hash=#q=ahu visible=2\n"
            "hash=#status=warnings&q=ahu visible=1\n"
            "hash=#status=warnings visible=2\n"
            "hash= visible=6\n"
            "hash=#q=floor+%272 visible=1");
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
          "  var page = d.querySelector('#pages > .page');\n"
          "  page.querySelector('summary').click();\n"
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

}  // namespace
}  // namespace px2dspx
