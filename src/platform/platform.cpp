// POSIX implementation of the operating-system calls (platform_windows.cpp holds Windows's).
#ifndef _WIN32
#include "platform/platform.h"

#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/bounded_read.h"
#include "platform/system_calls.h"
#include "platform/utf8_path.h"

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
  int Get() const { return fd_; }
  // Closes now; returns false when closing reported an error.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The process's file-creation mask, read once: reading it means setting it, which other
// threads must not see.
mode_t CreationMask() {
  static const mode_t kMask = [] {
    const mode_t current = ::umask(0);
    ::umask(current);
    return current;
  }();
  return kMask;
}

}  // namespace

void PreparePlatform() {
  // Without the signals, a write past the limit fails with EFBIG and one to a closed pipe with
  // EPIPE, and both are reported.
  (void)std::signal(SIGXFSZ, SIG_IGN);
  (void)std::signal(SIGPIPE, SIG_IGN);
}

void PrepareForManyPages() {
#ifdef __GLIBC__
  // Blocks below 32 MiB come from the heap rather than from a mapping of their own, and the heap
  // keeps up to 128 MiB of free space at its top, so a page's file image, document and text
  // reuse the memory the pages before them freed.
  (void)::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  (void)::mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void MakeFolders(const std::string& path) {
  std::error_code ignored;
  std::filesystem::create_directories(PathOfUtf8(path), ignored);
}

std::string NameAsCompared(std::string_view path) {
  std::string compared(path);
  for (char& c : compared) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return compared;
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
  if (file.Get() < 0) {
    os::CannotRead(path, Reason(errno));
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    os::CannotRead(path, Reason(errno));
  }
  if (S_ISDIR(info.st_mode)) os::CannotRead(path, Reason(EISDIR));
  if (!S_ISREG(info.st_mode)) {
    os::CannotRead(path, "not a regular file");
  }
  return ReadBounded(path, static_cast<std::uintmax_t>(info.st_size), limit,
                     [&](char* buffer, std::size_t wanted) -> std::size_t {
                       for (;;) {
                         const ssize_t got = ::read(file.Get(), buffer, wanted);
                         if (got >= 0) return static_cast<std::size_t>(got);
                         if (errno != EINTR) os::CannotRead(path, Reason(errno));
                       }
                     });
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& reason) {
  std::error_code error;
  std::filesystem::directory_iterator it(PathOfUtf8(path), error);
  const std::filesystem::directory_iterator end;
  for (; !error && it != end; it.increment(error)) {
    const std::filesystem::directory_entry& entry = *it;
    std::error_code ignored;
    FolderEntry::Kind kind = FolderEntry::Kind::File;
    if (entry.is_directory(ignored)) {
      kind = entry.is_symlink(ignored) ? FolderEntry::Kind::FolderLink : FolderEntry::Kind::Folder;
    }
    entries.push_back({Utf8OfPath(entry.path().filename()), kind});
  }
  if (error) reason = error.message();
  return !error;
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

namespace os {

int CreateTemporaryFile(const std::string& prefix, std::string& name, std::string& reason) {
  name = prefix + "XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    reason = Reason(errno);
    return -1;
  }
  // mkstemp creates the file for the owner only; give it the mode of a newly created file.
  if (::fchmod(fd, 0666 & ~CreationMask()) != 0) {
    reason = Reason(errno);
    ::close(fd);
    ::unlink(name.c_str());
    return -1;
  }
  return fd;
}

std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t count) {
  return ::write(fd, data, count);
}

std::ptrdiff_t ReadSome(int fd, char* data, std::size_t count) { return ::read(fd, data, count); }

bool SeekTo(int fd, bool toEnd) {
  return toEnd ? ::lseek(fd, 0, SEEK_END) >= 0 : ::lseek(fd, 0, SEEK_SET) == 0;
}

bool CloseFile(int fd) { return ::close(fd) == 0; }

void RemoveFile(const std::string& name) { (void)::unlink(name.c_str()); }

std::string PutInPlace(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::string() : Reason(errno);
}

}  // namespace os

}  // namespace px2dspx
#endif  // _WIN32
