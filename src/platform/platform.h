// The few operating-system calls of both programs: input files, the atomic output write, signals.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace px2dspx {

// A failed file operation, with the type name and message the converter shows on its error line
// and the system's reason alone ("No such file or directory"), for a caller that words its own.
class PlatformError : public std::runtime_error {
 public:
  PlatformError(std::string typeName, const std::string& message, std::string reason)
      : std::runtime_error(message), typeName_(std::move(typeName)), reason_(std::move(reason)) {}
  const std::string& TypeName() const { return typeName_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string typeName_;
  std::string reason_;
};

// Prepares the process: a write past the file-size limit fails with an error instead of
// ending the process.
void PreparePlatform();
// Whether a file (not a directory) exists at the path; symbolic links are followed.
bool FileExists(const std::string& path);
// Whether two paths name the same file: equal texts, or one existing file reached by both.
bool SameFile(const std::string& a, const std::string& b);
// The whole content of a regular file. Raises PlatformError "LoadError" when it cannot be
// read; never blocks on a FIFO or device.
std::string ReadInputFile(const std::string& path);
// Replaces the file at path by bytes atomically: written to a temporary file in the same
// directory, then renamed over the target. On failure no partial file remains and an existing
// target is left untouched. Raises PlatformError "FileCreateError" or "StreamWriteError".
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace px2dspx
