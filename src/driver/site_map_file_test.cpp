// Reading a site map file: a malformed map's error names the file and the line, the rows must
// fit the written file's fields, and a path that is no regular file is one error line.
#include "driver/site_map_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "driver/errors.h"
#include "platform/test_files.h"

namespace px2dspx {
namespace {

// The error line of what the call raises; empty when it raises nothing.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return ErrorLine(e);
  }
  return {};
}

std::string MapErrorOf(const std::string& csv) {
  return ErrorOf([&] { ParseSiteMapFile(csv, "maps/site.csv"); });
}

TEST(SiteMapFileTest, AMalformedMapNamesItsFileAndLine) {
  EXPECT_EQ(MapErrorOf("kind,from,to\npoint,/a,AV-7\n"),
            "MapError: maps/site.csv:2: \"AV-7\" is not a point reference such as 1234:AV-7");
  // Control characters of the values are escaped, as in printed names.
  EXPECT_EQ(MapErrorOf("kind,from,to\r\"point\",\"/a\x01\",\"1:AV-7\t\"\n"),
            "MapError: maps/site.csv:2: the \"to\" \"1:AV-7\\t\" has blanks at its end");
  EXPECT_EQ(MapErrorOf("kind,from,to\nlink,a,\"x\r\ny\"\rlink,a,b\n"),
            "MapError: maps/site.csv:4: a second link row for \"a\" (the first is on line 2)");
  EXPECT_EQ(
      MapErrorOf("kind,from,to\nimage,\"a\x1b\",\nimage,\"a\x1b\",x\n"),
      "MapError: maps/site.csv:3: a second image row for \"a\\x1B\" (the first is on line 2)");
}

// A point reference is stored in fields of fixed widths, and a folder or picture name in text
// fields with a NUL at their end: a to that would not come back as written is refused, with
// the largest value its field holds.
TEST(SiteMapFileTest, TheToOfARowMustFitTheFieldsItGoesInto) {
  const std::string header = "kind,from,to\n";
  const std::string folder16 = "abcdefghijklmnop";
  const std::string folder15 = folder16.substr(1);
  const std::string file120(116, 'f');
  const struct {
    std::string row;
    std::string error;  // empty when the row is taken
  } cases[] = {
      {"point,/a,16777215:AV-2147483647-P65535[255]", ""},
      {"point,/a,16777216:AV-7", "\"16777216:AV-7\" does not fit: the device is at most 16777215"},
      {"point,/a,4294967296:AV-7",
       "\"4294967296:AV-7\" does not fit: the device is at most 16777215"},
      {"point,/a,1:AV-2147483648",
       "\"1:AV-2147483648\" does not fit: the instance is at most 2147483647"},
      {"point,/a,1:AV-1-P65536", "\"1:AV-1-P65536\" does not fit: the property is at most 65535"},
      {"point,/a,1:AV-1[256]", "\"1:AV-1[256]\" does not fit: the index is at most 255"},
      {"point,/a,1:t65534-1", ""},
      {"point,/a,1:t65535-1", "\"1:t65535-1\" does not fit: the object type is at most 65534"},
      {"point,/a,1:AV-99999999999999999999999",
       "\"1:AV-99999999999999999999999\" does not fit: the instance is at most 2147483647"},
      {"link,a," + folder15 + "/" + folder15 + "/1_disp.px|1:DEV-1", ""},
      {"link,a," + folder16 + "/b/1_disp.px",
       "\"" + folder16 +
           "/b/1_disp.px\" does not fit: a folder name has at most 15 characters, \"" + folder16 +
           "\" has 16"},
      {"link,a,b/" + folder16 + "/1_disp.px",
       "\"b/" + folder16 +
           "/1_disp.px\" does not fit: a folder name has at most 15 characters, \"" + folder16 +
           "\" has 16"},
      // Characters, not bytes: each of these letters is one byte in the file.
      {"link,a,\xC3\xA4" + folder15.substr(1) + "/b/1_disp.px", ""},
      {"link,a,launch|" + folder16 + "/" + folder16, ""},
      {"page,a.px," + folder16 + "/b/1_disp.px",
       "\"" + folder16 +
           "/b/1_disp.px\" does not fit: a folder name has at most 15 characters, \"" + folder16 +
           "\" has 16"},
      {"image,a,repjobfile:" + folder15 + "/b/" + file120.substr(0, 115) + ".bmp", ""},
      {"image,a,repjobfile:s/b/" + file120 + ".bmp",
       "\"repjobfile:s/b/" + file120 +
           ".bmp\" does not fit: a picture's file name has at most "
           "119 characters, \"" +
           file120 + ".bmp\" has 120"},
      {"image,a,repjobfile:" + folder16 + "/b/c.bmp",
       "\"repjobfile:" + folder16 +
           "/b/c.bmp\" does not fit: a folder name has at most 15 characters, \"" + folder16 +
           "\" has 16"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapErrorOf(header + c.row + "\n"),
              c.error.empty() ? "" : "MapError: maps/site.csv:2: " + c.error)
        << c.row;
  }
}

// A map or point list that is a folder, a FIFO or a device is one error line, read without
// blocking.
TEST(SiteMapFileTest, APathThatIsNoRegularFileIsOneErrorLine) {
  const TemporaryFolder folder("px2dspx-map-file");
  const std::filesystem::path& dir = folder.Path();
  const std::string missing = (dir / "missing.csv").string();
  const std::string folderPath = (dir / "maps.csv").string();
  std::filesystem::create_directory(folderPath);
  EXPECT_EQ(ErrorOf([&] { ReadSiteMap(missing); }), "MapError: " + missing + ": no such file");
  EXPECT_EQ(ErrorOf([&] { ReadSiteMap(folderPath); }),
            "MapError: " + folderPath + ": a folder, not a file");
  EXPECT_EQ(ErrorOf([&] { ReadPointListText(folderPath); }),
            "PointListError: " + folderPath + ": a folder, not a file");
#ifndef _WIN32
  const std::string fifo = (dir / "fifo.csv").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/null")}) {
    EXPECT_EQ(ErrorOf([&] { ReadSiteMap(path); }), "MapError: " + path + ": not a regular file");
    EXPECT_EQ(ErrorOf([&] { ReadPointListText(path); }),
              "PointListError: " + path + ": not a regular file");
  }
#endif
  const std::string points = (dir / "points.txt").string();
  WriteAll(points, "1:AV-1\n");
  EXPECT_EQ(ReadPointListText(points), "1:AV-1\n");
}

// Point lists are read in the order given; a malformed one names its file and line.
TEST(SiteMapFileTest, PointListsAreReadInTurnAndAMalformedOneNamesItsLine) {
  const TemporaryFolder folder("px2dspx-point-lists");
  const std::string good = (folder.Path() / "ahu1.csv").string();
  const std::string bad = (folder.Path() / "ahu2.csv").string();
  const std::string header =
      "PROJECT_NAME;plant\n"
      "# keyname;device obj.-instance;object-name;object-type;object-instance;description\n";
  WriteAll(good, header + "rat;1001;RAT;0;3;return air\n");
  WriteAll(bad, header + "rat;1002;RAT;0;3;\nsat;1002;SAT;zero;4;\n");
  EXPECT_EQ(ReadPointLists({good}).Suggest("/Drivers/Net/AHU01/points/RAT").to, "1001:AI-3");
  EXPECT_EQ(ErrorOf([&] {
              ReadPointLists({good, bad});
            }).rfind("PointListError: " + bad + ":4: ", 0),
            0u)
      << ErrorOf([&] {
           ReadPointLists({good, bad});
         });
}

}  // namespace
}  // namespace px2dspx
