// The few descriptor calls each system makes beneath the file code both share, and the errors
// the file operations raise.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"
#include "platform/printed_name.h"

namespace px2dspx::os {

// Creates a new file, open for reading and writing, named prefix and a random ending that no
// other file has; returns its descriptor and sets name. On failure, -1 with reason set.
int CreateTemporaryFile(const std::string& prefix, std::string& name, std::string& reason);
// Writes at most count bytes; the count written, or -1 with errno set.
std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t count);
// Reads at most count bytes; the count read (0 at the end), or -1 with errno set.
std::ptrdiff_t ReadSome(int fd, char* data, std::size_t count);
// Moves the descriptor's offset to the file's start, or with toEnd to its end; false with errno
// set on failure.
bool SeekTo(int fd, bool toEnd);
// Closes the descriptor; false with errno set when closing reported an error.
bool CloseFile(int fd);
// Removes a file, quietly when it cannot be.
void RemoveFile(const std::string& name);
// Puts the file from in place of the file to, replacing it; empty, or the system's reason.
std::string PutInPlace(const std::string& from, const std::string& to);

// The error of a file that cannot be created or put in place.
[[noreturn]] inline void CannotCreate(const std::string& path, const std::string& reason) {
  throw PlatformError("FileCreateError",
                      "Cannot create file \"" + PrintedName(path) + "\". " + reason, reason);
}

// The error of an input file that cannot be read.
[[noreturn]] inline void CannotRead(const std::string& path, const std::string& reason) {
  throw PlatformError("LoadError", "cannot read \"" + PrintedName(path) + "\": " + reason, reason);
}

// The error of a write that failed.
[[noreturn]] inline void CannotWrite(const std::string& reason) {
  throw PlatformError("StreamWriteError", "Stream write error", reason);
}

}  // namespace px2dspx::os
