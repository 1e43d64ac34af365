// Tests of the file image: header record, record framing, string-object area and size limit.
#include "legacy/file_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "legacy/record_layout.h"
#include "legacy/string_objects.h"

namespace px2dspx {
namespace {

// Each test gets its own fixture and so a fresh LegacyFile. The readers take absolute file offsets
// and look into legacyBuf itself, so they see the count and string area offset only after
// FinishFile has filled them in.
class FileImageTest : public testing::Test {
 protected:
  // Writes the header with the given values.
  void Header(const DisplayHeader& values = {}) { file_.WriteDisplayHeader(values); }
  // In a const method this picks the const operator[], so reading does not mark the image as
  // written.
  std::uint8_t At(std::size_t offset) const { return file_.legacyBuf[offset]; }
  // Low byte first: 8A 01 reads as 0x018A, which is 394.
  std::uint16_t U16(std::size_t offset) const {
    return static_cast<std::uint16_t>(At(offset) | (At(offset + 1) << 8));
  }
  std::uint32_t U32(std::size_t offset) const {
    // The high half is widened before the shift, so its top bit cannot land in the sign bit of an
    // int.
    return static_cast<std::uint32_t>(U16(offset)) |
           (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
  }
  // Copies exactly count bytes, NULs included, so the padding and terminators can be compared too.
  std::string Text(std::size_t offset, std::size_t count) const {
    return std::string(file_.legacyBuf.begin() + offset, file_.legacyBuf.begin() + offset + count);
  }

  LegacyFile file_;
};

TEST_F(FileImageTest, PageWithoutWidgets) {
  Header();
  const auto bytes = file_.FinishFile();
  ASSERT_EQ(bytes.size(), 396u);
  EXPECT_EQ(bytes[394], 0xFF);
  EXPECT_EQ(bytes[395], 0xFF);
  EXPECT_EQ(U16(header_record::kObjectCount.offset), 0);
  // With no records and no string objects, the area offset falls on the end marker, right after
  // the 394-byte header.
  EXPECT_EQ(U32(header_record::kStringArea.offset), 394u);
  // The constant fields.
  EXPECT_EQ(U16(header_record::kLength.offset), 394);
  EXPECT_EQ(At(header_record::kFormat.offset), 2);
  EXPECT_EQ(U16(header_record::kHeaderSize374.offset), 394);
  EXPECT_EQ(U16(header_record::kConst376.offset), 8);
  EXPECT_EQ(U16(header_record::kConst386.offset), 1);
}

TEST_F(FileImageTest, OneEmptyLabel) {
  Header();
  file_.StartRecord(dotText, false);
  RecordWriter label = file_.CurRecord();
  label.U8(119, 0);  // the empty text tail
  // FinishFile closes the record by this word: 119 bytes before the tail plus one NUL make 120, so
  // the area starts at 394 + 120 = 514 and the file ends at 516.
  label.U16(0, 120);
  const auto bytes = file_.FinishFile();
  EXPECT_EQ(bytes.size(), 516u);
  EXPECT_EQ(U16(header_record::kObjectCount.offset), 1);
  EXPECT_EQ(U32(header_record::kStringArea.offset), 514u);
  EXPECT_EQ(U16(394), 120);
  EXPECT_EQ(At(394 + 10), 0x01);  // the template is in place
}

TEST_F(FileImageTest, RecordsFollowEachOtherByTheirLengthWord) {
  Header();
  file_.StartRecord(dotAnalog, false);
  EXPECT_EQ(file_.legacyPos, 395);
  // The analog record is open but not yet counted; the next StartRecord closes it and moves both
  // counters by its length word.
  EXPECT_EQ(file_.objCount, 0);
  file_.StartRecord(dotText, false);
  EXPECT_EQ(file_.objCount, 1);
  EXPECT_EQ(file_.legacySize, 394 + 1146);
  EXPECT_EQ(file_.legacyPos, 395 + 1146);
  file_.StartRecord(dotButton, false);
  file_.StartRecord(dotButton, true);
  const auto bytes = file_.FinishFile();
  EXPECT_EQ(U16(394), 1146);
  EXPECT_EQ(U16(394 + 1146), 120);  // the label overwrote the analog's extra byte
  EXPECT_EQ(U16(394 + 1146 + 120), 158);
  // The launch flag picks the template: the second code byte is 0x1F for the 158-byte button and
  // 0x1D for the 120-byte launch button.
  EXPECT_EQ(At(394 + 1146 + 120 + 11), 0x1F);
  EXPECT_EQ(At(394 + 1146 + 120 + 158 + 11), 0x1D);
  const std::size_t records = 1146 + 120 + 158 + 120;
  EXPECT_EQ(bytes.size(), 394 + records + 2);
  EXPECT_EQ(U16(header_record::kObjectCount.offset), 4);
  EXPECT_EQ(U32(header_record::kStringArea.offset), 394 + records);
}

TEST_F(FileImageTest, StringObjectsFollowTheRecords) {
  Header();
  file_.StartRecord(dotTrendLog, false);
  file_.AddStringObject("abcd", kStringTrendUri);
  const auto bytes = file_.FinishFile();
  ASSERT_EQ(bytes.size(), 536u);
  EXPECT_EQ(U32(header_record::kStringArea.offset), 521u);
  // Type 5, record 0, then a 32-bit length of 5 that counts the NUL, the text, and the end marker.
  // The 13-byte entry follows the record at 394 + 127 = 521.
  const std::vector<std::uint8_t> entry = {0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
                                           'a',  'b',  'c',  'd',  0x00, 0xFF, 0xFF};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 521, bytes.end()), entry);
}

TEST_F(FileImageTest, StringObjectsNameTheirRecord) {
  Header();
  for (int i = 0; i < 3; ++i) file_.StartRecord(dotText, false);
  file_.StartRecord(dotTrendLog, false);
  file_.AddStringObject("u3", kStringTrendUri);
  file_.StartRecord(dotTrendLog, false);
  file_.AddStringObject("u4", kStringTrendUri);
  file_.StartRecord(dotButton, true);
  file_.AddStringObject("run.exe", kStringLaunchCommand);
  // An empty text still makes an entry: 8 bytes of framing and a NUL, with length 1.
  file_.AddStringObject("", kStringLaunchParams);
  const auto bytes = file_.FinishFile();
  // Three labels, two trend logs and one launch button, so the button is record 5 and the trend
  // logs are records 3 and 4.
  const std::size_t area = 394 + 3 * 120 + 2 * 127 + 120;
  EXPECT_EQ(U32(header_record::kStringArea.offset), area);
  EXPECT_EQ(U16(area), 5);
  EXPECT_EQ(U16(area + 2), 3);
  EXPECT_EQ(U16(area + 11 + 2), 4);
  // The first two entries take 8 + 3 = 11 bytes each, so the third starts at 22. Its length 8 is
  // the seven characters of the command plus the NUL.
  EXPECT_EQ(Text(area + 22, 8), std::string("\x02\0\x05\0\x08\0\0\0", 8));
  const std::vector<std::uint8_t> params = {0x03, 0x00, 0x05, 0x00, 0x01, 0x00,
                                            0x00, 0x00, 0x00, 0xFF, 0xFF};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 11, bytes.end()), params);
  EXPECT_EQ(bytes.size(), area + 11 + 11 + 16 + 9 + 2);
}

TEST_F(FileImageTest, RecordsBeyondTheImageStopTheConversion) {
  Header();
  // 881 date-time records fill the image up to 1,047,903 bytes; the next one does not fit.
  for (int i = 0; i < 881; ++i) file_.StartRecord(dotDateTime, false);
  // This call first closes record 881, which fits, and then fails on the template: 672 bytes are
  // left and 1189 are needed. That is why legacySize below includes all 881 records.
  EXPECT_THROW(file_.StartRecord(dotDateTime, false), FileImageFullError);
  EXPECT_EQ(file_.legacyBuf.size(), kLegacyBufSize);
  EXPECT_EQ(file_.legacySize, 394 + 881 * 1189);
}

TEST_F(FileImageTest, StringAreaAndEndMarkerMustFitTheImage) {
  struct Case {
    std::size_t textLength;
    bool fits;
  };
  // After 881 date-time records 672 bytes are left: an entry of 8 + n + 1 bytes and the marker.
  const Case cases[] = {{661, true}, {662, false}, {700, false}};
  for (const Case& c : cases) {
    // The same file object goes on after a failed FinishFile, since the header resets the image,
    // the counters and the string list.
    Header();
    for (int i = 0; i < 881; ++i) file_.StartRecord(dotDateTime, false);
    file_.AddStringObject(std::string(c.textLength, 'x'), kStringTrendUri);
    if (c.fits) {
      EXPECT_EQ(file_.FinishFile().size(), kLegacyBufSize);
      EXPECT_EQ(At(kLegacyBufSize - 1), 0xFF);
    } else {
      EXPECT_THROW(file_.FinishFile(), FileImageFullError) << c.textLength;
    }
  }
}

TEST_F(FileImageTest, LengthWordBeyondTheImageStopsTheConversion) {
  // Sixteen records of 65535 bytes end past the image; the sixteenth is closed by the next start.
  Header();
  for (int i = 0; i < 16; ++i) {
    file_.StartRecord(dotText, false);
    // Only the length word is changed, so the limit is reached by the claimed lengths while each
    // template copy still fits.
    file_.CurRecord().U16(0, 0xFFFF);
  }
  EXPECT_THROW(file_.StartRecord(dotText, false), FileImageFullError);
  // The sixteenth record would end at 1,048,954. CloseRecord checks the sum before adding, so
  // legacySize stays at the end of the fifteenth.
  EXPECT_EQ(file_.legacySize, 394 + 15 * 65535);
}

TEST_F(FileImageTest, HeaderValuesGoToTheirFields) {
  DisplayHeader values;
  values.description = std::string(100, 'd');
  values.imageFolder1 = std::string(20, 'f');
  values.imageFolder2 = "pumps";
  values.imageFile = std::string(250, 'n');
  values.viewWidth = 1024;
  values.viewHeight = 768;
  // Red is the low byte, so this value sets only the blue byte.
  values.backgroundColor = 0x800000;
  values.colorPresent = true;
  values.imagePresent = true;
  Header(values);
  // Texts longer than their field lose their end and keep a closing NUL: 79 of 100 characters fit
  // the 80-byte field.
  EXPECT_EQ(Text(2, 80), std::string(79, 'd') + '\0');
  EXPECT_EQ(Text(82, 16), std::string(15, 'f') + '\0');
  EXPECT_EQ(Text(98, 6), std::string("pumps\0", 6));
  EXPECT_EQ(Text(114, 209), std::string(208, 'n') + '\0');
  // The 250-character file name must not run past its field, which ends at 323, into the bytes
  // before the format byte.
  for (std::size_t i = 323; i < 370; ++i) EXPECT_EQ(At(i), 0) << i;
  EXPECT_EQ(At(370), 2);
  EXPECT_EQ(At(371), 2);  // image and colour
  EXPECT_EQ(U16(378), 1024);
  EXPECT_EQ(U16(380), 768);
  EXPECT_EQ(U32(382), 0x800000u);
}

TEST_F(FileImageTest, BackgroundModeOfColourAndImage) {
  struct Case {
    bool color;
    bool image;
    std::uint8_t mode;
  };
  // 0 colour only, 1 image only, 2 image and colour, 3 neither.
  const Case cases[] = {{true, false, 0}, {false, true, 1}, {true, true, 2}, {false, false, 3}};
  for (const Case& c : cases) {
    DisplayHeader values;
    values.colorPresent = c.color;
    values.imagePresent = c.image;
    Header(values);
    EXPECT_EQ(At(371), c.mode) << c.color << c.image;
  }
}

TEST_F(FileImageTest, EachDocumentStartsAfresh) {
  DisplayHeader first;
  first.description = "first";
  first.imageFolder1 = "a";
  first.imageFolder2 = "b";
  first.imageFile = "c.bmp";
  Header(first);
  file_.StartRecord(dotTrendLog, false);
  file_.AddStringObject("abcd", kStringTrendUri);
  file_.FinishFile();
  Header();
  // A leftover entry would otherwise be written into the second file's string area.
  EXPECT_TRUE(file_.stringObjList.empty());
  const auto bytes = file_.FinishFile();
  ASSERT_EQ(bytes.size(), 396u);
  for (std::size_t i = 2; i < 370; ++i) EXPECT_EQ(At(i), 0) << i;
  // The first file was 536 bytes long, so its record, string entry and marker reached past the
  // second file's end at 396. The new header does not cover those bytes; they are zero because the
  // image was cleared.
  for (std::size_t i = 396; i < 600; ++i) EXPECT_EQ(At(i), 0) << i;
}

}  // namespace
}  // namespace px2dspx
