// Records of a CSV text: fields split at a separator, quoted fields, each record's first line.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace px2dspx {

// One record of a CSV text.
struct CsvRecord {
  std::vector<std::string> fields;
  // 1-based line of the text where the record starts.
  std::size_t line = 0;
};

// Raised for a CSV text that cannot be split into records, or whose records are not what they
// should be, with the line of the fault.
class CsvError : public std::runtime_error {
 public:
  CsvError(std::size_t line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  std::size_t Line() const { return line_; }

 private:
  std::size_t line_;
};

// The records of a CSV text in the usual form: fields separated by the separator (a comma
// unless told), records by CR LF, LF or a CR alone; a field in double quotes may hold
// separators, line breaks and quotes (written twice). A UTF-8 byte-order mark that opens the
// text is skipped, and so are empty lines. Raises CsvError for a quote left open or text after a
// closing quote.
std::vector<CsvRecord> ReadCsvRecords(std::string_view text, char separator = ',');

}  // namespace px2dspx
