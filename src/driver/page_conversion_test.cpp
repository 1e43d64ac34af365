// A page file converted into its output file: what is written, what a failure leaves, the report
// that comes back either way, and the output's folders.
#include "driver/page_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/test_files.h"
#include "platform/utf8_path.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

std::string Page(const std::string& canvasContent) {
  return "<px media=\"workbench:WbPxMedia\"><content><BtScrollPane><BtCanvasPane>" + canvasContent +
         "</BtCanvasPane></BtScrollPane></content></px>";
}

const std::string kLabel = "<BtLabel layout=\"1,1,10,10\" text=\"a\" font=\"9pt Arial\"/>";

std::string BytesOf(const ConvertedFile& file) {
  return std::string(file.Bytes().begin(), file.Bytes().end());
}

class ConvertPageFileTest : public ::testing::Test {
 protected:
  // The page written into the test's folder under name; its UTF-8 path.
  std::string PageFile(const std::string& name, const std::string& bytes) const {
    WriteAll(folder_.Path() / name, bytes);
    return Utf8OfPath(folder_.Path() / name);
  }
  std::string PathOf(const std::string& name) const { return Utf8OfPath(folder_.Path() / name); }

  TemporaryFolder folder_{"px2dspx-page-file"};
};

TEST_F(ConvertPageFileTest, WritesThePagesConversionAndHandsBackWhatWasAskedFor) {
  const std::string page = Page(kLabel + kLabel);
  const std::string input = PageFile("a_disp.px", page);
  const std::string expected = BytesOf(ConvertPxBytes(page));

  const PageFileOutcome reported = ConvertPageFile(
      input, PathOf("a.dspx"), {.report = true, .keepFile = true, .pxDrawing = true});
  EXPECT_EQ(reported.error, "");
  // The Px drawing of the page, asked for, changes nothing of the file.
  EXPECT_EQ(reported.pxDrawing.rfind("<?xml", 0), 0u);
  EXPECT_NE(reported.pxDrawing.find(">a</text>"), std::string::npos) << reported.pxDrawing;
  EXPECT_EQ(ReadAll(PathOfUtf8(PathOf("a.dspx"))), expected);
  ASSERT_TRUE(reported.file.has_value());
  EXPECT_EQ(BytesOf(*reported.file), expected);
  ASSERT_EQ(reported.widgets.size(), 2u);
  EXPECT_EQ(reported.widgets[1].record, 1);

  // Without the report nothing is gathered, and the file is not handed back.
  const PageFileOutcome plain = ConvertPageFile(input, PathOf("b.dspx"), {});
  EXPECT_EQ(plain.error, "");
  EXPECT_EQ(ReadAll(PathOfUtf8(PathOf("b.dspx"))), expected);
  EXPECT_TRUE(plain.widgets.empty());
  EXPECT_FALSE(plain.file.has_value());
  EXPECT_EQ(plain.pxDrawing, "");
}

// Each failure is its error line; nothing is written, and the report keeps the children the
// conversion reached.
TEST_F(ConvertPageFileTest, AFailureWritesNothingAndKeepsTheReportSoFar) {
  const std::string noLayout = "<BtLabel layuot=\"1,1,10,10\" text=\"a\" font=\"9pt Arial\"/>";
  const struct {
    const char* what;
    std::string page;  // none: no page file at all
    bool strict;
    bool sameAsInput;
    std::string errorStart;
    std::size_t widgets;
  } cases[] = {
      {"no page", "", false, false, "FileNotFoundError: ", 0},
      {"output is the input", Page(kLabel), false, true, "OutputNameError: ", 0},
      {"no canvas", "<px media=\"workbench:WbPxMedia\"/>", false, false, "PxPageError: ", 0},
      {"a widget that cannot be encoded", Page(kLabel + "<BtOmniItem geom=\"M 1 +2\" text=\"x\"/>"),
       false, false, "ConvertError: ", 2},
      {"strict, with a warning", Page(kLabel + noLayout), true, false, "StrictError: ", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string input =
        c.page.empty() ? PathOf("none_disp.px") : PageFile("p_disp.px", c.page);
    const std::string output = c.sameAsInput ? input : PathOf("p.dspx");
    const PageFileOutcome outcome = ConvertPageFile(
        input, output, {.report = true, .strict = c.strict, .keepFile = true, .pxDrawing = true});
    EXPECT_EQ(outcome.error.rfind(c.errorStart, 0), 0u) << outcome.error;
    EXPECT_EQ(outcome.widgets.size(), c.widgets);
    EXPECT_FALSE(outcome.file.has_value());
    EXPECT_EQ(outcome.pxDrawing, "");
    if (c.strict) {
      EXPECT_EQ(outcome.error, "StrictError: " + StrictFailure(outcome.page, outcome.widgets));
    }
    if (c.sameAsInput) {
      EXPECT_EQ(ReadAll(PathOfUtf8(input)), c.page);
    } else {
      EXPECT_FALSE(fs::exists(PathOfUtf8(output)));
    }
  }
}

TEST_F(ConvertPageFileTest, TheOutputsFoldersAreMadeOnlyWhenAsked) {
  const std::string input = PageFile("a_disp.px", Page(kLabel));
  const std::string output = PathOf("tree/below/a.dspx");
  EXPECT_EQ(ConvertPageFile(input, output, {}).error.rfind("FileCreateError: ", 0), 0u);
  EXPECT_FALSE(fs::exists(PathOfUtf8(output)));
  EXPECT_EQ(ConvertPageFile(input, output, {.makeFolders = true}).error, "");
  EXPECT_TRUE(fs::exists(PathOfUtf8(output)));
}

}  // namespace
}  // namespace px2dspx
