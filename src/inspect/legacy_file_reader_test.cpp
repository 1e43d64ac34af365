// Tests of the decoder: framing checks with the offsets they name, point references, short
// records, the files links open, and that no prefix of a file is read past its end.
#include "inspect/legacy_file_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "legacy/legacy_bytes_testing.h"

namespace px2dspx {
namespace {

using legacy_bytes::Bytes;
using legacy_bytes::File;
using legacy_bytes::PutRun;
using legacy_bytes::PutU16;
using legacy_bytes::PutU32;
using legacy_bytes::PutU8;

// Builds small legacy files byte by byte, decodes them and compares the outcome with literal
// expectations. ErrorOf turns a decode into a string: the message of a MalformedFileError, which
// includes the derived NotDisplayFileError, or "decoded"; another kind of exception escapes and
// fails the test. The framing tests damage one part of a valid file and compare that string. The
// later tests decode a valid file once and then ask the model for its records, whose values are
// decoded at that moment, so a field cut short shows there as a state and not as an error.
std::string ErrorOf(const Bytes& bytes) {
  try {
    (void)DecodeLegacyFile(bytes);
  } catch (const MalformedFileError& error) {
    return error.what();
  }
  return "decoded";
}

TEST(DecodeLegacyFile, MalformedFilesNameTheOffsetWhereDecodingFailed) {
  const Bytes oneLabel = File({legacy_bytes::TextRecord("")});  // 516 bytes, area at 514
  struct Case {
    const char* what;
    Bytes bytes;
    std::string error;
  };
  std::vector<Case> cases;
  cases.push_back({"truncated header", Bytes(oneLabel.begin(), oneLabel.begin() + 100),
                   "malformed file at offset 0: the header needs 394 bytes, the file has 100"});
  {
    Bytes b = oneLabel;
    PutU16(b, 0, 300);
    cases.push_back({"header length word", b,
                     "malformed file at offset 0: header length word is 300, not 394"});
  }
  {
    Bytes b = File({});
    // With no records the end marker follows the header directly, so 394 is the one offset the
    // field at 388 may hold.
    PutU32(b, 388, 600);
    cases.push_back({"area beyond the file", b,
                     "malformed file at offset 388: string-area offset 600 lies outside the "
                     "records and string objects (394 to 394)"});
  }
  {
    Bytes b = oneLabel;
    PutRun(b, 514, {0xFF, 0x00});
    cases.push_back({"missing end marker", b,
                     "malformed file at offset 514: the file does not end with the end marker "
                     "FF FF"});
  }
  {
    Bytes b = oneLabel;
    // The record would end at 394 + 200 = 594, past the area at 514.
    PutU16(b, 394, 200);
    cases.push_back({"record past the area", b,
                     "malformed file at offset 394: record of 200 bytes runs past the string "
                     "area at 514"});
  }
  {
    Bytes b = oneLabel;
    // A length has to cover at least its own two bytes; with 0 the walk over the records would
    // stay at 394.
    PutU16(b, 394, 0);
    cases.push_back(
        {"zero length word", b, "malformed file at offset 394: record length 0 is below 2"});
  }
  {
    Bytes b = oneLabel;
    // The count is compared after the walk, so the error names 514, where the one record ended
    // (394 + 120), and not the header field at 372.
    PutU16(b, 372, 2);
    cases.push_back({"count mismatch", b,
                     "malformed file at offset 514: the header counts 2 records, 1 end at the "
                     "string area"});
  }
  {
    // One byte between the header and the area: no room for a length word.
    Bytes b = legacy_bytes::ConvertedHeader();
    // The area at 395 leaves the single byte 0x05 for a length word of two. The FF FF after it is
    // a proper end marker, so the walk over the records is reached.
    b.insert(b.end(), {0x05, 0xFF, 0xFF});
    PutU32(b, 388, 395);
    cases.push_back({"cut length word", b,
                     "malformed file at offset 394: record length word runs past the string "
                     "area at 395"});
  }
  {
    Bytes b = legacy_bytes::TrendLogFile();  // entry at 521, end marker at 534
    // The size word ends at 529, so 50 more bytes would reach 579.
    PutU32(b, 525, 50);
    cases.push_back({"string past the end marker", b,
                     "malformed file at offset 521: string object of 50 bytes runs past the end "
                     "marker at 534"});
  }
  {
    Bytes b = File({});
    // The insertion moves the end marker from 394 to 399 while the area offset stays 394. The area
    // then holds five bytes, fewer than type, record number and size take (2 + 2 + 4).
    b.insert(b.begin() + 394, {5, 0, 0, 0, 1});
    cases.push_back({"cut string header", b,
                     "malformed file at offset 394: string object header runs past the end "
                     "marker at 399"});
  }
  // A page given in place of its display file, however long, and one that starts "<" after a
  // display file's whole header.
  const std::string notDisplay = "not a display file (it looks like an XML document)";
  const std::string page = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<px version=\"1.0\"/>\n";
  cases.push_back({"XML page", Bytes(page.begin(), page.end()), notDisplay});
  {
    Bytes b = {0xEF, 0xBB, 0xBF};
    b.insert(b.end(), page.begin(), page.end());
    cases.push_back({"XML page with a byte-order mark", b, notDisplay});
  }
  {
    Bytes b = oneLabel;
    // The length word 394 (8A 01) becomes 316 (3C 01), which the length check would refuse as
    // well; the expected message shows that the first bytes are looked at before it.
    b[0] = '<';
    cases.push_back({"display file beginning with <", b, notDisplay});
  }
  // One byte is enough for this refusal, ahead of the header's size check. The byte-order mark
  // needs its three bytes, so two of them give the size message instead.
  cases.push_back({"one <", Bytes{'<'}, notDisplay});
  cases.push_back({"byte-order mark alone", Bytes{0xEF, 0xBB, 0xBF}, notDisplay});
  cases.push_back({"first two bytes of a byte-order mark", Bytes{0xEF, 0xBB},
                   "malformed file at offset 0: the header needs 394 bytes, the file has 2"});
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.bytes), c.error) << c.what;
}

TEST(DecodeLegacyFile, EveryPrefixIsDecodedOrRefusedWithinItsBytes) {
  // Each prefix lives in its own buffer, so that a read past it is caught by the sanitizers.
  const Bytes whole = File({legacy_bytes::TextRecord("Hello"), legacy_bytes::NavButtonRecord("Go")},
                           {{5, 0, "abcd"}});
  for (std::size_t n = 0; n < whole.size(); ++n) {
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_NE(ErrorOf(prefix), "decoded") << n;
  }
  // Shows that the prefixes were refused for being cut and not for something in the file itself.
  EXPECT_EQ(ErrorOf(whole), "decoded");
}

TEST(DecodeLegacyFile, AnOpenedFileIsTheTargetTheListingShows) {
  // The link's few fields read on their own agree with the whole record's listing.
  namespace lb = legacy_bytes;
  // The buttons share folders and number, so the expected names differ only by what code, style
  // and target kind decide.
  const auto button = [](std::uint16_t code, std::uint16_t style, std::uint8_t kind) {
    Bytes r = lb::NavButtonRecord("Go");
    PutU16(r, lb::common::kObjectCode, code);
    PutU16(r, lb::common::kStyle, style);
    PutU8(r, lb::button::kTargetKind, kind);
    lb::PutField(r, lb::button::kFolder1, "area");
    lb::PutField(r, lb::button::kFolder2, "north");
    lb::PutI32(r, lb::button::kTargetNumber, 99);
    return r;
  };
  Bytes objectButton = button(0x1B04, 0x0E00, 2);
  lb::Point(objectButton, 2001, 2, 9);
  Bytes omni = lb::RecordTemplate(lb::Template::Omni);
  PutU8(omni, lb::omni::kLinkToFile, 1);
  PutU8(omni, lb::omni::kTargetKind, 1);
  lb::PutField(omni, lb::omni::kLinkFolder1, "plant");
  lb::PutField(omni, lb::omni::kLinkFolder2, "hall");
  // The number is signed: it has to come out as -3 in the file name, not as 4294967293.
  lb::PutI32(omni, lb::omni::kTargetNumber, -3);
  const LegacyFileModel model =
      DecodeLegacyFile(File({button(0x1F04, 0x0E00, 0), objectButton, omni,
                             button(0x0504, 0x0E02, 0), lb::NavButtonRecord("no link"),
                             lb::RecordTemplate(lb::Template::Omni), lb::TextRecord("label")}));
  // Expected names by record number. Target kinds 0, 1 and 2 give .dspx, .dvtx and .obtx; an empty
  // string stands for a record that opens no file.
  const std::string opened[] = {
      "area/north/99.dspx", "area/north/99.obtx", "plant/hall/-3.dvtx", "", "", "", ""};
  for (std::size_t i = 0; i < model.records.size(); ++i) {
    const std::optional<LinkTarget> file = model.OpenedFile(i);
    EXPECT_EQ(file ? TargetFileName(*file) : "", opened[i]) << i;
    if (file) {
      // The listing adds the target's device or point after a "|".
      const LegacyRecord record = model.Record(i);
      // The view points into the record's values, so the record has to be a named local that
      // outlives it.
      const std::string_view target = record.fields.TextOr("target");
      // Without a "|" find returns npos, and substr then keeps the whole text.
      EXPECT_EQ(target.substr(0, target.find('|')), opened[i]) << i;
    }
  }
}

TEST(DecodeLegacyFile, PointReferencesAreWrittenBackAsText) {
  struct Case {
    const char* what;
    // Little-endian fields: device at 29 (D2 04 00 00 is 1234), type at 33, instance at 35,
    // property at 39, then a byte that says whether an index follows and the index itself at 41.
    std::initializer_list<std::uint8_t> bytes28to41;
    // Goes to record offset 87 and counts only when the property byte is 0xFF: 512 gives P512,
    // while 0 leaves P255.
    std::uint16_t wideProperty;
    std::string text;
  };
  // All bits set in the device, or in type and instance, are written as "own device" and "own
  // object". Types 0 and 2 have the abbreviations AI and AV, while 8 and 200 fall back to T and
  // the number. In the T8 case the index 9 is left out because byte 40 is 0.
  const Case cases[] = {
      {"device, type, instance, index",
       {0x08, 0xD2, 0x04, 0x00, 0x00, 0x02, 0x00, 0x07, 0, 0, 0, 87, 1, 8},
       0,
       "1234:AV-7-P87[8]"},
      {"own device and own object",
       {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 85, 0, 0},
       0,
       "own device:own object-P85"},
      {"wide property identifier",
       {0x08, 0xD2, 0x04, 0x00, 0x00, 0x02, 0x00, 0x07, 0, 0, 0, 0xFF, 0, 0},
       512,
       "1234:AV-7-P512"},
      {"identifier 255 has no wide value",
       {0, 1, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0, 0},
       0,
       "1:AI-3-P255"},
      {"type without abbreviation", {0, 1, 0, 0, 0, 8, 0, 3, 0, 0, 0, 85, 0, 9}, 0, "1:T8-3-P85"},
      {"type beyond the list", {0, 1, 0, 0, 0, 200, 0, 3, 0, 0, 0, 85, 0, 0}, 0, "1:T200-3-P85"},
  };
  for (const Case& c : cases) {
    Bytes rec = legacy_bytes::RecordTemplate(legacy_bytes::Template::ReadOnly);
    PutRun(rec, 28, c.bytes28to41);
    PutU16(rec, 87, c.wideProperty);
    const LegacyFileModel model = DecodeLegacyFile(File({rec}));
    // Find returns a pointer into this record, which must stay alive while the pointer is used.
    const LegacyRecord record = model.Record(0);
    const FieldValue* point = record.fields.Find("point");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->text, c.text) << c.what;
  }
}

TEST(DecodeLegacyFile, FieldsBeyondAShortRecordAreAbsentOrTruncated) {
  // A record of 50 bytes: the font weight (49, 2 bytes) is cut, the point (29 to 88) too, and
  // everything from 51 on is absent. A label whose text has no NUL before the next record.
  Bytes shortRec = legacy_bytes::CommonTemplate(legacy_bytes::Template::Text);
  shortRec.resize(50);
  // The next record is found by adding this word to the offset, so it has to match the new size:
  // 394 + 50 = 444.
  PutU16(shortRec, 0, 50);
  PutU16(shortRec, 10, 0x7777);
  Bytes cutText = legacy_bytes::TextRecord("Hi");
  cutText.pop_back();  // the NUL
  // With the length lowered, the byte after the record is the 2 that begins the next one; the text
  // has to stop before it.
  PutU16(cutText, 0, static_cast<std::uint16_t>(cutText.size()));
  // The smallest record the framing accepts: its own length word and nothing else.
  const Bytes tiny{2, 0};
  const LegacyFileModel model = DecodeLegacyFile(File({shortRec, cutText, tiny}));
  ASSERT_EQ(model.records.size(), 3u);

  const LegacyRecord unknown = model.Record(0);
  EXPECT_EQ(unknown.kind.name, "unknown");
  EXPECT_EQ(unknown.objectCode, 0x7777);
  struct Expect {
    const char* name;
    ValueState state;
  };
  for (const Expect& e :
       {Expect{"height", ValueState::Present}, Expect{"point", ValueState::Truncated},
        Expect{"fontWeight", ValueState::Truncated}, Expect{"fontItalic", ValueState::Absent},
        Expect{"fontFace", ValueState::Absent}}) {
    // Fields past the record's end still have an entry, so null here would mean a field missing
    // from the listing.
    ASSERT_NE(unknown.fields.Find(e.name), nullptr) << e.name;
    EXPECT_EQ(unknown.fields.Find(e.name)->state, e.state) << e.name;
  }

  const LegacyRecord label = model.Record(1);
  const FieldValue* text = label.fields.Find("text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->state, ValueState::Truncated);
  // A truncated text keeps the characters the record does hold.
  EXPECT_EQ(text->text, "Hi");

  // The code needs a record of at least 12 bytes, being a u16 at offset 10.
  EXPECT_FALSE(model.Record(2).hasCode);
  // The temporary record lives until the end of the full expression, long enough for the pointer
  // from Find.
  EXPECT_EQ(model.Record(2).fields.Find("left")->state, ValueState::Absent);
}

}  // namespace
}  // namespace px2dspx
