// The decoded legacy file as one JSON document, for scripts that check conversions.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "inspect/legacy_file_reader.h"

namespace px2dspx {

// A JSON string literal: the UTF-8 text with quotes, backslashes and control characters
// escaped.
std::string JsonString(std::string_view utf8);

// The whole document: fileSize, header, records and strings, one record or string object per
// line; the members are described in docs/inspect-json.md. Written to the stream as it is made.
void WriteJson(const LegacyFileModel& model, std::ostream& os);
// WriteJson as one text.
std::string RenderJson(const LegacyFileModel& model);

}  // namespace px2dspx
