// The record kinds, one row per object code: its name, display kind, field layout, own fields,
// named style bits and the values of the template a record of the kind starts from.
#include "legacy/record_kinds.h"

#include <algorithm>

namespace px2dspx {

namespace {

// Whether no two rows share a code, so that a code names one kind.
constexpr bool CodesAreUnique() {
  const auto& rows = record_kinds::kAll;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (rows[i].code == rows[j].code) return false;
    }
  }
  return true;
}
static_assert(CodesAreUnique(), "two record kinds share an object code");

}  // namespace

RecordKind KindOfCode(std::uint16_t code) {
  const auto& rows = record_kinds::kAll;
  const auto* found = std::find_if(rows.begin(), rows.end(),
                                   [code](const RecordKind& k) { return k.code == code; });
  if (found != rows.end()) return *found;
  if (IsButtonCode(code)) {
    return RecordKind{code, "button", dotButton, RecordLayout::NavButton,
                      record_kinds::kNoStyleBits};
  }
  return RecordKind{code, "unknown", dotUnknown, RecordLayout::CommonOnly,
                    record_kinds::kNoStyleBits};
}

}  // namespace px2dspx
