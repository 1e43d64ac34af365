// Tests of the primitive field writers.
#include "legacy/field_writers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vocabulary/ascii_text.h"

namespace px2dspx {
namespace {

// A record-sized buffer filled with a marker value, so that untouched bytes show.
struct Buffer {
  // The fill stands for what a record held before a write. With 0xAA a stray or missing write
  // shows up, because no expected text or number here contains that byte; tests that seed their
  // own earlier values pass 0 instead.
  explicit Buffer(std::size_t size = 600, std::uint8_t fill = 0xAA) : bytes(size, fill) {}
  RecordWriter Writer() { return RecordWriter(bytes.data(), bytes.size()); }
  // Takes exactly count bytes, NULs and fill included, so a comparison covers the terminator and
  // what lies behind it. The range must lie within the buffer, as nothing checks it.
  std::string Text(std::size_t offset, std::size_t count) const {
    return std::string(bytes.begin() + offset, bytes.begin() + offset + count);
  }
  // Low byte first. The cast to 16 bits restores the sign: bytes F0 FF give 0xFFF0, which is -16.
  std::int16_t I16(std::size_t offset) const {
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
  }
  std::vector<std::uint8_t> bytes;
};

TEST(FieldWritersTest, FitFieldCutsAndTerminates) {
  std::string longText(20, 'x');
  // The count returned includes the NUL: 20 characters are cut to 15, plus one makes 16.
  EXPECT_EQ(FitField(longText, 16), 16u);
  EXPECT_EQ(longText, std::string(15, 'x') + '\0');
  std::string shortText = "abc";
  EXPECT_EQ(FitField(shortText, 16), 4u);
  // The length is passed because a string built from the bare literal would stop at the first NUL
  // and lose the terminator being checked.
  EXPECT_EQ(shortText, std::string("abc\0", 4));
}

TEST(FieldWritersTest, TextFieldKeepsTheBytesAfterItsNul) {
  Buffer b;
  RecordWriter w = b.Writer();
  WriteTextField(w, {100, 16}, std::string(20, 'x'));
  EXPECT_EQ(b.Text(100, 16), std::string(15, 'x') + '\0');
  // The field covers 100 to 115, so 116 is the first byte that belongs to something else.
  EXPECT_EQ(b.bytes[116], 0xAA);

  Buffer c;
  RecordWriter v = c.Writer();
  WriteTextField(v, {100, 16}, "abc");
  EXPECT_EQ(c.Text(100, 4), std::string("abc\0", 4));
  // A short text is not padded: "abc" and its NUL use 100 to 103, and the rest of the field must
  // keep its old bytes.
  for (std::size_t i = 104; i < 116; ++i) EXPECT_EQ(c.bytes[i], 0xAA) << i;

  // An active text over the template's "Active" leaves "On", NUL, "ive".
  Buffer d(300, 0);
  RecordWriter u = d.Writer();
  WriteTextField(u, AsTextField(value_record::kActiveText), "Active");
  WriteTextField(u, AsTextField(value_record::kActiveText), "On");
  EXPECT_EQ(d.Text(137, 7), std::string("On\0ive\0", 7));
}

TEST(FieldWritersTest, ImageFileName) {
  struct Case {
    const char* name;
    const char* file;
  };
  // A known type counts anywhere in the name, so "x.png.old" stays as it is, while ".tif" is not
  // in the list and gets ".bmp" added. Names of fewer than two bytes never get a type, which keeps
  // an empty name empty.
  const Case cases[] = {
      {"Pump.GIF", "pump.gif"},
      {"valve", "valve.bmp"},
      {"a", "a"},
      {"", ""},
      {"x.png.old", "x.png.old"},
      {"Tank.JPG", "tank.jpg"},
      {"ab", "ab.bmp"},
      {"Fan.BMP", "fan.bmp"},
      {"x.tif", "x.tif.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageFileName(c.name), c.file) << c.name;
}

TEST(FieldWritersTest, ImageNameSlots) {
  Buffer b;
  RecordWriter w = b.Writer();
  WriteImageName(w, 1, "");
  EXPECT_EQ(b.bytes[152], 0);
  EXPECT_EQ(b.bytes[153], 0xAA);
  WriteImageName(w, 2, "valve");
  EXPECT_EQ(b.Text(272, 10), std::string("valve.bmp\0", 10));
  // The 130 characters already overfill the slot, which keeps 119 and a NUL, so nothing of the
  // added ".bmp" remains. Slots are 120 bytes apart, and slot 3 ends at 511.
  WriteImageName(w, 3, std::string(130, 'p'));
  EXPECT_EQ(b.Text(392, 120), std::string(119, 'p') + '\0');
  EXPECT_EQ(b.bytes[512], 0xAA);
}

TEST(FieldWritersTest, ImageNameWriterAgreesWithTheFileName) {
  struct Case {
    std::string name;
    std::string file;  // what the slot holds before its NUL
  };
  // The type starts at character 126, outside the 119 that are kept. It must still be found in the
  // full name, or the writer would treat the name as untyped.
  const std::string longName = std::string(126, 'p') + ".BMP";
  const Case cases[] = {
      {"pump.bmp", "pump.bmp"},
      {"pumps/pump_on.gif", "pumps/pump_on.gif"},
      {"Pump.GIF", "pump.gif"},
      {"valve", "valve.bmp"},
      {"a", "a"},
      {"x.png.old", "x.png.old"},
      {"x.jpgz", "x.jpgz"},
      {"x.tif", "x.tif.bmp"},
      {".bmp", ".bmp"},
      {"bmp", "bmp.bmp"},
      // Cut to the slot: the type beyond the cut still counts, and ".bmp" fits only partly.
      {longName, std::string(119, 'p')},
      {std::string(117, 'v'), std::string(117, 'v') + ".b"},
      {std::string(115, 'g') + ".gif", std::string(115, 'g') + ".gif"},
  };
  for (const Case& c : cases) {
    Buffer b;
    RecordWriter w = b.Writer();
    // The writer takes the lower-cased name, and says whether the slot cut the file name.
    EXPECT_EQ(WriteImageName(w, 2, LowerAscii(c.name)), ImageFileName(c.name).size() > 119)
        << c.name;
    EXPECT_EQ(b.Text(272, c.file.size() + 1), c.file + '\0') << c.name;
    // A name of 119 characters puts its NUL in the slot's last byte, so only shorter names leave a
    // byte of the slot to check.
    if (c.file.size() < 119) {
      EXPECT_EQ(b.bytes[272 + c.file.size() + 1], 0xAA) << c.name;
    }
    // Ties the in-place writer to ImageFileName: the slot must hold the first 119 characters of
    // what that function returns, so a change to one rule needs the same change in the other.
    EXPECT_EQ(ImageFileName(c.name).substr(0, 119), c.file) << c.name;
  }
}

TEST(FieldWritersTest, FolderPairs) {
  for (const FolderPairFields fields :
       {picture_record::kFolders, nav_button::kFolders, omni_record::kLinkFolders}) {
    Buffer b;
    RecordWriter w = b.Writer();
    FolderPairCut cut = WriteFolderPair(w, fields, std::string(20, 'f'), "second");
    EXPECT_TRUE(cut.first && !cut.second);
    EXPECT_EQ(b.Text(fields.first, 16), std::string(15, 'f') + '\0') << fields.first;
    EXPECT_EQ(b.Text(fields.second, 7), std::string("second\0", 7)) << fields.second;
    EXPECT_EQ(b.bytes[fields.marker], 1);

    // Writes over the same buffer on purpose: "ab" and its NUL replace three of the 15 old
    // letters, leaving 12 of them and the old NUL.
    cut = WriteFolderPair(w, fields, "ab", std::string(40, 's'));
    EXPECT_TRUE(!cut.first && cut.second);
    EXPECT_EQ(b.Text(fields.first, 16), std::string("ab\0", 3) + std::string(12, 'f') + '\0');
    EXPECT_EQ(b.Text(fields.second, 16), std::string(15, 's') + '\0');
    EXPECT_EQ(b.bytes[fields.second + 16], 0xAA) << "nothing beyond the second field";

    cut = WriteFolderPair(w, fields, std::string(15, 'a'), "");
    EXPECT_TRUE(!cut.first && !cut.second) << "15 characters fit";

    Buffer e;
    RecordWriter v = e.Writer();
    // Empty names are skipped, not written as a lone NUL as WriteTextField would do, so the marker
    // is the only byte that changes.
    WriteFolderPair(v, fields, "", "");
    for (std::size_t i = 0; i < e.bytes.size(); ++i) {
      EXPECT_EQ(e.bytes[i], i == fields.marker ? 1 : 0xAA) << i;
    }
  }
}

TEST(FieldWritersTest, WriteFont) {
  struct Case {
    const char* font;
    const char* face;
    // Size times 96 / 72 in whole numbers, then negated: 10 points give 960 / 72 = 13, hence -13.
    std::int16_t height;
    std::int16_t weight;
    std::uint8_t italic;
  };
  // Before each case the block holds height -12, weight 400 and italic 0.
  const Case cases[] = {
      {"bold 12pt Tahoma", "Tahoma", -16, 700, 0},
      {"10pt Arial", "Arial", -13, 400, 0},
      {"9pt Arial", "Arial", -12, 400, 0},
      {"8pt Arial", "Arial", -10, 400, 0},
      {"12pt MS", "MS", -16, 400, 0},
      // Only bytes up to the blank are trimmed; "!" and "\"" are just above it.
      {"12pt Arial!", "Arial!", -16, 400, 0},
      {"12pt !Arial\"", "!Arial\"", -16, 400, 0},
      {"bold 12pt  Tahoma ", "Tahoma", -16, 700, 0},
      {"bold  12pt Tahoma", "Tahoma", -16, 700, 0},
      {"Bold 12pt Tahoma", "Tahoma", -16, 700, 0},
      {"12345pt Arial", "Arial", -16460, 400, 0},
      {"0012pt Arial", "Arial", -16, 400, 0},
      {"12pt Caf\xC3\xA9s", "Caf\xE9s", -16, 400, 0},
      {"10.5pt Arial", "Arial", -13, 400, 0},
      {"italic bold 8pt Courier New", "Courier New", -10, 700, 1},
      {"BOLD Italic 15pt Verdana", "Verdana", -20, 700, 1},
      {"  bold   14pt   Segoe UI  ", "Segoe UI", -18, 700, 0},
      {"12pt", "", -16, 400, 0},
      {"70000pt Arial", "Arial", -5952, 400, 0},  // the size is a 16-bit value: 4464
      {"12pt Caf\xC3\xA9", "Caf\xE9", -16, 400, 0},
      // Without a usable size the height keeps its value.
      {"", "Arial", -12, 400, 0},
      {"bold Tahoma", "Arial", -12, 700, 0},
      {"12PT Tahoma", "Arial", -12, 400, 0},
      {"ptx Verdana", "Verdana", -12, 400, 0},
      {"1-2pt Arial", "Arial", -12, 400, 0},
      {"99999999999pt Arial", "Arial", -12, 400, 0},
  };
  for (const Case& c : cases) {
    Buffer b(120, 0);
    RecordWriter w = b.Writer();
    w.I16(45, -12);
    w.I16(49, 400);
    // The buffer is zero-filled, so the character set needs another value first for the check to
    // prove that 0 was written.
    w.U8(54, 0xEE);
    // Longer than every face in the cases, so the NUL found after the new face must come from the
    // writer and not from the fill.
    w.Bytes(55, "ms sans serif");
    WriteFont(w, c.font);
    const std::string face(c.face);
    EXPECT_EQ(b.Text(55, face.size() + 1), face + '\0') << c.font;
    EXPECT_EQ(b.bytes[54], 0) << c.font;
    EXPECT_EQ(b.I16(45), c.height) << c.font;
    EXPECT_EQ(b.I16(49), c.weight) << c.font;
    EXPECT_EQ(b.bytes[51], c.italic) << c.font;
  }
}

TEST(FieldWritersTest, FontFaceIsCutToItsField) {
  struct Case {
    std::string face;  // UTF-8
    std::string kept;  // the field's bytes before its NUL
  };
  // Both texts are longer in UTF-8 than in the field, so the cut has to count converted
  // characters: 31 bytes of the first would hold only 15 whole ones. Of the second, the writer
  // converts 4 * 31 = 124 bytes, exactly 31 characters.
  std::string e40;
  std::string emoji40;
  for (int i = 0; i < 40; ++i) {
    e40 += "\xC3\xA9";              // U+00E9, one byte in the code page
    emoji40 += "\xF0\x9F\x98\x80";  // U+1F600, none
  }
  const Case cases[] = {
      {std::string(40, 'F'), std::string(31, 'F')},
      {e40, std::string(31, '\xE9')},
      // A character past the kept bytes changes nothing; one inside them is converted.
      {std::string(31, 'F') + "\xC3\xA9", std::string(31, 'F')},
      {std::string(30, 'F') + "\xC3\xA9x", std::string(30, 'F') + '\xE9'},
      // Four-byte characters without a byte of their own, and a malformed tail.
      {emoji40, std::string(31, '?')},
      {"Caf\xC3", "Caf?"},
      {"Arial", "Arial"},
  };
  for (const Case& c : cases) {
    Buffer b(120, 0xAA);
    RecordWriter w = b.Writer();
    WriteFontFace(w, c.face);
    EXPECT_EQ(b.Text(55, c.kept.size() + 1), c.kept + '\0') << c.face;
    // For a face of 31 characters this is byte 87, the first after the field; for shorter ones it
    // is an untouched byte inside it.
    EXPECT_EQ(b.bytes[55 + c.kept.size() + 1], 0xAA) << c.face;
    EXPECT_EQ(b.bytes[54], 0);
  }
}

TEST(FieldWritersTest, StyleWordBits) {
  struct Case {
    std::uint16_t word;
    int code;
    // Both results start from the same word, not from each other. For 0x8E30 and code 2, the
    // horizontal setter changes only the top two bits (0x4E30) and the vertical one only bits 4
    // and 5 (0x8E10). Codes other than 1 and 2 clear the bits.
    std::uint16_t h;
    std::uint16_t v;
  };
  const Case cases[] = {
      {0x4E00, 1, 0x8E00, 0x4E20}, {0x4E00, 0, 0x0E00, 0x4E00}, {0x8E30, 2, 0x4E30, 0x8E10},
      {0xCE30, 0, 0x0E30, 0xCE00}, {0x0E00, 7, 0x0E00, 0x0E00},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetHAlign(c.word, c.code), c.h) << c.word << " " << c.code;
    EXPECT_EQ(SetVAlign(c.word, c.code), c.v) << c.word << " " << c.code;
  }
  EXPECT_EQ(SetWordBits(0xFFFF, 0x00FF, 0x1200), 0x12FF);
}

TEST(FieldWritersTest, FlagBytesAndDevice) {
  struct Case {
    // The three flags go to both writers in argument order, but the bits differ: the first is 2 in
    // the menu byte and 1 in the link byte.
    bool a, b, c;
    std::uint8_t menus, links;
  };
  const Case cases[] = {{true, false, false, 2, 1},
                        {false, true, false, 4, 2},
                        {false, false, true, 1, 4},
                        {true, true, true, 7, 7},
                        {false, false, false, 0, 0}};
  for (const Case& c : cases) {
    Buffer b(120);
    RecordWriter w = b.Writer();
    WriteMenuFlags(w, c.a, c.b, c.c);
    WriteLinkFlags(w, c.a, c.b, c.c);
    EXPECT_EQ(b.bytes[95], c.menus);
    EXPECT_EQ(b.bytes[97], c.links);
  }

  Buffer b(120);
  RecordWriter w = b.Writer();
  // Only the low 24 bits are kept: 0x7123456 becomes 0x123456, stored as 56 34 12, and the zero
  // top byte of the word clears the marker at 32.
  WriteDeviceInstance(w, 0x7123456);
  // Byte 28 holds the command priority, so it has to be checked before the priority is written
  // below.
  EXPECT_EQ(b.bytes[28], 0xAA);
  EXPECT_EQ(b.bytes[29], 0x56);
  EXPECT_EQ(b.bytes[30], 0x34);
  EXPECT_EQ(b.bytes[31], 0x12);
  EXPECT_EQ(b.bytes[32], 0);
  EXPECT_EQ(b.bytes[33], 0xAA);
  // The priority is cut to one byte: 300 - 256 = 44.
  WriteCommandPriority(w, 300);
  EXPECT_EQ(b.bytes[28], 44);
}

}  // namespace
}  // namespace px2dspx
