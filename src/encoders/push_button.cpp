// Encoder of push buttons: navigation to displays and templates, and program launch.
#include "encoders/push_button.h"

#include <optional>
#include <string>

#include "encoders/common_fields.h"
#include "legacy/ansi_text.h"
#include "legacy/field_writers.h"
#include "legacy/link_target.h"
#include "legacy/record_layout.h"
#include "legacy/string_objects.h"
#include "legacy/value_conversions.h"
#include "px/launch_link.h"
#include "px/widget_notes.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

namespace cp = common_part;

using namespace button_action;

// Target kinds of a navigation button.
constexpr std::uint8_t kTargetDisplay = target_kind::kDisplay;
constexpr std::uint8_t kTargetDevice = target_kind::kDeviceTemplate;
constexpr std::uint8_t kTargetObject = target_kind::kObjectTemplate;

bool IsTrue(const tPxData& bag, tDispObjProperty property) { return PxBool(bag.Value(property)); }

// Top and previous display: no target, own device.
void WriteTopOrPrevious(RecordWriter& rec, std::uint16_t style) {
  Put(rec, cp::kObjectCode, kCodeGoToButton);
  Put(rec, cp::kStyle, style);
  WriteOwnDevice(rec);
  // These two actions return from EncodeButton before WriteLinkFlags, so the flags byte is set
  // here; noMenu and newWindow have no effect on them.
  Put(rec, cp::kLinkFlags, 0);
}

// Target kind and point fields of a display or template link, by the target file's name.
void WriteTarget(RecordWriter& rec, std::string_view fileName, std::string_view targetRef) {
  const std::optional<std::uint8_t> kind = TargetKindOfPage(fileName);
  if (kind == kTargetDisplay) {
    Put(rec, nav_button::kTargetKind, kTargetDisplay);
    Put(rec, cp::kObjectCode, kCodeDisplayButton);
    WriteOwnDevice(rec);
    WriteOwnObject(rec);
  } else if (kind == kTargetDevice) {
    Put(rec, nav_button::kTargetKind, kTargetDevice);
    if (targetRef.empty()) {
      Put(rec, cp::kObjectCode, kCodeGoToButton);
      WriteOwnDevice(rec);
    } else {
      Put(rec, cp::kObjectCode, kCodeDeviceTemplateButton);
      WriteDeviceInstance(rec, ParsePointRef(targetRef).device);
    }
  } else if (kind == kTargetObject) {
    Put(rec, nav_button::kTargetKind, kTargetObject);
    if (targetRef.empty()) {
      Put(rec, cp::kObjectCode, kCodeGoToButton);
      WriteOwnDevice(rec);
      WriteOwnObject(rec);
    } else {
      Put(rec, cp::kObjectCode, kCodeObjectTemplateButton);
      WritePointRef(rec, ParsePointRef(targetRef));
    }
  }
}

// Notes a link that gave no page number: without a link the template's target stays, with one
// its page is 0.
[[gnu::noinline, gnu::cold]] void NoteUnnumberedLink(WidgetNotes& notes, std::string_view link) {
  if (link.empty()) {
    notes.button = ButtonTargetNote::TemplateDefault;
  } else {
    notes.button = ButtonTargetNote::NoPageNumber;
    notes.link = link;
  }
}

// Notes the folder names of the link that their fields cut.
[[gnu::noinline, gnu::cold]] void NoteCutFolders(WidgetNotes& notes, FolderPairCut cut,
                                                 const ButtonLink& parts) {
  constexpr std::size_t kKept = TextRoom(kFolderNameWidth);
  if (cut.first) notes.NoteCutName(CutNameNote::Kind::Folder, parts.firstFolder, kKept);
  if (cut.second) notes.NoteCutName(CutNameNote::Kind::Folder, parts.secondFolder, kKept);
}

}  // namespace

void EncodeButton(const tPxData& bag, LegacyFile& file) {
  RecordWriter rec = file.CurRecord();
  const bool launch = IsLaunchLink(bag);
  const std::string_view navLink = bag.Value(op_navLink);

  WriteLayout(bag, rec);
  WriteFont(rec, bag.Value(op_font));
  WriteWidgetText(bag, rec, launch ? dotBtnXapp : dotButton);

  if (SameText(navLink, "top")) {
    WriteTopOrPrevious(rec, kStyleTopButton);
    return;
  }
  if (SameText(navLink, "previous")) {
    WriteTopOrPrevious(rec, kStylePreviousButton);
    return;
  }

  Put(rec, cp::kStyle, kStyleButton);
  Put(rec, cp::kSecurityLevel, static_cast<std::uint32_t>(PxInt(bag.Value(op_securityLevel))));
  WriteLinkFlags(rec, IsTrue(bag, op_noMenu), IsTrue(bag, op_newWindow),
                 SameText(bag.Value(op_degradeBehavior), "disable"));

  std::string_view link = navLink;
  if (launch) {
    // "launch|command line": the command line follows the first "|".
    Put(rec, cp::kObjectCode, kCodeLaunchButton);
    FetchToken(link, '|');
    file.AddStringObject(AnsiText(link), kStringLaunchCommand);
    file.AddStringObject("", kStringLaunchParams);
    return;
  }

  const ButtonLink parts = CutButtonLink(link);
  const FolderPairCut cut = WriteFolderPair(rec, nav_button::kFolders, AnsiText(parts.firstFolder),
                                            AnsiText(parts.secondFolder));
  if (bag.Notes() != nullptr && (cut.first || cut.second)) [[unlikely]]
    NoteCutFolders(*bag.Notes(), cut, parts);
  WriteTarget(rec, parts.fileName, parts.targetRef);
  // A number text that reads as no whole number stores 0.
  std::int32_t number = 0;
  const bool numbered = ReadPageNumber(parts.fileName, number);
  Put(rec, nav_button::kTargetNumber, static_cast<std::uint32_t>(number));
  if (bag.Notes() != nullptr && !numbered) [[unlikely]]
    NoteUnnumberedLink(*bag.Notes(), link);
}

ButtonLink CutButtonLink(std::string_view link) {
  ButtonLink parts;
  parts.firstFolder = FetchToken(link, '/');
  parts.secondFolder = FetchToken(link, '/');
  parts.fileName = FetchToken(link, '|');
  parts.targetRef = link;
  return parts;
}

}  // namespace px2dspx
