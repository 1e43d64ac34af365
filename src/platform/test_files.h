// Test support: whole-file reads and writes for the tests that run the programs.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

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

// The path as the system opens it whatever its length or name: on Windows the long-path form of
// the absolute path, which reaches a file named like a device too; elsewhere the path itself.
inline std::filesystem::path SystemForm(const std::filesystem::path& path) {
#ifdef _WIN32
  return std::filesystem::path(L"\\\\?\\" +
                               std::filesystem::absolute(path).make_preferred().native());
#else
  return path;
#endif
}

// Makes each folder of a chain, outermost first, by its system form.
inline void MakeEachFolder(const std::vector<std::filesystem::path>& folders) {
  for (const std::filesystem::path& folder : folders) {
    std::filesystem::create_directory(SystemForm(folder));
  }
}

// Removes the files and empty folders given, in order, by their system form: for the paths a
// folder's removal cannot reach on every system (too long, or named like a device).
inline void RemoveEach(const std::vector<std::filesystem::path>& paths) {
  for (const std::filesystem::path& path : paths) {
#ifdef _WIN32
    const std::wstring name = SystemForm(path).native();
    if (::DeleteFileW(name.c_str()) == 0) (void)::RemoveDirectoryW(name.c_str());
#else
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
#endif
  }
}

// A folder of its own in the system's temporary folder for one test, named PREFIX-<random>; it is
// removed with everything in it when the test is done.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& prefix) {
    std::random_device random;
    for (;;) {
      path_ = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random()));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace px2dspx
