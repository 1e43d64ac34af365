// Object codes of the legacy records: which kind and which field layout each code stands for.
#include "inspect/record_kinds.h"

#include <algorithm>
#include <array>

#include "legacy/record_layout.h"

namespace px2dspx {

// Push-button action codes and go-to style words, as the button encoder writes them.
using namespace button_action;  // NOLINT(google-build-using-namespace)

namespace {

namespace cp = common_part;
namespace pr = picture_record;

// The SVG preview's LookOf looks up halignCenter, halignRight, valignCenter and valignEnd by
// exactly these spellings. A name changed here has to be changed there too, or the alignment
// silently falls back to left and top.
constexpr StyleBit kTextStyleBits[] = {
    {cp::kStyleVScroll, "vscroll"},
    {cp::kStyleHScroll, "hscroll"},
    {cp::kStyleVAlignCenter, "valignCenter"},
    {cp::kStyleVAlignEnd, "valignEnd"},
    {cp::kStyleConfirmedEntry, "confirmedEntry"},
    {cp::kStyleHAlignCenter, "halignCenter"},
    {cp::kStyleHAlignRight, "halignRight"},
};

// The check box replaces the right-alignment bit by "text left of the box".
constexpr StyleBit kCheckBoxStyleBits[] = {
    {cp::kStyleVAlignCenter, "valignCenter"},
    {cp::kStyleVAlignEnd, "valignEnd"},
    {cp::kStyleConfirmedEntry, "confirmedEntry"},
    {cp::kStyleHAlignCenter, "halignCenter"},
    {cp::kStyleTextLeft, "textLeft"},
};

// There are no alignment names in this set, and DrawPicture in the SVG preview centres its note
// without consulting the style word.
constexpr StyleBit kPictureStyleBits[] = {
    {cp::kStyleConfirmedEntry, "confirmedEntry"},
    {cp::kStyleReadOnly, "readOnly"},
    {cp::kStyleScaleToFit, "scaleToFit"},
};

// Kinds whose writers leave the style word alone, or replace it whole (push buttons).
constexpr std::span<const StyleBit> kNoStyleBits{};

// KindOfCode takes the first entry whose code matches, so a code must stand here only once. All
// push buttons share dotButton, and only the layout tells them apart: the launch button keeps its
// text in the text tail, the other four use the navigation fields. Names and style spans refer to
// literals and constant arrays, so an entry can be copied freely without owning anything.
constexpr std::array kKinds{
    RecordKind{object_code::kText, "text", dotText, RecordLayout::TextTail, kTextStyleBits},
    RecordKind{object_code::kTrendLog, "trendLog", dotTrendLog, RecordLayout::CommonOnly,
               kNoStyleBits},
    RecordKind{object_code::kGroupBox, "groupBox", dotGroupbox, RecordLayout::TextTail,
               kTextStyleBits},
    RecordKind{object_code::kDateTime, "dateTime", dotDateTime, RecordLayout::CommonOnly,
               kTextStyleBits},
    RecordKind{object_code::kReadOnlyValue, "readOnlyValue", dotReadOnly, RecordLayout::Value,
               kTextStyleBits},
    RecordKind{object_code::kPromptedValue, "promptedValue", dotPrompted, RecordLayout::Value,
               kTextStyleBits},
    RecordKind{object_code::kCheckBox, "checkBox", dotCheckbox, RecordLayout::TextTail,
               kCheckBoxStyleBits},
    RecordKind{object_code::kTwoStatePicture, "twoStatePicture", dotBinary, RecordLayout::TwoState,
               kPictureStyleBits},
    RecordKind{object_code::kAnimatedPicture, "animatedPicture", dotAnimated,
               RecordLayout::TwoState, kPictureStyleBits},
    RecordKind{object_code::kAnalogPicture, "analogPicture", dotAnalog, RecordLayout::Analog,
               kPictureStyleBits},
    RecordKind{object_code::kOmniGraphic, "omniGraphic", dotOmniGraphic, RecordLayout::Omni,
               kNoStyleBits},
    RecordKind{object_code::kUserImage, "userImage", dotUserGraphic, RecordLayout::UserImage,
               kPictureStyleBits},
    RecordKind{kCodeLaunchButton, "launchButton", dotButton, RecordLayout::TextTail, kNoStyleBits},
    RecordKind{kCodeDisplayButton, "displayButton", dotButton, RecordLayout::NavButton,
               kNoStyleBits},
    RecordKind{kCodeDeviceTemplateButton, "deviceTemplateButton", dotButton,
               RecordLayout::NavButton, kNoStyleBits},
    RecordKind{kCodeObjectTemplateButton, "objectTemplateButton", dotButton,
               RecordLayout::NavButton, kNoStyleBits},
    RecordKind{kCodeGoToButton, "goToButton", dotButton, RecordLayout::NavButton, kNoStyleBits},
};

// One field serves text, group box, check box and launch button, which is why the preview can read
// text_record::kText for all four.
constexpr Field kTextTailFields[] = {text_record::kText};
// The folders come first and then the first four image slots, keeping the offset order that
// OwnFieldsOf promises.
constexpr Field kTwoStateFields[] = {pr::kFolderMarker,  pr::kFolder1,       pr::kFolder2,
                                     pr::kImageSlots[0], pr::kImageSlots[1], pr::kImageSlots[2],
                                     pr::kImageSlots[3]};
// Same beginning as kTwoStateFields, but it stops after the first slot.
constexpr Field kUserImageFields[] = {pr::kFolderMarker, pr::kFolder1, pr::kFolder2,
                                      pr::kImageSlots[0]};

// Own fields by layout, in the order of RecordLayout.
constexpr std::array<std::span<const Field>, 8> kOwnFields{
    std::span<const Field>{},  // CommonOnly
    kTextTailFields,           // TextTail
    value_record::kAll,        // Value
    kTwoStateFields,           // TwoState
    pr::kAll,                  // Analog
    kUserImageFields,          // UserImage
    omni_record::kAll,         // Omni
    nav_button::kAll,          // NavButton
};

}  // namespace

// Looks in the table first and falls back to the low byte only for codes not found there. The
// order matters: the launch button is also a push button, and testing the low byte first would
// give it the navigation layout and the plain name "button".
RecordKind KindOfCode(std::uint16_t code) {
  const auto* found = std::find_if(kKinds.begin(), kKinds.end(),
                                   [code](const RecordKind& k) { return k.code == code; });
  if (found != kKinds.end()) return *found;
  // For example, if 0x1204 is not in the table, 0x1204 & 0xFF is 0x04, so it is read with the
  // navigation fields.
  if (IsButtonCode(code)) {
    return RecordKind{code, "button", dotButton, RecordLayout::NavButton, kNoStyleBits};
  }
  // The result still carries the code that was asked for, and its layout adds no fields beyond the
  // common part.
  return RecordKind{code, "unknown", dotUnknown, RecordLayout::CommonOnly, kNoStyleBits};
}

// The span views the constant table, so it stays valid for the whole run of the program.
std::span<const RecordKind> KnownRecordKinds() { return kKinds; }

// The enumerator's number is the index: Value is 2 and picks the third entry, value_record::kAll.
// There is no range check, so a new layout needs an entry in kOwnFields at the same position, and
// the array's size must grow with it.
std::span<const Field> OwnFieldsOf(RecordLayout layout) {
  return kOwnFields[static_cast<std::size_t>(layout)];
}

}  // namespace px2dspx
