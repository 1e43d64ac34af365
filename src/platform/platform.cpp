// POSIX implementation of the operating-system calls (platform_windows.cpp holds Windows's).
#ifndef _WIN32
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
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
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) CannotCreate(path, EISDIR);

  std::string temporary = DirectoryOf(path) + "/.px2dspx-XXXXXX";
  FileHandle file(::mkstemp(temporary.data()));
  if (file.get() < 0) CannotCreate(path, errno);
  bool keep = false;
  struct Cleanup {
    const std::string& name;
    const bool& keep;
    ~Cleanup() {
      if (!keep) ::unlink(name.c_str());
    }
  } cleanup{temporary, keep};

  // mkstemp creates the file for the owner only; give it the mode of a newly created file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(file.get(), 0666 & ~mask) != 0) CannotCreate(path, errno);

  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(file.get(), data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw PlatformError("StreamWriteError", "Stream write error", Reason(errno));
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (!file.Close()) throw PlatformError("StreamWriteError", "Stream write error", Reason(errno));
  if (::rename(temporary.c_str(), path.c_str()) != 0) CannotCreate(path, errno);
  keep = true;
}

}  // namespace px2dspx
#endif  // _WIN32
