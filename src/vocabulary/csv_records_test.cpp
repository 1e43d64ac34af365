// Tests of the CSV reader: fields, quotes, line breaks, the lines of records and of faults.
#include "vocabulary/csv_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace px2dspx {
namespace {

using Fields = std::vector<std::string>;

TEST(ReadCsvRecords, SplitsFieldsAndKeepsEachRecordsLine) {
  const std::vector<CsvRecord> records = ReadCsvRecords(
      "\xEF\xBB\xBFkind,from,to\r\n"
      "point,\"a,b\",\"say \"\"hi\"\"\"\r\n"
      "\n"
      "link,\"two\nlines\",\n"
      "image,x,y");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].fields, (Fields{"kind", "from", "to"}));
  EXPECT_EQ(records[0].line, 1u);
  EXPECT_EQ(records[1].fields, (Fields{"point", "a,b", "say \"hi\""}));
  EXPECT_EQ(records[1].line, 2u);
  EXPECT_EQ(records[2].fields, (Fields{"link", "two\nlines", ""}));
  EXPECT_EQ(records[2].line, 4u);
  EXPECT_EQ(records[3].fields, (Fields{"image", "x", "y"}));
  EXPECT_EQ(records[3].line, 6u);
  EXPECT_TRUE(ReadCsvRecords("").empty());
  // A quote inside an unquoted field is kept as it stands.
  EXPECT_EQ(ReadCsvRecords("a\"b,c").front().fields, (Fields{"a\"b", "c"}));
}

// Another separator takes the comma's place everywhere: a comma is then a field's own
// character, and a quoted field may hold the separator.
TEST(ReadCsvRecords, SplitsAtTheSeparatorGiven) {
  const std::vector<CsvRecord> records = ReadCsvRecords(
      "kind;from;to\r\n"
      "point;\"a;b\";1,5\n"
      ";;",
      ';');
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].fields, (Fields{"kind", "from", "to"}));
  EXPECT_EQ(records[1].fields, (Fields{"point", "a;b", "1,5"}));
  EXPECT_EQ(records[2].fields, (Fields{"", "", ""}));
  EXPECT_EQ(records[2].line, 3u);
  // Text after a closing quote is a fault unless the separator follows it.
  EXPECT_THROW(ReadCsvRecords("\"a\",b", ';'), CsvError);
}

// A CR alone ends a line as LF and CR LF do, also inside quotes, where it is kept.
TEST(ReadCsvRecords, TakesTheSeparatorGivenAndLinesEndedByACrAlone) {
  const std::vector<CsvRecord> records = ReadCsvRecords("a,;\"b;c\"\r\r\"x\ry\";z\r\nlast;", ';');
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].fields, (Fields{"a,", "b;c"}));
  EXPECT_EQ(records[0].line, 1u);
  EXPECT_EQ(records[1].fields, (Fields{"x\ry", "z"}));
  EXPECT_EQ(records[1].line, 3u);
  EXPECT_EQ(records[2].fields, (Fields{"last", ""}));
  EXPECT_EQ(records[2].line, 5u);
}

TEST(ReadCsvRecords, FaultsNameTheirLine) {
  const struct {
    std::string text;
    std::size_t line;
  } cases[] = {
      {"a,b\nc,\"open\nstill open", 2},
      {"a,b\n\n\"closed\"x,b", 3},
      {"a,b\r\r\"two\rlines\"x", 4},
      {"a,b\rc,\"open\r\nstill open", 2},
  };
  for (const auto& c : cases) {
    try {
      ReadCsvRecords(c.text);
      ADD_FAILURE() << c.text;
    } catch (const CsvError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
    }
  }
}

}  // namespace
}  // namespace px2dspx
