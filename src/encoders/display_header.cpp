// The values of the display header, read from the canvas's own attributes.
#include "encoders/display_header.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "legacy/ansi_text.h"
#include "legacy/value_conversions.h"
#include "px/attribute_collection.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {
namespace {

// Smallest view width and height.
constexpr std::int32_t kMinViewSize = 5;
// The background colour that means "no colour".
constexpr std::string_view kNoBackgroundColor = "#00000000";

std::uint16_t ViewSize(std::string& text) {
  return static_cast<std::uint16_t>(std::max(FetchRoundedInt(text, ','), kMinViewSize));
}

// The single-byte form of a UTF-8 text.
std::string Ansi(std::string_view utf8) { return std::string(std::string_view(AnsiText(utf8))); }

// The value of the canvas's first attribute named "background" in any letter case; empty when it
// has none.
std::string_view BackgroundAttribute(XmlNode canvas) {
  const XmlAttributes attributes = canvas.Attributes();
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (SameText(attributes.Name(i), "background")) return attributes.Value(i);
  }
  return {};
}

}  // namespace

DisplayHeader ReadDisplayHeader(tPxData& bag, XmlNode canvas, CanvasNotes* notes, bool pxColours) {
  bag.ClearAll();
  // The collection applies the map to the background image.
  bag.AddAttributesToList(dotDisplay, canvas, 0);
  std::string viewSize(bag.Value(op_viewSize));
  std::string backgroundColor(bag.Value(op_backgroundColor));
  const bool colourGiven = bag.IndexOfProperty(op_backgroundColor) >= 0;
  // Real pages give the page colour the way widgets give theirs.
  bool colourMended = false;
  if (!colourGiven) {
    const std::string_view background = BackgroundAttribute(canvas);
    colourMended = IsPlainColor(background);
    if (colourMended) {
      backgroundColor = background;
    } else if (pxColours) {
      backgroundColor = kNoBackgroundColor;
    }
  }
  const std::string_view image = bag.Value(op_backgroundImage);
  std::string imageRef = ImageFileRef(image);
  if (imageRef.find('/') == std::string::npos) imageRef.clear();
  if (notes != nullptr) {
    notes->noViewSize = viewSize.empty();
    if (!image.empty() && imageRef.empty()) notes->droppedImage = image;
    // Any other brush given the way widgets give their colour is not the page's.
    if (!colourGiven && !colourMended) {
      notes->colourAsBackground = canvas.Attribute("background");
    }
  }

  DisplayHeader values;
  values.viewWidth = ViewSize(viewSize);
  values.viewHeight = ViewSize(viewSize);
  values.colorPresent = !SameText(backgroundColor, kNoBackgroundColor);
  values.backgroundColor = PxColor(backgroundColor).color;
  values.imagePresent = !imageRef.empty();
  // A reference with a single "/" puts the file name into the second folder; text after a
  // third "/" is dropped.
  values.imageFolder1 = Ansi(FetchToken(imageRef, '/'));
  values.imageFolder2 = Ansi(FetchToken(imageRef, '/'));
  values.imageFile = Ansi(FetchToken(imageRef, '/'));
  values.description = Ansi(bag.Value(op_displayDescription));
  return values;
}

}  // namespace px2dspx
