// The Px page drawn from its own XML as an SVG picture.
#include "driver/px_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "legacy/value_conversions.h"
#include "px/site_map.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/display_kinds.h"
#include "vocabulary/markup_text.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {
namespace {

// Smallest view width and height, as the converted header has them.
constexpr double kMinViewSize = 5;
// The font size of a widget whose font gives none.
constexpr double kDefaultFontSize = 12;
// Most bytes of one page text drawn; a longer one is cut and ends in an ellipsis.
constexpr std::size_t kMaxTextBytes = 200;
// Room kept at the end of the budget for the note that the drawing was cut and the closing.
constexpr std::size_t kClosingRoom = 256;
// Where every widget's group begins: on a line of its own, so that a cut finds its start.
constexpr std::string_view kGroupStart = "\n<g ";
constexpr std::string_view kClosing = "</svg>\n";
constexpr std::string_view kCutNote =
    "<text class=\"cut\" x=\"4\" y=\"14\" font-size=\"12\" font-weight=\"bold\" fill=\"#B3261E\">"
    "drawing cut short: the page has more than its drawing may hold</text>\n";
// The colours of what the Px page does not colour itself.
constexpr std::string_view kFrameColor = "#7A828C";
constexpr std::string_view kButtonFill = "#E1E4E8";

// A place on the page, in pixels.
struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// A colour as SVG takes it: "#RRGGBB" and its opacity.
struct Paint {
  std::string rgb;
  double opacity = 1;
};

// The value of the first attribute whose name is name in any letter case; empty when absent.
std::string_view FoldedAttribute(XmlNode node, std::string_view name) {
  const XmlAttributes attributes = node.Attributes();
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (SameText(attributes.Name(i), name)) return attributes.Value(i);
  }
  return {};
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Up to count numbers of a text separated by commas; how many were numbers, stopping at the
// first that is not.
std::size_t Numbers(std::string_view text, double* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count && !text.empty()) {
    const std::string_view token = FetchToken(text, ',');
    if (!TextToFloat(Trimmed(token), out[done])) break;
    ++done;
  }
  return done;
}

// A widget's place: its layout, or a shape's geom as left, top, width and height.
std::optional<Box> PlaceOf(XmlNode node) {
  double values[4] = {};
  std::string_view text = FoldedAttribute(node, "layout");
  if (text.empty()) text = FoldedAttribute(node, "geom");
  if (text.empty() || Numbers(text, values, 4) != 4) return std::nullopt;
  return Box{values[0], values[1], std::max(values[2], 0.0), std::max(values[3], 0.0)};
}

// The colour of a Px colour text as the Px page paints it; none for no colour, a brush or a text
// that is none; "transparent" paints nothing.
std::optional<Paint> PaintOf(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  std::uint32_t color = 0;
  double opacity = 1;
  if (text[0] == '#') {
    const std::string_view digits = text.substr(1);
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
      const int digit = HexDigitValue(c);
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    if (digits.size() == 8) opacity = static_cast<double>(value >> 24) / 255.0;
    // Red first in the text, red in the low byte of the colour value.
    color = ((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16);
  } else {
    // Of the functional forms only rgb() and rgba() are colours; the others are brushes.
    const std::size_t open = text.find('(');
    const bool functional = open != std::string_view::npos;
    if (functional && !SameText(Trimmed(text.substr(0, open)), "rgb") &&
        !SameText(Trimmed(text.substr(0, open)), "rgba")) {
      return std::nullopt;
    }
    const PxColorResult result = PxColorOfText(text);
    if (result.colorTransparent) return Paint{"none", 0};
    if (!functional && result.colorAlpha == 0) return std::nullopt;
    color = result.color;
    if (functional) opacity = std::min(static_cast<double>(result.colorAlpha) / 100.0, 1.0);
  }
  return Paint{ColorText(color), opacity};
}

// The paint of a colour attribute, or the fallback when the widget gives none.
Paint PaintOr(XmlNode node, std::string_view name, Paint fallback) {
  return PaintOf(FoldedAttribute(node, name)).value_or(std::move(fallback));
}

// What a font text gives the drawing: its size (a word ending in "pt"), bold and italic.
struct Font {
  double size = kDefaultFontSize;
  bool bold = false;
  bool italic = false;
};

Font FontOf(std::string_view text) {
  Font font;
  while (!text.empty()) {
    const std::string_view word = Trimmed(FetchToken(text, ' '));
    double size = 0;
    if (word.ends_with("pt") && TextToFloat(word.substr(0, word.size() - 2), size) && size > 0) {
      font.size = std::min(size, 400.0);
    } else if (SameText(word, "bold")) {
      font.bold = true;
    } else if (SameText(word, "italic")) {
      font.italic = true;
    }
  }
  return font;
}

void AppendNumber(std::string& out, double value) {
  // As printf's "%.6g" writes it, without the C library's formatting machinery.
  char text[32];
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  out.append(text, end.ptr);
}

void AppendNumberAttr(std::string& out, std::string_view name, double value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendNumber(out, value);
  out += '"';
}

// A fill or stroke attribute with its opacity when the paint is not opaque.
void AppendPaintAttr(std::string& out, std::string_view name, const Paint& paint) {
  out += ' ';
  out += name;
  out += "=\"" + paint.rgb + "\"";
  if (paint.opacity < 1 && paint.rgb != "none") {
    AppendNumberAttr(out, std::string(name) + "-opacity", paint.opacity);
  }
}

void AppendRect(std::string& out, const Box& box, const Paint& fill,
                const std::optional<Paint>& stroke, double strokeWidth = 1,
                std::string_view extra = {}) {
  out += "<rect";
  AppendNumberAttr(out, "x", box.x);
  AppendNumberAttr(out, "y", box.y);
  AppendNumberAttr(out, "width", box.width);
  AppendNumberAttr(out, "height", box.height);
  AppendPaintAttr(out, "fill", fill);
  if (stroke) {
    AppendPaintAttr(out, "stroke", *stroke);
    AppendNumberAttr(out, "stroke-width", strokeWidth);
  }
  out += extra;
  out += "/>";
}

// A page text escaped, cut after kMaxTextBytes at the start of a character.
void AppendPageText(std::string& out, std::string_view text) {
  if (text.size() <= kMaxTextBytes) {
    AppendXmlEscaped(out, text);
    return;
  }
  std::size_t cut = kMaxTextBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  AppendXmlEscaped(out, text.substr(0, cut));
  out += "\xE2\x80\xA6";
}

// A text in the box, aligned as the widget asks (left and centred by default).
void AppendText(std::string& out, const Box& box, std::string_view text, const Font& font,
                const Paint& color, int halign) {
  if (text.empty()) return;
  static constexpr std::string_view kAnchors[] = {"start", "end", "middle"};
  static constexpr double kShares[] = {0, 1, 0.5};
  out += "<text";
  AppendNumberAttr(out, "x", box.x + box.width * kShares[halign]);
  AppendNumberAttr(out, "y", box.y + box.height / 2);
  out += " dominant-baseline=\"central\" text-anchor=\"";
  out += kAnchors[halign];
  out += '"';
  AppendNumberAttr(out, "font-size", font.size);
  if (font.bold) out += " font-weight=\"bold\"";
  if (font.italic) out += " font-style=\"italic\"";
  AppendPaintAttr(out, "fill", color);
  out += '>';
  AppendPageText(out, text);
  out += "</text>";
}

const Paint& Black() {
  static const Paint kBlack{"#000000", 1};
  return kBlack;
}

const Paint& NoPaint() {
  static const Paint kNone{"none", 0};
  return kNone;
}

// A widget's own text in its font and foreground, on its background when it gives one.
void AppendWidgetText(std::string& out, XmlNode node, const Box& box, std::string_view text) {
  const Paint background = PaintOr(node, "background", NoPaint());
  if (background.rgb != "none") AppendRect(out, box, background, std::nullopt);
  AppendText(out, box, text, FontOf(FoldedAttribute(node, "font")),
             PaintOr(node, "foreground", Black()), PxAlign(FoldedAttribute(node, "halign")));
}

// The last part of the slot path of the first ord the widget or its bindings give.
std::string_view BoundName(XmlNode node) {
  std::string_view ord = FoldedAttribute(node, "ord");
  const XmlChildren children = node.Contents().children;
  for (std::size_t i = 0; ord.empty() && i < children.size(); ++i) {
    if (children[i].Kind() == XmlNodeKind::Element) ord = FoldedAttribute(children[i], "ord");
  }
  std::string_view slot = SlotPathOf(ord);
  while (!slot.empty() && slot.back() == '/') slot.remove_suffix(1);
  const std::size_t slash = slot.rfind('/');
  return slash == std::string_view::npos ? slot : slot.substr(slash + 1);
}

// The name of an image a value names: its last path part, without "image(" and ")".
std::string_view ImageName(std::string_view value) {
  value = Trimmed(value);
  if (value.ends_with(')')) value.remove_suffix(1);
  const std::size_t last = value.find_last_of("/:(");
  return last == std::string_view::npos ? value : value.substr(last + 1);
}

// The first image a picture or its bindings name: an attribute whose name ends in "image".
std::string_view PictureName(XmlNode node) {
  const auto imageOf = [](XmlNode element) -> std::string_view {
    const XmlAttributes attributes = element.Attributes();
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      const std::string_view name = attributes.Name(i);
      if (name.size() >= 5 && SameText(name.substr(name.size() - 5), "image") &&
          !attributes.Value(i).empty()) {
        return ImageName(attributes.Value(i));
      }
    }
    return {};
  };
  std::string_view image = imageOf(node);
  const XmlChildren children = node.Contents().children;
  for (std::size_t i = 0; image.empty() && i < children.size(); ++i) {
    if (children[i].Kind() == XmlNodeKind::Element) image = imageOf(children[i]);
  }
  return image;
}

// The text of a pane's title child, or the pane's own text.
std::string_view PaneTitle(XmlNode node) {
  const XmlChildren children = node.Contents().children;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (SameText(children[i].Name(), "BtTitle")) return FoldedAttribute(children[i], "text");
  }
  return FoldedAttribute(node, "text");
}

// A framed box with a text in small grey letters: what a widget without a face of its own shows.
void AppendFramedName(std::string& out, const Box& box, std::string_view text) {
  AppendRect(out, box, NoPaint(), Paint{std::string(kFrameColor), 1}, 1,
             " stroke-dasharray=\"4 2\"");
  AppendText(out, Box{box.x + 2, box.y, box.width, std::min(box.height, 14.0)}, text,
             Font{.size = 10}, Paint{std::string(kFrameColor), 1}, 0);
}

// What one widget shows at its box.
void AppendFace(std::string& out, XmlNode node, const Box& box) {
  const std::string_view name = node.Name();
  const std::string_view text = FoldedAttribute(node, "text");
  if (SameText(name, "Rect")) {
    double pen = 1;
    if (!TextToFloat(Trimmed(FoldedAttribute(node, "pen")), pen)) pen = 1;
    AppendRect(out, box, PaintOr(node, "fill", NoPaint()), PaintOf(FoldedAttribute(node, "stroke")),
               pen);
    return;
  }
  switch (KindOfWidget(name)) {
    case dotText:
      AppendWidgetText(out, node, box, text);
      return;
    case dotReadOnly:
    case dotPrompted:
      AppendWidgetText(out, node, box, BoundName(node));
      return;
    case dotCheckbox: {
      const double side = std::min(box.height, 12.0);
      AppendRect(out, Box{box.x, box.y + (box.height - side) / 2, side, side}, Paint{"#FFFFFF", 1},
                 Black());
      AppendWidgetText(out, node, Box{box.x + side + 4, box.y, box.width - side - 4, box.height},
                       text);
      return;
    }
    case dotGroupbox:
      AppendRect(out, box, PaintOr(node, "background", NoPaint()),
                 Paint{std::string(kFrameColor), 1});
      AppendText(out, Box{box.x + 4, box.y, box.width, 14}, PaneTitle(node), Font{.size = 10},
                 Black(), 0);
      return;
    case dotBinary:
    case dotAnimated:
    case dotAnalog:
    case dotUserGraphic: {
      const std::string_view image = PictureName(node);
      AppendFramedName(out, box, image.empty() ? name : image);
      return;
    }
    case dotButton:
      AppendRect(out, box, PaintOr(node, "background", Paint{std::string(kButtonFill), 1}),
                 Paint{std::string(kFrameColor), 1}, 1, " rx=\"3\"");
      AppendText(out, box, text, FontOf(FoldedAttribute(node, "font")),
                 PaintOr(node, "foreground", Black()), 2);
      return;
    default:
      AppendFramedName(out, box, name);
      return;
  }
}

// The drawing in progress: its text, and whether it stopped at the budget.
class Drawing {
 public:
  explicit Drawing(std::size_t budget) : budget_(budget) {}

  std::string& Text() { return out_; }
  bool Full() const { return full_; }

  // Draws the element and, inside its box, its children that have a place; depth counts the
  // panes around it. Each widget is one group, groups are never nested.
  void DrawWidget(XmlNode node, double left, double top, std::size_t index) {
    const std::optional<Box> place = PlaceOf(node);
    if (!place) return;
    const Box box{left + place->x, top + place->y, place->width, place->height};
    const std::size_t start = out_.size();
    out_ += kGroupStart.substr(1);
    out_ += "class=\"widget\" data-index=\"" + std::to_string(index) + "\"><title>";
    AppendXmlEscaped(out_, node.Name());
    out_ += "</title>";
    AppendFace(out_, node, box);
    out_ += "</g>\n";
    if (out_.size() + kClosingRoom > budget_) {
      out_.resize(start);
      full_ = true;
      return;
    }
    const XmlChildren children = node.Contents().children;
    for (std::size_t i = 0; i < children.size() && !full_; ++i) {
      if (children[i].Kind() == XmlNodeKind::Element) DrawWidget(children[i], box.x, box.y, index);
    }
  }

 private:
  std::size_t budget_;
  std::string out_;
  bool full_ = false;
};

// A view size as the converted header reads it: the first two numbers, at least kMinViewSize.
Box ViewBox(XmlNode canvas) {
  double values[2] = {};
  const std::size_t given = Numbers(FoldedAttribute(canvas, "viewSize"), values, 2);
  const auto side = [](double value) {
    return std::clamp(std::round(value), kMinViewSize, 65535.0);
  };
  return Box{0, 0, side(given > 0 ? values[0] : 0), side(given > 1 ? values[1] : 0)};
}

}  // namespace

std::string DrawPxCanvas(XmlNode canvas, std::size_t budget) {
  Drawing drawing(budget);
  std::string& out = drawing.Text();
  const Box view = ViewBox(canvas);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
  AppendNumberAttr(out, "width", view.width);
  AppendNumberAttr(out, "height", view.height);
  out += " viewBox=\"0 0 ";
  AppendNumber(out, view.width);
  out += ' ';
  AppendNumber(out, view.height);
  out += "\" font-family=\"sans-serif\">\n<title>Px page</title>\n";
  // The page colour: backgroundColor, else a plain colour given as background; white without.
  std::optional<Paint> color = PaintOf(FoldedAttribute(canvas, "backgroundColor"));
  if (!color) color = PaintOf(FoldedAttribute(canvas, "background"));
  AppendRect(out, view, color.value_or(Paint{"#FFFFFF", 1}), std::nullopt, 1, " class=\"view\"");
  out += '\n';
  const XmlChildren children = canvas.Contents().children;
  for (std::size_t i = 0; i < children.size() && !drawing.Full(); ++i) {
    if (children[i].Kind() == XmlNodeKind::Element) drawing.DrawWidget(children[i], 0, 0, i);
  }
  if (drawing.Full()) out += kCutNote;
  out += kClosing;
  return std::move(out);
}

std::string FitPxDrawing(std::string drawing, std::size_t budget) {
  if (drawing.size() <= budget) return drawing;
  const std::size_t room = kCutNote.size() + kClosing.size();
  if (budget <= room) return {};
  // The last widget's group that begins early enough for the note and the closing to follow.
  const std::size_t cut = drawing.rfind(kGroupStart, budget - room - 1);
  if (cut == std::string::npos) return {};
  drawing.resize(cut + 1);
  drawing += kCutNote;
  drawing += kClosing;
  return drawing;
}

}  // namespace px2dspx
