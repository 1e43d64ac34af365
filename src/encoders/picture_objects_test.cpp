// Tests of the two-state, animated, analog and user picture encoders.
#include "encoders/picture_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "encoders/record_test_support.h"

namespace px2dspx {
namespace {

// Encodes picture objects over their record templates and reads folders, file names and range keys
// back by offset. A picture value splits at its first two slashes into first folder, second folder
// and file name; the first picture supplies the folders for the whole record, and later ones add
// just their file names. Slot turns a picture number, counted from 1, into the offset of its name,
// 120 bytes apart: Slot(1) is 152 and Slot(8) is 992.
constexpr std::size_t Slot(int n) { return 152 + 120 * static_cast<std::size_t>(n - 1); }

// The folders "x/y" of the later pictures are dropped. "Pump" has no dot and gets ".bmp", while
// "Alarm.GIF.old" already has one and is just lower-cased.
TEST(EncodeBitmap, FoldersAndSlots) {
  RecordFixture f;
  f.Encode(dotBinary, {{"offImage", "site/plant/pump.bmp"},
                       {"alarmOffImage", "x/y/Pump"},
                       {"alarmOnImage", "x/y/Alarm.GIF.old"}});
  // Set along with the folders; it stays 0 when no first picture is written, as the last analog
  // test shows.
  EXPECT_EQ(f.U8(119), 1);
  EXPECT_EQ(f.Text(120), "site");
  EXPECT_EQ(f.Text(136), "plant");
  EXPECT_EQ(f.Text(Slot(1)), "pump.bmp");
  EXPECT_EQ(f.U8(Slot(2)), 0);  // absent on image: an empty name
  EXPECT_EQ(f.Text(Slot(3)), "pump.bmp");
  EXPECT_EQ(f.Text(Slot(4)), "alarm.gif.old");
  EXPECT_EQ(f.U16(0), 752);
}

TEST(EncodeBitmap, FileNameAloneIsTakenAsTheFirstFolder) {
  RecordFixture f;
  f.Encode(dotBinary, {{"offImage", "pump.bmp"}, {"onImage", "a/b/v"}});
  EXPECT_EQ(f.U8(119), 1);
  EXPECT_EQ(f.Text(120), "pump.bmp");
  EXPECT_EQ(f.U8(136), 0);
  // The slot gets a single NUL; the rest of the template's name stays.
  EXPECT_EQ(f.U8(Slot(1)), 0);
  // The template's name is "CORV0003.BMP". The NUL replaces its "C", so the rest is still readable
  // one byte further on.
  EXPECT_EQ(f.Text(Slot(1) + 1), "ORV0003.BMP");
  EXPECT_EQ(f.Text(Slot(2)), "v");  // one letter: no extension added
}

TEST(EncodeBitmap, FoldersKeepTheirLettersInTheCodePage) {
  // Folders are written as single-byte text in their own letter case; only file names are
  // lower-cased.
  RecordFixture f;
  f.Encode(dotBinary, {{"offImage", "S\xC3\xA4le/Plant/Pump.BMP"},
                       {"onImage", "/site/pumps/pump_on.gif"},
                       {"alarmOffImage", "x/y/Caf\xC3\xA9"}});
  EXPECT_EQ(f.U8(119), 1);
  EXPECT_EQ(f.Text(120), "S\xE4le");
  EXPECT_EQ(f.Text(136), "Plant");
  EXPECT_EQ(f.Text(Slot(1)), "pump.bmp");
  // With a leading slash the first folder is empty and "site" the second, so "pumps/" stays part
  // of the file name.
  EXPECT_EQ(f.Text(Slot(2)), "pumps/pump_on.gif");
  // The two UTF-8 bytes of the accented letter become the single byte 0xE9, and the extension is
  // added after that conversion.
  EXPECT_EQ(f.Text(Slot(3)), "caf\xE9.bmp");
}

TEST(EncodeBitmap, PointMenusAndFlags) {
  RecordFixture f;
  f.Encode(dotAnimated, {{"point", "1234:BI-3"},
                         {"securityLevel", "2"},
                         {"confirmedDataEntry", "true"},
                         {"alarmContextMenu", "true"},
                         {"scaleToFit", "true"},
                         {"offImage", "a/b/c"}});
  EXPECT_EQ(f.U16(12), 0x8F00);
  EXPECT_EQ(f.U8(14), 2);
  // No commandPriority is given here, and the byte reads 8.
  EXPECT_EQ(f.U8(28), 8);
  EXPECT_EQ(f.Bytes(29, 4), Hex({0xD2, 0x04, 0x00, 0x00}));
  EXPECT_EQ(f.U16(33), 3);
  EXPECT_EQ(f.U8(95), 4);
}

TEST(EncodeBitmap, AnimatedIsEncodedLikeTwoState) {
  const Props props = {{"layout", "1,2,3,4"},
                       {"point", "AV-1"},
                       {"offImage", "a/b/off.bmp"},
                       {"onImage", "a/b/on"},
                       {"alarmOffImage", "a/b/aoff.png"},
                       {"alarmOnImage", "a/b/aon"}};
  RecordFixture binary;
  binary.Encode(dotBinary, props);
  RecordFixture animated;
  animated.Encode(dotAnimated, props);
  EXPECT_EQ(binary.Bytes(0, 10), animated.Bytes(0, 10));
  // Bytes 10 and 11 are left out of both comparisons, as the two object kinds may differ there.
  // EncodeBitmap ignores its animated argument, so it does not cause that difference.
  EXPECT_EQ(binary.Bytes(12, 752 - 12), animated.Bytes(12, 752 - 12));
  EXPECT_EQ(animated.Bytes(10, 2), Hex({0x09, 0x01}));
}

TEST(EncodeAnalog, RangePicturesStopAtTheFirstAbsentOne) {
  RecordFixture f;
  f.Encode(dotAnalog, {{"image1", "f1/f2/a.bmp|10"},
                       {"image2", "x/y/b2|20.5"},
                       {"image4", "x/y/d.bmp|40"},
                       {"Other", "x/y/o.bmp"},
                       {"alarmHigh", "x/y/hh"}});
  // The loop ends at the missing image3, so image4 and its key 40 are not read although they are
  // in the bag.
  EXPECT_EQ(f.U16(1112), 2);
  EXPECT_EQ(f.F64(1114), 10.0);
  EXPECT_EQ(f.F64(1122), 20.5);
  EXPECT_EQ(f.F64(1130), 0.0);
  EXPECT_EQ(f.F64(1138), 0.0);
  EXPECT_EQ(f.Text(120), "f1");
  EXPECT_EQ(f.Text(136), "f2");
  EXPECT_EQ(f.Text(Slot(1)), "a.bmp");
  EXPECT_EQ(f.Text(Slot(2)), "b2.bmp");
  for (int n = 3; n <= 5; ++n) EXPECT_EQ(f.U8(Slot(n)), 0) << n;
  // The extra pictures have fixed slots, 6 to 8, whatever the number of range pictures. The absent
  // alarmLow writes an empty name into slot 7 instead of moving alarmHigh up.
  EXPECT_EQ(f.Text(Slot(6)), "o.bmp");
  EXPECT_EQ(f.U8(Slot(7)), 0);
  EXPECT_EQ(f.Text(Slot(8)), "hh.bmp");
  EXPECT_EQ(f.U16(0), 1146);
}

TEST(EncodeAnalog, FirstPictureInTheCollectedFormGivesEmptyFirstFolder) {
  RecordFixture f;
  f.Encode(dotAnalog, {{"image1", "/s/tank/t0.bmp|0"}, {"image2", "/s/tank/T50.bmp|50"}});
  EXPECT_EQ(f.U16(1112), 2);
  EXPECT_EQ(f.F64(1114), 0.0);
  EXPECT_EQ(f.F64(1122), 50.0);
  EXPECT_EQ(f.U8(119), 1);
  EXPECT_EQ(f.U8(120), 0);  // the text before the first "/" is empty
  EXPECT_EQ(f.Text(136), "s");
  EXPECT_EQ(f.Text(Slot(1)), "tank/t0.bmp");
  EXPECT_EQ(f.Text(Slot(2)), "tank/t50.bmp");
}

TEST(EncodeAnalog, AllFivePicturesCountFour) {
  RecordFixture f;
  f.Encode(dotAnalog, {{"image1", "f/g/p1|1"},
                       {"image2", "f/g/p2|2"},
                       {"image3", "f/g/p3|3"},
                       {"image4", "f/g/p4|4"},
                       {"image5", "f/g/p5|5"}});
  // The fifth picture gets its slot but its key 5 is dropped: the four keys of 8 bytes from 1114
  // on end at 1146, the value of the record's first word.
  EXPECT_EQ(f.U16(1112), 4);
  EXPECT_EQ(f.F64(1114), 1.0);
  EXPECT_EQ(f.F64(1122), 2.0);
  EXPECT_EQ(f.F64(1130), 3.0);
  EXPECT_EQ(f.F64(1138), 4.0);
  EXPECT_EQ(f.Text(Slot(5)), "p5.bmp");
}

TEST(EncodeAnalog, NoFirstPictureLeavesTheTemplate) {
  RecordFixture f;
  f.Encode(dotAnalog, {{"image2", "f/g/p2|2"}, {"point", "AV-1"}});
  EXPECT_EQ(f.U16(1112), 0);
  EXPECT_EQ(f.U8(119), 0);
  EXPECT_EQ(f.U8(120), 0);
  // The loop ends before anything is written, so slot 1 keeps the template's name. An absent
  // picture in slots 6 to 8 would have its name cleared instead.
  EXPECT_EQ(f.Text(Slot(1)), "CORV0003.BMP");
  EXPECT_EQ(f.U8(Slot(2)), 0);
}

TEST(EncodeUserImage, PictureOnlyAndTheTemplateBlocksStay) {
  RecordFixture f;
  f.Encode(dotUserGraphic, {{"layout", "5,6,7,8"},
                            {"Image", "s/p/Logo.png"},
                            {"point", "1234:AV-7"},
                            {"commandPriority", "3"},
                            {"securityLevel", "4"},
                            {"trendContextMenu", "true"},
                            {"readOnly", "true"}});
  EXPECT_EQ(f.I16(2), 5);
  EXPECT_EQ(f.U16(12), 0x2E00);
  EXPECT_EQ(f.Text(120), "s");
  EXPECT_EQ(f.Text(136), "p");
  EXPECT_EQ(f.Text(Slot(1)), "logo.png");
  // No point: the point fields, priority, security level and context byte keep the template.
  EXPECT_EQ(f.Bytes(14, 29), f.TemplateBytes(dotUserGraphic, false, 14, 29));
  EXPECT_EQ(f.U8(95), 6);
  EXPECT_EQ(f.Bytes(426, 112), f.TemplateBytes(dotUserGraphic, false, 426, 112));
  // Literal values in addition to the comparison above, so the test also notices a change in the
  // template itself.
  EXPECT_EQ(f.Bytes(430, 3), Hex({0x57, 0x04, 0x00}));
  EXPECT_EQ(f.F64(446), 72.0);
}

}  // namespace
}  // namespace px2dspx
