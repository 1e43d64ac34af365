// Windows implementation of the operating-system calls: wide-character file API, UTF-8 names.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <random>

#include "platform/bounded_read.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "platform/system_calls.h"

namespace px2dspx {

namespace {

// The UTF-16 form of a UTF-8 text; empty when the text is no valid UTF-8 (a name that then
// cannot be opened) or is empty.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
  // Called twice: with no buffer it returns the number of UTF-16 units needed, then it fills a
  // string of that size. The flag makes invalid UTF-8 return 0 instead of putting in replacement
  // characters. As the length is passed, no terminating zero is counted.
  const int count =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (count <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), count);
  return wide;
}

// The UTF-8 form of a UTF-16 text; a surrogate that makes no pair becomes U+FFFD.
std::string Narrow(const wchar_t* text) {
  // The length -1 means "up to the terminating zero", and the count includes that zero. So 0 is a
  // failure, 1 an empty text, and "a.px" gives 5, of which 4 remain after the pop_back.
  const int count = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (count <= 1) return {};
  std::string narrow(static_cast<std::size_t>(count), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), count, nullptr, nullptr);
  narrow.pop_back();  // the terminating zero
  return narrow;
}

// The UTF-16 path the system calls take for a UTF-8 path: as it is when shorter than MAX_PATH,
// in the long-path form (made absolute first) when longer; empty when it is no valid UTF-8.
std::wstring SystemPath(const std::string& path) {
  std::wstring wide = Wide(path);
  if (wide.size() < MAX_PATH || wide.starts_with(L"\\\\?\\")) return wide;
  const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  const DWORD written = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (written == 0 || written >= size) return wide;
  full.resize(written);
  return Wide(LongPathForm(Narrow(full.c_str())));
}

// The reason for a system error code, worded as the C library words the same condition where
// there is one, so that error lines read as on other systems.
std::string Reason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return std::strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return std::strerror(EACCES);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::strerror(ENOSPC);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return std::strerror(ENOMEM);
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return std::strerror(EPIPE);
    default:
      break;
  }
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
  // through the cast pointer; it has to be released with LocalFree. FORMAT_MESSAGE_IGNORE_INSERTS
  // leaves placeholders such as %1 alone, since no arguments are passed for them.
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = length > 0 ? Narrow(text) : "system error " + std::to_string(error);
  if (text != nullptr) ::LocalFree(text);
  // System messages usually end in a period and a line break; without them the reason fits inside
  // an error line.
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason;
}

// Call it directly after the failed system call, since a later call may overwrite the thread's
// last error.
std::string LastReason() { return Reason(::GetLastError()); }

// Closes a handle when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (Valid()) ::CloseHandle(handle_);
  }
  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// Opens an existing file or directory for its attributes alone.
HANDLE OpenForIdentity(const std::wstring& path) {
  // Access 0 asks for neither reading nor writing, and full sharing lets other programs keep using
  // the file. FILE_FLAG_BACKUP_SEMANTICS is what allows a directory to be opened.
  return ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A random ending of a temporary file's name.
std::string RandomEnding() {
  // One generator serves all threads, so each draw happens under the guard. The process id is
  // mixed into the seed to help keep processes apart.
  static std::mt19937_64 random{std::random_device{}() ^
                                static_cast<std::uint64_t>(::GetCurrentProcessId())};
  static std::mutex guard;
  constexpr std::string_view kHex = "0123456789abcdef";
  std::uint64_t bits = 0;
  {
    const std::lock_guard<std::mutex> lock(guard);
    bits = random();
  }
  std::string ending;
  // Each digit takes the lowest four bits, so 12 digits use 48 of the 64 bits drawn, lowest first:
  // bits ending in 0x2F give "f2...".
  for (int i = 0; i < 12; ++i, bits >>= 4) ending += kHex[bits & 0x0F];
  return ending;
}

}  // namespace

void PreparePlatform() {
  // The printed bytes are the same UTF-8 as elsewhere: no line-end translation.
  (void)::_setmode(::_fileno(stdout), _O_BINARY);
  (void)::_setmode(::_fileno(stderr), _O_BINARY);
}

void PrepareForManyPages() {}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  // The array and its strings are one block that must go back through LocalFree, hence the
  // deleter. Only when the split fails are the arguments taken from argv, where std::min keeps the
  // range valid for an argc of 0.
  std::unique_ptr<wchar_t*, decltype(&::LocalFree)> wide(
      ::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
  if (wide == nullptr) return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Narrow(wide.get()[i]));
  return args;
}

bool FileExists(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  if (wide.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string NameAsCompared(std::string_view path) {
  // Each component without its trailing dots and blanks, as the system drops them.
  std::string trimmed;
  trimmed.reserve(path.size());
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    // "." and ".." name folders of their own.
    if (part.find_first_not_of('.') != std::string_view::npos) {
      while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.remove_suffix(1);
    }
    trimmed += part;
    if (end < path.size()) trimmed += path[end];
    start = end + 1;
  }
  // Every letter upper-cased, as the file system's own table compares names.
  std::wstring wide = Wide(trimmed);
  if (wide.empty()) return trimmed;
  std::wstring upper(wide.size(), L'\0');
  const int count = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.c_str(),
                                    static_cast<int>(wide.size()), upper.data(),
                                    static_cast<int>(upper.size()), nullptr, nullptr, 0);
  if (count <= 0) return trimmed;
  upper.resize(static_cast<std::size_t>(count));
  return Narrow(upper.c_str());
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const std::wstring wideA = SystemPath(a);
  const std::wstring wideB = SystemPath(b);
  if (wideA.empty() || wideB.empty()) return false;
  FileHandle first(OpenForIdentity(wideA));
  FileHandle second(OpenForIdentity(wideB));
  if (!first.Valid() || !second.Valid()) return false;
  BY_HANDLE_FILE_INFORMATION one{};
  BY_HANDLE_FILE_INFORMATION two{};
  return ::GetFileInformationByHandle(first.Get(), &one) != 0 &&
         ::GetFileInformationByHandle(second.Get(), &two) != 0 &&
         one.dwVolumeSerialNumber == two.dwVolumeSerialNumber &&
         one.nFileIndexHigh == two.nFileIndexHigh && one.nFileIndexLow == two.nFileIndexLow;
}

std::string ReadInputFile(const std::string& path, std::size_t limit) {
  const std::wstring wide = SystemPath(path);
  if (wide.empty()) os::CannotRead(path, Reason(ERROR_FILE_NOT_FOUND));
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    os::CannotRead(path, std::strerror(EISDIR));
  }
  FileHandle file(::CreateFileW(wide.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) os::CannotRead(path, LastReason());
  if (::GetFileType(file.Get()) != FILE_TYPE_DISK) os::CannotRead(path, "not a regular file");
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(file.Get(), &size) == 0) os::CannotRead(path, LastReason());
  return ReadBounded(
      path, static_cast<std::uintmax_t>(size.QuadPart), limit,
      [&](char* buffer, std::size_t wanted) -> std::size_t {
        DWORD got = 0;
        if (::ReadFile(file.Get(), buffer, static_cast<DWORD>(wanted), &got, nullptr) == 0) {
          os::CannotRead(path, LastReason());
        }
        return got;
      });
}

bool FolderExists(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  if (wide.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void MakeFolders(const std::string& path) {
  if (path.empty() || FolderExists(path)) return;
  // Each folder from the top inwards; those there already, and drives and shares, refuse quietly.
  std::size_t end = 0;
  do {
    end = path.find_first_of("/\\", end + 1);
    const std::wstring wide = SystemPath(path.substr(0, end));
    if (!wide.empty()) (void)::CreateDirectoryW(wide.c_str(), nullptr);
  } while (end != std::string::npos);
}

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& reason) {
  // The search for every name in the folder: "path\*".
  std::string pattern = path;
  if (!pattern.empty() && FileNameStart(pattern) != pattern.size()) pattern += '\\';
  pattern += '*';
  const std::wstring wide = SystemPath(pattern);
  if (wide.empty()) {
    reason = Reason(ERROR_PATH_NOT_FOUND);
    return false;
  }
  WIN32_FIND_DATAW found{};
  const HANDLE search =
      ::FindFirstFileExW(wide.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // The top of an empty drive has not even "." and "..".
    if (error == ERROR_FILE_NOT_FOUND) return true;
    reason = Reason(error);
    return false;
  }
  constexpr DWORD kLinkedFolder = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const DWORD attributes = found.dwFileAttributes;
    FolderEntry::Kind kind = FolderEntry::Kind::File;
    if ((attributes & kLinkedFolder) == kLinkedFolder) {
      kind = FolderEntry::Kind::FolderLink;
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      kind = FolderEntry::Kind::Folder;
    }
    entries.push_back({Narrow(found.cFileName), kind});
  } while (::FindNextFileW(search, &found) != 0);
  const DWORD error = ::GetLastError();
  ::FindClose(search);
  if (error == ERROR_NO_MORE_FILES) return true;
  reason = Reason(error);
  return false;
}

bool StandardErrorIsTerminal() {
  // A console, not any character device (_isatty is true for NUL too).
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

namespace os {

int CreateTemporaryFile(const std::string& prefix, std::string& name, std::string& reason) {
  // A name already taken is drawn again; any other failure is the directory's.
  for (int attempt = 0; attempt < 16; ++attempt) {
    name = prefix + RandomEnding();
    const std::wstring wide = SystemPath(name);
    if (wide.empty()) break;
    const int fd = ::_wopen(wide.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      reason = std::strerror(errno);
      return -1;
    }
  }
  reason = Reason(ERROR_INVALID_NAME);
  return -1;
}

// _write takes an unsigned count but returns an int, so a call is capped at 1 GiB, which an int
// can hold. A caller must go on with the rest: of 3 GiB, one call writes at most 1 GiB.
std::ptrdiff_t WriteSome(int fd, const char* data, std::size_t count) {
  return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(count, 1U << 30)));
}

// Capped like WriteSome, so fewer bytes than asked for need not mean the end of the file; 0 does.
std::ptrdiff_t ReadSome(int fd, char* data, std::size_t count) {
  return ::_read(fd, data, static_cast<unsigned>(std::min<std::size_t>(count, 1U << 30)));
}

bool SeekTo(int fd, bool toEnd) {
  return toEnd ? ::_lseeki64(fd, 0, SEEK_END) >= 0 : ::_lseeki64(fd, 0, SEEK_SET) == 0;
}

bool CloseFile(int fd) { return ::_close(fd) == 0; }

void RemoveFile(const std::string& name) {
  const std::wstring wide = SystemPath(name);
  if (!wide.empty()) (void)::DeleteFileW(wide.c_str());
}

std::string PutInPlace(const std::string& from, const std::string& to) {
  const std::wstring source = SystemPath(from);
  const std::wstring target = SystemPath(to);
  if (target.empty()) return Reason(ERROR_INVALID_NAME);
  if (::MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    return LastReason();
  }
  return {};
}

}  // namespace os

}  // namespace px2dspx
#endif  // _WIN32
