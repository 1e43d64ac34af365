// The marks of a site run's preview as a browser draws them: headless Chromium paints the preview
// of the fixture page and the test reads the colours of its pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/test_files.h"
#include "site/site_run.h"

#ifndef _WIN32
#include <unistd.h>

#include "platform/shell_testing.h"
#include "site/browser_testing.h"
#endif

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

// Seconds a browser run may take before it is killed.

// A point of the view, in its pixels.
struct Pixel {
  int x;
  int y;
};

// A colour as the browser painted it.
struct Rgb {
  int r;
  int g;
  int b;
};

// Whether the colour is the marks' magenta, whatever shows through it.
[[maybe_unused]] bool IsWarningColour(const Rgb& c) {
  return c.r >= 180 && c.g <= 110 && c.b >= 180;
}
// Whether the colour is the page's white, with no mark over it.
[[maybe_unused]] bool IsPageColour(const Rgb& c) { return c.r >= 245 && c.g >= 245 && c.b >= 245; }

// The pixels along a row from x to x + width, every other one.
[[maybe_unused]] std::vector<Pixel> Row(int x, int y, int width) {
  std::vector<Pixel> pixels;
  for (int i = 0; i <= width; i += 2) pixels.push_back({x + i, y});
  return pixels;
}

// The pixels of a grid inside the box, every third one each way.
[[maybe_unused]] std::vector<Pixel> Inside(int left, int top, int width, int height) {
  std::vector<Pixel> pixels;
  for (int y = top + 4; y < top + height - 4; y += 3) {
    for (int x = left + 4; x < left + width - 4; x += 3) pixels.push_back({x, y});
  }
  return pixels;
}

[[maybe_unused]] std::size_t CountOf(const std::vector<Rgb>& colours, bool (*test)(const Rgb&)) {
  std::size_t count = 0;
  for (const Rgb& c : colours) count += test(c) ? 1 : 0;
  return count;
}

class PreviewMarksBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "the browser test runs Chromium through a POSIX shell";
#else
    char pattern[] = "/tmp/px2dspx-marks-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
#endif
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  // The colours Chromium paints at the pixels of the SVG file, read from a canvas the picture is
  // drawn on at its own size; the test fails when Chromium is missing or does not finish.
  std::vector<Rgb> Colours(const fs::path& svg, const std::vector<Pixel>& pixels) {
    std::vector<Rgb> colours;
#ifndef _WIN32
    std::string points;
    for (const Pixel& p : pixels) {
      points += (points.empty() ? "" : ",") + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    WriteAll(
        dir_ / "harness.html",
        "<!DOCTYPE html><html><body><pre id=\"result\"></pre><img id=\"page\" src=\"" +
            fs::relative(svg, dir_).string() +
            "\"><script>\n"
            "window.addEventListener('load', function () {\n"
            "  var img = document.getElementById('page'), c = document.createElement('canvas');\n"
            "  c.width = img.naturalWidth; c.height = img.naturalHeight;\n"
            "  var g = c.getContext('2d'); g.drawImage(img, 0, 0);\n"
            "  var p = [" +
            points +
            "], out = [];\n"
            "  for (var i = 0; i < p.length; i += 2) {\n"
            "    var d = g.getImageData(p[i], p[i + 1], 1, 1).data;\n"
            "    out.push(d[0] + ' ' + d[1] + ' ' + d[2]);\n"
            "  }\n"
            "  document.getElementById('result').textContent = out.join(' ');\n"
            "});\n"
            "</script></body></html>\n");
    const ShellOutcome outcome = DumpDom(dir_, "file://" + (dir_ / "harness.html").string(),
                                         "--allow-file-access-from-files");
    EXPECT_NE(outcome.exitCode, 127)
        << "chromium is missing: install Debian's chromium package (make test does)";
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    const std::string open = "<pre id=\"result\">";
    const std::size_t start = outcome.out.find(open);
    if (start == std::string::npos) {
      ADD_FAILURE() << outcome.out << outcome.err;
      return colours;
    }
    std::istringstream values(
        outcome.out.substr(start + open.size(), outcome.out.find("</pre>", start) - start));
    Rgb c{};
    while (values >> c.r >> c.g >> c.b) colours.push_back(c);
    EXPECT_EQ(colours.size(), pixels.size()) << outcome.out;
#else
    (void)svg;
    (void)pixels;
#endif
    return colours;
  }

  fs::path dir_;
};

// The fixture page's preview, as a user opens it: the warned picture's rectangle outlined in the
// warning colour, the placeholder point struck through, the dropped Rect hatched at its geom with
// the page showing between the hatch's lines, and the page left as it is where nothing is wrong.
TEST_F(PreviewMarksBrowserTest, ProblemsAreMarkedWherePageShowsThem) {
#ifndef _WIN32
  SiteRunOptions options;
  options.sources = {std::string(PX_FIXTURE_DIR) + "/marks_site"};
  options.outDir = (dir_ / "out").string();
  std::ostringstream out;
  std::ostringstream err;
  const SiteRunOutcome outcome = RunSite(options, out, err);
  ASSERT_EQ(outcome.failed, 0u) << out.str();
  const fs::path svg = dir_ / "out" / "previews" / "marks.dspx.svg";
  ASSERT_TRUE(fs::exists(svg)) << out.str();
  // The picture stays small beside the file it shows.
  EXPECT_LE(fs::file_size(svg), 5 * fs::file_size(dir_ / "out" / "marks.dspx") + 50 * 1024);

  // The picture at 20,20,60,40 warns; the label at 20,120,120,20 stores a placeholder point; the
  // Rect's geom is 180,110,150,100.
  const std::vector<std::vector<Pixel>> places{Row(20, 20, 60), Row(20, 59, 60), Row(24, 130, 110),
                                               Inside(180, 110, 150, 100), Inside(90, 230, 80, 50)};
  std::vector<Pixel> pixels;
  for (const std::vector<Pixel>& place : places)
    pixels.insert(pixels.end(), place.begin(), place.end());
  const std::vector<Rgb> colours = Colours(svg, pixels);
  if (HasFailure()) return;
  std::vector<std::vector<Rgb>> seen;
  std::size_t at = 0;
  for (const std::vector<Pixel>& place : places) {
    seen.emplace_back(colours.begin() + static_cast<std::ptrdiff_t>(at),
                      colours.begin() + static_cast<std::ptrdiff_t>(at + place.size()));
    at += place.size();
  }
  // Dashed outlines: most of an edge, not all of it.
  for (std::size_t edge : {0u, 1u}) {
    const std::size_t marked = CountOf(seen[edge], IsWarningColour);
    EXPECT_GE(marked, seen[edge].size() / 2) << "edge " << edge;
    EXPECT_LT(marked, seen[edge].size()) << "edge " << edge;
  }
  EXPECT_EQ(CountOf(seen[2], IsWarningColour), seen[2].size());
  // The hatch: lines of the warning colour with the page between them.
  EXPECT_GE(CountOf(seen[3], IsWarningColour), seen[3].size() / 8);
  EXPECT_GE(CountOf(seen[3], IsPageColour), seen[3].size() / 4);
  EXPECT_EQ(CountOf(seen[4], IsPageColour), seen[4].size());
#endif
}

}  // namespace
}  // namespace px2dspx
