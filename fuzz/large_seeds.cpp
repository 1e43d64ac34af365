// Writes the decoder harness's large seeds: display files at the sizes where the decoder's
// size, record-count and record-length checks matter, far beyond what mutation builds.
#include <cstdio>
#include <string>
#include <vector>

#include "inspect/legacy_file_fixtures.h"

namespace {

using px2dspx::fixtures::Bytes;

// The largest size a display file can have.
constexpr std::size_t kMaxFileBytes = 1048575;

bool Save(const std::string& folder, const char* name, const Bytes& bytes) {
  const std::string path = folder + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// As many labels as fit below the size limit, the header's count matching.
Bytes FullOfLabels() {
  const Bytes label = px2dspx::fixtures::TextRecord("label");
  const std::size_t room = kMaxFileBytes - px2dspx::fixtures::Header().size() - 2;
  return px2dspx::fixtures::File(std::vector<Bytes>(room / label.size(), label));
}

}  // namespace

// large_seeds FOLDER: writes the seeds into FOLDER.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: large_seeds FOLDER\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  Bytes full = FullOfLabels();
  Bytes over = full;
  over.resize(kMaxFileBytes + 1, 0xFF);
  Bytes miscounted = full;
  px2dspx::fixtures::PutU16(miscounted, 372, 1);
  // Still to come with the decoder's count and length checks made before records are stored:
  // the largest file of two-byte records (524,089 of them) with a header count of 1, and files
  // whose count is 65,535 with records of every small length. Before those checks such a file
  // costs about 2 GB in the harness, above its memory limit.
  const bool ok = Save(folder, "large_full_of_labels.dspx", full) &&
                  Save(folder, "large_over_the_limit.dspx", over) &&
                  Save(folder, "large_miscounted.dspx", miscounted);
  return ok ? 0 : 1;
}
