// The site map file: the reading of its CSV text and of the file itself.
#include "driver/site_map_file.h"

#include "driver/errors.h"
#include "platform/platform.h"
#include "platform/printed_name.h"
#include "vocabulary/csv_records.h"

namespace px2dspx {

SiteMap ParseSiteMapFile(std::string_view csv, const std::string& fileName) {
  try {
    return SiteMap::Parse(csv);
  } catch (const CsvError& e) {
    throw ConversionError("MapError", fileName + ":" + std::to_string(e.Line()) + ": " + e.what());
  }
}

SiteMap ReadSiteMap(const std::string& path) {
  if (!FileExists(path)) {
    throw ConversionError("MapError", PrintedName(path) + ": no such file");
  }
  try {
    return ParseSiteMapFile(ReadInputFile(path, kMaxMapBytes), PrintedName(path));
  } catch (const FileTooLargeError&) {
    throw ConversionError("MapError", PrintedName(path) + ": larger than " +
                                          std::to_string(kMaxMapBytes >> 20) + " MiB");
  }
}

}  // namespace px2dspx
