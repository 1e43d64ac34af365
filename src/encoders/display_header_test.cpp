// Tests of the display header's values read from the canvas's own attributes.
#include "encoders/display_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "legacy/record_layout.h"

namespace px2dspx {
namespace {

namespace hr = header_record;

// The bag and the file image live as long as one test, so a test that calls Header in a loop
// rewrites the same header bytes. A later case therefore also shows that nothing from the case
// before it stays behind.
class DisplayHeaderTest : public testing::Test {
 protected:
  // Writes the header for a canvas element carrying the given attributes.
  void Header(const std::string& attributes = "") {
    // The attributes are pasted into the markup as they are, so a caller must pass text that is
    // already valid XML, quotes included.
    const XmlDocument doc = XmlDocument::Parse("<BtCanvasPane " + attributes + "/>");
    file_.WriteDisplayHeader(ReadDisplayHeader(bag_, doc.DocumentElement()));
  }
  std::uint8_t At(std::size_t offset) const { return file_.legacyBuf[offset]; }
  std::uint16_t U16(std::size_t offset) const {
    // The low byte comes first, and U32 builds on this in the same way, low word first.
    return static_cast<std::uint16_t>(At(offset) | (At(offset + 1) << 8));
  }
  std::uint32_t U32(std::size_t offset) const {
    return static_cast<std::uint32_t>(U16(offset)) |
           (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
  }
  std::string Text(std::size_t offset, std::size_t count) const {
    // Takes exactly count bytes and does not stop at a NUL, so a test can check the terminator
    // along with the text.
    return std::string(file_.legacyBuf.begin() + offset, file_.legacyBuf.begin() + offset + count);
  }

  tPxData bag_;
  LegacyFile file_;
};

TEST_F(DisplayHeaderTest, BackgroundMode) {
  struct Case {
    const char* attributes;
    std::uint8_t mode;
    std::uint32_t color;
  };
  // "#00000000" means no page colour: mode 3 alone, 1 with an image. Other colours give 0, or 2
  // with an image; the word "transparent" belongs here and is stored as white. Colours are stored
  // with red in the low byte, so navy, #000080, reads 0x800000.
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
    EXPECT_EQ(At(hr::kBackgroundMode.offset), c.mode) << c.attributes;
    EXPECT_EQ(U32(hr::kBackgroundColor.offset), c.color) << c.attributes;
    EXPECT_EQ(At(hr::kFormat.offset), 2);
  }
}

TEST_F(DisplayHeaderTest, ViewSize) {
  struct Case {
    const char* viewSize;  // nullptr: absent
    std::uint16_t width;
    std::uint16_t height;
  };
  // Sides that are missing, unreadable or below 5 become 5, one by one: "-3.5,600" gives 5 by 600.
  // Only the low 16 bits are stored, so 70000 reads back as 4464.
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
    // A null pointer leaves the attribute out, while "" writes an empty one; both must end in 5 by
    // 5.
    Header(c.viewSize ? std::string("viewSize=\"") + c.viewSize + "\"" : std::string());
    const char* shown = c.viewSize ? c.viewSize : "(absent)";
    EXPECT_EQ(U16(hr::kViewWidth.offset), c.width) << shown;
    EXPECT_EQ(U16(hr::kViewHeight.offset), c.height) << shown;
  }
}

TEST_F(DisplayHeaderTest, DescriptionIsCutToItsField) {
  Header("displayDescription=\"" + std::string(100, 'd') + "\"");
  // The field covers bytes 2 to 81: 79 characters and a NUL. Byte 82 already belongs to the first
  // image folder, so a longer copy would show there.
  EXPECT_EQ(Text(2, 80), std::string(79, 'd') + '\0');
  EXPECT_EQ(At(82), 0);
  Header("displayDescription=\"Caf\xC3\xA9 \xE2\x82\xAC\"");
  // The UTF-8 text becomes one byte per character, E9 for the accented e and 80 for the euro sign.
  // The length 7 is given so that the closing NUL is compared too.
  EXPECT_EQ(Text(2, 7), std::string("Caf\xE9 \x80\0", 7));
}

TEST_F(DisplayHeaderTest, BackgroundImageFolders) {
  struct Case {
    std::string image;
    std::string folder1, folder2, file;
  };
  // The folders start at 82 and 98 and the file name at 114, which leaves room for 15, 15 and 208
  // characters before the NUL. Names are stored in lower case.
  const Case cases[] = {
      {"bts:repjobfile:Corv/Pumps/Pump1.BMP", "corv", "pumps", "pump1.bmp"},
      {"bts:repjobfile:/bitmaps/Pump1.BMP", "", "pump1.bmp", ""},  // a single "/"
      {"bts:repjobfile:a/b/c/d.bmp", "a", "b", "c"},  // text after a third "/" is dropped
      {"bts:repjobfile:" + std::string(20, 'f') + "/" + std::string(20, 's') + "/" +
           std::string(250, 'n'),
       std::string(15, 'f'), std::string(15, 's'), std::string(208, 'n')},
      {"bts:repjobfile:caf\xC3\xA9/x/y.png", "caf\xE9", "x", "y.png"},
  };
  for (const Case& c : cases) {
    Header("backgroundImage=\"" + c.image + "\"");
    // The extra byte is the terminator; without it an empty or shorter name would pass although
    // the previous case's text still stood there.
    EXPECT_EQ(Text(82, c.folder1.size() + 1), c.folder1 + '\0') << c.image;
    EXPECT_EQ(Text(98, c.folder2.size() + 1), c.folder2 + '\0') << c.image;
    EXPECT_EQ(Text(114, c.file.size() + 1), c.file + '\0') << c.image;
    // Even the 250-character name must not run past its field, which ends at byte 322.
    for (std::size_t i = 323; i < 370; ++i) ASSERT_EQ(At(i), 0) << c.image;
  }
}

}  // namespace
}  // namespace px2dspx
