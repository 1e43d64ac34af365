// Tests of the file image: header record, record framing, string-object area and size limit.
#include "legacy/file_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "legacy/header_layout.h"

namespace px2dspx {
namespace {

class FileImageTest : public testing::Test {
 protected:
  // Writes the header for a canvas element carrying the given attributes.
  void Header(const std::string& attributes = "") {
    const XmlDocument doc = XmlDocument::Parse("<BtCanvasPane " + attributes + "/>");
    file.WriteDisplayHeader(bag, doc.DocumentElement());
  }
  std::uint8_t At(std::size_t offset) const { return file.LegacyBuf[offset]; }
  std::uint16_t U16(std::size_t offset) const {
    return static_cast<std::uint16_t>(At(offset) | (At(offset + 1) << 8));
  }
  std::uint32_t U32(std::size_t offset) const {
    return static_cast<std::uint32_t>(U16(offset)) | (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
  }
  std::string Text(std::size_t offset, std::size_t count) const {
    return std::string(file.LegacyBuf.begin() + offset, file.LegacyBuf.begin() + offset + count);
  }

  tPxData bag;
  tLegacyFile file;
};

TEST_F(FileImageTest, PageWithoutWidgets) {
  Header();
  const auto bytes = file.FinishFile();
  ASSERT_EQ(bytes.size(), 396u);
  EXPECT_EQ(bytes[394], 0xFF);
  EXPECT_EQ(bytes[395], 0xFF);
  EXPECT_EQ(U16(kHdrObjectCount.offset), 0);
  EXPECT_EQ(U32(kHdrStringArea.offset), 394u);
  // The constant fields.
  EXPECT_EQ(U16(kHdrLength.offset), 394);
  EXPECT_EQ(At(kHdrFormat.offset), 2);
  EXPECT_EQ(U16(kHdrHeaderSize.offset), 394);
  EXPECT_EQ(U16(kHdrConst376.offset), 8);
  EXPECT_EQ(U16(kHdrConst386.offset), 1);
}

TEST_F(FileImageTest, OneEmptyLabel) {
  Header();
  file.StartRecord(dotText, false);
  RecordWriter label = file.CurRecord();
  label.U8(119, 0);  // the empty text tail
  label.U16(0, 120);
  const auto bytes = file.FinishFile();
  EXPECT_EQ(bytes.size(), 516u);
  EXPECT_EQ(U16(kHdrObjectCount.offset), 1);
  EXPECT_EQ(U32(kHdrStringArea.offset), 514u);
  EXPECT_EQ(U16(394), 120);
  EXPECT_EQ(At(394 + 10), 0x01);  // the template is in place
}

TEST_F(FileImageTest, RecordsFollowEachOtherByTheirLengthWord) {
  Header();
  file.StartRecord(dotAnalog, false);
  EXPECT_EQ(file.LegacyPos, 395);
  EXPECT_EQ(file.ObjCount, 0);
  file.StartRecord(dotText, false);
  EXPECT_EQ(file.ObjCount, 1);
  EXPECT_EQ(file.LegacySize, 394 + 1146);
  EXPECT_EQ(file.LegacyPos, 395 + 1146);
  file.StartRecord(dotButton, false);
  file.StartRecord(dotButton, true);
  const auto bytes = file.FinishFile();
  EXPECT_EQ(U16(394), 1146);
  EXPECT_EQ(U16(394 + 1146), 120);  // the label overwrote the analog's extra byte
  EXPECT_EQ(U16(394 + 1146 + 120), 158);
  EXPECT_EQ(At(394 + 1146 + 120 + 11), 0x1F);
  EXPECT_EQ(At(394 + 1146 + 120 + 158 + 11), 0x1D);
  const std::size_t records = 1146 + 120 + 158 + 120;
  EXPECT_EQ(bytes.size(), 394 + records + 2);
  EXPECT_EQ(U16(kHdrObjectCount.offset), 4);
  EXPECT_EQ(U32(kHdrStringArea.offset), 394 + records);
}

TEST_F(FileImageTest, StringObjectsFollowTheRecords) {
  Header();
  file.StartRecord(dotTrendLog, false);
  file.AddStringObject("abcd", kStringTrendUri);
  const auto bytes = file.FinishFile();
  ASSERT_EQ(bytes.size(), 536u);
  EXPECT_EQ(U32(kHdrStringArea.offset), 521u);
  const std::vector<std::uint8_t> entry = {0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
                                           'a',  'b',  'c',  'd',  0x00, 0xFF, 0xFF};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 521, bytes.end()), entry);
}

TEST_F(FileImageTest, StringObjectsNameTheirRecord) {
  Header();
  for (int i = 0; i < 3; ++i) file.StartRecord(dotText, false);
  file.StartRecord(dotTrendLog, false);
  file.AddStringObject("u3", kStringTrendUri);
  file.StartRecord(dotTrendLog, false);
  file.AddStringObject("u4", kStringTrendUri);
  file.StartRecord(dotButton, true);
  file.AddStringObject("run.exe", kStringLaunchCommand);
  file.AddStringObject("", kStringLaunchParams);
  const auto bytes = file.FinishFile();
  const std::size_t area = 394 + 3 * 120 + 2 * 127 + 120;
  EXPECT_EQ(U32(kHdrStringArea.offset), area);
  EXPECT_EQ(U16(area), 5);
  EXPECT_EQ(U16(area + 2), 3);
  EXPECT_EQ(U16(area + 11 + 2), 4);
  EXPECT_EQ(Text(area + 22, 8), std::string("\x02\0\x05\0\x08\0\0\0", 8));
  const std::vector<std::uint8_t> params = {0x03, 0x00, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 11, bytes.end()), params);
  EXPECT_EQ(bytes.size(), area + 11 + 11 + 16 + 9 + 2);
}

TEST_F(FileImageTest, EachDocumentStartsAfresh) {
  Header("backgroundImage=\"bts:repjobfile:a/b/c.bmp\" displayDescription=\"first\"");
  file.StartRecord(dotTrendLog, false);
  file.AddStringObject("abcd", kStringTrendUri);
  file.FinishFile();
  Header();
  EXPECT_TRUE(file.StringObjList.empty());
  const auto bytes = file.FinishFile();
  ASSERT_EQ(bytes.size(), 396u);
  for (std::size_t i = 2; i < 370; ++i) EXPECT_EQ(At(i), 0) << i;
  for (std::size_t i = 396; i < 600; ++i) EXPECT_EQ(At(i), 0) << i;
}

TEST_F(FileImageTest, BackgroundMode) {
  struct Case {
    const char* attributes;
    std::uint8_t mode;
    std::uint32_t color;
  };
  const Case cases[] = {
      {"backgroundColor=\"#00000000\"", 3, 0},
      {"backgroundColor=\"#00000000\" backgroundImage=\"bts:repjobfile:/bitmaps/Pump1.BMP\"", 1, 0},
      {"", 0, 0},
      {"backgroundImage=\"image(bts:repjobfile:/bitmaps/Pump1.BMP)\"", 2, 0},
      {"backgroundColor=\"#FF0000\"", 0, 0x0000FF},
      {"backgroundColor=\"transparent\" backgroundImage=\"bts:repjobfile:x/y.png\"", 2, 0xFFFFFF},
      {"backgroundColor=\"navy\"", 0, 0x800000},
      // A reference without "/" counts as no image.
      {"backgroundColor=\"#00000000\" backgroundImage=\"bts:repjobfile:pump.bmp\"", 3, 0},
      {"backgroundImage=\"pump.bmp\"", 0, 0},
  };
  for (const Case& c : cases) {
    Header(c.attributes);
    EXPECT_EQ(At(kHdrBackgroundMode.offset), c.mode) << c.attributes;
    EXPECT_EQ(U32(kHdrBackgroundColor.offset), c.color) << c.attributes;
    EXPECT_EQ(At(kHdrFormat.offset), 2);
  }
}

TEST_F(FileImageTest, ViewSize) {
  struct Case {
    const char* viewSize;  // nullptr: absent
    std::uint16_t width;
    std::uint16_t height;
  };
  const Case cases[] = {
      {"1024,768", 1024, 768},
      {nullptr, 5, 5},
      {"", 5, 5},
      {"3,2", 5, 5},
      {"5,4", 5, 5},
      {"27.0,10.5", 27, 11},  // real numbers are rounded, halves away from zero
      {"-3.5,600", 5, 600},
      {"1.5,2.5", 5, 5},
      {"9.5,800.4", 10, 800},
      {"pref,pref", 5, 5},
      {"1024 ,768", 5, 768},  // a trailing blank makes the number unreadable
      {" 640, 480", 640, 480},
      {"800", 800, 5},
      {"70000,480", 70000 - 65536, 480},
  };
  for (const Case& c : cases) {
    Header(c.viewSize ? std::string("viewSize=\"") + c.viewSize + "\"" : std::string());
    const char* shown = c.viewSize ? c.viewSize : "(absent)";
    EXPECT_EQ(U16(kHdrViewWidth.offset), c.width) << shown;
    EXPECT_EQ(U16(kHdrViewHeight.offset), c.height) << shown;
  }
}

TEST_F(FileImageTest, DescriptionIsCutToItsField) {
  Header("displayDescription=\"" + std::string(100, 'd') + "\"");
  EXPECT_EQ(Text(2, 80), std::string(79, 'd') + '\0');
  EXPECT_EQ(At(82), 0);
  Header("displayDescription=\"Caf\xC3\xA9 \xE2\x82\xAC\"");
  EXPECT_EQ(Text(2, 7), std::string("Caf\xE9 \x80\0", 7));
}

TEST_F(FileImageTest, BackgroundImageFolders) {
  struct Case {
    std::string image;
    std::string folder1, folder2, file;
  };
  const Case cases[] = {
      {"bts:repjobfile:Corv/Pumps/Pump1.BMP", "corv", "pumps", "pump1.bmp"},
      {"bts:repjobfile:/bitmaps/Pump1.BMP", "", "pump1.bmp", ""},  // a single "/"
      {"bts:repjobfile:a/b/c/d.bmp", "a", "b", "c"},                // text after a third "/" is dropped
      {"bts:repjobfile:" + std::string(20, 'f') + "/" + std::string(20, 's') + "/" + std::string(250, 'n'),
       std::string(15, 'f'), std::string(15, 's'), std::string(208, 'n')},
      {"bts:repjobfile:caf\xC3\xA9/x/y.png", "caf\xE9", "x", "y.png"},
  };
  for (const Case& c : cases) {
    Header("backgroundImage=\"" + c.image + "\"");
    EXPECT_EQ(Text(82, c.folder1.size() + 1), c.folder1 + '\0') << c.image;
    EXPECT_EQ(Text(98, c.folder2.size() + 1), c.folder2 + '\0') << c.image;
    EXPECT_EQ(Text(114, c.file.size() + 1), c.file + '\0') << c.image;
    for (std::size_t i = 323; i < 370; ++i) ASSERT_EQ(At(i), 0) << c.image;
  }
}

TEST_F(FileImageTest, RecordsBeyondTheImageStopTheConversion) {
  Header();
  // 881 date-time records fill the image up to 1,047,903 bytes; the next one does not fit.
  for (int i = 0; i < 881; ++i) file.StartRecord(dotDateTime, false);
  EXPECT_THROW(file.StartRecord(dotDateTime, false), FileImageFullError);
  EXPECT_EQ(file.LegacyBuf.size(), kLegacyBufSize);
  EXPECT_EQ(file.LegacySize, 394 + 881 * 1189);
}

TEST_F(FileImageTest, StringAreaAndEndMarkerMustFitTheImage) {
  struct Case {
    std::size_t textLength;
    bool fits;
  };
  // After 881 date-time records 672 bytes are left: an entry of 8 + n + 1 bytes and the marker.
  const Case cases[] = {{661, true}, {662, false}, {700, false}};
  for (const Case& c : cases) {
    Header();
    for (int i = 0; i < 881; ++i) file.StartRecord(dotDateTime, false);
    file.AddStringObject(std::string(c.textLength, 'x'), kStringTrendUri);
    if (c.fits) {
      EXPECT_EQ(file.FinishFile().size(), kLegacyBufSize);
      EXPECT_EQ(At(kLegacyBufSize - 1), 0xFF);
    } else {
      EXPECT_THROW(file.FinishFile(), FileImageFullError) << c.textLength;
    }
  }
}

TEST_F(FileImageTest, LengthWordBeyondTheImageStopsTheConversion) {
  // Sixteen records of 65535 bytes end past the image; the sixteenth is closed by the next start.
  Header();
  for (int i = 0; i < 16; ++i) {
    file.StartRecord(dotText, false);
    file.CurRecord().U16(0, 0xFFFF);
  }
  EXPECT_THROW(file.StartRecord(dotText, false), FileImageFullError);
  EXPECT_EQ(file.LegacySize, 394 + 15 * 65535);
}

}  // namespace
}  // namespace px2dspx
