// The conversion report: what became of each canvas child, and warnings on converted widgets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "px/px_data.h"
#include "vocabulary/display_kinds.h"
#include "xml/xml_document.h"

namespace px2dspx {

// What became of one canvas child.
struct WidgetReport {
  std::size_t index = 0;
  std::string name;
  btDispObjType kind = dotDisplay;
  // 0-based record number when the child was converted, -1 otherwise.
  int record = -1;
  // Why the child left no trace (empty when converted).
  std::string reason;
  // Where the result is likely not what the page meant.
  std::vector<std::string> warnings;
};

// Whether an ord has the form
// station:|bts:bacdev:DEVICE|slot:virtual|virtual:/TYPE_INSTANCE/PROPERTY.
bool IsVirtualPointOrd(std::string_view ord);
// Warnings for a collected widget: point ords not of the virtual-point form, picture references
// that are stored empty, point references that came out as "err".
std::vector<std::string> WidgetWarnings(XmlNode widget, btDispObjType kind, const tPxData& bag);
// The enumerator name of a kind, as the report shows it ("dotText").
std::string_view KindName(btDispObjType kind);
// The report's lines for one child: its own line, then one line per warning.
std::string ReportLines(const WidgetReport& report);

}  // namespace px2dspx
