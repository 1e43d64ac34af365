// Units: the bag's units text, and units taken from a property list.
#include "px/units_text.h"

#include "px/px_data.h"
#include "vocabulary/ascii_text.h"

namespace px2dspx {

// Each occurrence ends in the "[", which no letter case changes, so only the "[" of the text are
// looked at.
bool RefersToPropertyList(std::string_view units) {
  constexpr std::string_view kPropertyList = "propertylist[";
  constexpr std::size_t kBracket = kPropertyList.size() - 1;
  // The usual units, a short name, are too short to hold it.
  if (units.size() < kPropertyList.size()) return false;
  for (std::size_t at = units.find('['); at != std::string_view::npos;
       at = units.find('[', at + 1)) {
    if (at >= kBracket &&
        SameTextAsLower(units.substr(at - kBracket, kPropertyList.size()), kPropertyList)) {
      return true;
    }
  }
  return false;
}

void tPxData::AddUnits(std::string_view val) {
  // Units taken from a property list have no literal text.
  if (RefersToPropertyList(val)) val = {};
  const int index = IndexOfProperty(op_units);
  if (index < 0) {
    AddProperty(op_units, val);
  } else if (Value(index) != "<?>") {
    SetValue(index, val);
  }
}

}  // namespace px2dspx
