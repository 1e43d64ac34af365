// Tests of image maps.
#include "px/image_map.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "px/bag_entries_testing.h"
#include "px/px_data.h"

namespace px2dspx {
namespace {

struct MapCase {
  std::string map;
  BagEntries expected;
};

TEST(ImageMapTest, AddMap) {
  const MapCase cases[] = {
      {"gx:image 0:a=bts:repjobfile:/bitmaps/Low.bmp;50:b=bts:repjobfile:/bitmaps/High.bmp",
       {{"image1", "/low.bmp|50"}, {"image2", "/high.bmp|0"}}},
      {"0:a=x1.bmp;10:a=x2.bmp;20:a=x3.bmp;30:a=x4.bmp;40:a=x5.bmp;50:a=x6.bmp;60:a=x7.bmp",
       {{"image1", "x1.bmp|10"},
        {"image2", "x2.bmp|20"},
        {"image3", "x3.bmp|30"},
        {"image4", "x4.bmp|40"},
        {"image5", "x5.bmp|0"}}},
      // Entries without ":" or "=" leave their position to the next entry and its key.
      {"0:a=one.bmp;nocolon;5:noequals;10:b=two.bmp",
       {{"image1", "one.bmp|10"}, {"image2", "two.bmp|0"}}},
      {"5:a=bts:repjobfile:/bitmaps;7:b=BTS:RepJobFile:/BITMAPS/Only.BMP",
       {{"image1", "/only.bmp|0"}}},
      {"GX:IMAGE 0:Off=bts:repjobfile:/bitmaps/A.BMP", {{"image1", "/a.bmp|0"}}},
      // Images that keep a word after the usual scheme and folder, or join one on removal.
      {"0:a=bts:repjobfile:/bitmaps/x/bitmaps/y.bmp;1:b=bts:repjobfile:/bitmaps/bts:repjobfile:z",
       {{"image1", "/x/y.bmp|1"}, {"image2", "/z|0"}}},
      {"0:a=bts:repjob/bitmapsfile:/z.bmp;1:b=file:/x.png;2:c=/bitmaps/bitmaps",
       {{"image1", "/z.bmp|1"}, {"image2", "file:/x.png|0"}}},
      {"gx:image 0:a=x.bmp;gx:image 9:b=y.bmp", {{"image1", "x.bmp|9"}, {"image2", "y.bmp|0"}}},
      // A key cut free of the blanks before it no longer follows its image's ";".
      {"0:a=x.bmp; 5:b=y.bmp;\t6 :c=z.bmp",
       {{"image1", "x.bmp|5"}, {"image2", "y.bmp|6 "}, {"image3", "z.bmp|0"}}},
      {"0:a=" + std::string(300, 'p') + ";7:b=q",
       {{"image1", std::string(300, 'p') + "|7"}, {"image2", "q|0"}}},
      {"", {}},
      {"nothing;usable;here", {}},
  };
  for (const MapCase& c : cases) {
    tPxData bag;
    bag.NewObject(dotAnalog);
    bag.AddMap(c.map);
    EXPECT_EQ(EntriesOf(bag), c.expected) << c.map;
  }
}

}  // namespace
}  // namespace px2dspx
