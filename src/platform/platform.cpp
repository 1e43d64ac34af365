// POSIX implementation of the operating-system calls (platform_windows.cpp holds Windows's).
#ifndef _WIN32
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/bounded_read.h"
#include "platform/printed_name.h"

namespace px2dspx {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Closes a descriptor when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now; returns false when closing reported an error.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

[[noreturn]] void CannotCreate(const std::string& path, int error) {
  throw PlatformError("FileCreateError",
                      "Cannot create file \"" + PrintedName(path) + "\". " + Reason(error),
                      Reason(error));
}

// The process's file-creation mask, read once: reading it means setting it, which other
// threads must not see.
mode_t CreationMask() {
  static const mode_t mask = [] {
    const mode_t current = ::umask(0);
    ::umask(current);
    return current;
  }();
  return mask;
}

// Writes all the bytes to the descriptor; false, with errno set, when a write fails.
bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

[[noreturn]] void CannotRead(const std::string& path, const std::string& reason) {
  throw PlatformError("LoadError", "cannot read \"" + PrintedName(path) + "\": " + reason, reason);
}

}  // namespace

void PreparePlatform() {
  // Without the signals, a write past the limit fails with EFBIG and one to a closed pipe with
  // EPIPE, and both are reported.
  (void)std::signal(SIGXFSZ, SIG_IGN);
  (void)std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string ReadInputFile(const std::string& path, std::size_t limit) {
  FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    CannotRead(path, Reason(errno));
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    CannotRead(path, Reason(errno));
  }
  if (S_ISDIR(info.st_mode)) CannotRead(path, Reason(EISDIR));
  if (!S_ISREG(info.st_mode)) {
    CannotRead(path, "not a regular file");
  }
  return ReadBounded(path, static_cast<std::uintmax_t>(info.st_size), limit,
                     [&](char* buffer, std::size_t wanted) -> std::size_t {
                       for (;;) {
                         const ssize_t got = ::read(file.get(), buffer, wanted);
                         if (got >= 0) return static_cast<std::size_t>(got);
                         if (errno != EINTR) CannotRead(path, Reason(errno));
                       }
                     });
}

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  AtomicFile file(path);
  file.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  file.Commit();
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  struct stat target {};
  if (::stat(path_.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) CannotCreate(path_, EISDIR);
  temporary_ = DirectoryOf(path_) + "/.px2dspx-XXXXXX";
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0) CannotCreate(path_, errno);
  // mkstemp creates the file for the owner only; give it the mode of a newly created file.
  if (::fchmod(fd_, 0666 & ~CreationMask()) != 0) {
    const int error = errno;
    Discard();
    CannotCreate(path_, error);
  }
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
}

void AtomicFile::Write(std::string_view bytes) {
  if (!WriteAll(fd_, bytes)) {
    throw PlatformError("StreamWriteError", "Stream write error", Reason(errno));
  }
}

void AtomicFile::Commit() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    throw PlatformError("StreamWriteError", "Stream write error", Reason(error));
  }
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    CannotCreate(path_, error);
  }
}

SpillFile::SpillFile(const std::string& directory) : path_(directory + "/.px2dspx-XXXXXX") {
  fd_ = ::mkstemp(path_.data());
  if (fd_ < 0) CannotCreate(directory + "/.px2dspx-XXXXXX", errno);
}

SpillFile::~SpillFile() {
  ::close(fd_);
  ::unlink(path_.c_str());
}

void SpillFile::Append(std::string_view text) {
  if (!WriteAll(fd_, text)) {
    throw PlatformError("StreamWriteError", "Stream write error", Reason(errno));
  }
}

void SpillFile::CopyTo(AtomicFile& target) {
  if (::lseek(fd_, 0, SEEK_SET) != 0) {
    throw PlatformError("StreamWriteError", "Stream write error", Reason(errno));
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw PlatformError("StreamWriteError", "Stream write error", Reason(errno));
    }
    target.Write(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  if (::lseek(fd_, 0, SEEK_END) < 0) {
    throw PlatformError("StreamWriteError", "Stream write error", Reason(errno));
  }
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { stopSignal = signal; }

}  // namespace

void WatchStopSignals() {
  (void)std::signal(SIGINT, NoteStopSignal);
  (void)std::signal(SIGTERM, NoteStopSignal);
}

int StopSignal() { return stopSignal; }

void EndByStopSignal(int signal) {
  (void)std::signal(signal, SIG_DFL);
  (void)std::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace px2dspx
#endif  // _WIN32
