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

TEST(SpareBlockTest, AGivenBackBlockServesTheThreadsNextTakeAndIsZeroFilledWhenAsked) {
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
}

TEST(SpareBlockTest, AnotherThreadDoesNotGetThisThreadsSpare) {
  const void* kept = nullptr;
  {
    SpareBlockPtr<unsigned char> block = TakeSpareBlockOf<unsigned char>(kSize, false);
    kept = block.get();
  }
  const void* taken = nullptr;
  std::thread([&taken] {
    SpareBlockPtr<unsigned char> block = TakeSpareBlockOf<unsigned char>(kSize, false);
    taken = block.get();
  }).join();
  // Our spare stays allocated while this thread keeps it, so no other block can share its address.
  EXPECT_NE(taken, kept);
  EXPECT_EQ(TakeSpareBlockOf<unsigned char>(kSize, false).get(), kept);
}

}  // namespace
}  // namespace px2dspx
