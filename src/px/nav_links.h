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

// The image of an image map's entry: what is left with every "/bitmaps" and then every
// "bts:repjobfile:" removed. MapImage is the plain rule; MapImageInPlace gives the same as a view
// of the entry for the usual entry and for one holding neither word, none for any other.
std::string MapImage(std::string_view entry);
std::optional<std::string_view> MapImageInPlace(std::string_view entry);

}  // namespace px2dspx
