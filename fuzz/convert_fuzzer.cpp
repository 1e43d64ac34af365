// Fuzz harness: the whole conversion from the bytes of a page to the bytes of its legacy file.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "driver/conversion.h"
#include "driver/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const auto file = px2dspx::ConvertPxBytes(bytes);
    // Every file ends with the end marker and holds at least the header.
    if (file.size() < 396 || file[file.size() - 1] != 0xFF || file[file.size() - 2] != 0xFF ||
        file.size() > 1048575) {
      __builtin_trap();
    }
  } catch (const std::exception& error) {
    // A refusal is a valid outcome; its line must be one line.
    const std::string line = px2dspx::ErrorLine(error);
    if (line.find('\n') != std::string::npos) __builtin_trap();
  }
  return 0;
}
