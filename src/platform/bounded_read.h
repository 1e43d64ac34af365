// Reading a whole file of at most a given size in chunks, by whichever read call the system has.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/printed_name.h"

namespace px2dspx {

// The whole content of the file at path, which its system says holds size bytes, read through
// readChunk(buffer, wanted): the count of bytes it got, 0 at the end (a failure it raises
// itself). A file of more than limit bytes is refused with FileTooLargeError, before it is read
// when the size says so, and else without reading more than limit + 1 bytes (a file that grows
// while it is read).
template <typename ReadChunk>
std::string ReadBounded(const std::string& path, std::uintmax_t size, std::size_t limit,
                        ReadChunk readChunk) {
  const auto tooLarge = [&] {
    return FileTooLargeError("cannot read \"" + PrintedName(path) + "\": larger than " +
                                 std::to_string(limit) + " bytes",
                             limit);
  };
  if (size > limit) throw tooLarge();
  std::string content;
  content.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  while (content.size() <= limit) {
    const std::size_t got = readChunk(buffer, std::min(sizeof buffer, limit + 1 - content.size()));
    if (got == 0) break;
    content.append(buffer, got);
  }
  if (content.size() > limit) throw tooLarge();
  return content;
}

}  // namespace px2dspx
