// Text made safe for the markup the programs write: SVG previews and the site overview.
#pragma once

#include <string>
#include <string_view>

namespace px2dspx {

// UTF-8 text made safe for XML and HTML content and attribute values: the five special
// characters as entities, and control characters that XML does not allow replaced by U+FFFD.
std::string XmlEscape(std::string_view utf8);
// The same escaped text appended to out.
void AppendXmlEscaped(std::string& out, std::string_view utf8);

}  // namespace px2dspx
