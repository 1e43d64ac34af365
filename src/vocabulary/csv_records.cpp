// Splitting a CSV text into records and fields.
#include "vocabulary/csv_records.h"

namespace px2dspx {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the line break at pos: 2 for CR LF, 1 for LF or a CR alone, 0 for no break.
std::size_t LineBreakAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  if (text[pos] == '\n') return 1;
  if (text[pos] != '\r') return 0;
  return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

}  // namespace

CsvReader::CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
  if (text_.starts_with(kByteOrderMark)) text_.remove_prefix(kByteOrderMark.size());
}

bool CsvReader::Next(CsvRecord& record) {
  const std::string_view text = text_;
  const char separator = separator_;
  const char stops[] = {separator, '\r', '\n'};
  const std::size_t size = text.size();
  std::size_t pos = pos_;
  std::size_t line = line_;
  // An empty line holds no record.
  while (pos < size) {
    const std::size_t blank = LineBreakAt(text, pos);
    if (blank == 0) break;
    pos += blank;
    ++line;
  }
  if (pos >= size) {
    pos_ = pos;
    line_ = line;
    return false;
  }
  record.line = line;
  std::size_t count = 0;
  for (;;) {
    // The record's fields are reused, so that reading a record allocates nothing in the usual case.
    if (count == record.fields.size()) record.fields.emplace_back();
    std::string& field = record.fields[count++];
    field.clear();
    if (pos < size && text[pos] == '"') {
      const std::size_t opened = line;
      ++pos;
      for (;;) {
        if (pos == size) throw CsvError(opened, "a quoted field is not closed");
        if (const std::size_t kept = LineBreakAt(text, pos); kept > 0) {
          field.append(text.substr(pos, kept));
          pos += kept;
          ++line;
          continue;
        }
        const char c = text[pos++];
        if (c == '"') {
          if (pos < size && text[pos] == '"') {
            field += '"';
            ++pos;
            continue;
          }
          break;
        }
        field += c;
      }
      if (pos < size && text[pos] != separator && LineBreakAt(text, pos) == 0) {
        throw CsvError(line, "text after the closing quote of a field");
      }
    } else {
      const std::size_t end = text.find_first_of(std::string_view(stops, sizeof stops), pos);
      const std::size_t stop = end == std::string_view::npos ? size : end;
      field.assign(text.substr(pos, stop - pos));
      pos = stop;
    }
    if (pos < size && text[pos] == separator) {
      ++pos;
      continue;
    }
    break;
  }
  record.fields.resize(count);
  // The record ends at the end of the text or of its line.
  if (const std::size_t end = LineBreakAt(text, pos); end > 0) {
    pos += end;
    ++line;
  }
  pos_ = pos;
  line_ = line;
  return true;
}

std::vector<CsvRecord> ReadCsvRecords(std::string_view text, char separator) {
  std::vector<CsvRecord> records;
  CsvReader reader(text, separator);
  CsvRecord record;
  while (reader.Next(record)) records.push_back(record);
  return records;
}

}  // namespace px2dspx
