// Golden listing: the JSON document of the converted example page against tests/golden/plant.json,
// whose every value follows from the format's rules for that page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/test_files.h"

namespace px2dspx {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;
       from = at + separator.size()) {
    parts.push_back(text.substr(from, at - from));
  }
  parts.push_back(text.substr(from));
  return parts;
}

// The lines that differ, each cut into its members so that only the changed members show.
[[maybe_unused]] std::string Differences(const std::string& want, const std::string& got) {
  const std::vector<std::string> wantLines = Split(want, "\n");
  const std::vector<std::string> gotLines = Split(got, "\n");
  std::ostringstream out;
  for (std::size_t i = 0; i < std::max(wantLines.size(), gotLines.size()); ++i) {
    const std::string w = i < wantLines.size() ? wantLines[i] : "";
    const std::string g = i < gotLines.size() ? gotLines[i] : "";
    if (w == g) continue;
    const std::vector<std::string> wm = Split(w, ", \"");
    const std::vector<std::string> gm = Split(g, ", \"");
    out << "line " << i + 1 << " (" << wm.front() << "):\n";
    for (std::size_t m = 0; m < std::max(wm.size(), gm.size()); ++m) {
      const std::string a = m < wm.size() ? wm[m] : "(none)";
      const std::string b = m < gm.size() ? gm[m] : "(none)";
      if (a != b) out << "  expected " << a << "\n  listed   " << b << "\n";
    }
  }
  return out.str();
}

// A change of what the converter writes or the inspector lists shows here as the members that
// changed; check each against the format's rules before the golden file is touched.
TEST(PlantGolden, ListingOfTheConvertedExamplePage) {
#ifdef _WIN32
  GTEST_SKIP() << "runs the programs through a POSIX shell";
#else
  char pattern[] = "/tmp/dspx-golden-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  fs::copy_file(fs::path(PX_SOURCE_DIR) / "examples" / "plant_disp.px", dir / "plant_disp.px");
  const std::string convert = std::string("'") + PX2DSPX_EXE + "' '" +
                              (dir / "plant_disp.px").string() + "' >/dev/null 2>&1";
  const std::string list = std::string("'") + DSPX_INSPECT_EXE + "' '" +
                           (dir / "plant.dspx").string() + "' --json >'" +
                           (dir / "plant.json").string() + "' 2>&1";
  // The tests run the executables through the shell for its redirections.
  EXPECT_EQ(std::system(convert.c_str()), 0);  // NOLINT(cert-env33-c)
  EXPECT_EQ(std::system(list.c_str()), 0);     // NOLINT(cert-env33-c)
  const std::string listed = ReadAll(dir / "plant.json");
  fs::remove_all(dir);

  const std::string golden = ReadAll(fs::path(PX_SOURCE_DIR) / "tests" / "golden" / "plant.json");
  ASSERT_FALSE(golden.empty());
  EXPECT_TRUE(listed == golden) << Differences(golden, listed);
#endif
}

}  // namespace
}  // namespace px2dspx
