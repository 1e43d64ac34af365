// parse_only PAGE: reads a file and parses it through the document layer, nothing more; the
// floor the whole-process measurements of the converter are compared with. The file is read the
// way the converter reads its input, in large blocks into a string of the file's size, so that
// the two differ only in what follows the parse.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "xml/xml_document.h"

namespace {

bool ReadWholeFile(const char* path, std::string& content) {
  const int file = ::open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  struct stat info {};
  bool ok = ::fstat(file, &info) == 0;
  if (ok) content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  while (ok) {
    const ssize_t got = ::read(file, buffer, sizeof buffer);
    if (got == 0) break;
    ok = got > 0;
    if (ok) content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(file);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: parse_only PAGE\n", stderr);
    return 2;
  }
  std::string bytes;
  if (!ReadWholeFile(argv[1], bytes)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  try {
    const auto document = px2dspx::XmlDocument::Parse(bytes);
    return document.NodeCount() > 0 ? 0 : 1;
  } catch (const px2dspx::XmlLoadError& error) {
    std::printf("%s\n", error.what());
    return 1;
  }
}
