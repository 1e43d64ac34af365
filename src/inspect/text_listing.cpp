// The listing of a decoded legacy file: one line per value, for reading by eye.
#include "inspect/text_listing.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string_view>

#include "inspect/value_format.h"
#include "legacy/link_target.h"
#include "legacy/record_kinds.h"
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

// A file name or a command as the summary shows it: as it is when it reads as one word on one
// line, quoted otherwise (an empty one too).
std::string WordText(std::string_view text) {
  const bool plain = !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F || c == '"';
  });
  return plain ? std::string(text) : QuotedText(text);
}

// The first of a record's text, caption and point that it holds whole.
void AppendFirstText(std::string& out, const FieldValues& f) {
  for (const std::string_view name : {"text", "caption", "point"}) {
    if (const FieldValue* value = f.Find(name);
        value != nullptr && value->state == ValueState::Present) {
      out += ", " + std::string(name) + " " + QuotedText(value->text);
      return;
    }
  }
}

// Whether records of the layout show pictures from files.
bool IsPicture(RecordLayout layout) {
  return layout == RecordLayout::TwoState || layout == RecordLayout::Analog ||
         layout == RecordLayout::UserImage;
}

// A picture's file names in slot order, each after the record's folders, which serve all its
// pictures: ", files area/pumps/off.bmp area/pumps/on.bmp", or ", no files".
void AppendPictureFiles(std::string& out, const FieldValues& f) {
  std::string folders;
  for (const Field& folder : {picture_record::kFolder1, picture_record::kFolder2}) {
    const std::string_view text = f.TextOr(folder.name);
    if (!text.empty()) folders += std::string(text) + "/";
  }
  const std::size_t before = out.size();
  for (const Field& slot : picture_record::kImageSlots) {
    const std::string_view name = f.TextOr(slot.name);
    if (name.empty()) continue;
    out += out.size() == before ? ", files " : " ";
    out += WordText(folders + std::string(name));
  }
  if (out.size() == before) out += ", no files";
}

// The file a record's link opens: ", target area/north/99.dspx"; false when it opens none.
bool AppendOpenedFile(std::string& out, const LegacyFileModel& model, std::size_t index) {
  const std::optional<LinkTarget> target = model.OpenedFile(index);
  if (!target) return false;
  out += ", target " + WordText(TargetFileName(*target));
  return true;
}

// What a button does: ", launch COMMAND", ", top", ", previous", the file it opens, or
// ", no target" for one that keeps its template's target as a button without a link does.
void AppendButtonTarget(std::string& out, const LegacyFileModel& model, const LegacyRecord& rec) {
  const std::string_view action = rec.fields.TextOr("action");
  if (action == "launch") {
    out += ", launch " + WordText(rec.fields.TextOr("target"));
  } else if (action == "top" || action == "previous") {
    out += ", " + std::string(action);
  } else if (!AppendOpenedFile(out, model, rec.index)) {
    out += ", no target";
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
    if (IsPicture(rec.kind.layout)) {
      AppendPictureFiles(out, f);
    } else {
      AppendFirstText(out, f);
    }
    if (rec.kind.kind == dotButton) AppendButtonTarget(out, model, rec);
    if (rec.kind.layout == RecordLayout::Omni) AppendOpenedFile(out, model, rec.index);
    out += "\n";
    Flush(out, os);
  }
  for (std::size_t i = 0; i < model.strings.size(); ++i) {
    const LegacyString& s = model.strings[i];
    out += "string " + std::to_string(i) + ": " + std::string(StringTypeName(s.type)) +
           " of record " + std::to_string(s.record) + ", " + std::to_string(s.size) + " bytes\n";
    Flush(out, os);
  }
  os << out;
}

// The same text as WriteSummary, returned as a string.
std::string RenderSummary(const LegacyFileModel& model) {
  std::ostringstream text;
  WriteSummary(model, text);
  return text.str();
}

}  // namespace px2dspx
