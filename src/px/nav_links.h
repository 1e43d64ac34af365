// Parsing of station navigation links into device, object reference and file reference.
#pragma once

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

}  // namespace px2dspx
