// What the conversion of one widget decided that the report tells, noted where each decision is
// made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace px2dspx {

// How a text fit its field: characters cut off at the field's width, and characters stored as
// "?" because the code page has no byte for them.
struct TextFit {
  std::size_t lost = 0;
  std::size_t replaced = 0;
};

// One value of the widget's subtree that the collection stored in a form of its own.
struct ValueNote {
  enum class Kind : std::uint8_t {
    // An ord that became a point reference (the widget's point or an omni limit).
    Point,
    // A picture reference that names no job file, stored empty.
    EmptyPicture,
  };
  Kind kind = Kind::Point;
  // The attribute the value came from.
  std::string attribute;
  // The ord or the picture reference; for a picture, the map's when a map row replaced it.
  std::string value;
  // For a point: the reference stored, the map's or the translation's ("err" when the
  // translation failed), in its text form.
  std::string stored;
  // Whether a map row supplied the reference (for a picture, the one that names no job file).
  bool mapped = false;
  // For a point: whether the ord has the BACnet virtual-point form, whose translation names the
  // point itself rather than a placeholder.
  bool virtualPoint = false;
};

// How a push button's target was decided.
enum class ButtonTargetNote : std::uint8_t {
  // A target of the link was stored (also top, previous and launch).
  Stored,
  // The button has no link: the template's default target stays.
  TemplateDefault,
  // The link's file name has no page number: page 0 is stored.
  NoPageNumber,
};

// The notes of one widget: the collection's (px/attribute_collection.cpp and
// px/ord_translation.cpp) and the encoders' (encoders/common_fields.cpp for the layout,
// encoders/push_button.cpp for the target, each text encoder for its text). Filled only while a
// report is asked for (tPxData::UseNotes); the report's warnings are made from them alone.
struct WidgetNotes {
  // Ords and empty pictures in the order the walk met them.
  std::vector<ValueNote> values;
  ButtonTargetNote button = ButtonTargetNote::Stored;
  // The link whose page number is missing.
  std::string link;
  // How the widget's text fit its record, for the kinds that store one.
  TextFit text;
  // Whether the layout gave neither place nor size (stored at 0,0 with size 0x0), and its text.
  bool noLayout = false;
  std::string layout;

  // Forgets everything noted, for the next widget.
  void Clear();
};

// The notes of the canvas, made where the display header is read from it
// (encoders/display_header.cpp).
struct CanvasNotes {
  // Whether the canvas gives no view size; the header then holds the smallest one.
  bool noViewSize = false;
  // The background image (the map's, when a map row replaced it) that names no job file with a
  // folder and is dropped; empty when none is.
  std::string droppedImage;
  // The canvas's "background" attribute when it has no backgroundColor, which leaves the page
  // black; empty otherwise.
  std::string colourAsBackground;
};

}  // namespace px2dspx
