// The few operating-system calls of both programs: input files, the atomic output write, folder
// links, signals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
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
// Prepares the process for converting many pages one after another, on several threads: the
// large blocks of one page stay with the process for the next one instead of going back to the
// system and faulting in again. Nothing where the allocator offers no such setting.
void PrepareForManyPages();
// The program's arguments after its name, as UTF-8: as given on POSIX systems; on Windows read
// from the process's UTF-16 command line, whatever the code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);
// Whether a file (not a directory) exists at the path; symbolic links are followed.
bool FileExists(const std::string& path);
// Whether a folder exists at the path, whatever its length; symbolic links are followed.
bool FolderExists(const std::string& path);
// Makes the folder at path and those above it that are missing, whatever the length of its path;
// quietly when it cannot be made (writing into it then says why).
void MakeFolders(const std::string& path);
// Whether two paths name the same file: equal texts, or one existing file reached by both.
bool SameFile(const std::string& a, const std::string& b);
// A path (UTF-8) as the system's file names compare, for finding two names of one file: on Windows
// every letter's case folded and each component rid of its trailing dots and blanks ("Area." is
// "Area"); elsewhere ASCII letters lower-cased, since the file systems some systems use ignore
// their case.
std::string NameAsCompared(std::string_view path);
// The whole content of a regular file of at most limit bytes. Raises PlatformError "LoadError"
// when it cannot be read or is no regular file (never blocking on a FIFO or device), and
// FileTooLargeError, without reading more than limit + 1 bytes, when it holds more.
std::string ReadInputFile(const std::string& path, std::size_t limit);
// Replaces the file at path by bytes atomically: written to a temporary file in the same
// directory, then renamed over the target (on Windows, moved over it with write-through). On
// failure no partial file remains and an existing target is left untouched. Raises PlatformError
// "FileCreateError" or "StreamWriteError".
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// A file written piece by piece and put in place atomically: its bytes go to a temporary file
// in the target's directory, which Commit renames over the target. Destroyed uncommitted, it
// leaves no file behind and an existing target untouched. Raises PlatformError like
// WriteFileAtomically.
class AtomicFile {
 public:
  explicit AtomicFile(std::string path);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  // Appends the bytes.
  void Write(std::string_view bytes);
  // Puts the written bytes in place of the target.
  void Commit();

 private:
  void Discard();

  std::string path_;
  std::string temporary_;
  int fd_ = -1;
};

// A temporary file in a directory that collects text and hands it on in one piece; it is removed
// when destroyed, and on POSIX systems as soon as it is open, so that not even a killed run
// leaves it behind. Raises PlatformError "FileCreateError" or "StreamWriteError".
class SpillFile {
 public:
  explicit SpillFile(const std::string& directory);
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;
  ~SpillFile();

  // Appends the text.
  void Append(std::string_view text);
  // Writes everything appended so far to the file, in order, a block at a time.
  void CopyTo(AtomicFile& target);

 private:
  std::string path_;
  int fd_ = -1;
};

// One entry of a folder listing.
struct FolderEntry {
  // What an entry is, as a walk tells them apart.
  enum class Kind {
    File,        // anything that is no folder, links to files too
    Folder,      // a folder of its own
    FolderLink,  // a link to a folder, which a walk does not follow: a symbolic link, and on
                 // Windows any folder that is a reparse point (junctions too)
  };
  std::string name;  // UTF-8
  Kind kind = Kind::File;
};
// The entries of the folder at path, "." and ".." left out, in the system's order; a folder
// whatever the length of its path (on Windows through the long-path form). False, with reason
// set to the system's reason, when it cannot be listed (the entries listed before the failure
// are kept).
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& reason);

// Whether standard error is a terminal (where a progress line may be redrawn).
bool StandardErrorIsTerminal();

// From now on, an interrupt or termination request is only noted, for StopSignal to tell.
void WatchStopSignals();
// The interrupt or termination signal received since WatchStopSignals, or 0.
int StopSignal();
// Ends the process as that signal would have ended it without being watched.
[[noreturn]] void EndByStopSignal(int signal);

// How the writes to standard output went.
enum class OutputStatus {
  Written,     // everything reached it
  ReaderGone,  // it is a pipe whose reader has gone: nobody to tell
  Failed,      // a write failed (a full device, an input-output error)
};
// Flushes the stream bound to standard output and tells whether everything written to it
// arrived; on a failure, reason gets the system's reason.
OutputStatus FinishStandardOutput(std::ostream& out, std::string& reason);

}  // namespace px2dspx
