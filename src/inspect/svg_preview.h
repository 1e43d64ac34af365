// A preview of the page as the older system lays it out: an SVG picture of the view with one
// group per record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "inspect/legacy_file_reader.h"
#include "vocabulary/markup_text.h"

namespace px2dspx {

// The SVG document: the view at its size and background colour, then one <g> per record, in
// record order, at its position and size.
std::string RenderSvg(const LegacyFileModel& model);

// A record whose widget the page's conversion found a problem with.
struct RecordMark {
  // The record's number in the file, and its widget's index among the canvas's children.
  std::size_t record = 0;
  std::size_t canvasIndex = 0;
  // The widget's warnings, one line each.
  std::vector<std::string> warnings;
  // Whether the record stores a placeholder (or "err") in place of a point.
  bool placeholderPoint = false;
};

// A canvas child that left no record, at the place the page gave it.
struct DroppedMark {
  std::size_t canvasIndex = 0;
  std::string element;
  // Why it left no record ("not a converted kind").
  std::string reason;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// What a preview marks over the picture: problem records and dropped children.
struct PreviewMarks {
  std::vector<RecordMark> records;
  std::vector<DroppedMark> dropped;
};

// The same document with the marks drawn over the records: each marked record outlined, dashed,
// in the warning colour with a tag of its canvas index and a <title> of its warnings, a
// placeholder point struck through with a "?" badge; each dropped child hatched at its place
// with its element name. Marks of records the file does not hold are left out.
std::string RenderSvg(const LegacyFileModel& model, const PreviewMarks& marks);

}  // namespace px2dspx
