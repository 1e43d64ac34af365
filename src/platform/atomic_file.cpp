// Files put in place atomically and spill files, the same on every system over its descriptor
// calls.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/path_parts.h"
#include "platform/platform.h"
#include "platform/system_calls.h"
#include "platform/utf8_path.h"

namespace px2dspx {

namespace {

// The start of a temporary file's name, which the system ends at random.
constexpr std::string_view kTemporaryStart = ".px2dspx-";

std::string ErrnoReason() { return std::strerror(errno); }

// Writes all the bytes to the descriptor; false, with errno set, when a write fails.
bool WriteAllTo(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const std::ptrdiff_t written = os::WriteSome(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  AtomicFile file(path);
  file.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  file.Commit();
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  if (FolderExists(path_)) os::CannotCreate(path_, std::strerror(EISDIR));
  // A device's name would write into the device, not a file.
  if (IsReservedName(std::string_view(path_).substr(FileNameStart(path_)))) {
    os::CannotCreate(path_, "The name is reserved for a device on Windows");
  }
  // Beside the target: its directory part (drive and folders, as given), then the name.
  const std::string prefix = path_.substr(0, FileNameStart(path_)) + std::string(kTemporaryStart);
  std::string reason;
  fd_ = os::CreateTemporaryFile(prefix, temporary_, reason);
  if (fd_ < 0) os::CannotCreate(path_, reason);
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (fd_ < 0) return;
  (void)os::CloseFile(fd_);
  fd_ = -1;
  os::RemoveFile(temporary_);
}

void AtomicFile::Write(std::string_view bytes) {
  if (!WriteAllTo(fd_, bytes)) os::CannotWrite(ErrnoReason());
}

void AtomicFile::Commit() {
  const int fd = fd_;
  fd_ = -1;
  if (!os::CloseFile(fd)) {
    const std::string reason = ErrnoReason();
    os::RemoveFile(temporary_);
    os::CannotWrite(reason);
  }
  const std::string reason = os::PutInPlace(temporary_, path_);
  if (!reason.empty()) {
    os::RemoveFile(temporary_);
    os::CannotCreate(path_, reason);
  }
}

SpillFile::SpillFile(const std::string& directory) {
  const std::string prefix = directory + "/" + std::string(kTemporaryStart);
  std::string reason;
  fd_ = os::CreateTemporaryFile(prefix, path_, reason);
  if (fd_ < 0) os::CannotCreate(prefix + "XXXXXX", reason);
#ifndef _WIN32
  // The open descriptor keeps the text; without a name, nothing is left behind, whatever ends
  // the run.
  os::RemoveFile(path_);
  path_.clear();
#endif
}

SpillFile::~SpillFile() {
  (void)os::CloseFile(fd_);
  if (!path_.empty()) os::RemoveFile(path_);
}

void SpillFile::Append(std::string_view text) {
  if (!WriteAllTo(fd_, text)) os::CannotWrite(ErrnoReason());
}

void SpillFile::CopyTo(AtomicFile& target) {
  if (!os::SeekTo(fd_, false)) os::CannotWrite(ErrnoReason());
  char buffer[1 << 16];
  for (;;) {
    const std::ptrdiff_t got = os::ReadSome(fd_, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      os::CannotWrite(ErrnoReason());
    }
    target.Write(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  if (!os::SeekTo(fd_, true)) os::CannotWrite(ErrnoReason());
}

}  // namespace px2dspx
