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

// Where the value came from that a link row of the site map could match for a push button (or a
// label converted as one), which the warnings about its link name: its navLink or its security
// binding's ord, else the first ord or hyperlink of its bindings in page order (the one a map
// row replaced, when one did).
enum class LinkSourceNote : std::uint8_t {
  // The button has none of these values.
  None,
  NavLink,
  SecurityOrd,
  BindingOrd,
  BindingHyperlink,
  // The ord of an ActionBinding, the only kind of binding the button has, that names no page:
  // the button runs an action, which the legacy format has no button for.
  Action,
};

// The value a link row could match for a push button, and where it came from.
struct ButtonLinkNote {
  LinkSourceNote source = LinkSourceNote::None;
  std::string value;
};

// A folder or file name of a link or a picture that its field cut.
struct CutNameNote {
  enum class Kind : std::uint8_t { Folder, File };
  Kind kind = Kind::Folder;
  // The name as the page (or the map) gives it.
  std::string name;
  // How many characters the field keeps.
  std::size_t kept = 0;
};

// The colours a record stores for its widget, as the legacy format holds them: red in the low
// byte, then green, then blue.
struct ColourNote {
  // Whether the record stores colours at all; the others count only then.
  bool stored = false;
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;
  // Whether the background is marked transparent, so that the page colour shows through it.
  bool transparent = false;
};

// The notes of one widget: the collection's (px/attribute_collection.cpp and
// px/ord_translation.cpp, px/nav_links.cpp for the links) and the encoders'
// (encoders/common_fields.cpp for the layout, the colours and the text, encoders/push_button.cpp
// for the target, each text encoder for its text, encoders/push_button.cpp and
// encoders/picture_objects.cpp for the names cut to their fields). Filled only while a report is
// asked for (tPxData::UseNotes); the report's warnings are made from them alone.
struct WidgetNotes {
  // Ords and empty pictures in the order the walk met them.
  std::vector<ValueNote> values;
  ButtonTargetNote button = ButtonTargetNote::Stored;
  // The link whose page number is missing.
  std::string link;
  // For a push button, the value a link row could match (px/nav_links.cpp, as the collection
  // meets it).
  ButtonLinkNote buttonLink;
  // For a label that navigates (the first hyperlink of its bindings) but that no link row turns
  // into a button, so that it stays a text: that hyperlink (px/nav_links.cpp, LabelIsButton).
  std::string labelLink;
  // Folder and file names cut to their fields, in the order they were written.
  std::vector<CutNameNote> cutNames;
  // How the widget's text fit its record, for the kinds that store one.
  TextFit text;
  // That text as the page gives it (encoders/common_fields.cpp, WriteWidgetText).
  std::string shownText;
  // The foreground and background the record stores (encoders/common_fields.cpp,
  // WriteAppearance).
  ColourNote colours;
  // Whether the layout gave neither place nor size (stored at 0,0 with size 0x0), and its text.
  bool noLayout = false;
  std::string layout;

  // Notes a folder or file name that its field cut to kept characters.
  void NoteCutName(CutNameNote::Kind kind, std::string_view name, std::size_t kept);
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
  // The canvas's "background" attribute when it has no backgroundColor and is no plain colour,
  // which leaves the page black (or, with the Px colours, without a page colour); empty
  // otherwise.
  std::string colourAsBackground;
};

}  // namespace px2dspx
