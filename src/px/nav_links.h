// Parsing of station navigation links into device, object reference and file reference.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xml/xml_document.h"

namespace px2dspx {

class SiteMap;
struct WidgetNotes;

// The pieces of a station navigation link that the legacy link forms are built from.
struct NavLinkParts {
  std::string device;
  std::string objectRef;  // object-type abbreviation, "-", instance (such as "AI-3"), or empty
  std::string fileRef;
};

// Cuts a lower-cased station link into its parts; false when the cutting failed, with the parts
// found until then kept in out.
bool ParseNavLink(std::string_view lowered, NavLinkParts& out);

// The pieces of a lowered station link, as views of it.
struct NavLinkView {
  std::string_view device;
  std::string_view objectType;  // empty when the link names no object
  std::string_view instance;
  std::string_view file;  // before "/displays" is removed
};
// The cut of a lowered station link, as FetchToken would cut it piece by piece: the plain rule
// is CutAnyNavLink; CutUsualNavLink gives the same for the usual link, in which each piece
// after the slot opens with its word, deviceid=D&objecttype=T&objectinst=I&bts:repjobfile:FILE
// (false, parts unchanged, for a link of any other shape).
NavLinkView CutAnyNavLink(std::string_view link);
bool CutUsualNavLink(std::string_view link, NavLinkView& parts);

// Appends a link's file without any "/displays".
void AppendFileWithoutDisplays(std::string& out, std::string_view file);

// Whether a label (an element named BtLabel) is converted as a push button: the hyperlink of the
// first binding below it (an element whose name ends in "Binding") that has a non-empty one is
// a link the map resolves as it stands. Only looks the link up, so nothing is noted as used in
// any map's uses; the button's own collection does that. Without a map no label is a button. A
// label that navigates but stays a text has its hyperlink noted in notes, when given.
bool LabelIsButton(XmlNode label, const SiteMap* map, WidgetNotes* notes);

}  // namespace px2dspx
