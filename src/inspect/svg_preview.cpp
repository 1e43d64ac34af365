// A preview of the page as the older system lays it out: an SVG picture of the view with one
// group per record.
#include "inspect/svg_preview.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "inspect/value_format.h"
#include "legacy/record_layout.h"

namespace px2dspx {

namespace {

namespace cp = common_part;
namespace pr = picture_record;
namespace om = omni_record;
namespace vr = value_record;

// All sizes here are in the view's own units, because RenderSvg gives the viewBox the same width
// and height as the document. This one stands in when a record has no font height or stores zero.
constexpr double kDefaultFontSize = 12.0;
constexpr double kLineHeight = 1.2;
constexpr double kPadding = 2.0;
constexpr double kCheckBoxSize = 13.0;
constexpr double kNoteFontSize = 9.0;
constexpr std::string_view kFrameColor = "#808080";
constexpr std::string_view kButtonFace = "#E0E0E0";
// The marks' one colour, seen on any page colour, and how much of what lies under them it lets
// through: never none, so a mark hides nothing that is stored.
constexpr std::string_view kMarkColor = "#FF00FF";
constexpr double kMarkOpacity = 0.85;
// Far weaker than the outline's opacity, because the tint covers the whole box and the record
// under it must stay readable.
constexpr double kMarkTint = 0.08;
constexpr double kHatchOpacity = 0.6;
constexpr std::string_view kMarkDashes = "4 2";
constexpr double kBadgeRadius = 6.0;
// Shared by the pattern that AppendMarks defines and the url(#...) fill that AppendDroppedMark
// writes; the two must agree or the hatch isn't painted.
constexpr std::string_view kHatchId = "px-mark-hatch";
// Background modes that paint the colour.
constexpr std::int64_t kModeColorOnly = header_record::kModeColorOnly;
constexpr std::int64_t kModeImageAndColor = header_record::kModeImageAndColor;

// Appends a number of an attribute: at most two decimals. Its characters need no escape.
void AppendNum(std::string& out, double value) {
  // Baselines and centres are sums of products such as 12 * 1.2, which binary fractions can't hold
  // exactly; rounding to hundredths keeps their long tails out of the document.
  AppendRealText(out, std::round(value * 100.0) / 100.0);
}

// Appends a whole number as it is written.
void AppendInt(std::string& out, std::int64_t value) {
  // An int64 takes at most 19 digits and a sign, so 24 characters suffice and the error code of
  // to_chars needs no check.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// Appends one attribute: a space, the name, and in quotes the value that write appends.
template <class Write>
void AppendAttrOf(std::string& out, std::string_view name, const Write& write) {
  // The value goes straight into out, without a temporary string. Nothing is escaped here, so
  // write must leave only text that is valid inside double quotes.
  out += ' ';
  out += name;
  out += "=\"";
  write(out);
  out += '"';
}

// Appends one attribute of a text, escaped.
void AppendAttr(std::string& out, std::string_view name, std::string_view value) {
  AppendAttrOf(out, name, [value](std::string& o) { AppendXmlEscaped(o, value); });
}

// Appends one attribute of a number.
void AppendAttr(std::string& out, std::string_view name, double value) {
  AppendAttrOf(out, name, [value](std::string& o) { AppendNum(o, value); });
}

// Appends one attribute of a whole number.
void AppendIntAttr(std::string& out, std::string_view name, std::int64_t value) {
  // Whole numbers have a function of their own name because an integer passed to AppendAttr would
  // be converted to double and rounded as one.
  AppendAttrOf(out, name, [value](std::string& o) { AppendInt(o, value); });
}

// Position, size and the values the drawing needs from one record.
struct Box {
  // The order x, y, w, h matters: the check box square and the dropped marks fill a Box by
  // position.
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
};

// A field that can't be read counts as 0, so a record cut short still gets a box. Negative widths
// and heights become 0, since SVG doesn't allow them on a rectangle; a negative left or top is
// kept and places the box partly outside the view.
Box BoxOf(const FieldValues& f) {
  Box box;
  box.x = static_cast<double>(f.IntOr(cp::kLeft.name, 0));
  box.y = static_cast<double>(f.IntOr(cp::kTop.name, 0));
  box.w = static_cast<double>(std::max<std::int64_t>(0, f.IntOr(cp::kWidth.name, 0)));
  box.h = static_cast<double>(std::max<std::int64_t>(0, f.IntOr(cp::kHeight.name, 0)));
  return box;
}

// Gives the fallback both when the field isn't there and when it was found in a state other than
// Present, so the integer is read only where it was really stored. The fallback may be a colour or
// "none".
std::string ColorOf(const FieldValues& f, const Field& field, std::string_view fallback) {
  const FieldValue* value = f.Find(field.name);
  if (value == nullptr || value->state != ValueState::Present) return std::string(fallback);
  return ColorText(value->integer);
}

// Accepts the null that Find gives for a record without a style word and answers false. The bit is
// matched by its name in the decoded list, so a name spelled differently from the style table is
// simply not found.
bool HasBit(const FieldValue* style, std::string_view bit) {
  return style != nullptr &&
         std::find(style->bits.begin(), style->bits.end(), bit) != style->bits.end();
}

// The horizontal alignment becomes a text-anchor in AppendText, while the vertical one is worked
// out there as the top of the block of lines.
enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Center, Bottom };

// The font and alignment of a record's text.
struct TextLook {
  // A plain TextLook is also the starting point for picture names and placeholder notes. Weight 0
  // and an empty family mean that no such attribute is written, so the text takes the family set
  // on the svg element.
  double size = kDefaultFontSize;
  std::string family;
  std::int64_t weight = 0;
  bool italic = false;
  std::string color = "#000000";
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
};

// Each field falls back on its own, so a record that ends in the middle of its font fields keeps
// those it has and takes defaults for the rest.
TextLook LookOf(const FieldValues& f) {
  TextLook look;
  const std::int64_t height = f.IntOr(cp::kFontHeight.name, 0);
  // The sign of the height is dropped: -16 and 16 both give size 16. Zero keeps the default, as
  // text of size 0 would not be seen.
  if (height != 0) look.size = static_cast<double>(std::llabs(height));
  look.family = std::string(f.TextOr(cp::kFontFace.name));
  look.weight = f.IntOr(cp::kFontWeight.name, 0);
  look.italic = f.IntOr(cp::kFontItalic.name, 0) != 0;
  look.color = ColorOf(f, cp::kForeground, "#000000");
  // The tests run in order and the later one wins: with both bits set, right beats centre and
  // bottom beats centre. With neither set the text stays at the left and top.
  const FieldValue* style = f.Find(cp::kStyle.name);
  if (HasBit(style, "halignCenter")) look.halign = HAlign::Center;
  if (HasBit(style, "halignRight")) look.halign = HAlign::Right;
  if (HasBit(style, "valignCenter")) look.valign = VAlign::Center;
  if (HasBit(style, "valignEnd")) look.valign = VAlign::Bottom;
  return look;
}

// The end of the line that starts at start, and where the next line starts: CR LF, CR or LF end
// a line; the last line ends at the text's end, with next beyond it.
struct LineEnd {
  std::size_t end;
  std::size_t next;
};

// For "a\r\nb" the line at 0 ends at 1 and the next starts at 3; the line at 3 ends at 4 with next
// at 5, one past the size, which tells callers to stop.
LineEnd EndOfLine(std::string_view text, std::size_t start) {
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    // CR LF must be taken as one break, or each such pair would add an empty line.
    const bool pair = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    return {i, i + (pair ? 2 : 1)};
  }
  // Next has to be size + 1 and not size, because a start equal to the size is a real line: the
  // empty one after a closing line break.
  return {text.size(), text.size() + 1};
}

// The number of lines of a text.
std::size_t LineCount(std::string_view text) {
  std::size_t count = 0;
  // Counts starts up to and including the size, so an empty text has one line and "a\n" has two,
  // starting at 0 and 2.
  for (std::size_t start = 0; start <= text.size(); start = EndOfLine(text, start).next) ++count;
  return count;
}

// The text inside the box, one <text> per line, in the look's font, colour and alignment.
void AppendText(std::string& out, std::string_view text, const Box& box, const TextLook& look) {
  if (text.empty()) return;
  const std::size_t lines = LineCount(text);
  const double lineHeight = look.size * kLineHeight;
  // Worked example for a box at y 100 of height 40 with two lines of size 12: the block is 28.8
  // high, so centred text has its top at 105.6 and its baselines at 117.6 and 132. Text is not
  // clipped or wrapped; a block taller than its box runs over the edges.
  const double block = lineHeight * static_cast<double>(lines);
  double top = box.y;
  if (look.valign == VAlign::Center) top = box.y + (box.h - block) / 2;
  if (look.valign == VAlign::Bottom) top = box.y + box.h - block;
  // What x means depends on the anchor: the start, middle or end of each line lies there. Padding
  // therefore counts inwards from the left or right edge and plays no part in centring.
  double x = box.x + kPadding;
  std::string_view anchor = "start";
  if (look.halign == HAlign::Center) {
    x = box.x + box.w / 2;
    anchor = "middle";
  } else if (look.halign == HAlign::Right) {
    x = box.x + box.w - kPadding;
    anchor = "end";
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < lines; ++i) {
    const LineEnd line = EndOfLine(text, start);
    // SVG places text by its baseline, so one font size is added to bring the first line below the
    // top of the block.
    const double baseline = top + lineHeight * static_cast<double>(i) + look.size;
    out += "  <text";
    AppendAttr(out, "x", x);
    AppendAttr(out, "y", baseline);
    AppendAttr(out, "font-size", look.size);
    AppendAttr(out, "fill", look.color);
    AppendAttr(out, "text-anchor", anchor);
    // Written by hand because the value has two parts: the stored name, which needs escaping, and
    // a generic family for viewers that lack that font.
    if (!look.family.empty()) {
      out += " font-family=\"";
      AppendXmlEscaped(out, look.family);
      out += ", sans-serif\"";
    }
    if (look.weight > 0) AppendIntAttr(out, "font-weight", look.weight);
    if (look.italic) AppendAttr(out, "font-style", "italic");
    out += '>';
    // The slice leaves out the line break itself. Start can't pass the end of the text here,
    // because the loop runs exactly as many times as LineCount found starts.
    AppendXmlEscaped(out, text.substr(start, line.end - start));
    out += "</text>\n";
    start = line.next;
  }
}

// A small note under the box (a button's target).
void AppendNote(std::string& out, std::string_view text, const Box& box) {
  if (text.empty()) return;
  out += "  <text";
  AppendAttr(out, "x", box.x);
  // The baseline lies one font size and one unit below the bottom edge, so that the letters stay
  // clear of the frame.
  AppendAttr(out, "y", box.y + box.h + kNoteFontSize + 1);
  AppendAttr(out, "font-size", kNoteFontSize);
  AppendAttr(out, "fill", kFrameColor);
  out += '>';
  AppendXmlEscaped(out, text);
  out += "</text>\n";
}

// A rectangle over the box, left open for further attributes: CloseRect ends it.
void OpenRect(std::string& out, const Box& box, std::string_view fill, std::string_view stroke) {
  // Callers add their own attributes, such as dashes or an opacity, before CloseRect. They must
  // not repeat one of the six written here, since XML rejects a tag with the same attribute twice.
  out += "  <rect";
  AppendAttr(out, "x", box.x);
  AppendAttr(out, "y", box.y);
  AppendAttr(out, "width", box.w);
  AppendAttr(out, "height", box.h);
  AppendAttr(out, "fill", fill);
  AppendAttr(out, "stroke", stroke);
}

void CloseRect(std::string& out) { out += "/>\n"; }

void AppendRect(std::string& out, const Box& box, std::string_view fill, std::string_view stroke) {
  OpenRect(out, box, fill, stroke);
  CloseRect(out);
}

// The record's background, unless it is marked transparent.
std::string BackgroundOf(const FieldValues& f) {
  // The transparent mark wins over any stored colour. A record without a readable background
  // colour is left unfilled too, so what lies under it shows.
  if (f.IntOr(cp::kTransparent.name, 0) == cp::kTransparentMark) return "none";
  return ColorOf(f, cp::kBackground, "none");
}

// The notes a picture box carries: its folders and first file name.
std::string PictureName(const FieldValues& f) {
  std::string name;
  // Empty folders add no slash: folder "site" and file "pump.bmp" give "site/pump.bmp", and
  // without folders the file name stands alone. Of a picture with several slots just the first is
  // named.
  for (const Field& folder : {pr::kFolder1, pr::kFolder2}) {
    const std::string_view text = f.TextOr(folder.name);
    if (!text.empty()) name += std::string(text) + "/";
  }
  return name + std::string(f.TextOr(pr::kImageSlots[0].name));
}

void DrawTextRecord(std::string& out, const LegacyRecord& rec, const Box& box) {
  const FieldValues& f = rec.fields;
  const TextLook look = LookOf(f);
  const std::string_view text = f.TextOr(text_record::kText.name);
  // A group box is a frame with its title at the top, whatever vertical alignment is stored; its
  // horizontal alignment is kept. It has no fill, so the records it surrounds remain visible.
  if (rec.kind.kind == dotGroupbox) {
    AppendRect(out, box, "none", kFrameColor);
    TextLook title = look;
    title.valign = VAlign::Top;
    AppendText(out, text, box, title);
  } else if (rec.kind.kind == dotCheckbox) {
    const bool textLeft = HasBit(f.Find(cp::kStyle.name), "textLeft");
    // For a box at x 10 of width 100, the square lies at x 10 and the label at 25, or with
    // textLeft the square at 97 and the label at 10. The label is 85 wide both ways: 100 less the
    // square's 13 and the padding of 2.
    const Box square{textLeft ? box.x + box.w - kCheckBoxSize : box.x,
                     box.y + (box.h - kCheckBoxSize) / 2, kCheckBoxSize, kCheckBoxSize};
    AppendRect(out, square, "#FFFFFF", kFrameColor);
    Box label = box;
    // A box narrower than the square and its padding would give a negative width, which would
    // shift centred and right-aligned labels the wrong way.
    label.w = std::max(0.0, box.w - kCheckBoxSize - kPadding);
    if (!textLeft) label.x = box.x + kCheckBoxSize + kPadding;
    TextLook centred = look;
    centred.valign = VAlign::Center;
    AppendText(out, text, label, centred);
  } else {
    AppendRect(out, box, BackgroundOf(f), "none");
    AppendText(out, text, box, look);
  }
}

void DrawValue(std::string& out, const LegacyRecord& rec, const Box& box) {
  const FieldValues& f = rec.fields;
  // Only a prompted value gets a visible frame, which sets it apart from a read-only one.
  const bool prompted = rec.kind.kind == dotPrompted;
  AppendRect(out, box, BackgroundOf(f), prompted ? kFrameColor : "none");
  // There is no live value in a file, so the stored point text stands in its place.
  std::string text(f.TextOr("point"));
  const std::string_view units = f.TextOr(vr::kUnits.name);
  // Units follow the point only when their mode is 1 and a text is stored; this keeps a lone
  // trailing space from shifting centred or right-aligned text.
  if (f.IntOr(vr::kUnitsMode.name, 0) == 1 && !units.empty()) text += " " + std::string(units);
  AppendText(out, text, box, LookOf(f));
}

void DrawPicture(std::string& out, const LegacyRecord& rec, const Box& box) {
  // The image itself is not loaded: a dashed frame shows the picture's extent and the small text
  // in it names the file. With no folder and no file stored, the frame stays empty.
  OpenRect(out, box, "none", kFrameColor);
  AppendAttr(out, "stroke-dasharray", "3 2");
  CloseRect(out);
  TextLook look;
  look.size = kNoteFontSize;
  look.color = std::string(kFrameColor);
  look.halign = HAlign::Center;
  look.valign = VAlign::Center;
  AppendText(out, PictureName(rec.fields), box, look);
}

void DrawOmni(std::string& out, const LegacyRecord& rec, const Box& box) {
  const FieldValues& f = rec.fields;
  // The stored opacity is a percentage: 50 becomes 0.5, a missing one counts as 100, and values
  // outside 0 to 100 are held to the ends of the range.
  const double opacity =
      std::clamp(static_cast<double>(f.IntOr(om::kFillOpacity.name, 100)) / 100.0, 0.0, 1.0);
  OpenRect(out, box, ColorOf(f, cp::kBackground, "none"), ColorOf(f, cp::kForeground, "none"));
  // Applies to the interior alone; the outline and the label keep their full colour.
  AppendAttr(out, "fill-opacity", opacity);
  CloseRect(out);
  TextLook look = LookOf(f);
  look.halign = HAlign::Center;
  look.valign = VAlign::Center;
  AppendText(out, f.TextOr("label"), box, look);
}

void DrawButton(std::string& out, const LegacyRecord& rec, const Box& box) {
  const FieldValues& f = rec.fields;
  OpenRect(out, box, kButtonFace, kFrameColor);
  AppendAttr(out, "rx", 3.0);
  CloseRect(out);
  TextLook look = LookOf(f);
  // Captions are centred both ways whatever alignment the record stores; the font and colour
  // remain the record's own.
  look.halign = HAlign::Center;
  look.valign = VAlign::Center;
  // The caption lies in a different field in each layout, so the layout decides which one to read.
  // Buttons outside the navigation layout keep it in the text tail.
  const std::string_view caption = rec.kind.layout == RecordLayout::NavButton
                                       ? f.TextOr(nav_button::kCaption.name)
                                       : f.TextOr(text_record::kText.name);
  AppendText(out, caption, box, look);
  AppendNote(out, f.TextOr("target"), box);
}

// Boxes with a word in them: date-time, trend log and unknown records.
void DrawPlaceholder(std::string& out, const LegacyRecord& rec, const Box& box) {
  const FieldValues& f = rec.fields;
  std::string text;
  std::string_view stroke = kFrameColor;
  bool dashed = false;
  if (rec.kind.kind == dotDateTime) {
    text = "date and time";
  } else if (rec.kind.kind == dotTrendLog) {
    // The line break makes AppendText write two text elements. Without a stored uri the second one
    // is empty.
    text = "trend log\n" + std::string(f.TextOr("uri"));
  } else {
    // A record too short to hold a code says so, instead of showing a number that isn't in the
    // file.
    text = "object code " + (rec.hasCode ? Hex16(rec.objectCode) : std::string("absent"));
    stroke = "#FF0000";
    dashed = true;
  }
  OpenRect(out, box, rec.kind.kind == dotDateTime ? BackgroundOf(f) : "none", stroke);
  if (dashed) AppendAttr(out, "stroke-dasharray", "4 2");
  CloseRect(out);
  TextLook look = LookOf(f);
  // Date-time records keep their stored font, colour and alignment. The others get small text at
  // the top left in the colour of their frame, so the code of an unknown record reads in red.
  if (rec.kind.kind == dotTrendLog || !rec.hasCode || rec.kind.kind == dotUnknown) {
    look = TextLook{};
    look.size = kNoteFontSize;
    look.color = std::string(stroke);
  }
  AppendText(out, text, box, look);
}

// Writes one group with an id, a class and a title, then hands the box to the drawing function for
// the record's kind. The group is opened and closed here, so those functions only append whole
// elements between the two.
void DrawRecord(std::string& out, const LegacyRecord& rec) {
  const Box box = BoxOf(rec.fields);
  const auto index = static_cast<std::int64_t>(rec.index);
  const auto offset = static_cast<std::int64_t>(rec.offset);
  out += "<g id=\"record-";
  AppendInt(out, index);
  out += '"';
  AppendAttr(out, "class", rec.kind.name);
  AppendIntAttr(out, "data-offset", offset);
  out += ">\n  <title>record ";
  AppendInt(out, index);
  out += ": ";
  AppendXmlEscaped(out, rec.kind.name);
  out += " at offset ";
  AppendInt(out, offset);
  out += "</title>\n";
  // Buttons are told by kind before the layout is looked at: a launch button has the text layout
  // and would otherwise be drawn as plain text.
  if (rec.kind.kind == dotButton) {
    DrawButton(out, rec, box);
  } else {
    // There is no default case, so that a compiler with switch warnings on can point out a newly
    // added layout that isn't drawn yet.
    switch (rec.kind.layout) {
      case RecordLayout::TextTail:
        DrawTextRecord(out, rec, box);
        break;
      case RecordLayout::Value:
        DrawValue(out, rec, box);
        break;
      case RecordLayout::TwoState:
      case RecordLayout::Analog:
      case RecordLayout::UserImage:
        DrawPicture(out, rec, box);
        break;
      case RecordLayout::Omni:
        DrawOmni(out, rec, box);
        break;
      case RecordLayout::CommonOnly:
      case RecordLayout::NavButton:
        DrawPlaceholder(out, rec, box);
        break;
    }
  }
  out += "</g>\n";
}

// The mark's small text in the warning colour, its baseline at y.
void AppendMarkText(std::string& out, double x, double y, std::string_view text) {
  out += "  <text";
  AppendAttr(out, "x", x);
  AppendAttr(out, "y", y);
  AppendAttr(out, "font-size", kNoteFontSize);
  AppendAttr(out, "fill", kMarkColor);
  out += '>';
  AppendXmlEscaped(out, text);
  out += "</text>\n";
}

// The tag of a canvas index just above the box, or inside it at the top of the view.
void AppendIndexTag(std::string& out, std::size_t canvasIndex, const Box& box) {
  // A box at y 40 has its tag at baseline 38, above it. At y 4 that would be 2, with most of the
  // digits cut off by the top of the view, so the tag goes inside at 13.
  const double baseline = box.y > kNoteFontSize ? box.y - 2 : box.y + kNoteFontSize;
  AppendMarkText(out, box.x, baseline, std::to_string(canvasIndex));
}

// The dashed outline in the warning colour, over a fill that is left open for CloseRect.
void OpenMarkOutline(std::string& out, const Box& box, std::string_view fill) {
  OpenRect(out, box, fill, kMarkColor);
  AppendAttr(out, "stroke-opacity", kMarkOpacity);
  // A stroke is centred on the edge, so one unit of it lies outside the box and one inside.
  AppendAttr(out, "stroke-width", 2.0);
  AppendAttr(out, "stroke-dasharray", kMarkDashes);
}

// Opens a mark's group, with the canvas index and what the mark is about.
void OpenMarkGroup(std::string& out, std::string_view kind, std::size_t canvasIndex) {
  out += "<g";
  AppendAttr(out, "class", kind);
  AppendIntAttr(out, "data-canvas-index", static_cast<std::int64_t>(canvasIndex));
  // The title is left open: the caller appends its text, escaped, and must close it before drawing
  // anything.
  out += ">\n  <title>";
}

// The mark's record must be within the model; AppendMarks checks this before the call. The box is
// read from the record again, so the outline lies exactly over what DrawRecord drew.
void AppendRecordMark(std::string& out, const LegacyFileModel& model, const RecordMark& mark) {
  const Box box = BoxOf(model.Record(mark.record).fields);
  OpenMarkGroup(out, "mark", mark.canvasIndex);
  for (std::size_t i = 0; i < mark.warnings.size(); ++i) {
    if (i > 0) out += '\n';
    AppendXmlEscaped(out, mark.warnings[i]);
  }
  out += "</title>\n";
  OpenMarkOutline(out, box, kMarkColor);
  AppendAttr(out, "fill-opacity", kMarkTint);
  CloseRect(out);
  AppendIndexTag(out, mark.canvasIndex, box);
  if (mark.placeholderPoint) {
    // The stored value struck through, and a "?" at the corner: no real value looks like it.
    const double middle = box.y + box.h / 2;
    out += "  <line class=\"placeholder\"";
    AppendAttr(out, "x1", box.x);
    AppendAttr(out, "y1", middle);
    AppendAttr(out, "x2", box.x + box.w);
    AppendAttr(out, "y2", middle);
    AppendAttr(out, "stroke", kMarkColor);
    AppendAttr(out, "stroke-opacity", kMarkOpacity);
    AppendAttr(out, "stroke-width", 2.0);
    out += "/>\n  <circle class=\"placeholder\"";
    // The badge is centred on the top right corner, away from the index tag, which starts at the
    // left edge.
    AppendAttr(out, "cx", box.x + box.w);
    AppendAttr(out, "cy", box.y);
    AppendAttr(out, "r", kBadgeRadius);
    AppendAttr(out, "fill", kMarkColor);
    AppendAttr(out, "fill-opacity", kMarkOpacity);
    out += "/>\n  <text";
    AppendAttr(out, "x", box.x + box.w);
    // The baseline is 4 units below the badge's centre, which sets the "?" of size 9 roughly in
    // the middle of the circle.
    AppendAttr(out, "y", box.y + kBadgeRadius / 2 + 1);
    AppendAttr(out, "font-size", kNoteFontSize);
    AppendAttr(out, "font-weight", "bold");
    AppendAttr(out, "fill", "#FFFFFF");
    AppendAttr(out, "text-anchor", "middle");
    out += ">?</text>\n";
  }
  out += "</g>\n";
}

void AppendDroppedMark(std::string& out, const DroppedMark& mark) {
  // No record exists to take a box from, so the place comes from the mark itself.
  const Box box{static_cast<double>(mark.left), static_cast<double>(mark.top),
                static_cast<double>(mark.width), static_cast<double>(mark.height)};
  OpenMarkGroup(out, "mark dropped", mark.canvasIndex);
  AppendInt(out, static_cast<std::int64_t>(mark.canvasIndex));
  out += ' ';
  AppendXmlEscaped(out, mark.element);
  out += ": ";
  AppendXmlEscaped(out, mark.reason);
  out += "</title>\n";
  OpenMarkOutline(out, box, "url(#" + std::string(kHatchId) + ")");
  CloseRect(out);
  AppendIndexTag(out, mark.canvasIndex, box);
  AppendMarkText(out, box.x + kPadding, box.y + kNoteFontSize + kPadding, mark.element);
  out += "</g>\n";
}

// The marks over the records: the dropped children's hatches, then the records' outlines.
void AppendMarks(std::string& out, const LegacyFileModel& model, const PreviewMarks& marks) {
  // With nothing to mark not even an empty group is written, so the document is the same as the
  // one without marks.
  if (marks.records.empty() && marks.dropped.empty()) return;
  out += "<g class=\"marks\">\n";
  if (!marks.dropped.empty()) {
    // Defined once for all hatches, and only when one will use it.
    out += "<defs><pattern";
    AppendAttr(out, "id", kHatchId);
    // One 8 by 8 tile holds a full diagonal and two short strokes across the opposite corners. The
    // short ones fill in the ends that the neighbouring tiles cut off, so the lines run on without
    // gaps.
    out +=
        " patternUnits=\"userSpaceOnUse\" width=\"8\" height=\"8\"><path"
        " d=\"M-2,2 l4,-4 M0,8 l8,-8 M6,10 l4,-4\"";
    AppendAttr(out, "stroke", kMarkColor);
    AppendAttr(out, "stroke-opacity", kHatchOpacity);
    AppendAttr(out, "stroke-width", 1.5);
    out += "/></pattern></defs>\n";
  }
  for (const DroppedMark& mark : marks.dropped) AppendDroppedMark(out, mark);
  for (const RecordMark& mark : marks.records) {
    // Checked before the record is looked up, so a mark with a number past the end is skipped.
    if (mark.record < model.records.size()) AppendRecordMark(out, model, mark);
  }
  out += "</g>\n";
}

}  // namespace

std::string RenderSvg(const LegacyFileModel& model) { return RenderSvg(model, PreviewMarks{}); }

std::string RenderSvg(const LegacyFileModel& model, const PreviewMarks& marks) {
  const FieldValues& h = model.header;
  const std::int64_t width = h.IntOr(header_record::kViewWidth.name, 0);
  const std::int64_t height = h.IntOr(header_record::kViewHeight.name, 0);
  // A missing mode reads as -1, which matches neither painting mode, and the view is then white.
  const std::int64_t mode = h.IntOr(header_record::kBackgroundMode.name, -1);
  const bool painted = mode == kModeColorOnly || mode == kModeImageAndColor;

  // About what a record's group takes, so that the text seldom moves as it grows.
  constexpr std::size_t kRecordRoom = 512;
  std::string out;
  out.reserve((model.records.size() + 2) * kRecordRoom);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
  // Width and height are repeated in the viewBox below, so one unit is one pixel and the stored
  // positions can be written unchanged.
  AppendIntAttr(out, "width", width);
  AppendIntAttr(out, "height", height);
  out += " viewBox=\"0 0 ";
  AppendInt(out, width);
  out += ' ';
  AppendInt(out, height);
  out += "\" font-family=\"sans-serif\">\n<title>";
  AppendXmlEscaped(out, h.TextOr(header_record::kDescription.name));
  out += "</title>\n<rect class=\"view\" x=\"0\" y=\"0\"";
  AppendIntAttr(out, "width", width);
  AppendIntAttr(out, "height", height);
  AppendAttr(out, "fill",
             painted ? ColorText(h.IntOr(header_record::kBackgroundColor.name, 0xFFFFFF))
                     : std::string("#FFFFFF"));
  out += "/>\n";
  // Joins the parts that aren't empty with slashes: "site", "plant" and "a&b.bmp" give
  // "site/plant/a&b.bmp", and a missing folder leaves no double slash.
  std::string image;
  for (const Field& field :
       {header_record::kImageFolder1, header_record::kImageFolder2, header_record::kImageFile}) {
    const std::string_view part = h.TextOr(field.name);
    if (part.empty()) continue;
    if (!image.empty()) image += "/";
    image += part;
  }
  // The image is only named, not drawn. In colour-only mode the name is left out even when the
  // header still stores one.
  if (!image.empty() && mode != kModeColorOnly) {
    out += "<text class=\"view\" x=\"4\"";
    AppendAttr(out, "y", static_cast<double>(height) - 4);
    AppendAttr(out, "font-size", kNoteFontSize);
    AppendAttr(out, "fill", kFrameColor);
    out += ">background image: ";
    AppendXmlEscaped(out, image);
    out += "</text>\n";
  }
  // SVG paints in document order, so a later record covers an earlier one and the marks, written
  // last, lie over them all.
  for (std::size_t i = 0; i < model.records.size(); ++i) DrawRecord(out, model.Record(i));
  AppendMarks(out, model, marks);
  out += "</svg>\n";
  return out;
}

}  // namespace px2dspx
