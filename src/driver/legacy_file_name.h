// The name of the legacy file written for a Px file.
#pragma once

#include <string>
#include <string_view>

namespace px2dspx {

// Output path for an input path: the final path component lower-cased (ASCII letters), then
// "_disp.px" -> ".dspx", else "_dev.px" -> ".dvtx", else "_obj.px" -> ".obtx" (every occurrence),
// else the extension replaced by (or, without one, extended with) ".err". The directory part
// (drive and folders; on Windows both '/' and '\\' separate them) stays as given, because file
// systems here distinguish letter case.
std::string LegacyFileName(std::string_view inputPath);

}  // namespace px2dspx
