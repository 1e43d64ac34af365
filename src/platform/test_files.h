// Test support: whole-file reads and writes for the tests that run the programs.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace px2dspx {

// The whole content of a file; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces a file by the bytes.
inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace px2dspx
