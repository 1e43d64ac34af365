// The code page's table of the bytes 0x80..0x9F, which the legacy texts and the XML reader share.
#include "vocabulary/windows_1252.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>

namespace px2dspx {
namespace {

// The code page leaves exactly 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; every other byte of
// the range has a character of its own above Latin-1, so that no two bytes decode alike and no
// byte shadows a Latin-1 one.
TEST(Windows1252Test, FiveBytesAreUndefinedAndTheOthersAreDistinctCharactersAboveLatin1) {
  const std::set<std::size_t> undefined = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
  std::set<char32_t> seen;
  for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
    const char32_t cp = kWindows1252High[i];
    if (undefined.count(0x80 + i) != 0) {
      EXPECT_EQ(cp, 0u) << i;
      continue;
    }
    EXPECT_GT(cp, 0xFFu) << i;
    EXPECT_TRUE(seen.insert(cp).second) << i;
  }
  EXPECT_EQ(kWindows1252High[0], 0x20ACu);  // the euro sign
  EXPECT_EQ(kWindows1252High[0x9F - 0x80], 0x0178u);
}

}  // namespace
}  // namespace px2dspx
