// Value transforms of the attribute collection: line-break markers and image file references.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace px2dspx {

// Replaces each ten-character marker "&#xD;&#xA;" left in a text value by "%%LF%%".
std::string EncodeLineBreaks(std::string_view text);
// Lower-case image file reference of an image attribute or background image: the text after
// "repjobfile:" up to ")", without "/bitmaps"; empty when the value names no job file.
std::string ImageFileRef(std::string_view value);
// ImageFileRef appended to out.
void AppendImageFileRef(std::string& out, std::string_view value);
// ImageFileRef as a view of the value, where the reference stands in it unchanged: in lower case,
// with no "/bitmaps" but those that open it; none when it has to be built by AppendImageFileRef,
// and when an A..Z or a "/bitmaps" follows the ")" that ends it within a few bytes.
std::optional<std::string_view> ImageFileRefInPlace(std::string_view value);
// Text after the first occurrence of marker (exact) up to the next stop character or the end;
// empty when the marker does not occur.
std::string TextAfterMarker(std::string_view marker, std::string_view text, char stop);

}  // namespace px2dspx
