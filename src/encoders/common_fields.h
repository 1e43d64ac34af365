// Writers of the record fields that several display object encoders share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "legacy/file_image.h"
#include "legacy/record_writer.h"
#include "px/px_data.h"
#include "px/widget_notes.h"
#include "vocabulary/display_kinds.h"
#include "vocabulary/point_ref.h"

namespace px2dspx {

// Left, top, width and height from the layout text "left,top,width,height"; a layout that gives
// neither place nor size is noted for the report.
void WriteLayout(const tPxData& bag, RecordWriter& rec);
// Font block, background (and its transparency byte), foreground, alignment bits and, when
// scrollBars is set, the scroll-bar bits of the style word; the colours stored are noted for the
// report.
void WriteAppearance(const tPxData& bag, RecordWriter& rec, bool scrollBars);
// Active, inactive and null colours of a value record.
void WriteStateColors(const tPxData& bag, RecordWriter& rec);
// A parsed point reference into the device, object, property and index fields.
void WritePointRef(RecordWriter& rec, const PointRef& ref);
// The point reference as WritePointRef stores it, in the usual text form (device, object type and
// instance, property, index): what a reader of the record sees, "0:AV-0-P85" for a reference
// that names nothing.
std::string StoredPointText(const PointRef& ref);
// The bound point and its command priority; unless pointOnly, also the confirmed-entry bit and
// the security level.
void WritePointFields(const tPxData& bag, RecordWriter& rec, bool pointOnly);
// Display factor and precision of a value record.
void WriteFactorPrecision(const tPxData& bag, RecordWriter& rec);
// The context-menu byte.
void WriteContextMenus(const tPxData& bag, RecordWriter& rec);
// Read-only and scale-to-fit bits of a picture record's style word.
void WritePictureFlags(const tPxData& bag, RecordWriter& rec);
// Active, inactive and null texts of a value record.
void WriteStateTexts(const tPxData& bag, RecordWriter& rec);

// Priority 8 with the display's own device: bytes 08 FF FF FF at 28 and FF at 32.
void WriteOwnDevice(RecordWriter& rec);
// The display's own object: FFFF at 33 and FF FF FF FF at 35.
void WriteOwnObject(RecordWriter& rec);

// Units-mode byte of a units text: 3 for the placeholder "<?>" (the text is then cleared), 0 for
// no units, 1 for a unit name (kept).
std::uint8_t UnitsMode(std::string& units);
// The same mode of a units text left as it stands: with mode 3 it is not to be written.
std::uint8_t UnitsMode(std::string_view units);

// Writes the text tail of a text-bearing kind (dotText, dotGroupbox, dotCheckbox, dotButton,
// dotBtnXapp) from a UTF-8 text; the record grows with it. Returns how the text fit.
TextFit SetObjectText(RecordWriter& rec, btDispObjType kind, std::string_view text);
// Notes the widget's text and how it fit, for the report; out of the encoders' way.
void NoteWidgetText(const tPxData& bag, const TextFit& fit);
// The widget's text written as SetObjectText writes it for a record of the kind, and the text and
// how it fit noted for the report.
inline void WriteWidgetText(const tPxData& bag, RecordWriter& rec, btDispObjType kind) {
  const TextFit fit = SetObjectText(rec, kind, bag.Value(op_text));
  if (bag.Notes() != nullptr) [[unlikely]]
    NoteWidgetText(bag, fit);
}

// The pieces of a picture value "folder1/folder2/file|key".
struct ImageRef {
  std::string_view firstFolder;
  std::string_view secondFolder;
  std::string_view fileName;
  // For an analog map, the map key at which the next picture takes over.
  std::string_view key;
  // Whether the value is ASCII without A..Z, as the collection leaves it: each piece is then
  // its own single-byte text and its own lower-case form.
  bool lowerAscii = false;
};
// Cuts a picture value into its pieces, views of the value; a missing separator leaves the
// later pieces empty.
ImageRef SplitImageRef(std::string_view value);

}  // namespace px2dspx
