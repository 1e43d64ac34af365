// Tests of the JSON document: the exact document of an empty page, the members of a record,
// string escaping, and that every document is well-formed JSON.
#include "inspect/json_listing.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "legacy/legacy_bytes_testing.h"

namespace px2dspx {
namespace {

using legacy_bytes::Bytes;
using legacy_bytes::File;

// A small checker of JSON text: true when the whole text is one JSON value.
class JsonChecker {
 public:
  explicit JsonChecker(std::string_view text) : s_(text) {}
  // Blanks may surround the value, but the cursor must finish at the end of the text: "{} x" fails
  // although its first value parses.
  bool Valid() {
    Blank();
    if (!Value()) return false;
    Blank();
    return i_ == s_.size();
  }

 private:
  void Blank() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r'))
      ++i_;
  }
  // Skips blanks before looking, so callers need not. A miss consumes only those blanks, which
  // lets Members try a comma and then the closing bracket at the same place.
  bool Eat(char c) {
    Blank();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  bool String() {
    if (!Eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed
      // and be refused as control characters.
      const auto c = static_cast<unsigned char>(s_[i_]);
      if (c < 0x20) return false;
      if (c == '\\') {
        // Steps onto the escaped character, so an escaped quote never reaches the loop condition
        // that ends the string.
        ++i_;
        if (i_ >= s_.size()) return false;
        if (s_[i_] == 'u') {
          for (int k = 0; k < 4; ++k) {
            // Advancing before each test leaves the cursor on the fourth hex digit, and the shared
            // increment below then passes it.
            if (++i_ >= s_.size() || std::isxdigit(static_cast<unsigned char>(s_[i_])) == 0)
              return false;
          }
        } else if (std::string_view("\"\\/bfnrt").find(s_[i_]) == std::string_view::npos) {
          return false;
        }
      }
      ++i_;
    }
    return Eat('"');
  }
  bool Number() {
    const std::size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    while (i_ < s_.size() &&
           std::string_view("0123456789.eE+-").find(s_[i_]) != std::string_view::npos)
      ++i_;
    // An empty run is a failure. Value sends every unrecognised character here, so this is also
    // where a stray letter or bracket is refused.
    return i_ > start;
  }
  bool Value() {
    Blank();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '{') return Members('}', true);
    if (c == '[') return Members(']', false);
    if (c == '"') return String();
    if (c == 't') return Literal("true");
    if (c == 'f') return Literal("false");
    if (c == 'n') return Literal("null");
    return Number();
  }
  // Value has only looked at the opening bracket, so it is stepped over first. An empty pair
  // returns at once; after a comma another member is required, so "[1,]" fails when Value meets
  // the bracket.
  bool Members(char close, bool object) {
    ++i_;
    if (Eat(close)) return true;
    do {
      if (object && (!String() || !Eat(':'))) return false;
      if (!Value()) return false;
    } while (Eat(','));
    return Eat(close);
  }
  // Only a view: the string behind it must outlive the checker.
  std::string_view s_;
  // Next unread byte, shared by all the parsing methods. Nothing rewinds it, so a false from Value
  // or String ends the whole check.
  std::size_t i_ = 0;
};

// Whole-text equality also pins member order, spacing and the final newline. The 396 bytes are the
// 394-byte header and the two-byte end marker; with no records, the string area starts at 394.
TEST(RenderJson, EmptyPageIsThisDocument) {
  const std::string expected =
      "{\n"
      "  \"fileSize\": 396,\n"
      "  \"header\": {\"length\": 394, \"description\": \"\", \"imageFolder1\": \"\", "
      "\"imageFolder2\": \"\", \"imageFile\": \"\", \"format370\": 2, \"backgroundMode\": 0, "
      "\"objectCount\": 0, \"headerSize374\": 394, \"const376\": 8, \"viewWidth\": 600, "
      "\"viewHeight\": 480, \"backgroundColor\": \"#FFFFFF\", \"const386\": 1, "
      "\"stringAreaOffset\": 394},\n"
      "  \"records\": [],\n"
      "  \"strings\": []\n"
      "}\n";
  EXPECT_EQ(RenderJson(DecodeLegacyFile(File({}))), expected);
}

TEST(RenderJson, RecordsAndStringsCarryTheirMembers) {
  const std::string json = RenderJson(DecodeLegacyFile(legacy_bytes::TrendLogFile()));
  // The code 8211 is 0x2013. No comma follows the brace because this is the last record.
  const std::string record =
      "    {\"index\": 0, \"offset\": 394, \"length\": 127, \"objectCode\": 8211, \"kind\": "
      "\"trendLog\", \"left\": 161, \"top\": 158, \"width\": 400, \"height\": 250, \"style\": "
      "3584, \"styleBits\": [], \"securityLevel\": 0, \"foreground\": \"#000000\", "
      "\"background\": \"#FFFFFF\", \"commandPriority\": 0, \"point\": \"111:AV-0-P85\", "
      "\"fontHeight\": -12, \"fontWeight\": 0, \"fontItalic\": 0, \"fontCharset\": 0, "
      "\"fontFace\": \"ms sans serif\", \"contextMenus\": 6, \"linkFlags\": 0, \"transparent\": "
      "0, \"uri\": \"abcd\"}\n";
  // The offset is 394 + 127 = 521, directly after the record. The size of 5 counts the NUL that
  // the text leaves out.
  const std::string strings =
      "  \"strings\": [\n"
      "    {\"offset\": 521, \"type\": 5, \"typeName\": \"trendUri\", \"record\": 0, \"size\": 5, "
      "\"text\": \"abcd\"}\n"
      "  ]\n";
  EXPECT_NE(json.find(record), std::string::npos) << json;
  EXPECT_NE(json.find(strings), std::string::npos) << json;
}

TEST(RenderJson, EveryDocumentIsWellFormed) {
  // Texts with quotes, backslashes, line breaks, control and high bytes; a short record with
  // absent fields; a style with named bits; a text of the string area with an omni item.
  Bytes shortRec = legacy_bytes::CommonTemplate(legacy_bytes::Template::Text);
  shortRec.resize(40);
  // The record's own length field must follow the cut to 40 bytes, since it tells where the next
  // record starts.
  legacy_bytes::PutU16(shortRec, 0, 40);
  Bytes styled = legacy_bytes::TextRecord("a\"b\\c\r\nd\x01\x96");
  // 0xCE10 is the 0x0E00 (3584) that lists no names in the test above plus three more bits,
  // 0xC010, matching the three names expected below.
  legacy_bytes::PutU16(styled, 12, 0xCE10);
  const Bytes file =
      File({styled, shortRec, legacy_bytes::RecordTemplate(legacy_bytes::Template::ReadOnly),
            legacy_bytes::NavButtonRecord("x")},
           {{4, 0, "<obj name=\"itemex_omnigraphic\">\n"}});
  const std::string json = RenderJson(DecodeLegacyFile(file));
  EXPECT_TRUE(JsonChecker(json).Valid()) << json;
  EXPECT_NE(json.find("\"text\": \"a\\\"b\\\\c\\r\\nd\\u0001\xE2\x80\x93\""), std::string::npos)
      << json;
  EXPECT_NE(json.find("\"styleBits\": [\"valignCenter\", \"halignCenter\", \"halignRight\"]"),
            std::string::npos);
  // A field beyond the cut record's end stays in the document as null instead of being dropped.
  EXPECT_NE(json.find("\"fontFace\": null"), std::string::npos);
}

}  // namespace
}  // namespace px2dspx
