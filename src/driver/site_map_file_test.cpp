// Reading a site map file's text: a malformed map's error names the file and the line.
#include "driver/site_map_file.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "driver/errors.h"

namespace px2dspx {
namespace {

TEST(SiteMapFileTest, AMalformedMapNamesItsFileAndLine) {
  EXPECT_EQ(
      [] {
        try {
          ParseSiteMapFile("kind,from,to\npoint,/a,AV-7\n", "maps/site.csv");
        } catch (const std::exception& e) {
          return ErrorLine(e);
        }
        return std::string();
      }(),
      "MapError: maps/site.csv:2: \"AV-7\" is not a point reference such as 1234:AV-7");
}

}  // namespace
}  // namespace px2dspx
