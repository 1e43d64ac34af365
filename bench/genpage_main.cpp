// px-genpage WIDGETS [typical|detailed]: writes a generated Px page to standard output.
// px-genpage --random SEED: writes the random page of SEED to standard output.
// px-genpage --random SEED COUNT DIR: writes the random pages of SEED to SEED + COUNT - 1, each
// as DIR/<its seed>/<its file name>.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "bench/page_generator.h"
#include "bench/random_page.h"

namespace {

constexpr std::string_view kUsage =
    "usage: px-genpage WIDGETS [typical|detailed]\n"
    "       px-genpage --random SEED [COUNT DIR]\n";

int WriteRandomPages(std::uint64_t first, std::uint64_t count, const std::filesystem::path& dir) {
  for (std::uint64_t seed = first; seed < first + count; ++seed) {
    const px2dspx::RandomPage page = px2dspx::GenerateRandomPage(seed);
    const std::filesystem::path folder = dir / std::to_string(seed);
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / page.fileName, std::ios::binary);
    out << page.bytes;
    if (!out) {
      std::cerr << "px-genpage: cannot write " << (folder / page.fileName) << '\n';
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string_view(argv[1]) == "--random") {
    const std::uint64_t seed = std::strtoull(argv[2], nullptr, 10);
    if (argc == 3) {
      std::cout << px2dspx::GenerateRandomPage(seed).bytes;
      return 0;
    }
    if (argc == 5) return WriteRandomPages(seed, std::strtoull(argv[3], nullptr, 10), argv[4]);
    std::cerr << kUsage;
    return 2;
  }
  const std::string_view style = argc > 2 ? argv[2] : "typical";
  if (argc < 2 || (style != "typical" && style != "detailed")) {
    std::cerr << kUsage;
    return 2;
  }
  const auto widgets = std::strtoul(argv[1], nullptr, 10);
  std::cout << px2dspx::GeneratePage(
      widgets, style == "detailed" ? px2dspx::PageStyle::Detailed : px2dspx::PageStyle::Typical);
  return 0;
}
