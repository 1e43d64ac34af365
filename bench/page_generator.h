// Generator of valid Px pages with a chosen number of widgets of every converted kind.
#pragma once

#include <cstddef>
#include <string>

namespace px2dspx {

// A page of `widgets` canvas children cycling through the thirteen converted kinds, each with
// realistic attributes and bindings. `padding` adds that many characters of description text per
// widget, to reach a wanted file size.
std::string GeneratePage(std::size_t widgets, std::size_t padding = 0);

}  // namespace px2dspx
