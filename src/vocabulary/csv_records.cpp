// Splitting a CSV text into records and fields.
#include "vocabulary/csv_records.h"

#include <array>

namespace px2dspx {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::vector<CsvRecord> ReadCsvRecords(std::string_view text, char separator) {
  const std::array<char, 3> fieldEnds = {separator, '\r', '\n'};
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<CsvRecord> records;
  std::size_t line = 1;
  std::size_t pos = 0;
  const std::size_t size = text.size();
  while (pos < size) {
    // An empty line holds no record.
    if (text[pos] == '\n' || (text[pos] == '\r' && pos + 1 < size && text[pos + 1] == '\n')) {
      pos += text[pos] == '\r' ? 2 : 1;
      ++line;
      continue;
    }
    CsvRecord record;
    record.line = line;
    for (;;) {
      std::string field;
      if (pos < size && text[pos] == '"') {
        const std::size_t opened = line;
        ++pos;
        for (;;) {
          if (pos == size) throw CsvError(opened, "a quoted field is not closed");
          const char c = text[pos++];
          if (c == '"') {
            if (pos < size && text[pos] == '"') {
              field += '"';
              ++pos;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          field += c;
        }
        if (pos < size && text[pos] != separator && text[pos] != '\n' && text[pos] != '\r') {
          throw CsvError(line, "text after the closing quote of a field");
        }
      } else {
        const std::size_t end =
            text.find_first_of(std::string_view(fieldEnds.data(), fieldEnds.size()), pos);
        const std::size_t stop = end == std::string_view::npos ? size : end;
        field.assign(text.substr(pos, stop - pos));
        pos = stop;
      }
      record.fields.push_back(std::move(field));
      if (pos < size && text[pos] == separator) {
        ++pos;
        continue;
      }
      break;
    }
    // The record ends at the end of the text or of its line.
    if (pos < size && text[pos] == '\r') ++pos;
    if (pos < size && text[pos] == '\n') {
      ++pos;
      ++line;
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace px2dspx
