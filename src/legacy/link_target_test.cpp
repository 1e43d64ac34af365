// Tests of the link targets: kinds from page marks and file suffixes, page numbers from names,
// and the file a target names read back from its path.
#include "legacy/link_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace px2dspx {
namespace {

TEST(LinkTarget, KindsComeFromPageMarksAndFileSuffixes) {
  struct Case {
    std::string_view name;
    std::optional<std::uint8_t> byMark;
    std::optional<std::uint8_t> bySuffix;
  };
  const Case cases[] = {
      {"99_disp.px", 0, std::nullopt},
      {"ahu_dev.px", 1, std::nullopt},
      {"pump_obj.px", 2, std::nullopt},
      // The display mark is tried first, wherever the marks stand; marks keep their case.
      {"a_dev_disp", 0, std::nullopt},
      {"99_DISP.px", std::nullopt, std::nullopt},
      {"99.dspx", std::nullopt, 0},
      {"AHU.DvTx", std::nullopt, 1},
      {"pump_obj.obtx", 2, 2},
      {"dspx", std::nullopt, std::nullopt},
      {"99.dspx.err", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TargetKindOfPage(c.name), c.byMark) << c.name;
    EXPECT_EQ(TargetKindOfSuffix(c.name), c.bySuffix) << c.name;
  }
  EXPECT_EQ(TargetSuffix(0), ".dspx");
  EXPECT_EQ(TargetSuffix(1), ".dvtx");
  EXPECT_EQ(TargetSuffix(2), ".obtx");
  EXPECT_EQ(TargetSuffix(3), "");
  EXPECT_EQ(TargetSuffix(-1), "");
}

TEST(LinkTarget, ThePageNumberIsTheNameBeforeItsDotAndUnderscore) {
  struct Case {
    std::string_view name;
    std::string_view text;
    std::int32_t number;
  };
  const Case cases[] = {
      {"99_disp.px", "99", 99},
      {"7.dspx", "7", 7},
      {" 12_dev", "12", 12},
      {"-3_obj.px", "-3", -3},
      {"abc_disp.px", "abc", 0},
      {"4x_disp.px", "4x", 0},
      {"", "", 0},
      {"99999999999.dspx", "99999999999", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageNumberText(c.name), c.text) << c.name;
    EXPECT_EQ(PageNumber(c.name), c.number) << c.name;
  }
}

TEST(LinkTarget, AFileNamedByATargetIsReadBackFromItsPath) {
  for (std::int64_t kind = 0; kind < 3; ++kind) {
    const LinkTarget target{"Area", "North", 99, kind};
    const std::string file = TargetFileName(target);
    EXPECT_EQ(file, "Area/North/99" + std::string(TargetSuffix(kind)));
    const std::optional<LinkTarget> back = TargetOfFile(file);
    ASSERT_TRUE(back.has_value()) << file;
    EXPECT_EQ(back->folder1, "Area");
    EXPECT_EQ(back->folder2, "North");
    EXPECT_EQ(back->number, 99);
    EXPECT_EQ(back->kind, kind);
  }
  // A kind that is no target kind names a file without a suffix.
  EXPECT_EQ(TargetFileName({"a", "b", 1, 3}), "a/b/1");
  EXPECT_EQ(TargetFileName({"a", "b", -2, -1}), "a/b/-2");
  // The name's page number, whatever else the name holds.
  EXPECT_EQ(TargetOfFile("a/b/30_x.DVTX")->number, 30);
  EXPECT_EQ(TargetOfFile("a/b/overview.dspx")->number, 0);
  for (const std::string_view path : {"a/1.dspx", "a/b/c/1.dspx", "a/b/1.err", "a/b/1"}) {
    EXPECT_FALSE(TargetOfFile(path).has_value()) << path;
  }
}

TEST(LinkTarget, TheButtonTemplatesTargetIsItsFoldersAndNumberZero) {
  EXPECT_TRUE(IsButtonTemplateTarget({"Corvane", "Standard", 0, 0}));
  EXPECT_TRUE(IsButtonTemplateTarget({"Corvane", "Standard", 0, 2}));
  EXPECT_FALSE(IsButtonTemplateTarget({"Corvane", "Standard", 7, 0}));
  EXPECT_FALSE(IsButtonTemplateTarget({"corvane", "Standard", 0, 0}));
  EXPECT_FALSE(IsButtonTemplateTarget({"Corvane", "", 0, 0}));
}

}  // namespace
}  // namespace px2dspx
