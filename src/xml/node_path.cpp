// Finding a node of a document by a path of element names.
#include "xml/node_path.h"

#include "vocabulary/text_helpers.h"

namespace px2dspx {

XmlNode FindNodeByPath(XmlNode start, std::string_view path) {
  std::string_view rest = path;
  if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  XmlNode current = start;
  while (!rest.empty()) {
    const std::string_view segment = FetchToken(rest, '/');
    while (current && current.Name() != segment) current = current.NextSibling();
    if (!current) return {};
    if (rest.empty()) return current;
    if (current.ChildCount() == 0) return {};
    current = current.Child(0);
  }
  return {};
}

}  // namespace px2dspx
