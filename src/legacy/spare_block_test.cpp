// Tests of the blocks each thread keeps for its next conversion.
#include "legacy/spare_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace px2dspx {
namespace {

constexpr std::size_t kSize = 4096;

bool AllZero(const unsigned char* bytes) {
  return std::all_of(bytes, bytes + kSize, [](unsigned char b) { return b == 0; });
}

// Runs body in a thread of its own, which starts without spares whatever other tests kept.
template <class Body>
void InFreshThread(const Body& body) {
  std::thread(body).join();
}

TEST(SpareBlockTest, AGivenBackBlockServesTheThreadsNextTakeAndIsZeroFilledWhenAsked) {
  InFreshThread([] {
    const void* first = nullptr;
    {
      SpareBlockPtr<unsigned char> block = TakeSpareBlockOf<unsigned char>(kSize, true);
      ASSERT_TRUE(AllZero(block.get()));
      std::memset(block.get(), 0xAB, kSize);
      first = block.get();
    }
    SpareBlockPtr<unsigned char> again = TakeSpareBlockOf<unsigned char>(kSize, true);
    EXPECT_EQ(again.get(), first);
    EXPECT_TRUE(AllZero(again.get()));
    // While the spare is out, a second block of the size is a block of its own.
    SpareBlockPtr<unsigned char> other = TakeSpareBlockOf<unsigned char>(kSize, false);
    EXPECT_NE(other.get(), again.get());
  });
}

TEST(SpareBlockTest, ABlockOfAThirdSizeTakesThePlaceOfTheSpareKeptLongest) {
  InFreshThread([] {
    const void* second = nullptr;
    const void* third = nullptr;
    {
      SpareBlockPtr<unsigned char> a = TakeSpareBlockOf<unsigned char>(kSize, false);
      SpareBlockPtr<unsigned char> b = TakeSpareBlockOf<unsigned char>(2 * kSize, false);
      SpareBlockPtr<unsigned char> c = TakeSpareBlockOf<unsigned char>(3 * kSize, false);
      second = b.get();
      third = c.get();
      a.reset();
      b.reset();
    }
    EXPECT_EQ(TakeSpareBlockOf<unsigned char>(3 * kSize, false).get(), third);
    EXPECT_EQ(TakeSpareBlockOf<unsigned char>(2 * kSize, false).get(), second);
  });
}

TEST(SpareBlockTest, AnotherThreadDoesNotGetThisThreadsSpare) {
  InFreshThread([] {
    const void* kept = nullptr;
    {
      SpareBlockPtr<unsigned char> block = TakeSpareBlockOf<unsigned char>(kSize, false);
      kept = block.get();
    }
    const void* taken = nullptr;
    InFreshThread([&taken] { taken = TakeSpareBlockOf<unsigned char>(kSize, false).get(); });
    // The spare stays allocated while this thread keeps it, so no other block has its address.
    EXPECT_NE(taken, kept);
    EXPECT_EQ(TakeSpareBlockOf<unsigned char>(kSize, false).get(), kept);
  });
}

}  // namespace
}  // namespace px2dspx
