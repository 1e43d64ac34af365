// Encoder of push buttons: navigation to displays and templates, and program launch.
#pragma once

#include <string_view>

#include "legacy/file_image.h"
#include "px/px_data.h"

namespace px2dspx {

// Fills a push button record from its navigation link; launch buttons add their command line
// and (empty) parameters as string objects.
void EncodeButton(const tPxData& bag, LegacyFile& file);

// The pieces of a navigation link "folder1/folder2/file|target reference", views of the link, as
// the button record stores them; a missing separator leaves the later pieces empty.
struct ButtonLink {
  std::string_view firstFolder;
  std::string_view secondFolder;
  std::string_view fileName;
  std::string_view targetRef;
};
// Cuts a navigation link into its pieces.
ButtonLink CutButtonLink(std::string_view link);

}  // namespace px2dspx
