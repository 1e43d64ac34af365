// The few operating-system calls of both programs: input files, the atomic output write, signals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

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

// Raised by ReadInputFile when the file holds more bytes than the caller accepts.
class FileTooLargeError : public PlatformError {
 public:
  FileTooLargeError(const std::string& message, std::size_t limit)
      : PlatformError("LoadError", message, "larger than " + std::to_string(limit) + " bytes"),
        limit_(limit) {}
  std::size_t Limit() const { return limit_; }

 private:
  std::size_t limit_;
};

// Prepares the process: a write past the file-size limit, or to a pipe nobody reads any more,
// fails with an error instead of ending the process; on Windows, standard output and error take
// bytes as they are (no line-end translation).
void PreparePlatform();
// The program's arguments after its name, as UTF-8: as given on POSIX systems; on Windows read
// from the process's UTF-16 command line, whatever the code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);
// Whether a file (not a directory) exists at the path; symbolic links are followed.
bool FileExists(const std::string& path);
// Whether two paths name the same file: equal texts, or one existing file reached by both.
bool SameFile(const std::string& a, const std::string& b);
// The whole content of a regular file of at most limit bytes. Raises PlatformError "LoadError"
// when it cannot be read or is no regular file (never blocking on a FIFO or device), and
// FileTooLargeError, without reading more than limit + 1 bytes, when it holds more.
std::string ReadInputFile(const std::string& path, std::size_t limit);
// Replaces the file at path by bytes atomically: written to a temporary file in the same
// directory, then renamed over the target (on Windows, moved over it with write-through). On
// failure no partial file remains and an existing target is left untouched. Raises PlatformError
// "FileCreateError" or "StreamWriteError".
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// How the writes to standard output went.
enum class OutputStatus {
  kWritten,     // everything reached it
  kReaderGone,  // it is a pipe whose reader has gone: nobody to tell
  kFailed,      // a write failed (a full device, an input-output error)
};
// Flushes the stream bound to standard output and tells whether everything written to it
// arrived; on a failure, reason gets the system's reason.
OutputStatus FinishStandardOutput(std::ostream& out, std::string& reason);

}  // namespace px2dspx
