// Tests of the links between the pages of a site run: which records open a file, the file they
// name, and the outputs that resolve them.
#include "site/site_links.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "legacy/legacy_bytes_testing.h"

namespace px2dspx {
namespace {

namespace lb = legacy_bytes;
using lb::Bytes;

// A navigation button with its object code, style word and target.
Bytes Button(std::uint16_t code, std::uint16_t style, std::string_view folder1,
             std::string_view folder2, std::int32_t number, std::uint8_t kind) {
  Bytes r = lb::NavButtonRecord("Go");
  lb::PutU16(r, lb::common::kObjectCode, code);
  lb::PutU16(r, lb::common::kStyle, style);
  lb::PutU8(r, lb::button::kFolderMarker, 1);
  lb::PutU8(r, lb::button::kTargetKind, kind);
  lb::PutField(r, lb::button::kFolder1, folder1);
  lb::PutField(r, lb::button::kFolder2, folder2);
  lb::PutI32(r, lb::button::kTargetNumber, number);
  return r;
}

// A display button (code 1F04, style 0E00) to a target of the given kind.
Bytes DisplayButton(std::string_view folder1, std::string_view folder2, std::int32_t number,
                    std::uint8_t kind = 0) {
  return Button(0x1F04, 0x0E00, folder1, folder2, number, kind);
}

// An omni graphic from its template, with or without the flag that its link names a file.
Bytes Omni(bool linkToFile, std::string_view folder1, std::string_view folder2, std::int32_t number,
           std::uint8_t kind) {
  Bytes r = lb::RecordTemplate(lb::Template::Omni);
  lb::PutU8(r, lb::omni::kLinkToFile, linkToFile ? 1 : 0);
  lb::PutU8(r, lb::omni::kTargetKind, kind);
  lb::PutField(r, lb::omni::kLinkFolder1, folder1);
  lb::PutField(r, lb::omni::kLinkFolder2, folder2);
  lb::PutI32(r, lb::omni::kTargetNumber, number);
  return r;
}

std::vector<std::string> LinksOf(const std::vector<Bytes>& records,
                                 const std::vector<std::string>& outputs = {}) {
  std::unordered_set<std::string> keys;
  for (const std::string& output : outputs) {
    const std::string key = OutputLinkKey(output);
    if (!key.empty()) keys.insert(key);
  }
  return UnresolvedLinks(DecodeLegacyFile(lb::File(records)), keys);
}

TEST(UnresolvedLinks, ButtonsAndLinkedOmniGraphicsOpenTheirFilesInRecordOrder) {
  Bytes launch = lb::CommonTemplate(lb::Template::LaunchButton);
  lb::TailText(launch, lb::common::kTail, "Calc");
  // A button cut right before its target number.
  Bytes cut = DisplayButton("area", "cut", 5);
  cut.resize(lb::button::kTargetNumber + 3);
  lb::PutU16(cut, lb::common::kLength, static_cast<std::uint16_t>(cut.size()));
  const std::vector<Bytes> records = {
      DisplayButton("Area", "North", 99),
      launch,
      Button(0x0504, 0x0E02, "area", "top", 1, 0),       // top
      Button(0x0504, 0x0001, "area", "previous", 2, 0),  // previous
      Button(0x0504, 0x0E00, "area", "template", 3, 1),  // a device template without target
      Button(0x1B04, 0x0E00, "area", "object", 4, 2),    // an object template
      Button(0x7704, 0x0E00, "area", "unlisted", 6, 0),  // a button of an unlisted code
      lb::NavButtonRecord("no link"),                    // Corvane/Standard/0
      DisplayButton("Corvane", "Standard", 7),           // the template's folders, a number
      DisplayButton("area", "odd", 8, 3),                // a kind without a suffix
      cut,
      Omni(true, "plant", "hall", 12, 0),
      Omni(false, "plant", "off", 13, 0),
      Omni(true, "Corvane", "Standard", 0, 1),  // omni graphics have no template rule
      lb::TextRecord("label"),
  };
  EXPECT_EQ(
      LinksOf(records),
      (std::vector<std::string>{"Area/North/99.dspx", "area/template/3.dvtx", "area/object/4.obtx",
                                "area/unlisted/6.dspx", "Corvane/Standard/7.dspx", "area/odd/8",
                                "plant/hall/12.dspx", "Corvane/Standard/0.dvtx"}));
}

TEST(UnresolvedLinks, AnOutputOfTheSameFoldersNumberAndKindResolvesALink) {
  const std::vector<Bytes> records = {
      DisplayButton("Area", "North", 99),    DisplayButton("area", "south", 30, 1),
      DisplayButton("area", "south", 31, 2), Omni(true, "plant", "hall", 12, 0),
      DisplayButton("area", "east", 0),
  };
  // Folders match whatever their letter case, the suffix too; the number is the name before its
  // "." and "_"; a name that is no number stands for 0.
  EXPECT_EQ(LinksOf(records, {"area/NORTH/99.dspx", "area/south/30_x.DVTX", "plant/hall/12.dspx",
                              "area/east/overview.dspx"}),
            std::vector<std::string>{"area/south/31.obtx"});
  // The kind must agree, and the path must be two folders and a name with a target suffix.
  EXPECT_EQ(LinksOf({DisplayButton("a", "b", 1)}, {"a/b/1.dvtx"}),
            std::vector<std::string>{"a/b/1.dspx"});
  for (const std::string output : {"a/1.dspx", "a/b/c/1.dspx", "a/b/1.err", "a/b/1"}) {
    EXPECT_EQ(OutputLinkKey(output), "") << output;
  }
}

}  // namespace
}  // namespace px2dspx
