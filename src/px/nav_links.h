// Parsing of station navigation links into device, object reference and file reference.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace px2dspx {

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

}  // namespace px2dspx
