// The values of the display header, read from the canvas's own attributes.
#include "encoders/display_header.h"

#include <algorithm>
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

}  // namespace

DisplayHeader ReadDisplayHeader(tPxData& bag, XmlNode canvas, CanvasNotes* notes) {
  bag.ClearAll();
  // The collection applies the map to the background image.
  bag.AddAttributesToList(dotDisplay, canvas, 0);
  std::string viewSize(bag.Value(op_viewSize));
  const std::string backgroundColor(bag.Value(op_backgroundColor));
  const std::string_view image = bag.Value(op_backgroundImage);
  std::string imageRef = ImageFileRef(image);
  if (imageRef.find('/') == std::string::npos) imageRef.clear();
  if (notes != nullptr) {
    notes->noViewSize = viewSize.empty();
    if (!image.empty() && imageRef.empty()) notes->droppedImage = image;
    // A colour given the way widgets give theirs is not the page's.
    if (bag.IndexOfProperty(op_backgroundColor) < 0) {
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
