// Finding a node of a document by a path of element names.
#pragma once

#include <string_view>

#include "xml/xml_document.h"

namespace px2dspx {

// The node reached by a "/"-separated path of exact names from a start node and its siblings,
// taking the first match at each level; none when a step finds nothing.
XmlNode FindNodeByPath(XmlNode start, std::string_view path);

}  // namespace px2dspx
