// Generator of valid Px pages with a chosen number of widgets of every converted kind.
#pragma once

#include <cstddef>
#include <string>

namespace px2dspx {

// How much each generated widget carries.
enum class PageStyle {
  // The attributes and one or two bindings of an everyday widget: about 280 bytes a widget.
  Typical,
  // Long texts, ords, links and image maps, several bindings per widget and shapes whose paths
  // have a few hundred points: about 1 MB for 1024 widgets.
  Detailed,
};

// A page of `widgets` canvas children cycling through the thirteen converted kinds, each with
// realistic attributes and bindings; every widget's texts, points and coordinates differ.
std::string GeneratePage(std::size_t widgets, PageStyle style = PageStyle::Typical);

}  // namespace px2dspx
