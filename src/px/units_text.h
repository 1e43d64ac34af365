// Units texts: whether a units text is taken from a property list.
#pragma once

#include <string_view>

namespace px2dspx {

// Whether units text refers to a property list: it holds "propertylist[", letter case ignored.
bool RefersToPropertyList(std::string_view units);

}  // namespace px2dspx
