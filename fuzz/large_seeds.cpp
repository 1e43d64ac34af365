// Writes the decoder harness's large seeds: display files at the sizes where the decoder's
// size, record-count and record-length checks matter, far beyond what mutation builds.
#include <cstdio>
#include <string>
#include <vector>

#include "legacy/legacy_bytes_testing.h"

namespace {

using px2dspx::legacy_bytes::Bytes;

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
  const Bytes label = px2dspx::legacy_bytes::TextRecord("label");
  const std::size_t room = kMaxFileBytes - px2dspx::legacy_bytes::ConvertedHeader().size() - 2;
  return px2dspx::legacy_bytes::File(std::vector<Bytes>(room / label.size(), label));
}

// The most two-byte records a display file holds: 524,089 of them.
constexpr std::size_t kMostRecords = (kMaxFileBytes - 394 - 2) / 2;

// A record of length bytes, zero but for its length word.
Bytes ShortRecord(std::size_t length) {
  Bytes record(length, 0);
  px2dspx::legacy_bytes::PutU16(record, 0, static_cast<std::uint16_t>(length));
  return record;
}

// count records of every length from 2 to 13 in turn (below the object code and beyond it).
Bytes RecordsOfEverySmallLength(std::size_t count) {
  Bytes bytes;
  for (std::size_t i = 0; i < count; ++i) {
    const Bytes record = ShortRecord(2 + i % 12);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

// As many empty omni-item entries (type 4, record 0) as fit below the size limit.
Bytes EmptyStringObjects() {
  const std::size_t count = (kMaxFileBytes - 394 - 2) / 8;
  return px2dspx::legacy_bytes::Repeated(Bytes{4, 0, 0, 0, 0, 0, 0, 0}, count);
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
  px2dspx::legacy_bytes::PutU16(miscounted, 372, 1);
  // The record-count and length checks, made before any record is decoded. A well-formed file of
  // 65,535 small records is left out: rendering it three times takes about 10 s in this build,
  // the run's time limit for one input.
  namespace fx = px2dspx::legacy_bytes;
  const Bytes twoByteRecords = fx::Repeated(ShortRecord(2), kMostRecords);
  Bytes overrun = fx::Repeated(ShortRecord(2), kMostRecords - 1);
  overrun.insert(overrun.end(), {0xFF, 0xFF});
  Bytes entries = EmptyStringObjects();
  Bytes hugeEntry = entries;
  fx::PutU32(hugeEntry, hugeEntry.size() - 4, 0xFFFFFFFF);
  const bool ok =
      Save(folder, "large_full_of_labels.dspx", full) &&
      Save(folder, "large_over_the_limit.dspx", over) &&
      Save(folder, "large_miscounted.dspx", miscounted) &&
      Save(folder, "large_two_byte_records_count_1.dspx", fx::Framed(1, twoByteRecords)) &&
      Save(folder, "large_two_byte_records_count_65535.dspx", fx::Framed(65535, twoByteRecords)) &&
      Save(folder, "large_count_65535_then_a_cut_string_object.dspx",
           fx::Framed(65535, RecordsOfEverySmallLength(65535), Bytes{4, 0, 0, 0, 0})) &&
      Save(folder, "large_count_65535_one_record_more.dspx",
           fx::Framed(65535, RecordsOfEverySmallLength(65536))) &&
      Save(folder, "large_last_record_overruns.dspx", fx::Framed(65535, overrun)) &&
      Save(folder, "large_empty_string_objects.dspx", fx::Framed(0, {}, entries)) &&
      Save(folder, "large_last_string_object_of_4_gib.dspx", fx::Framed(0, {}, hugeEntry));
  return ok ? 0 : 1;
}
