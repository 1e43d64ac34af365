// parse_only PAGE: reads a file and parses it through the document layer, nothing more; the
// floor the whole-process measurements of the converter are compared with.
#include <fstream>
#include <iostream>
#include <sstream>

#include "xml/xml_document.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  try {
    const auto document = px2dspx::XmlDocument::Parse(bytes.str());
    return document.NodeCount() > 0 ? 0 : 1;
  } catch (const px2dspx::XmlLoadError& error) {
    std::cout << error.what() << '\n';
    return 1;
  }
}
