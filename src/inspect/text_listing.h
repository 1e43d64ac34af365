// The listing of a decoded legacy file: one line per value, for reading by eye.
#pragma once

#include <ostream>
#include <string>

#include "inspect/legacy_file_reader.h"

namespace px2dspx {

// The value as it appears after "name: " in the listing ("absent" when the record ends before
// the field).
std::string ValueText(const FieldValue& value);

// The whole listing: the file size, the header, each record and each string object, written to
// the stream as it is made.
void WriteText(const LegacyFileModel& model, std::ostream& os);
// WriteText as one text.
std::string RenderText(const LegacyFileModel& model);
// A short listing: one line for the file, one per record (kind, position and size; its text,
// caption or point, a picture's file names in place of its point; what a button opens or does,
// and the file an omni graphic's link opens) and one per string object, written to the stream
// as it is made.
void WriteSummary(const LegacyFileModel& model, std::ostream& os);
// WriteSummary as one text.
std::string RenderSummary(const LegacyFileModel& model);

}  // namespace px2dspx
