// Encoders of the picture objects: two-state, animated, analog and plain user pictures.
#include "encoders/picture_objects.h"

#include <array>
#include <cstddef>

#include "encoders/common_fields.h"
#include "legacy/ansi_text.h"
#include "legacy/field_writers.h"
#include "legacy/record_layout.h"
#include "legacy/value_conversions.h"
#include "px/widget_notes.h"
#include "vocabulary/ascii_text.h"

namespace px2dspx {

namespace {

// A file name that the code page or lower-casing changes, converted and lowered first; true
// when the slot cut it.
[[gnu::noinline]] bool WriteConvertedImage(RecordWriter& rec, int slot, std::string_view fileName) {
  const LoweredAscii<picture_record::kImageSlots[0].width> lower(AnsiText{fileName});
  return WriteImageName(rec, slot, lower.View());
}

// Notes the folder names of a picture value that their fields cut.
[[gnu::noinline, gnu::cold]] void NoteCutFolders(WidgetNotes& notes, FolderPairCut cut,
                                                 const ImageRef& image) {
  constexpr std::size_t kKept = TextRoom(kFolderNameWidth);
  if (cut.first) notes.NoteCutName(CutNameNote::Kind::Folder, image.firstFolder, kKept);
  if (cut.second) notes.NoteCutName(CutNameNote::Kind::Folder, image.secondFolder, kKept);
}

// Notes a picture's file name that its slot cut.
[[gnu::noinline, gnu::cold]] void NoteCutFile(WidgetNotes& notes, const ImageRef& image) {
  notes.NoteCutName(CutNameNote::Kind::File, image.fileName,
                    TextRoom(picture_record::kImageSlots[0].width));
}

// Image slot n (from 1) gets the file-name piece of a picture value.
void WriteImage(const tPxData& bag, RecordWriter& rec, int slot, const ImageRef& image) {
  const bool cut = image.lowerAscii ? WriteImageName(rec, slot, image.fileName)
                                    : WriteConvertedImage(rec, slot, image.fileName);
  if (bag.Notes() != nullptr && cut) [[unlikely]]
    NoteCutFile(*bag.Notes(), image);
}

// The folders of the first picture value, which serve all pictures of the record.
void WriteFolders(const tPxData& bag, RecordWriter& rec, const ImageRef& image) {
  const FolderPairCut cut =
      image.lowerAscii
          ? WriteFolderPair(rec, picture_record::kFolders, image.firstFolder, image.secondFolder)
          : WriteFolderPair(rec, picture_record::kFolders, AnsiText(image.firstFolder),
                            AnsiText(image.secondFolder));
  if (bag.Notes() != nullptr && (cut.first || cut.second)) [[unlikely]]
    NoteCutFolders(*bag.Notes(), cut, image);
}

// Image slot n gets the file name of a picture value; most slots a record has are not given.
void WriteImageOf(const tPxData& bag, RecordWriter& rec, int slot, std::string_view value) {
  if (value.empty()) {
    WriteImageName(rec, slot, {});
    return;
  }
  WriteImage(bag, rec, slot, SplitImageRef(value));
}

// The first picture value also gives the folders of all pictures.
void WriteFirstImage(const tPxData& bag, RecordWriter& rec, std::string_view value) {
  const ImageRef image = SplitImageRef(value);
  WriteFolders(bag, rec, image);
  WriteImage(bag, rec, 1, image);
}

// The range pictures of an analog picture, in slot order.
constexpr std::array kRangeImages{op_image1, op_image2, op_image3, op_image4, op_image5};

// Pictures after the range pictures, from slot 6 on.
constexpr std::array kAnalogExtraImages{op_other, op_alarmLow, op_alarmHigh};
constexpr int kFirstAnalogExtraSlot = 6;

}  // namespace

void EncodeBitmap(const tPxData& bag, LegacyFile& file, bool /*animated*/) {
  RecordWriter rec = file.CurRecord();
  WriteLayout(bag, rec);
  WritePointFields(bag, rec, false);
  WriteContextMenus(bag, rec);
  WritePictureFlags(bag, rec);
  WriteFirstImage(bag, rec, bag.Value(op_offImage));
  WriteImageOf(bag, rec, 2, bag.Value(op_onImage));
  WriteImageOf(bag, rec, 3, bag.Value(op_alarmOffImage));
  WriteImageOf(bag, rec, 4, bag.Value(op_alarmOnImage));
}

void EncodeAnalog(const tPxData& bag, LegacyFile& file) {
  RecordWriter rec = file.CurRecord();
  WriteLayout(bag, rec);
  WritePointFields(bag, rec, false);
  WriteContextMenus(bag, rec);
  WritePictureFlags(bag, rec);

  // The range pictures end at the first absent one.
  std::size_t count = 0;
  for (; count < kRangeImages.size(); ++count) {
    const std::string_view value = bag.Value(kRangeImages[count]);
    if (value.empty()) break;
    const ImageRef image = SplitImageRef(value);
    if (count == 0) WriteFolders(bag, rec, image);
    WriteImage(bag, rec, static_cast<int>(count + 1), image);
    if (count < picture_record::kRangeKeys.size()) {
      PutF64(rec, picture_record::kRangeKeys[count], PxFloat(image.key));
    }
  }
  // The last picture has no key of its own, so at most four are counted.
  const std::size_t stored =
      count < picture_record::kRangeKeys.size() ? count : picture_record::kRangeKeys.size();
  Put(rec, picture_record::kRangeCount, static_cast<std::uint32_t>(stored));

  int slot = kFirstAnalogExtraSlot;
  for (const tDispObjProperty property : kAnalogExtraImages) {
    WriteImageOf(bag, rec, slot++, bag.Value(property));
  }
}

void EncodeUserImage(const tPxData& bag, LegacyFile& file) {
  RecordWriter rec = file.CurRecord();
  WriteLayout(bag, rec);
  WritePictureFlags(bag, rec);
  WriteFirstImage(bag, rec, bag.Value(op_Image));
}

}  // namespace px2dspx
