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

// The same records read one at a time, so that a large text is never held a second time as
// records.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text, char separator = ',');
  // Reads the next record into record, whose fields it reuses; false at the end of the text.
  // Raises CsvError as ReadCsvRecords does.
  bool Next(CsvRecord& record);

 private:
  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
};

}  // namespace px2dspx
