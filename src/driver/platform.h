// The few operating-system calls of the program: input files, the atomic output write, signals.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace px2dspx {

// Prepares the process: a write past the file-size limit fails with an error instead of
// ending the process.
void PreparePlatform();
// Whether a file (not a directory) exists at the path; symbolic links are followed.
bool FileExists(const std::string& path);
// Whether two paths name the same file: equal texts, or one existing file reached by both.
bool SameFile(const std::string& a, const std::string& b);
// The whole content of a regular file. Raises ConversionError "LoadError" when it cannot be
// read; never blocks on a FIFO or device.
std::string ReadInputFile(const std::string& path);
// Replaces the file at path by bytes atomically: written to a temporary file in the same
// directory, then renamed over the target. On failure no partial file remains and an existing
// target is left untouched. Raises ConversionError "FileCreateError" or "StreamWriteError".
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace px2dspx
