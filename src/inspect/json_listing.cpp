// The decoded legacy file as one JSON document, for scripts that check conversions.
#include "inspect/json_listing.h"

#include <cmath>
#include <sstream>

#include "inspect/value_format.h"

namespace px2dspx {

namespace {

// Builds the document as text in one string that WriteJson creates and the helpers append to.
// WriteJson passes that string to Flush after each record and string object, and writes the rest
// at the end. Header and record fields share AppendMembers, which takes each value from JsonValue.
// Separators go in front of an element, so nothing has to be taken back after the last one.
std::string JsonValue(const FieldValue& value) {
  // The member keeps its name and gets null, so a script can tell an absent field from a zero or
  // an empty text.
  if (value.state != ValueState::Present) return "null";
  switch (value.kind) {
    case ValueKind::Integer:
    case ValueKind::Style:
      return std::to_string(value.integer);
    case ValueKind::Real:
      // JSON has no literal for infinity or NaN, so these become null.
      return std::isfinite(value.real) ? RealText(value.real) : "null";
    case ValueKind::Text:
    case ValueKind::Point:
      return JsonString(value.text);
    case ValueKind::Bytes:
      return JsonString(HexBytes(value.text));
    case ValueKind::Color:
      return JsonString(ColorText(value.integer));
  }
  return "null";
}

// The members of the values, each after ", ".
void AppendMembers(std::string& out, const FieldValues& values, bool first) {
  for (const FieldValue& value : values.values) {
    if (!first) out += ", ";
    first = false;
    out += JsonString(value.name) + ": " + JsonValue(value);
    // A style gives two members: with no named bits, 3584 becomes "style": 3584, "styleBits": [].
    if (value.kind == ValueKind::Style) {
      out += ", " + JsonString(std::string(value.name) + "Bits") + ": ";
      if (value.state != ValueState::Present) {
        out += "null";
        continue;
      }
      out += '[';
      for (std::size_t i = 0; i < value.bits.size(); ++i) {
        if (i > 0) out += ", ";
        out += JsonString(value.bits[i]);
      }
      out += ']';
    }
  }
}

// The second argument must already be JSON; texts have to pass through JsonString first.
std::string Member(std::string_view name, const std::string& json) {
  return JsonString(name) + ": " + json;
}

}  // namespace

std::string JsonString(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : utf8) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test below
    // 0x20; the unsigned copy keeps them unescaped.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

void WriteJson(const LegacyFileModel& model, std::ostream& os) {
  std::string out = "{\n";
  out += "  " + Member("fileSize", std::to_string(model.fileSize)) + ",\n";
  out += "  \"header\": {";
  AppendMembers(out, model.header, true);
  out += "},\n";

  out += "  \"records\": [";
  for (std::size_t i = 0; i < model.records.size(); ++i) {
    const LegacyRecord rec = model.Record(i);
    out += i == 0 ? "\n    {" : ",\n    {";
    out += Member("index", std::to_string(rec.index)) + ", ";
    out += Member("offset", std::to_string(rec.offset)) + ", ";
    out += Member("length", std::to_string(rec.length)) + ", ";
    out += Member("objectCode", rec.hasCode ? std::to_string(rec.objectCode) : "null") + ", ";
    out += Member("kind", JsonString(rec.kind.name));
    // Not first: the members above are already in the object, so even the first field needs a
    // comma.
    AppendMembers(out, rec.fields, false);
    out += '}';
    Flush(out, os);
  }
  // An empty array closes on the same line as its opening bracket.
  out += model.records.empty() ? "],\n" : "\n  ],\n";

  out += "  \"strings\": [";
  for (std::size_t i = 0; i < model.strings.size(); ++i) {
    const LegacyString& s = model.strings[i];
    out += i == 0 ? "\n    {" : ",\n    {";
    out += Member("offset", std::to_string(s.offset)) + ", ";
    out += Member("type", std::to_string(s.type)) + ", ";
    out += Member("typeName", JsonString(StringTypeName(s.type))) + ", ";
    out += Member("record", std::to_string(s.record)) + ", ";
    out += Member("size", std::to_string(s.size)) + ", ";
    out += Member("text", JsonString(s.text)) + "}";
    Flush(out, os);
  }
  out += model.strings.empty() ? "]\n" : "\n  ]\n";
  out += "}\n";
  os << out;
}

std::string RenderJson(const LegacyFileModel& model) {
  std::ostringstream text;
  WriteJson(model, text);
  return text.str();
}

}  // namespace px2dspx
