// The listing of a decoded legacy file: one line per value, for reading by eye.
#include "inspect/text_listing.h"

#include <sstream>

#include "inspect/value_format.h"
#include "legacy/record_layout.h"

namespace px2dspx {

namespace {

// Expects a value whose state is Present; ValueText deals with the other states first. Each kind
// reads its own member: integer, real or text, where raw bytes are kept in text as well.
std::string PresentValueText(const FieldValue& value) {
  switch (value.kind) {
    case ValueKind::Integer:
      return std::to_string(value.integer);
    case ValueKind::Real:
      return RealText(value.real);
    case ValueKind::Text:
      return QuotedText(value.text);
    case ValueKind::Bytes:
      return HexBytes(value.text);
    case ValueKind::Color:
      return ColorText(value.integer);
    case ValueKind::Point:
      // Written without quotes, unlike a text field.
      return value.text;
    case ValueKind::Style: {
      // The word is narrowed to its 16 bits and followed by the names of its known bits, as in
      // "(vscroll halignCenter)". Without named bits the brackets are left out, and the number
      // still shows bits that have no name.
      std::string text = Hex16(static_cast<std::uint16_t>(value.integer));
      if (!value.bits.empty()) {
        text += " (";
        for (std::size_t i = 0; i < value.bits.size(); ++i) {
          if (i > 0) text += ' ';
          text += value.bits[i];
        }
        text += ')';
      }
      return text;
    }
  }
  // Reached only by a kind outside the enumeration, since each case above returns.
  return {};
}

// Writes the fields in the order in which they are stored, including absent and truncated ones, so
// that gaps in a record remain visible.
void AppendValues(std::string& out, const FieldValues& values) {
  for (const FieldValue& value : values.values) {
    out += "  " + std::string(value.name) + ": " + ValueText(value);
    // The mode is the one number that gets its name added, and only when present, since otherwise
    // there is no number to name.
    if (value.name == header_record::kBackgroundMode.name && value.state == ValueState::Present) {
      out += " (" + std::string(BackgroundModeName(value.integer)) + ")";
    }
    out += '\n';
  }
}

}  // namespace

// Settles the state before the kind, so that the number of an absent or truncated field is never
// printed as if it had been read.
std::string ValueText(const FieldValue& value) {
  switch (value.state) {
    case ValueState::Absent:
      return "absent";
    case ValueState::Truncated:
      // A cut text still shows what the record holds of it.
      return value.kind == ValueKind::Text ? "truncated " + QuotedText(value.text) : "truncated";
    case ValueState::Present:
      break;
  }
  return PresentValueText(value);
}

// Writes header, records, strings and end marker in that order. The text is gathered in one buffer
// that is offered to Flush after each record and string; the final write sends what the buffer
// still holds.
void WriteText(const LegacyFileModel& model, std::ostream& os) {
  std::string out = "file: " + std::to_string(model.fileSize) + " bytes\n";
  out += "header:\n";
  AppendValues(out, model.header);
  for (std::size_t i = 0; i < model.records.size(); ++i) {
    // The record is held in a local for the whole pass, because its fields are read after the
    // heading line.
    const LegacyRecord rec = model.Record(i);
    // A record too short to hold a code says "absent" instead of showing a number.
    out += "record " + std::to_string(rec.index) + " at " + std::to_string(rec.offset) +
           ", length " + std::to_string(rec.length) + ", object code " +
           (rec.hasCode ? Hex16(rec.objectCode) : std::string("absent")) + ": " +
           std::string(rec.kind.name) + "\n";
    AppendValues(out, rec.fields);
    Flush(out, os);
  }
  out += "strings: " + std::to_string(model.strings.size()) + "\n";
  for (std::size_t i = 0; i < model.strings.size(); ++i) {
    const LegacyString& s = model.strings[i];
    out += "  string " + std::to_string(i) + " at " + std::to_string(s.offset) + ": type " +
           std::to_string(s.type) + " (" + std::string(StringTypeName(s.type)) + "), record " +
           std::to_string(s.record) + ", size " + std::to_string(s.size) + ": " +
           QuotedText(s.text) + "\n";
    Flush(out, os);
  }
  // The position is counted back from the end of the file, so it relies on the file being at least
  // as long as the marker.
  out += "end marker at " + std::to_string(model.fileSize - end_marker::kSize) + "\n";
  os << out;
}

// Runs WriteText into a string stream, so both give the same listing.
std::string RenderText(const LegacyFileModel& model) {
  std::ostringstream text;
  WriteText(model, text);
  return text.str();
}

// Gives one line per record and per string, without the full field list. The fields are looked up
// by their listing names, so a renamed field would print as 0 here or lose its text.
void WriteSummary(const LegacyFileModel& model, std::ostream& os) {
  std::string out = "file: " + std::to_string(model.fileSize) + " bytes, " +
                    std::to_string(model.records.size()) + " records, view " +
                    std::to_string(model.header.IntOr("viewWidth", 0)) + "x" +
                    std::to_string(model.header.IntOr("viewHeight", 0)) + ", " +
                    std::to_string(model.strings.size()) + " string objects\n";
  for (std::size_t i = 0; i < model.records.size(); ++i) {
    const LegacyRecord rec = model.Record(i);
    const FieldValues& f = rec.fields;
    out += "record " + std::to_string(rec.index) + " at " + std::to_string(rec.offset) + ", " +
           std::string(rec.kind.name) + " at " + std::to_string(f.IntOr("left", 0)) + "," +
           std::to_string(f.IntOr("top", 0)) + " size " + std::to_string(f.IntOr("width", 0)) +
           "x" + std::to_string(f.IntOr("height", 0));
    // The first of the three that is present is shown, and the break stops the search, so a record
    // with both a text and a point shows only the text. A truncated value is passed over.
    for (const std::string_view name : {"text", "caption", "point"}) {
      if (const FieldValue* value = f.Find(name);
          value != nullptr && value->state == ValueState::Present) {
        out += ", " + std::string(name) + " " + QuotedText(value->text);
        break;
      }
    }
    out += "\n";
    Flush(out, os);
  }
  // The strings appear with type, record and size only; their content is left to the full listing.
  for (std::size_t i = 0; i < model.strings.size(); ++i) {
    const LegacyString& s = model.strings[i];
    out += "string " + std::to_string(i) + ": " + std::string(StringTypeName(s.type)) +
           " of record " + std::to_string(s.record) + ", " + std::to_string(s.size) + " bytes\n";
    Flush(out, os);
  }
  // Sends the rest that the buffer holds after the last Flush.
  os << out;
}

// The same text as WriteSummary, returned as a string.
std::string RenderSummary(const LegacyFileModel& model) {
  std::ostringstream text;
  WriteSummary(model, text);
  return text.str();
}

}  // namespace px2dspx
