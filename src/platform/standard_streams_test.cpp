// Tests of the standard streams made on first use and of the stream over a C stream.
#include "platform/standard_streams.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace px2dspx {
namespace {

// Streams are made by Make, which both Out and Err call, so asking for one is enough to make the
// pair.
TEST(StandardStreamsTest, NothingIsMadeUntilAStreamIsAskedForThenBothAreMadeAsUsual) {
  StandardStreams streams;
  EXPECT_FALSE(streams.Made());
  // Err comes first on purpose: it has to bring Out into being as well, since the tie points at
  // it.
  std::ostream& err = streams.Err();
  EXPECT_TRUE(streams.Made());
  EXPECT_TRUE((err.flags() & std::ios_base::unitbuf) != 0);
  // The addresses can match only if this Out call returns the pair already made instead of making
  // another.
  EXPECT_EQ(err.tie(), &streams.Out());
  EXPECT_EQ(streams.Out().tie(), nullptr);
  EXPECT_TRUE((streams.Out().flags() & std::ios_base::unitbuf) == 0);
}

TEST(CFileBufTest, TextAndSingleCharactersReachTheCStreamInOrder) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    CFileBuf buf(file);
    std::ostream out(&buf);
    out << "line " << 42 << '\n' << std::string(5000, 'x') << '!';
    out.flush();
    EXPECT_TRUE(out.good());
  }
  // A C stream open for both needs a flush or a reposition between writing and reading.
  std::rewind(file);
  std::string read;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) read += static_cast<char>(c);
  EXPECT_EQ(std::fclose(file), 0);
  EXPECT_EQ(read, "line 42\n" + std::string(5000, 'x') + "!");
}

TEST(CFileBufTest, AFailedWriteLeavesTheStreamBadWithTheSystemsReason) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full here";
  CFileBuf buf(full);
  std::ostream out(&buf);
  // This short text may still fit in the C stream's buffer, so the device's refusal is expected
  // only at the flush.
  out << "more than nothing";
  errno = 0;
  out.flush();
  // Saved before the checks, which could change errno themselves.
  const int error = errno;
  EXPECT_TRUE(out.bad());
  EXPECT_EQ(error, ENOSPC);
  static_cast<void>(std::fclose(full));  // the write already failed; nothing to check
}

}  // namespace
}  // namespace px2dspx
