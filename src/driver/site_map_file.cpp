// The site map file: the limits of its rows, the reading of its CSV text and of the file itself.
#include "driver/site_map_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "driver/errors.h"
#include "legacy/record_layout.h"
#include "platform/platform.h"
#include "platform/printed_name.h"
#include "platform/utf8_path.h"
#include "vocabulary/csv_records.h"
#include "vocabulary/point_ref.h"

namespace px2dspx {

namespace {

namespace cp = common_part;

// The largest number an integer field holds.
constexpr std::uint64_t FieldMax(const Field& field) {
  return (std::uint64_t{1} << (8 * field.width)) - 1;
}

// The largest number a field holds that the parsed reference's member reads unchanged.
template <typename Member>
constexpr std::uint64_t Largest(const Field& field) {
  return std::min<std::uint64_t>(FieldMax(field), std::numeric_limits<Member>::max());
}

// The text of a file the run reads before any page, its faults raised as errors of the type.
std::string ReadRunFile(const std::string& path, const std::string& typeName) {
  const std::string name = PrintedName(path);
  if (!FileExists(path)) {
    std::error_code ignored;
    if (std::filesystem::is_directory(PathOfUtf8(path), ignored)) {
      throw ConversionError(typeName, name + ": a folder, not a file");
    }
    throw ConversionError(typeName, name + ": no such file");
  }
  try {
    return ReadInputFile(path, kMaxMapBytes);
  } catch (const FileTooLargeError&) {
    throw ConversionError(typeName,
                          name + ": larger than " + std::to_string(kMaxMapBytes >> 20) + " MiB");
  } catch (const PlatformError& failure) {
    throw ConversionError(typeName, name + ": " + failure.Reason());
  }
}

}  // namespace

MapLimits FileMapLimits() {
  MapLimits limits;
  limits.device = Largest<decltype(PointRef::device)>(cp::kDeviceInstance);
  // The type and instance of all ones mark the display's own object.
  limits.objectType = cp::kOwnObjectType - 1;
  limits.instance = std::min<std::uint64_t>(
      Largest<decltype(PointRef::instance)>(cp::kObjectInstance), cp::kOwnObjectInstance - 1);
  limits.property = Largest<decltype(PointRef::property)>(cp::kPropertyIdHigh);
  limits.index = FieldMax(cp::kArrayIndex);
  // Text fields end with a NUL. A picture's name goes into a picture record's slot or, for the
  // canvas's background, the header's file name: the shorter holds both.
  limits.folderName = kFolderNameWidth - 1;
  limits.imageFile =
      std::min(picture_record::kImageSlots[0].width, header_record::kImageFile.width) - 1;
  return limits;
}

SiteMap ParseSiteMapFile(std::string_view csv, const std::string& fileName) {
  try {
    return SiteMap::Parse(csv, FileMapLimits());
  } catch (const CsvError& e) {
    throw ConversionError("MapError",
                          fileName + ":" + std::to_string(e.Line()) + ": " + PrintedName(e.what()));
  }
}

SiteMap ReadSiteMap(const std::string& path) {
  return ParseSiteMapFile(ReadRunFile(path, "MapError"), PrintedName(path));
}

std::string ReadPointListText(const std::string& path) {
  return ReadRunFile(path, "PointListError");
}

PointList ReadPointLists(const std::vector<std::string>& paths) {
  PointList points;
  for (const std::string& path : paths) {
    const std::string text = ReadPointListText(path);
    try {
      points.Add(text);
    } catch (const CsvError& e) {
      throw ConversionError("PointListError", PrintedName(path) + ":" + std::to_string(e.Line()) +
                                                  ": " + PrintedName(e.what()));
    }
  }
  return points;
}

}  // namespace px2dspx
